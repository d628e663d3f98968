// The owning client's side of corrections: an acknowledgement drops the moves up to its stamp;
// a correction also puts the character where the server has it (location, velocity, mode, base)
// and marks the remaining moves for a replay at the next tick. The replay runs with the
// character's bClientUpdating set: PrepareStateBeforeReplay once, then for each saved move
// PrepMoveFor and MoveAutonomous, then RestoreStateAfterReplay once; the jump and analog input
// state of the live input are put back afterwards. A correction or acknowledgement for a stamp
// the client no longer holds is ignored.

#include "GameFramework/CharacterMovementComponent.h"

#include "Components/PrimitiveComponent.h"

#include "Components/SkeletalMeshComponent.h"
#include "GameFramework/Character.h"
#include "GameFramework/NetworkPredictionData_Client_Character.h"

void UCharacterMovementComponent::ClientAckGoodMove_Implementation(float TimeStamp)
{
	FNetworkPredictionData_Client_Character* ClientData = GetPredictionData_Client_Character();
	if (!HasValidData() || !IsActive() || ClientData == nullptr || !FMath::IsFinite(TimeStamp))
	{
		return;
	}
	const int32 MoveIndex = ClientData->GetSavedMoveIndex(TimeStamp);
	if (MoveIndex != INDEX_NONE)
	{
		ClientData->AckMove(MoveIndex, *this);
	}
}

void UCharacterMovementComponent::ClientVeryShortAdjustPosition_Implementation(float TimeStamp, FVector NewLoc, UPrimitiveComponent* NewBase, FName NewBaseBoneName, bool bHasBase, bool bBaseRelativePosition, uint8 ServerMovementMode)
{
	ClientAdjustPosition_Implementation(TimeStamp, NewLoc, FVector::ZeroVector, NewBase, NewBaseBoneName, bHasBase, bBaseRelativePosition, ServerMovementMode);
}

void UCharacterMovementComponent::ClientAdjustPosition_Implementation(float TimeStamp, FVector NewLocation, FVector NewVelocity, UPrimitiveComponent* NewBase, FName NewBaseBoneName, bool bHasBase, bool bBaseRelativePosition, uint8 ServerMovementMode)
{
	FNetworkPredictionData_Client_Character* ClientData = GetPredictionData_Client_Character();
	if (!HasValidData() || !IsActive() || ClientData == nullptr)
	{
		return;
	}
	if (!FMath::IsFinite(TimeStamp) || NewLocation.ContainsNaN() || NewVelocity.ContainsNaN())
	{
		return;
	}
	// A relative location needs its base here.
	if (bHasBase && NewBase == nullptr && bBaseRelativePosition)
	{
		return;
	}
	const int32 MoveIndex = ClientData->GetSavedMoveIndex(TimeStamp);
	if (MoveIndex == INDEX_NONE)
	{
		return;
	}
	ClientData->AckMove(MoveIndex, *this);
	++NumAppliedCorrections;
	const FVector WorldLocation = bBaseRelativePosition && NewBase != nullptr ? NewBase->GetComponentLocation() + NewLocation : NewLocation;
	UpdatedComponent->SetWorldLocation(WorldLocation, false, nullptr, ETeleportType::TeleportPhysics);
	Velocity = NewVelocity;
	ApplyNetworkMovementMode(ServerMovementMode);
	CharacterOwner->SetBase(NewBase, NewBaseBoneName);
	UpdateFloorFromAdjustment();
	bJustTeleported = true;
	LastUpdateLocation = UpdatedComponent->GetComponentLocation();
	LastUpdateRotation = UpdatedComponent->GetComponentQuat();
	LastUpdateVelocity = Velocity;
	UpdateComponentVelocity();
	ClientData->bUpdatePosition = true;
}

void UCharacterMovementComponent::ClientUpdatePositionAfterServerUpdate()
{
	FNetworkPredictionData_Client_Character* ClientData = GetPredictionData_Client_Character();
	if (!HasValidData() || ClientData == nullptr || !ClientData->bUpdatePosition)
	{
		return;
	}
	ClientData->bUpdatePosition = false;
	if (IsUpdatedSimulatingPhysics() || ClientData->SavedMoves.Num() == 0)
	{
		// The corrected move was the newest: nothing to replay.
		return;
	}
	// The live input, which the replayed moves must not change.
	const float SavedAnalogInputModifier = AnalogInputModifier;
	const bool bRealJump = CharacterOwner->bPressedJump;
	const bool bRealCrouch = bWantsToCrouch;
	const bool bRealForceMaxAccel = bForceMaxAccel;

	CharacterOwner->bClientWasFalling = MovementMode == MOVE_Falling;
	CharacterOwner->bClientUpdating = true;
	bForceNextFloorCheck = true;
	PrepareStateBeforeReplay();
	for (int32 Index = 0; Index < ClientData->SavedMoves.Num(); ++Index)
	{
		FSavedMove_Character* const CurrentMove = ClientData->SavedMoves[Index].Get();
		CurrentMove->PrepMoveFor(CharacterOwner);
		MoveAutonomous(CurrentMove->TimeStamp, CurrentMove->DeltaTime, CurrentMove->GetCompressedFlags(), CurrentMove->Acceleration);
		CurrentMove->PostUpdate(CharacterOwner, FSavedMove_Character::PostUpdate_Replay);
		if (!HasValidData())
		{
			return;
		}
	}
	RestoreStateAfterReplay();
	// The held move started from where the correction put the character; combining it now
	// would move the character back there.
	if (FSavedMove_Character* const PendingMove = ClientData->PendingMove.Get())
	{
		PendingMove->bForceNoCombine = true;
	}
	AnalogInputModifier = SavedAnalogInputModifier;
	CharacterOwner->bClientUpdating = false;
	CharacterOwner->bPressedJump = bRealJump;
	bWantsToCrouch = bRealCrouch;
	bForceMaxAccel = bRealForceMaxAccel;
	bForceNextFloorCheck = true;
}

void UCharacterMovementComponent::TickCharacterPose(float DeltaTime, bool bNeedsValidRootMotion)
{
	if (DeltaTime < MIN_TICK_TIME || CharacterOwner == nullptr)
	{
		return;
	}
	if (USkeletalMeshComponent* Mesh = CharacterOwner->GetMesh())
	{
		Mesh->TickPose(DeltaTime, bNeedsValidRootMotion);
	}
}
