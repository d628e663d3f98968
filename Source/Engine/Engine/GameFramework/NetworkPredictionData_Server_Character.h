#pragma once

#include "CoreMinimal.h"
#include "Interfaces/NetworkPredictionInterface.h"
#include "Logging/LogRateLimiter.h"

class UCharacterMovementComponent;
class UPrimitiveComponent;

// What the server sends back after the moves of one frame: a correction, or an acknowledgement.
struct ENGINE_API FClientAdjustment
{
	float TimeStamp = 0.f;
	float DeltaTime = 0.f;
	FVector NewLoc = FVector::ZeroVector;
	FVector NewVel = FVector::ZeroVector;
	FRotator NewRot = FRotator::ZeroRotator;
	TWeakObjectPtr<UPrimitiveComponent> NewBase;
	FName NewBaseBoneName;
	bool bAckGoodMove = false;
	bool bBaseRelativePosition = false;
	uint8 MovementMode = 0;
};

// The server's view of one client's predicted moves.
class ENGINE_API FNetworkPredictionData_Server_Character : public FNetworkPredictionData_Server
{
public:
	explicit FNetworkPredictionData_Server_Character(const UCharacterMovementComponent& ServerMovement);
	virtual ~FNetworkPredictionData_Server_Character() override;

	FClientAdjustment PendingAdjustment;
	// World time of the last correction decision.
	double LastUpdateTime = 0.0;
	double ServerTimeStampLastServerMove = 0.0;
	float MaxMoveDeltaTime = 0.125f;
	bool bForceClientUpdate = false;
	// The speed-hack guard: how far the client's move time ran ahead of the server's clock
	// (negative: behind), and the world and wall-clock times of the last move it counted (-1:
	// none yet).
	float TimeDiscrepancy = 0.f;
	double TimeDiscrepancyServerTime = -1.0;
	double TimeDiscrepancyWallTime = -1.0;
	// Refused move calls, each kind logged at most once a second.
	FLogRateLimiter AheadOfClockWarning;
	FLogRateLimiter NonFiniteMoveWarning;
	FLogRateLimiter RefusedModeWarning;

	// The delta a move with this stamp stands for: the time since the last processed stamp,
	// capped at MaxMoveDeltaTime × the actor's time dilation.
	float GetServerMoveDeltaTime(float ClientTimeStamp, float ActorTimeDilation) const;
};
