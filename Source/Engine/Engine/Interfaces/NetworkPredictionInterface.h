#pragma once

#include "CoreMinimal.h"
#include "UObject/Interface.h"
#include "NetworkPredictionInterface.generated.h"

class FNetworkPredictionData_Client;
class FNetworkPredictionData_Server;

UINTERFACE(MinimalAPI, meta = (CannotImplementInterfaceInBlueprint))
class ENGINE_API UNetworkPredictionInterface : public UInterface
{
	GENERATED_BODY()
};

// Movement predicted by its owning client and checked by the server.
class ENGINE_API INetworkPredictionInterface
{
	GENERATED_BODY()

public:
	// Server: sends the pending correction or acknowledgement to the owning client.
	virtual void SendClientAdjustment() {}
	// Server: moves the pawn when its client has not sent a move for too long.
	virtual void ForcePositionUpdate(float DeltaTime) {}
	// Client: replays the unacknowledged moves after a correction.
	virtual void SmoothCorrection(const FVector& OldLocation, const FQuat& OldRotation, const FVector& NewLocation, const FQuat& NewRotation) {}
	virtual FNetworkPredictionData_Client* GetPredictionData_Client() const = 0;
	virtual FNetworkPredictionData_Server* GetPredictionData_Server() const = 0;
	virtual bool HasPredictionData_Client() const = 0;
	virtual bool HasPredictionData_Server() const = 0;
	virtual void ResetPredictionData_Client() = 0;
	virtual void ResetPredictionData_Server() = 0;
};

// Per-component prediction state of the owning client.
class ENGINE_API FNetworkPredictionData_Client
{
public:
	FNetworkPredictionData_Client() = default;
	virtual ~FNetworkPredictionData_Client() = default;
	FNetworkPredictionData_Client(const FNetworkPredictionData_Client&) = delete;
	FNetworkPredictionData_Client& operator=(const FNetworkPredictionData_Client&) = delete;
};

// Per-component state of the server about the owning client's moves.
class ENGINE_API FNetworkPredictionData_Server
{
public:
	FNetworkPredictionData_Server() = default;
	virtual ~FNetworkPredictionData_Server() = default;
	FNetworkPredictionData_Server(const FNetworkPredictionData_Server&) = delete;
	FNetworkPredictionData_Server& operator=(const FNetworkPredictionData_Server&) = delete;

	// The client time stamp of the newest move processed.
	float CurrentClientTimeStamp = 0.f;
	// Server world time when that move arrived.
	double ServerTimeStamp = 0.0;
};
