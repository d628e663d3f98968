// The melee weapon's effects with their prediction keys, its remote calls, upgrades, collection
// and its share of the owner's predicted moves.
#include "Game/Weapons/MeleeWeaponBase.h"

#include "AbilitySystemComponent.h"
#include "Animation/AnimInstance.h"
#include "Components/SkeletalMeshComponent.h"
#include "Game/Abilities/GameplayAbility_Melee.h"
#include "Game/Components/SavedMove_PlayerCharacter.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Weapons/GunSlotUpgrade.h"
#include "Kismet/GameplayStatics.h"
#include "TimeDilationComponent.h"

const FName AMeleeWeaponBase::TimeDilationMeleeHitStopName(TEXT("MeleeHitStop"));

// ---- Collection

void AMeleeWeaponBase::OnCollected(APlayerCharacter* Player)
{
	Super::OnCollected(Player);
	if (!IsValid(Player))
	{
		return;
	}
	OwnerPlayer = Player;
	OwnerMesh = Player->GetMesh();
	// A weapon picked up after its begin-play: its sweeps must pass through its new holder too.
	TraceQueryParams.AddIgnoredActor(Player);
	if (UAnimInstance* Anim = OwnerMesh.IsValid() ? OwnerMesh->GetAnimInstance() : nullptr)
	{
		OwnerAnimInstance = Anim;
		Anim->OnPlayMontageNotifyBegin.AddUniqueDynamic(this, &AMeleeWeaponBase::OnNotifyBeginReceived);
		Anim->OnPlayMontageNotifyEnd.AddUniqueDynamic(this, &AMeleeWeaponBase::OnNotifyEndReceived);
	}
	OwnerTimeDilation = Player->TimeDilationComponent;
	Player->TimeDilationComponent->AddTimeDilationName(TimeDilationMeleeHitStopName);
}

void AMeleeWeaponBase::OnDropped_Implementation()
{
	EndMelee(-1.f, true);
	RemoveAnimInstanceDelegates();
	OwnerAnimInstance.Reset();
	if (APlayerCharacter* Player = OwnerPlayer.Get())
	{
		Player->TimeDilationComponent->RemoveTimeDilationName(TimeDilationMeleeHitStopName);
		Player->OnPlayerLanded.RemoveDynamic(this, &AMeleeWeaponBase::PlayerLanded);
		Player->LandedOverrideDelegate.RemoveDynamic(this, &AMeleeWeaponBase::PlayerLandedOverride);
	}
	OwnerPlayer.Reset();
	OwnerMesh.Reset();
	OwnerTimeDilation.Reset();
	Super::OnDropped_Implementation();
}

void AMeleeWeaponBase::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	Super::EndPlay(EndPlayReason);
	RemoveAnimInstanceDelegates();
}

// ---- Upgrades

void AMeleeWeaponBase::ServerAddGunSlotUpgrade_Implementation(TSubclassOf<UGunSlotUpgrade> NewSlotUpgrade)
{
	const UGunSlotUpgrade* Upgrade = NewSlotUpgrade != nullptr ? GetDefault<UGunSlotUpgrade>(NewSlotUpgrade.Get()) : nullptr;
	const int32 FreeBefore = Upgrade != nullptr ? GetFreeUpgradeSlots(Upgrade->SlotType) : 0;
	Super::ServerAddGunSlotUpgrade_Implementation(NewSlotUpgrade);
	// The melee data comes with the slot: none when the base placed nothing (a client's call, no
	// free slot), so neither a client nor repeated calls change the weapon.
	if (Upgrade == nullptr || GetFreeUpgradeSlots(Upgrade->SlotType) >= FreeBefore)
	{
		return;
	}
	const FMeleeWeaponUpgradeData& Data = Upgrade->MeleeWeaponUpgradeData;
	if (Data.bOverrideMeleeAttacksGround)
	{
		OverrideAttackSet(Data.MeleeAttacksGroundOverride, AttackSetMoving);
	}
	if (Data.bOverrideMeleeAttacksIdle)
	{
		OverrideAttackSet(Data.MeleeAttacksIdleOverride, AttackSetIdle);
	}
	if (Data.bOverrideMeleeAttacksAir)
	{
		OverrideAttackSet(Data.MeleeAttacksAirOverride, AttackSetAir);
	}
	if (Data.CooldownDelta != 0.f)
	{
		CoolDown += Data.CooldownDelta;
	}
	if (Data.MaxComboLengthDelta != 0)
	{
		MaxComboLength += Data.MaxComboLengthDelta;
	}
	if (Data.DamageMultiplierDeltaPerAttackOverride != 0.f)
	{
		DamageMultiplierDeltaPerAttack = Data.DamageMultiplierDeltaPerAttackOverride;
	}
	MeleeUpgradeData = Data;
}

void AMeleeWeaponBase::OverrideAttackSet(const FMeleeAttackSet& Source, FMeleeAttackSet& Target)
{
	Target.bEnabled = Source.bEnabled;
	if (Target.AttackData.Num() < Source.AttackData.Num())
	{
		Target.AttackData.SetNum(Source.AttackData.Num());
	}
	for (int32 Index = 0; Index < Source.AttackData.Num(); ++Index)
	{
		Target.AttackData[Index] = Source.AttackData[Index];
	}
}

// ---- Effects and their prediction keys

FCorvainGameplayEffectHandle AMeleeWeaponBase::ApplyGameplayEffects(const TArray<TSubclassOf<UGameplayEffect>>& EffectClasses)
{
	APlayerCharacter* Player = OwnerPlayer.Get();
	UCorvainAbilitySystemComponent* Abilities = UCorvainAbilityBlueprintLibrary::FindCorvainAbilitySystem(Player);
	if (EffectClasses.Num() == 0 || Abilities == nullptr)
	{
		return FCorvainGameplayEffectHandle();
	}
	if (Player->IsPlayerMovementFlagged())
	{
		// The client's moves set its transform: nothing of the move is predicted, so neither are
		// these, and no key goes to the host or is taken from its list.
		return UCorvainAbilityBlueprintLibrary::PushGameplayEffects(Player, EffectClasses, EGameplayEffectStackType::DefaultStack, FPredictionKey());
	}
	if (HasAuthority())
	{
		// The client's keys in the order it pushed them: its effect lists of one frame are applied
		// here in the order it applied them.
		FPredictionKey Key;
		if (PendingPredictionKeys.Num() > 0)
		{
			Key = PendingPredictionKeys[0];
			PendingPredictionKeys.RemoveAt(0);
		}
		FScopedPredictionWindow Window(Abilities, Key);
		return UCorvainAbilityBlueprintLibrary::PushGameplayEffects(Player, EffectClasses, EGameplayEffectStackType::DefaultStack, Abilities->ScopedPredictionKey);
	}
	if (!IsOwnerLocallyControlled())
	{
		return FCorvainGameplayEffectHandle();
	}
	FScopedPredictionWindow Window(Abilities);
	const FPredictionKey Key = Abilities->ScopedPredictionKey;
	FCorvainGameplayEffectHandle Handle = UCorvainAbilityBlueprintLibrary::PushGameplayEffects(Player, EffectClasses, EGameplayEffectStackType::DefaultStack, Key);
	ServerPushAttackPredictionKey(Key);
	return Handle;
}

void AMeleeWeaponBase::ClearHandle(FCorvainGameplayEffectHandle& Handle)
{
	if (UCorvainAbilityBlueprintLibrary::GameplayEffectHandle_IsValid(Handle))
	{
		UCorvainAbilityBlueprintLibrary::PopGameplayEffects(Handle);
	}
	Handle = FCorvainGameplayEffectHandle();
}

void AMeleeWeaponBase::ServerPushAttackPredictionKey_Implementation(FPredictionKey PredictionKey)
{
	if (!PredictionKey.IsValidKey())
	{
		UE_LOG_RATE_LIMITED(RefusedKeyWarning, UGameplayStatics::GetRealTimeSeconds(this), LogTemp, TEXT("%s: refused a client's prediction key that no key of its own can be"), *GetName());
		return;
	}
	// A client only pushes a few keys per attack; more than the cap are stale or hostile, and
	// the oldest go so that the list stays bounded whatever a client sends.
	if (PendingPredictionKeys.Num() >= MaxPendingPredictionKeys)
	{
		PendingPredictionKeys.RemoveAt(0, PendingPredictionKeys.Num() - MaxPendingPredictionKeys + 1);
		UE_LOG_RATE_LIMITED(DroppedKeyWarning, UGameplayStatics::GetRealTimeSeconds(this), LogTemp, TEXT("%s: dropped a client's oldest prediction key: more than %d pending"), *GetName(),
			MaxPendingPredictionKeys);
	}
	PendingPredictionKeys.Add(PredictionKey);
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

void AMeleeWeaponBase::MulticastDoMeleeAttack_Implementation(bool bRemoteOnly, const FMeleeAttackData& AttackData)
{
	const APlayerCharacter* Player = ResolveOwnerPlayer();
	if (Player == nullptr || !Player->RemoteOnlyTest(bRemoteOnly))
	{
		return;
	}
	DoMeleeAttack(AttackData);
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
	uint32 Flags = SavedMove->PlayerFlags & ~uint32(EFlags::PF_MeleeActive | EFlags::PF_MeleeAttackToggle | EFlags::PF_MeleeButtonHeld | EFlags::PF_MeleeAttackNumber);
	Flags |= bIsInMelee ? uint32(EFlags::PF_MeleeActive) : 0u;
	Flags |= bMeleeStartToggle ? uint32(EFlags::PF_MeleeAttackToggle) : 0u;
	Flags |= bMeleeButtonHeld ? uint32(EFlags::PF_MeleeButtonHeld) : 0u;
	Flags |= (uint32(AttacksThisMelee) << FSavedMove_PlayerCharacter::PF_MeleeAttackNumberShift) & uint32(EFlags::PF_MeleeAttackNumber);
	SavedMove->PlayerFlags = Flags;
	SavedMove->MeleeStateValue = QueuedComboPresses;
	SavedMove->MeleeStateArray.Reset(PendingPredictionKeys.Num());
	for (const FPredictionKey& Key : PendingPredictionKeys)
	{
		SavedMove->MeleeStateArray.Add(Key.Current);
	}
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
	bMeleeButtonHeld = (SavedMove->PlayerFlags & EFlags::PF_MeleeButtonHeld) != 0;
	QueuedComboPresses = FMath::Max(SavedMove->MeleeStateValue, 0);
	PendingPredictionKeys.Reset(SavedMove->MeleeStateArray.Num());
	for (int32 Value : SavedMove->MeleeStateArray)
	{
		FPredictionKey Key;
		Key.Current = int16(Value);
		PendingPredictionKeys.Add(Key);
	}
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
		// The level the host granted this player's melee, not one the client could claim.
		MeleeAbilityLevel = GetGrantedMeleeAbilityLevel();
		MulticastStartMelee(MeleeAbilityLevel, true);
	}
	else if (!bClientInMelee && bIsInMelee)
	{
		MulticastEndMelee(true, 1.f, false);
	}
	if (bClientInMelee && bIsInMelee)
	{
		FollowClientCombo((Flags & EFlags::FLAG_MeleeAttackNumber) >> FSavedMove_PlayerCharacter::FLAG_MeleeAttackNumberShift);
		if ((Flags & EFlags::FLAG_MeleeButtonHeld) == 0 && bMeleeButtonHeld)
		{
			FollowClientRelease();
		}
	}
}

int32 AMeleeWeaponBase::GetGrantedMeleeAbilityLevel() const
{
	const UAbilitySystemComponent* Abilities = UCorvainAbilityBlueprintLibrary::FindCorvainAbilitySystem(OwnerPlayer.Get());
	if (Abilities != nullptr)
	{
		for (const FGameplayAbilitySpec& Spec : Abilities->GetActivatableAbilities())
		{
			if (Spec.Ability != nullptr && Spec.Ability->IsA<UGameplayAbility_Melee>())
			{
				return Spec.Level;
			}
		}
	}
	return MeleeAbilityLevel;
}

void AMeleeWeaponBase::FollowClientRelease()
{
	// The charge checks run only where the owner is controlled: this copy judges by its own count
	// of the hold whether the charge was ready when the client let go.
	bChargeReady = bCharging && CurrentAttackSet != nullptr && ChargeTime >= CurrentAttackSet->ChargeMinTime;
	OnMeleeButtonReleased();
}

void AMeleeWeaponBase::FollowClientCombo(uint32 ClientAttackNumber)
{
	// The attacks this copy has run or will run (queued presses, one waiting for its turn), modulo 4
	// as the move carries them. A client one or two attacks ahead pressed for them: the press goes
	// through the combo rules here as the host's own player's would, starting the attack when this
	// copy's combo window opens. Further presses come with the next moves.
	const int32 Planned = AttacksThisMelee + QueuedComboPresses + (PendingAttack != nullptr ? 1 : 0);
	const uint32 Ahead = (ClientAttackNumber - uint32(Planned)) & 3u;
	if (Ahead == 1u || Ahead == 2u)
	{
		OnComboButtonPressed();
	}
}

void AMeleeWeaponBase::PrepareStateBeforeReplay()
{
	ReplaySnapshot = FReplaySnapshot{bIsInMelee, bMeleeStartToggle, bMeleeButtonHeld, CurrentAttackIndex, QueuedComboPresses, PendingPredictionKeys};
	bReplayRestarted = true;
}

void AMeleeWeaponBase::RestoreStateAfterReplay()
{
	bIsInMelee = ReplaySnapshot.bIsInMelee;
	bMeleeStartToggle = ReplaySnapshot.bMeleeStartToggle;
	bMeleeButtonHeld = ReplaySnapshot.bMeleeButtonHeld;
	CurrentAttackIndex = ReplaySnapshot.CurrentAttackIndex;
	QueuedComboPresses = ReplaySnapshot.QueuedComboPresses;
	PendingPredictionKeys = ReplaySnapshot.PendingPredictionKeys;
	bReplayRestarted = false;
}
