/*
 * Carries the player's own state through client movement prediction: the character fills a move
 * when it is made, the move is compared with its neighbour before the two merge, and the character
 * takes the state back when the move is replayed. Part of that state is also packed into the flags
 * that go to the server. The overrides extend the engine's versions, so a new piece of state has
 * to be added to clearing, comparing and, if the server needs it, packing alike.
 */
#include "Game/Components/SavedMove_PlayerCharacter.h"

#include "Game/Components/HookShotTargetComponent.h"
#include "Game/Player/BasePlayerCharacter.h"

FSavedMove_PlayerCharacter::~FSavedMove_PlayerCharacter() = default;

// The engine reuses freed moves, so a value left behind here could show up in an unrelated later
// move.
void FSavedMove_PlayerCharacter::Clear()
{
	FSavedMove_Character::Clear();
	// The melee array and the record are rewritten with the next move's state.
	PlayerFlags &= ~static_cast<uint32>(PF_All);
	MeleeStateValue = 0;
	bIsVaulting = false;
	VaultStartLocation = FVector::ZeroVector;
	VaultEndLocation = FVector::ZeroVector;
	VaultParams[0] = VaultParams[1] = VaultParams[2] = 0.f;
	bVaultFlag = false;
	HookShotTarget = nullptr;
	HookShotEndLocation = FVector::ZeroVector;
	HookShotInit = FVector::ZeroVector;
	HookShotSpeed = 0.f;
	AbilityFlags &= ~static_cast<uint32>(AF_All);
	DashLevel = 0;
	DashRot = FRotator::ZeroRotator;
	DashDoneDuration = 0.f;
	DashLastLocation = FVector::ZeroVector;
	bReleasedJump = false;
}

void FSavedMove_PlayerCharacter::SetMoveFor(ACharacter* C, float InDeltaTime, const FVector& NewAccel, FNetworkPredictionData_Client_Character& ClientData)
{
	// The engine's version calls SetInitialPosition itself, so StoreMoveState has already run when
	// the extra record is written below.
	FSavedMove_Character::SetMoveFor(C, InDeltaTime, NewAccel, ClientData);
	if (ABasePlayerCharacter* Player = Cast<ABasePlayerCharacter>(C))
	{
		Player->StoreExtMoveData(ExtMoveData);
	}
}

void FSavedMove_PlayerCharacter::SetInitialPosition(ACharacter* C)
{
	FSavedMove_Character::SetInitialPosition(C);
	if (ABasePlayerCharacter* Player = Cast<ABasePlayerCharacter>(C))
	{
		Player->StoreMoveState(this);
	}
}

// Floats and vectors are compared exactly, with no tolerance: a merged move holds one set of
// state, so any difference would be lost for part of its time. Attack numbers 1 and 2, for
// example, keep two moves apart.
bool FSavedMove_PlayerCharacter::HasSamePlayerStateAs(const FSavedMove_PlayerCharacter& Other) const
{
	return ExtMoveData.IsCombinableWith(Other.ExtMoveData) && (PlayerFlags & PF_All) == (Other.PlayerFlags & PF_All)
		&& MeleeStateValue == Other.MeleeStateValue && MeleeStateArray == Other.MeleeStateArray
		&& HookShotTarget == Other.HookShotTarget && HookShotEndLocation == Other.HookShotEndLocation && HookShotInit == Other.HookShotInit
		&& HookShotSpeed == Other.HookShotSpeed && (AbilityFlags & AF_All) == (Other.AbilityFlags & AF_All)
		&& bIsVaulting == Other.bIsVaulting && VaultStartLocation == Other.VaultStartLocation && VaultEndLocation == Other.VaultEndLocation
		&& VaultParams[0] == Other.VaultParams[0] && VaultParams[1] == Other.VaultParams[1] && VaultParams[2] == Other.VaultParams[2]
		&& bVaultFlag == Other.bVaultFlag && DashRot == Other.DashRot && DashDoneDuration == Other.DashDoneDuration
		&& DashLastLocation == Other.DashLastLocation && bReleasedJump == Other.bReleasedJump;
}

bool FSavedMove_PlayerCharacter::CanCombineWith(const FSavedMovePtr& NewMove, ACharacter* InCharacter, float MaxDelta) const
{
	// The cast is unchecked and relies on the client's prediction data creating moves of this type
	// only.
	const FSavedMove_PlayerCharacter* Other = static_cast<const FSavedMove_PlayerCharacter*>(NewMove.Get());
	if (Other == nullptr || !HasSamePlayerStateAs(*Other))
	{
		return false;
	}
	return FSavedMove_Character::CanCombineWith(NewMove, InCharacter, MaxDelta);
}

void FSavedMove_PlayerCharacter::CombineWith(const FSavedMove_Character* OldMove, ACharacter* InCharacter, APlayerController* PC, const FVector& OldStartLocation)
{
	FSavedMove_Character::CombineWith(OldMove, InCharacter, PC, OldStartLocation);
}

void FSavedMove_PlayerCharacter::PrepMoveFor(ACharacter* C)
{
	FSavedMove_Character::PrepMoveFor(C);
	if (ABasePlayerCharacter* Player = Cast<ABasePlayerCharacter>(C))
	{
		// Applied after the engine's preparation, so the player's state is in place last, before
		// the move is replayed.
		Player->ApplyMoveState(this);
	}
}

uint32 FSavedMove_PlayerCharacter::GetCompressedFlags() const
{
	uint32 Result = FSavedMove_Character::GetCompressedFlags();
	// Only ever sets bits, so the engine's own flags in Result survive.
	const auto Set = [&Result](bool bOn, uint32 Flag) {
		if (bOn)
		{
			Result |= Flag;
		}
	};
	// The result needs the full 32 bits, since flags from FLAG_WantsToEndHookshot upwards do not
	// fit in a byte. AF_HookShotStartPending, AF_Dashing and AF_EndPhysicsPending are not packed;
	// they serve comparison and replay.
	Set((AbilityFlags & AF_DashButtonDown) != 0, FLAG_DashButtonDown);
	Set((AbilityFlags & AF_DashCancelled) != 0, FLAG_DashCancelled);
	Set((PlayerFlags & PF_WantsToSprint) != 0, FLAG_WantsToSprint);
	Set((AbilityFlags & AF_HookShotting) != 0, FLAG_HookShotting);
	Set((AbilityFlags & AF_WantsToEndHookshot) != 0, FLAG_WantsToEndHookshot);
	Set(bIsVaulting, FLAG_Vaulting);
	Set((PlayerFlags & PF_MeleeActive) != 0, FLAG_MeleeActive);
	Set((PlayerFlags & PF_MeleeAttackToggle) != 0, FLAG_MeleeAttackToggle);
	Set((PlayerFlags & PF_MeleeButtonHeld) != 0, FLAG_MeleeButtonHeld);
	Set((PlayerFlags & PF_AffectedByHazard) != 0, FLAG_AffectedByHazard);
	Set((PlayerFlags & PF_HitReactionStarted) != 0, FLAG_HitReactionStarted);
	Set((PlayerFlags & PF_LootBoxOpenedStarted) != 0, FLAG_LootBoxOpenedStarted);
	Set((PlayerFlags & PF_DoorUnlockedStarted) != 0, FLAG_DoorUnlockedStarted);
	Set(bReleasedJump, FLAG_ReleasedJump);
	// Moves the two-bit attack number from bit 8 to bit 17: a count of 2 is 0x200 in PlayerFlags,
	// becomes 2 after the right shift and 0x40000 in the result.
	Result |= ((PlayerFlags & PF_MeleeAttackNumber) >> PF_MeleeAttackNumberShift) << FLAG_MeleeAttackNumberShift;
	return Result;
}
