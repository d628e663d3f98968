// The player's share of each predicted move: the state a saved move keeps for a replay, the compressed
// flags the host reads, the extra record sent with the move, and the copies that outlive a replay.
// Each hook then hands the same argument to the dash, the hook shot and the melee weapon, when they are alive.

#include "Game/Player/PlayerCharacter.h"

#include "Components/SkeletalMeshComponent.h"
#include "Game/Animation/PlayerAnimInstance.h"
#include "Game/Characters/CorvainMovementComponent.h"
#include "Game/Components/DashAbilityComponent.h"
#include "Game/Components/HookShotAbilityComponent.h"
#include "Game/Components/PlayerCharacterExtMoveData.h"
#include "Game/Components/PlayerMovementComponent.h"
#include "Game/Components/SavedMove_PlayerCharacter.h"
#include "Game/Weapons/MeleeWeaponBase.h"
#include "Kismet/GameplayStatics.h"
#include "Logging/LogRateLimiter.h"

// Carries the player's state through a predicted move: StoreMoveState copies it into a saved move,
// ApplyMoveState puts it back for a replay, and ApplyMoveFlags reads the flags that come with a
// move. PrepareStateBeforeReplay and RestoreStateAfterReplay have to bracket the replay, because
// ApplyMoveState overwrites live fields. StoreExtMoveData and ApplyExtMoveData are the two ends of
// the wider record: a push leaves PendingWorldOffsetToSend on one side and joins
// PendingWorldOffsetToApply on the other. IsCaughtByHazard also counts a grab still pending, so
// ApplyMoveFlags can accept a pull before bIsAffectedByHazard is set.
bool APlayerCharacter::IsCaughtByHazard() const
{
	return bIsAffectedByHazard || bIsEnemyGrabStartPending;
}

namespace PlayerCharacterMoveRecordImpl
{
	using FMove = FSavedMove_PlayerCharacter;

	// The components keep their flags in the move's ability word, at the bits the move sends.
	static_assert(FDashMoveState::IsDashingBit == FMove::AF_Dashing && FDashMoveState::DashCancelledBit == FMove::AF_DashCancelled
		&& FDashMoveState::DashButtonDownBit == FMove::AF_DashButtonDown && FDashMoveState::EndPhysicsPendingBit == FMove::AF_EndPhysicsPending);
	static_assert(FHookShotMoveState::IsHookShottingBit == FMove::AF_HookShotting && FHookShotMoveState::StartPendingBit == FMove::AF_HookShotStartPending
		&& FHookShotMoveState::WantsToEndBit == FMove::AF_WantsToEndHookshot);
	// ApplyMoveFlags hands its word to the components unchanged, so a differing bit here would
	// make one of them read another action's flag.
	static_assert(UDashAbilityComponent::DashButtonDownFlag == FMove::FLAG_DashButtonDown && UHookShotAbilityComponent::HookShottingFlag == FMove::FLAG_HookShotting);

	// The bits StoreMoveState owns in PlayerFlags. A new character flag has to be added here too,
	// or its old value is not cleared with the rest.
	constexpr uint32 CharacterStateBits = FMove::PF_WantsToSprint | FMove::PF_AffectedByHazard | FMove::PF_HitReactionStarted
		| FMove::PF_LootBoxOpenedStarted | FMove::PF_DoorUnlockedStarted;

	// Folds the null, validity and teardown tests into one pointer, so each hook skips a dying
	// component with a single if.
	UDashAbilityComponent* LiveDash(const APlayerCharacter& Player)
	{
		return IsValid(Player.DashAbilityComponent) && !Player.DashAbilityComponent->IsBeingDestroyed() ? Player.DashAbilityComponent : nullptr;
	}

	UHookShotAbilityComponent* LiveHookShot(const APlayerCharacter& Player)
	{
		return IsValid(Player.HookShotAbilityComponent) && !Player.HookShotAbilityComponent->IsBeingDestroyed() ? Player.HookShotAbilityComponent : nullptr;
	}

	AMeleeWeaponBase* LiveMelee(const APlayerCharacter& Player)
	{
		return IsValid(Player.CurrentMeleeWeapon) ? Player.CurrentMeleeWeapon : nullptr;
	}

	// Maps a full turn onto 65536 steps, and the mask wraps negative and whole turns: 90 gives
	// 16384, -90 gives 49152, and 360 gives 0 again.
	uint32 PackAngle(float Degrees)
	{
		return static_cast<uint32>(FMath::RoundToInt(Degrees * 65536.f / 360.f)) & 0xFFFFu;
	}

	// Reads the low 16 bits only, so a caller may pass a word with another angle above them. The
	// result lies from 0 up to but not including 360: -90 packed as 49152 comes back as 270, the
	// same direction.
	float UnpackAngle(uint32 Packed)
	{
		return static_cast<float>(Packed & 0xFFFFu) * 360.f / 65536.f;
	}

	void SetBit(uint32& Word, uint32 Bit, bool bOn)
	{
		Word = bOn ? (Word | Bit) : (Word & ~Bit);
	}

}

using namespace PlayerCharacterMoveRecordImpl;

void APlayerCharacter::StoreMoveState(FSavedMove_PlayerCharacter* SavedMove)
{
	if (SavedMove == nullptr)
	{
		return;
	}
	// Bits outside CharacterStateBits keep the value the move already had.
	uint32 Word = SavedMove->PlayerFlags & ~CharacterStateBits;
	SetBit(Word, FMove::PF_WantsToSprint, bWantsToSprint);
	SetBit(Word, FMove::PF_AffectedByHazard, bIsAffectedByHazard);
	SetBit(Word, FMove::PF_HitReactionStarted, bHitReactionStarted);
	SetBit(Word, FMove::PF_LootBoxOpenedStarted, bLootBoxMontageActive);
	SetBit(Word, FMove::PF_DoorUnlockedStarted, bDoorUnlockMontageActive);
	SavedMove->PlayerFlags = Word;
	// The vault's own fields come with the vault; the move already tells the host one runs.
	SavedMove->bIsVaulting = IsVaulting();
	SavedMove->bReleasedJump = bReleasedJump;
	if (const UDashAbilityComponent* Dash = LiveDash(*this))
	{
		FDashMoveState State;
		// Dash and hook shot share one ability word. Starting from the move's word lets bits the
		// dash leaves alone survive the write back below.
		State.StateFlags = SavedMove->AbilityFlags;
		Dash->StoreMoveState(State);
		SavedMove->AbilityFlags = State.StateFlags;
		SavedMove->DashLevel = State.DashLevel;
		SavedMove->DashRot = State.DashRot;
		SavedMove->DashDoneDuration = State.DashDoneDuration;
		SavedMove->DashLastLocation = State.LastLocation;
	}
	if (const UHookShotAbilityComponent* HookShot = LiveHookShot(*this))
	{
		FHookShotMoveState State;
		// Read after the dash has written its result back, so the hook shot starts from a word
		// that already holds the dash's bits.
		State.StateFlags = SavedMove->AbilityFlags;
		HookShot->StoreMoveState(State);
		SavedMove->AbilityFlags = State.StateFlags;
		SavedMove->HookShotTarget = State.Target;
		SavedMove->HookShotEndLocation = State.EndLocation;
		SavedMove->HookShotInit = State.Init;
		SavedMove->HookShotSpeed = State.Speed;
	}
	if (const AMeleeWeaponBase* Melee = LiveMelee(*this))
	{
		Melee->StoreMoveState(SavedMove);
	}
}

void APlayerCharacter::ApplyMoveState(const FSavedMove_PlayerCharacter* SavedMove)
{
	if (SavedMove == nullptr)
	{
		return;
	}
	// The montage bits are the host's cue only: a replay does not start an animation again.
	bIsAffectedByHazard = (SavedMove->PlayerFlags & FMove::PF_AffectedByHazard) != 0;
	bWantsToSprint = (SavedMove->PlayerFlags & FMove::PF_WantsToSprint) != 0;
	bHitReactionStarted = (SavedMove->PlayerFlags & FMove::PF_HitReactionStarted) != 0;
	// Taken from its own field of the move, not from a bit of PlayerFlags.
	bReleasedJump = SavedMove->bReleasedJump;
	if (UDashAbilityComponent* Dash = LiveDash(*this))
	{
		FDashMoveState State;
		State.StateFlags = SavedMove->AbilityFlags;
		State.DashLevel = SavedMove->DashLevel;
		State.DashRot = SavedMove->DashRot;
		State.DashDoneDuration = SavedMove->DashDoneDuration;
		State.LastLocation = SavedMove->DashLastLocation;
		Dash->ApplyMoveState(State);
	}
	if (UHookShotAbilityComponent* HookShot = LiveHookShot(*this))
	{
		FHookShotMoveState State;
		State.StateFlags = SavedMove->AbilityFlags;
		State.Target = SavedMove->HookShotTarget;
		State.EndLocation = SavedMove->HookShotEndLocation;
		State.Init = SavedMove->HookShotInit;
		State.Speed = SavedMove->HookShotSpeed;
		HookShot->ApplyMoveState(State);
	}
	if (AMeleeWeaponBase* Melee = LiveMelee(*this))
	{
		Melee->ApplyMoveState(SavedMove);
	}
}

void APlayerCharacter::ApplyMoveFlags(uint32 Flags)
{
	// Only the host takes the character's own fields from the flags; the dash, hook shot and melee
	// calls below run in any role.
	if (GetLocalRole() == ROLE_Authority)
	{
		bWantsToSprint = (Flags & FMove::FLAG_WantsToSprint) != 0;
		// The client's bit is only a cue: the host must have armed the opening itself and not be
		// playing it yet. Clearing the pending flag first makes it count once, so the same bit in
		// the following moves starts nothing.
		if (bLootBoxOpenPending && !bLootBoxMontageActive && (Flags & FMove::FLAG_LootBoxOpenedStarted) != 0)
		{
			bLootBoxOpenPending = false;
			PlayLootBoxOpened(nullptr);
		}
		if (bDoorUnlockPending && !bDoorUnlockMontageActive && (Flags & FMove::FLAG_DoorUnlockedStarted) != 0)
		{
			bDoorUnlockPending = false;
			PlayDoorUnlocked(nullptr, EInventoryKeyType::UNKNOWN);
		}
		// Set but not cleared here: a move without the bit leaves an earlier release standing.
		if ((Flags & FMove::FLAG_ReleasedJump) != 0)
		{
			bReleasedJump = true;
		}
		if (UCharacterMovementComponent* Movement = GetCharacterMovement())
		{
			// Compares the mode the host is in with the one the client's move ran in. Nothing
			// changes when they agree; otherwise the pull is refused, entered or left below.
			const bool bPulled = Movement->MovementMode == MOVE_Custom && Movement->CustomMovementMode == MOVE_HazardPull;
			const bool bWantsPull = (Flags & FMove::FLAG_AffectedByHazard) != 0;
			if (bWantsPull && !bPulled && !IsCaughtByHazard())
			{
				// The pull is a custom mode only the host's hazards put a character in.
				UE_LOG_RATE_LIMITED(RefusedHazardPullWarning, UGameplayStatics::GetRealTimeSeconds(this), LogTemp, TEXT("%s: refused a client's hazard pull: no hazard of the host's holds it"),
					*GetName());
			}
			else if (bWantsPull && !bPulled)
			{
				// The pending grab has served as the permission for this pull, so it is used up as
				// the mode starts.
				bIsEnemyGrabStartPending = false;
				Movement->SetMovementMode(MOVE_Custom, MOVE_HazardPull);
			}
			else if (!bWantsPull && bPulled)
			{
				Movement->SetDefaultMovementMode();
				// Without this the speed gained in the pull would carry on into the default mode.
				Movement->Velocity = FVector::ZeroVector;
			}
		}
		bHitReactionStarted = (Flags & FMove::FLAG_HitReactionStarted) != 0;
	}
	if (UDashAbilityComponent* Dash = LiveDash(*this))
	{
		Dash->ApplyMoveFlags(Flags);
	}
	if (UHookShotAbilityComponent* HookShot = LiveHookShot(*this))
	{
		HookShot->ApplyMoveFlags(Flags);
	}
	if (AMeleeWeaponBase* Melee = LiveMelee(*this))
	{
		Melee->ApplyMoveFlags(Flags);
	}
}

void APlayerCharacter::LootBoxOpenedMontageEnded(UAnimMontage* Montage, bool bInterrupted)
{
	// Cleared before the anim instance is tested, so the flag falls even without one. From then on
	// StoreMoveState stops sending the cue and ApplyMoveFlags can accept a newly armed opening.
	bLootBoxMontageActive = false;
	if (PlayerAnimInstance != nullptr)
	{
		PlayerAnimInstance->OnMontageEnded.RemoveDynamic(this, &APlayerCharacter::LootBoxOpenedMontageEnded);
	}
}

void APlayerCharacter::DoorUnlockedMontageEnded(UAnimMontage* Montage, bool bInterrupted)
{
	bDoorUnlockMontageActive = false;
	if (PlayerAnimInstance != nullptr)
	{
		// The handler unbinds itself, so a later montage on the same instance does not call it
		// again.
		PlayerAnimInstance->OnMontageEnded.RemoveDynamic(this, &APlayerCharacter::DoorUnlockedMontageEnded);
	}
}

// Copies what ApplyMoveState will overwrite with older values. If the player began to sprint after
// the replayed moves were saved, the sprint would otherwise be lost when the replay ends.
void APlayerCharacter::PrepareStateBeforeReplay()
{
	bReplaySavedWantsToSprint = bWantsToSprint;
	bReplaySavedAffectedByHazard = bIsAffectedByHazard;
	if (UDashAbilityComponent* Dash = LiveDash(*this))
	{
		Dash->PrepareStateBeforeReplay();
	}
	if (UHookShotAbilityComponent* HookShot = LiveHookShot(*this))
	{
		HookShot->PrepareStateBeforeReplay();
	}
	if (AMeleeWeaponBase* Melee = LiveMelee(*this))
	{
		Melee->PrepareStateBeforeReplay();
	}
}

// Needs a PrepareStateBeforeReplay just before the replay: it writes the copies back
// unconditionally, however old they are.
void APlayerCharacter::RestoreStateAfterReplay()
{
	bWantsToSprint = bReplaySavedWantsToSprint;
	bIsAffectedByHazard = bReplaySavedAffectedByHazard;
	if (UDashAbilityComponent* Dash = LiveDash(*this))
	{
		Dash->RestoreStateAfterReplay();
	}
	if (UHookShotAbilityComponent* HookShot = LiveHookShot(*this))
	{
		HookShot->RestoreStateAfterReplay();
	}
	if (AMeleeWeaponBase* Melee = LiveMelee(*this))
	{
		Melee->RestoreStateAfterReplay();
	}
}

void APlayerCharacter::StoreExtMoveData(FPlayerCharacterExtMoveData& ExtMoveData)
{
	const USceneComponent* Root = GetRootComponent();
	const FRotator Rotation = Root != nullptr ? Root->GetComponentRotation() : FRotator::ZeroRotator;
	// Yaw goes in the high half and pitch in the low half; roll is not sent. Yaw 90 and pitch -45
	// give 0x4000 and 0xE000, so the word is 0x4000E000.
	ExtMoveData.PawnYawPitch = (PackAngle(Rotation.Yaw) << 16) | PackAngle(Rotation.Pitch);
	ExtMoveData.CameraLocation = LocalCameraLocation;
	ExtMoveData.CameraRotation = LocalCameraRotation;
	ExtMoveData.AimingTraceHitLocation = AimingTraceHitLocation;
	ExtMoveData.AimingTraceEndLocation = AimingTraceEndLocation;
	ExtMoveData.AimingTraceStartLocation = AimingTraceStartLocation;
	ExtMoveData.MoveInputInWorldSpace = MovementInputWorldSpace;
	ExtMoveData.ClientSidePredictableLocation = ClientSidePredictableLocation;
	if (const UPlayerMovementComponent* Movement = Cast<UPlayerMovementComponent>(GetCharacterMovement()))
	{
		ExtMoveData.TransformIsClientAuthorative = Movement->bTransformIsClientAuthorative;
	}
	ExtMoveData.ActorWorldOffset = PendingWorldOffsetToSend;
	// Emptied as soon as it is copied, so a push travels in one record only. A second call with no
	// new push between stores a zero offset.
	PendingWorldOffsetToSend = FVector::ZeroVector;
	ExtMoveData.ActiveGravityScale = ActiveGravityScale;
}

void APlayerCharacter::ApplyExtMoveData(const FPlayerCharacterExtMoveData& ExtMoveData)
{
	// The record comes from the client: each field is taken only in a form the client could have
	// produced, otherwise the host's own value stands.
	const uint32 Packed = ExtMoveData.PawnYawPitch;
	// Every 32-bit word decodes to finite angles, so no check comes first. 0x4000E000 gives pitch
	// 315, which is -45, and yaw 90.
	SetActorRotation(FRotator(UnpackAngle(Packed), UnpackAngle(Packed >> 16), 0.f), ETeleportType::None);
	// Location and rotation are taken together or not at all, so the camera never mixes two moves.
	// ContainsNaN also catches infinities.
	if (!ExtMoveData.CameraLocation.ContainsNaN() && !ExtMoveData.CameraRotation.ContainsNaN())
	{
		RemoteCameraLocation = ExtMoveData.CameraLocation;
		RemoteCameraRotation = ExtMoveData.CameraRotation;
	}
	// The three points describe one trace, so a single bad one rejects them all.
	if (!ExtMoveData.AimingTraceHitLocation.ContainsNaN() && !ExtMoveData.AimingTraceEndLocation.ContainsNaN()
		&& !ExtMoveData.AimingTraceStartLocation.ContainsNaN())
	{
		AimingTraceHitLocation = ExtMoveData.AimingTraceHitLocation;
		AimingTraceEndLocation = ExtMoveData.AimingTraceEndLocation;
		AimingTraceStartLocation = ExtMoveData.AimingTraceStartLocation;
	}
	if (!ExtMoveData.MoveInputInWorldSpace.ContainsNaN())
	{
		MovementInputWorldSpace = ExtMoveData.MoveInputInWorldSpace;
	}
	// Zero is accepted as a scale; negative, infinite and NaN values leave the old one.
	if (FMath::IsFinite(ExtMoveData.ActiveGravityScale) && ExtMoveData.ActiveGravityScale >= 0.f)
	{
		ActiveGravityScale = ExtMoveData.ActiveGravityScale;
	}
	if (!ExtMoveData.ClientSidePredictableLocation.ContainsNaN())
	{
		ClientSidePredictableLocation = ExtMoveData.ClientSidePredictableLocation;
	}
	if (!ExtMoveData.ActorWorldOffset.ContainsNaN() && APlayerCharacter::IsPush(ExtMoveData.ActorWorldOffset))
	{
		// Adds up, since several records may arrive before the offset is used. The clamp shortens
		// each one to the limit but keeps its direction.
		PendingWorldOffsetToApply += ExtMoveData.ActorWorldOffset.GetClampedToMaxSize(APlayerCharacter::MaxWorldOffsetPerMove);
	}
	// The client may only switch what the host lets it have.
	UPlayerMovementComponent* Movement = Cast<UPlayerMovementComponent>(GetCharacterMovement());
	// Without either permission the movement keeps its present setting, whatever the record says.
	if (Movement != nullptr && (bForceClientAuthority || bClientAuthorityRequested))
	{
		Movement->bTransformIsClientAuthorative = ExtMoveData.TransformIsClientAuthorative;
	}
}

void APlayerCharacter::AddPredictedWorldOffset(const FVector& Offset)
{
	if (!IsLocallyControlled() || Offset.ContainsNaN())
	{
		return;
	}
	// Pushes add up until they are taken: (3,0,0) and then (0,4,0) leave (3,4,0) pending. A client
	// books the same sum for sending, so both ends move by it.
	PendingWorldOffsetToApply += Offset;
	// The host's own character sends no moves: nothing would ever take the offset out.
	if (GetLocalRole() != ROLE_Authority)
	{
		PendingWorldOffsetToSend += Offset;
	}
}

void APlayerCharacter::AddPendingMoveDelta(const FVector& Delta)
{
	UCharacterMovementComponent* Movement = GetCharacterMovement();
	// Runs for the local player and on the host; another player's copy on a client is left alone.
	// Unlike AddPredictedWorldOffset, nothing is booked for the move record.
	if (Movement == nullptr || Delta.ContainsNaN() || (!IsLocallyControlled() && GetLocalRole() != ROLE_Authority))
	{
		return;
	}
	Movement->AddStepDisplacement(Delta);
}
