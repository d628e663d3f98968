#pragma once

#include "CoreMinimal.h"
#include "Interfaces/NetworkPredictionInterface.h"
#include "GameFramework/SavedMove_Character.h"

class ACharacter;
class UCharacterMovementComponent;

/**
 * The owning client's prediction state of one character movement component: the time stamp,
 * the unacknowledged saved moves in order, the held-back move, the last acknowledged move and a
 * pool of free moves (so recording allocates nothing once warm), and the mesh smoothing offset.
 * MaxSavedMoveCount bounds the list: a stalled link empties it rather than growing memory.
 */
class ENGINE_API FNetworkPredictionData_Client_Character : public FNetworkPredictionData_Client
{
public:
	explicit FNetworkPredictionData_Client_Character(const UCharacterMovementComponent& ClientMovement);
	virtual ~FNetworkPredictionData_Client_Character() override;

	// World time of the last send.
	double ClientUpdateTime = 0.0;
	float CurrentTimeStamp = 0.f;

	TArray<FSavedMovePtr> SavedMoves;
	TArray<FSavedMovePtr> FreeMoves;
	FSavedMovePtr PendingMove;
	FSavedMovePtr LastAckedMove;
	// The moves of the last move call (its held half, then its new move): the next call sends them
	// again, so a lost packet costs the server no move. Null once freed.
	FSavedMovePtr LastSentPendingMove;
	FSavedMovePtr LastSentMove;

	int32 MaxFreeMoveCount = 96;
	int32 MaxSavedMoveCount = 96;

	// A correction arrived: replay the saved moves at the next tick.
	uint32 bUpdatePosition : 1;

	// Mesh smoothing: the mesh's relative location without offset, and the offset being eased out.
	FVector OriginalMeshTranslationOffset = FVector::ZeroVector;
	FVector MeshTranslationOffset = FVector::ZeroVector;
	float MaxSmoothNetUpdateDist = 0.f;
	float NoSmoothNetUpdateDist = 0.f;
	float SmoothNetUpdateTime = 0.f;

	// The longest delta one move may carry (before time dilation).
	float MaxMoveDeltaTime = 0.125f;

	// A cleared move from the pool (or a new one); at MaxSavedMoveCount the saved list is emptied.
	FSavedMovePtr CreateSavedMove();
	// Makes a move object of the game's saved-move class.
	virtual FSavedMovePtr AllocateNewMove();
	void FreeMove(const FSavedMovePtr& Move);
	int32 GetSavedMoveIndex(float TimeStamp) const;
	// Drops the moves up to the acknowledged one, which becomes LastAckedMove.
	void AckMove(int32 AckedMoveIndex, UCharacterMovementComponent& CharacterMovementComponent);
	// Advances the time stamp by the capped delta and returns that delta.
	virtual float UpdateTimeStampAndDeltaTime(float DeltaTime, ACharacter& CharacterOwner, UCharacterMovementComponent& CharacterMovementComponent);
};
