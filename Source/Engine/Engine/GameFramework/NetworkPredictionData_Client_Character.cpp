/*
 * Keeps the client's unacknowledged moves in time order and recycles their objects.
 * CreateSavedMove hands out a cleared move, which the caller stamps and appends to SavedMoves;
 * AckMove later removes it from the front and returns older ones to the pool.
 * UpdateTimeStampAndDeltaTime must run before the new move is appended, since it measures from the
 * last saved one.
 */
#include "GameFramework/NetworkPredictionData_Client_Character.h"

#include "GameFramework/Character.h"
#include "GameFramework/CharacterMovementComponent.h"

DEFINE_LOG_CATEGORY_STATIC(LogNetPlayerMovement, Log, All);

FNetworkPredictionData_Client_Character::FNetworkPredictionData_Client_Character(const UCharacterMovementComponent& ClientMovement)
{
	bUpdatePosition = false;
	// The smoothing settings are copied once, so later changes on the movement component do not
	// reach this object.
	MaxSmoothNetUpdateDist = ClientMovement.NetworkMaxSmoothUpdateDistance;
	NoSmoothNetUpdateDist = ClientMovement.NetworkNoSmoothUpdateDistance;
	SmoothNetUpdateTime = ClientMovement.NetworkSimulatedSmoothLocationTime;
	SavedMoves.Reserve(MaxSavedMoveCount);
	FreeMoves.Reserve(MaxFreeMoveCount);
}

FNetworkPredictionData_Client_Character::~FNetworkPredictionData_Client_Character()
{
	SavedMoves.Empty();
	FreeMoves.Empty();
	PendingMove = nullptr;
	LastAckedMove = nullptr;
	LastSentPendingMove = nullptr;
	LastSentMove = nullptr;
}

FSavedMovePtr FNetworkPredictionData_Client_Character::AllocateNewMove()
{
	return FSavedMovePtr(new FSavedMove_Character());
}

FSavedMovePtr FNetworkPredictionData_Client_Character::CreateSavedMove()
{
	if (SavedMoves.Num() >= MaxSavedMoveCount)
	{
		// Nothing acknowledged for this long: the link is stalled. Start over rather than grow.
		UE_LOG(LogNetPlayerMovement, Warning, TEXT("Saved moves reached %d unacknowledged; dropping them"), MaxSavedMoveCount);
		for (const FSavedMovePtr& Move : SavedMoves)
		{
			// FreeMove leaves SavedMoves itself alone, so looping over the list is valid; the list
			// is emptied afterwards.
			FreeMove(Move);
		}
		SavedMoves.Reset();
	}
	if (FreeMoves.Num() == 0)
	{
		FSavedMovePtr NewMove = AllocateNewMove();
		NewMove->Clear();
		return NewMove;
	}
	FSavedMovePtr FirstFree = FreeMoves.Pop(false);
	// A pooled move still holds the data of its earlier use, so it is cleared before it is handed
	// out.
	FirstFree->Clear();
	return FirstFree;
}

void FNetworkPredictionData_Client_Character::FreeMove(const FSavedMovePtr& Move)
{
	if (!Move.IsValid())
	{
		return;
	}
	// A full pool does not take the move; the object then lives only as long as other pointers
	// hold it.
	if (FreeMoves.Num() < MaxFreeMoveCount)
	{
		FreeMoves.Push(Move);
	}
	// A pooled move will be reused for another step, so it must not stay on as the held-back move.
	if (PendingMove == Move)
	{
		PendingMove = nullptr;
	}
	if (LastAckedMove == Move)
	{
		LastAckedMove = nullptr;
	}
	if (LastSentPendingMove == Move)
	{
		LastSentPendingMove = nullptr;
	}
	if (LastSentMove == Move)
	{
		LastSentMove = nullptr;
	}
}

int32 FNetworkPredictionData_Client_Character::GetSavedMoveIndex(float TimeStamp) const
{
	if (SavedMoves.Num() == 0)
	{
		return INDEX_NONE;
	}
	// Older than the last acknowledgement: not held any more.
	if (LastAckedMove.IsValid() && !LastAckedMove->bOldTimeStampBeforeReset && TimeStamp <= LastAckedMove->TimeStamp)
	{
		return INDEX_NONE;
	}
	for (int32 Index = 0; Index < SavedMoves.Num(); ++Index)
	{
		// Exact float equality: the caller has to pass the stamp back unchanged, not recomputed.
		if (SavedMoves[Index]->TimeStamp == TimeStamp)
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

void FNetworkPredictionData_Client_Character::AckMove(int32 AckedMoveIndex, UCharacterMovementComponent& CharacterMovementComponent)
{
	if (!SavedMoves.IsValidIndex(AckedMoveIndex))
	{
		return;
	}
	// A copy of the pointer, because the array slot it came from is removed below.
	const FSavedMovePtr AckedMove = SavedMoves[AckedMoveIndex];
	if (LastAckedMove.IsValid())
	{
		FreeMove(LastAckedMove);
	}
	LastAckedMove = AckedMove;
	for (int32 Index = 0; Index < AckedMoveIndex; ++Index)
	{
		FreeMove(SavedMoves[Index]);
	}
	// Also takes out the acknowledged move, which lives on as LastAckedMove. With five moves and
	// index 2, moves 0 and 1 are freed and 3 and 4 remain.
	SavedMoves.RemoveAt(0, AckedMoveIndex + 1, false);
}

float FNetworkPredictionData_Client_Character::UpdateTimeStampAndDeltaTime(float DeltaTime, ACharacter& CharacterOwner, UCharacterMovementComponent& CharacterMovementComponent)
{
	// Float time stamps lose precision as they grow: they wrap, and older moves are never resent.
	if (CurrentTimeStamp > CharacterMovementComponent.MinTimeBetweenTimeStampResets)
	{
		// Subtracting keeps the surplus where a reset to zero would lose it: with an interval of
		// 100, a stamp of 100.5 becomes 0.5.
		CurrentTimeStamp -= CharacterMovementComponent.MinTimeBetweenTimeStampResets;
		for (const FSavedMovePtr& Move : SavedMoves)
		{
			Move->bOldTimeStampBeforeReset = true;
		}
		if (LastAckedMove.IsValid())
		{
			// Without this mark, GetSavedMoveIndex would take the small new stamps for ones older
			// than the last acknowledgement.
			LastAckedMove->bOldTimeStampBeforeReset = true;
		}
	}
	CurrentTimeStamp += DeltaTime;
	float ClientDeltaTime = DeltaTime;
	// The server derives the delta from the stamps; the client uses the same numbers, so both
	// perform exactly the same move.
	if (SavedMoves.Num() > 0 && !SavedMoves.Last()->bOldTimeStampBeforeReset)
	{
		ClientDeltaTime = CurrentTimeStamp - SavedMoves.Last()->TimeStamp;
	}
	return FMath::Min(ClientDeltaTime, MaxMoveDeltaTime * CharacterOwner.CustomTimeDilation);
}
