#include "Game/Weapons/MeleeWeaponBase.h"

#include "CorvainGameplayTags.h"
#include "Game/Components/SavedMove_PlayerCharacter.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Weapons/WeaponTweakables.h"
#include "Net/UnrealNetwork.h"

AMeleeWeaponBase::AMeleeWeaponBase()
	: AMeleeWeaponBase(FObjectInitializer::Get())
{
}

AMeleeWeaponBase::AMeleeWeaponBase(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	GunType = EGunType::Sword;
	WeaponCategory = EWeaponCategory::MeleeWeapon;
	PrimaryActorTick.bCanEverTick = true;
	PrimaryActorTick.TickGroup = TG_PrePhysics;
}

void AMeleeWeaponBase::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(AMeleeWeaponBase, CurrentAttackIndex);
}

// ---- Collection

void AMeleeWeaponBase::OnCollected(APlayerCharacter* Player)
{
	Super::OnCollected(Player);
	if (IsValid(Player))
	{
		OwnerPlayer = Player;
	}
}

void AMeleeWeaponBase::OnDropped_Implementation()
{
	EndMelee(-1.f, true);
	if (APlayerCharacter* Player = OwnerPlayer.Get())
	{
		Player->OnPlayerLanded.RemoveDynamic(this, &AMeleeWeaponBase::PlayerLanded);
	}
	OwnerPlayer.Reset();
	Super::OnDropped_Implementation();
}

APlayerCharacter* AMeleeWeaponBase::ResolveOwnerPlayer()
{
	if (!OwnerPlayer.IsValid())
	{
		OwnerPlayer = Cast<APlayerCharacter>(GetOwner());
	}
	return OwnerPlayer.Get();
}

bool AMeleeWeaponBase::IsOwnerLocallyControlled() const
{
	const APlayerCharacter* Player = OwnerPlayer.Get();
	return Player != nullptr && Player->IsLocallyControlled();
}

bool AMeleeWeaponBase::IsOwnerOnGround() const
{
	const APlayerCharacter* Player = OwnerPlayer.Get();
	return Player != nullptr && Player->bIsGrounded;
}

// ---- Queries

bool AMeleeWeaponBase::CanDoAttack() const
{
	return IsOwnerOnGround() || AirAttackCount < MaxAirAttacksPerFlight;
}

int32 AMeleeWeaponBase::GetMaxComboLength() const
{
	if (WeaponTweakables::MeleeDisableCombos.Get())
	{
		return 1;
	}
	const APlayerCharacter* Player = OwnerPlayer.Get();
	if (Player != nullptr && Player->HasMatchingGameplayTagByName(CorvainGameplayTags::Player_Abilities_MeleeOverdrive))
	{
		return 3;
	}
	return MaxComboLength;
}

float AMeleeWeaponBase::GetAdjustedCooldown() const
{
	return FMath::Max(CoolDown, 0.f);
}

// ---- Requests

bool AMeleeWeaponBase::RequestMeleeStart(int32 AbilityLevel)
{
	if (!IsOwnerLocallyControlled())
	{
		return false;
	}
	MulticastStartMelee(AbilityLevel, true);
	StartMelee(AbilityLevel);
	return true;
}

void AMeleeWeaponBase::OnComboButtonPressed()
{
	bComboButtonPressed = true;
	if (!bIsInMelee)
	{
		return;
	}
	// Attack data that closes a combo early comes with the attack sets; until then only the
	// combo length limits the queue. The combo window that consumes the queue comes with them.
	if (CurrentAttackIndex + QueuedComboPresses < GetMaxComboLength() - 1)
	{
		++QueuedComboPresses;
		ComboQueueTimer = ComboInputQueueTime;
	}
}

void AMeleeWeaponBase::OnMeleeButtonReleased()
{
	bMeleeButtonHeld = false;
}

void AMeleeWeaponBase::CancelMelee(float BlendOutDuration)
{
	if (bIsInMelee)
	{
		MeleeCancelSignature.Broadcast();
		EndMelee(BlendOutDuration, true);
	}
}

void AMeleeWeaponBase::EndMelee(float BlendOutDuration, bool bInterruptMontage)
{
	MeleeEndDelegate.Broadcast(this);
	if (IsOwnerLocallyControlled())
	{
		MulticastEndMelee(true, BlendOutDuration, bInterruptMontage);
		FinalizeEndMelee(BlendOutDuration, bInterruptMontage);
	}
}

// ---- The melee

void AMeleeWeaponBase::StartMelee(int32 AbilityLevel)
{
	bMeleeStartToggle = !bMeleeStartToggle;
	MeleeAbilityLevel = AbilityLevel;
	bMeleeButtonHeld = true;
	bIsInMelee = true;
	CurrentAttackIndex = -1;
	QueuedComboPresses = 0;
	ComboQueueTimer = 0.f;
	if (bAutomaticVisibility)
	{
		SetVisibility(true);
	}
	StartAttack();
	if (APlayerCharacter* Player = OwnerPlayer.Get())
	{
		Player->TryAltFireToggleExit.Broadcast();
	}
	MeleeBeginDelegate.Broadcast(this);
}

void AMeleeWeaponBase::StartAttack()
{
	++CurrentAttackIndex;
	bComboButtonPressed = false;
	bAttackStartedInAir = !IsOwnerOnGround();
	if (bAttackStartedInAir)
	{
		if (APlayerCharacter* Player = OwnerPlayer.Get())
		{
			Player->OnPlayerLanded.AddUniqueDynamic(this, &AMeleeWeaponBase::PlayerLanded);
		}
		++AirAttackCount;
	}
	if (WeaponTweakables::MeleeCommitmentActive.Get() && WeaponTweakables::MeleeCommitmentDuration.Get() > 0.f)
	{
		CommitmentTimeRemaining = WeaponTweakables::MeleeCommitmentDuration.Get();
	}
	const float Cooldown = GetAdjustedCooldown();
	if (Cooldown > 0.f)
	{
		CoolDownRemaining = Cooldown;
		NotifyReloadStarted(0.f);
	}
}

void AMeleeWeaponBase::FinalizeEndMelee(float BlendOutDuration, bool bInterruptMontage)
{
	if (bAutomaticVisibility)
	{
		SetVisibility(false);
	}
	bIsInMelee = false;
	bAttackStartedInAir = false;
	bMeleeButtonHeld = false;
	CurrentAttackIndex = -1;
	QueuedComboPresses = 0;
	ComboQueueTimer = 0.f;
	CommitmentTimeRemaining = 0.f;
}

void AMeleeWeaponBase::PlayerLanded(const FHitResult& LandedHit, FVector Velocity, bool bHardLand)
{
	AirAttackCount = 0;
	if (APlayerCharacter* Player = OwnerPlayer.Get())
	{
		Player->OnPlayerLanded.RemoveDynamic(this, &AMeleeWeaponBase::PlayerLanded);
	}
}

void AMeleeWeaponBase::Tick(float DeltaSeconds)
{
	TickCooldown(DeltaSeconds);
	if (bIsInMelee)
	{
		if (!OwnerPlayer.IsValid())
		{
			CancelMelee(DefaultCancelBlendOutDuration);
		}
		else
		{
			if (CommitmentTimeRemaining > 0.f)
			{
				CommitmentTimeRemaining -= DeltaSeconds;
				if (CommitmentTimeRemaining <= 0.f)
				{
					CommitmentTimeRemaining = 0.f;
					MeleeCheckAbilityQueueDelegate.Broadcast(this);
				}
			}
			if (WeaponTweakables::MeleeUseComboQueueTimer.Get() && QueuedComboPresses > 0 && ComboQueueTimer > 0.f)
			{
				ComboQueueTimer -= DeltaSeconds;
				if (ComboQueueTimer <= 0.f)
				{
					ComboQueueTimer = 0.f;
					QueuedComboPresses = 0;
				}
			}
		}
	}
	Super::Tick(DeltaSeconds);
}

void AMeleeWeaponBase::TickCooldown(float DeltaSeconds)
{
	if (CoolDownRemaining <= 0.f)
	{
		return;
	}
	CoolDownRemaining -= DeltaSeconds;
	NotifyClipStatusChanged();
	if (CoolDownRemaining <= 0.f)
	{
		CoolDownRemaining = 0.f;
		NotifyReloadDone();
		MeleeCooldownEndDelegate.Broadcast(this);
		MeleeEndDelegate.Broadcast(this);
	}
}

// ---- Remote calls

void AMeleeWeaponBase::MulticastStartMelee_Implementation(int32 AbilityLevel, bool bRemoteOnly)
{
	const APlayerCharacter* Player = ResolveOwnerPlayer();
	if (Player == nullptr || !Player->RemoteOnlyTest(bRemoteOnly))
	{
		return;
	}
	StartMelee(AbilityLevel);
}

void AMeleeWeaponBase::MulticastEndMelee_Implementation(bool bRemoteOnly, float BlendOutDuration, bool bInterruptMontage)
{
	const APlayerCharacter* Player = ResolveOwnerPlayer();
	if (Player == nullptr || !Player->RemoteOnlyTest(bRemoteOnly))
	{
		return;
	}
	FinalizeEndMelee(BlendOutDuration, bInterruptMontage);
}

// ---- Predicted move state

void AMeleeWeaponBase::StoreMoveState(FSavedMove_PlayerCharacter* SavedMove) const
{
	if (SavedMove == nullptr)
	{
		return;
	}
	using EFlags = FSavedMove_PlayerCharacter::EPlayerFlags;
	uint32 Flags = SavedMove->PlayerFlags & ~uint32(EFlags::PF_MeleeActive | EFlags::PF_MeleeAttackToggle | EFlags::PF_MeleeReserved);
	Flags |= bIsInMelee ? uint32(EFlags::PF_MeleeActive) : 0u;
	Flags |= bMeleeStartToggle ? uint32(EFlags::PF_MeleeAttackToggle) : 0u;
	Flags |= bMeleeButtonHeld ? uint32(EFlags::PF_MeleeReserved) : 0u;
	SavedMove->PlayerFlags = Flags;
	SavedMove->MeleeStateValue = QueuedComboPresses;
	// The attack effects' prediction keys travel in MeleeStateArray once the weapon applies effects.
	SavedMove->MeleeStateArray.Reset();
}

void AMeleeWeaponBase::ApplyMoveState(const FSavedMove_PlayerCharacter* SavedMove)
{
	if (SavedMove == nullptr)
	{
		return;
	}
	using EFlags = FSavedMove_PlayerCharacter::EPlayerFlags;
	bIsInMelee = (SavedMove->PlayerFlags & EFlags::PF_MeleeActive) != 0;
	bMeleeStartToggle = (SavedMove->PlayerFlags & EFlags::PF_MeleeAttackToggle) != 0;
	bMeleeButtonHeld = (SavedMove->PlayerFlags & EFlags::PF_MeleeReserved) != 0;
	QueuedComboPresses = FMath::Max(SavedMove->MeleeStateValue, 0);
}

void AMeleeWeaponBase::ApplyMoveFlags(uint32 Flags)
{
	const APlayerCharacter* Player = ResolveOwnerPlayer();
	if (Player == nullptr || !HasAuthority())
	{
		return;
	}
	using EFlags = FSavedMove_PlayerCharacter::EPlayerCompressedFlags;
	const bool bClientInMelee = (Flags & EFlags::FLAG_MeleeActive) != 0;
	const bool bClientToggle = (Flags & EFlags::FLAG_MeleeAttackToggle) != 0;
	// A flipped toggle while this copy is still in melee: the client ended that melee and began
	// another within the moves between two of ours.
	if (bIsInMelee && bClientToggle != bMeleeStartToggle)
	{
		MulticastEndMelee(true, 1.f, false);
	}
	if (bClientInMelee && !bIsInMelee)
	{
		MulticastStartMelee(MeleeAbilityLevel, true);
	}
	else if (!bClientInMelee && bIsInMelee)
	{
		MulticastEndMelee(true, 1.f, false);
	}
}

void AMeleeWeaponBase::PrepareStateBeforeReplay()
{
	ReplaySnapshot = FReplaySnapshot{bIsInMelee, bMeleeStartToggle, bMeleeButtonHeld, CurrentAttackIndex, QueuedComboPresses};
}

void AMeleeWeaponBase::RestoreStateAfterReplay()
{
	bIsInMelee = ReplaySnapshot.bIsInMelee;
	bMeleeStartToggle = ReplaySnapshot.bMeleeStartToggle;
	bMeleeButtonHeld = ReplaySnapshot.bMeleeButtonHeld;
	CurrentAttackIndex = ReplaySnapshot.CurrentAttackIndex;
	QueuedComboPresses = ReplaySnapshot.QueuedComboPresses;
}
