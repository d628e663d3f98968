/*
 * Runs the player's melee attack as an ability: activation takes the current melee weapon, binds
 * its end, cooldown and queue-check delegates and, on the controlling machine, starts the attack.
 * Presses and releases go to the weapon remembered at activation. The weapon's end broadcast ends
 * the ability, while its cooldown and queue-check broadcasts retry the player's queued ability.
 * Handlers unbind themselves at different moments, so the order of unbinding and retrying matters.
 */
#include "Game/Abilities/GameplayAbility_Melee.h"

#include "Game/Characters/CorvainCharacterTypes.h"
#include "Game/Components/PlayerAbilitySystemComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Weapons/MeleeWeaponBase.h"

UGameplayAbility_Melee::UGameplayAbility_Melee()
{
	ReplicationPolicy = EGameplayAbilityReplicationPolicy::ReplicateNo;
	InstancingPolicy = EGameplayAbilityInstancingPolicy::InstancedPerActor;
	NetExecutionPolicy = EGameplayAbilityNetExecutionPolicy::LocalOnly;
}

AMeleeWeaponBase* UGameplayAbility_Melee::FindMeleeWeapon(const FGameplayAbilityActorInfo* ActorInfo)
{
	const APlayerCharacter* Player = ActorInfo != nullptr ? Cast<APlayerCharacter>(ActorInfo->AvatarActor.Get()) : nullptr;
	AMeleeWeaponBase* Weapon = Player != nullptr ? Player->CurrentMeleeWeapon : nullptr;
	// Null stands for a missing avatar, an avatar of another class and a missing or dying weapon
	// alike.
	return IsValid(Weapon) ? Weapon : nullptr;
}

bool UGameplayAbility_Melee::HasLiveWeapon() const
{
	return IsValid(MeleeWeapon.Get());
}

bool UGameplayAbility_Melee::CanActivateCorvainAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo) const
{
	const AMeleeWeaponBase* Weapon = FindMeleeWeapon(ActorInfo);
	// A remaining cooldown of 0.2 refuses the attack; at exactly 0 the weapon's own CanDoAttack
	// decides.
	if (Weapon == nullptr || Weapon->CoolDownRemaining > 0.f || !Weapon->CanDoAttack())
	{
		return false;
	}
	// The checked cast can't fail: a weapon was found, which requires the avatar to be a player
	// character.
	const APlayerCharacter* Player = CastChecked<APlayerCharacter>(ActorInfo->AvatarActor.Get());
	// Where melee shares its key with the secondary interaction, an interaction that owns the key
	// takes precedence over the attack.
	return !Player->IsVaulting() && !EnumHasAnyFlags(Player->GetControlFlags(), ECharacterControlFlags::DisableWeaponUsage) && Player->IsAbleToAct()
		&& PassesInputConflictTest(ActorInfo, TEXT("Melee"));
}

void UGameplayAbility_Melee::ActivateAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo)
{
	if (!PassesActivationGuard(ActorInfo, ActivationInfo))
	{
		return;
	}
	AMeleeWeaponBase* Weapon = FindMeleeWeapon(ActorInfo);
	// The weapon is looked up before the commit, so an empty hand costs nothing.
	if (Weapon == nullptr || !CommitAbility(Handle, ActorInfo, ActivationInfo))
	{
		return;
	}
	APlayerCharacter* Player = CastChecked<APlayerCharacter>(ActorInfo->AvatarActor.Get());
	Player->ServerStopAiming(true);
	// Remembered so that later input and a cancel reach the weapon that was current at activation,
	// even if the player's current weapon changes meanwhile.
	MeleeWeapon = Weapon;
	// All three are bound before the start request, since the weapon may broadcast during it.
	// AddUnique matters because the cooldown binding of an earlier attack may still be there.
	Weapon->MeleeEndDelegate.AddUniqueDynamic(this, &UGameplayAbility_Melee::MeleeEnded);
	Weapon->MeleeCooldownEndDelegate.AddUniqueDynamic(this, &UGameplayAbility_Melee::MeleeCooldownEnded);
	Weapon->MeleeCheckAbilityQueueDelegate.AddUniqueDynamic(this, &UGameplayAbility_Melee::MeleeCheckAbilityQueue);
	// Elsewhere the ability only stands active: the controlling machine starts the attack.
	if (!Player->IsLocallyControlled())
	{
		return;
	}
	if (!Weapon->RequestMeleeStart(GetAbilityLevel()))
	{
		// A refused start is treated as an end at once, so the ability does not wait for a
		// broadcast. MeleeEnded leaves the cooldown binding alone, which is why it is removed
		// separately here.
		MeleeEnded(Weapon);
		Weapon->MeleeCooldownEndDelegate.RemoveDynamic(this, &UGameplayAbility_Melee::MeleeCooldownEnded);
		Weapon->MeleeCheckAbilityQueueDelegate.RemoveDynamic(this, &UGameplayAbility_Melee::MeleeCheckAbilityQueue);
	}
}

void UGameplayAbility_Melee::InputPressed(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo)
{
	if (HasLiveWeapon())
	{
		MeleeWeapon->OnComboButtonPressed();
	}
}

void UGameplayAbility_Melee::InputReleased(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo)
{
	if (HasLiveWeapon())
	{
		MeleeWeapon->OnMeleeButtonReleased();
	}
}

void UGameplayAbility_Melee::CancelAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo,
	bool bReplicateCancelAbility)
{
	// The ability is cancelled before the weapon, so it need not wait for the weapon's end
	// broadcast.
	Super::CancelAbility(Handle, ActorInfo, ActivationInfo, bReplicateCancelAbility);
	if (AMeleeWeaponBase* Weapon = MeleeWeapon.Get(); IsValid(Weapon))
	{
		// Unbound before the cancel so that the end it broadcasts does not end the ability twice.
		Weapon->MeleeEndDelegate.RemoveDynamic(this, &UGameplayAbility_Melee::MeleeEnded);
		Weapon->CancelMelee(0.f);
	}
}

void UGameplayAbility_Melee::MeleeEnded(AMeleeWeaponBase* Weapon)
{
	// The cooldown's end broadcast follows the retry its cooldown-end event made: a melee that
	// retry started is running, and that broadcast does not end it.
	if (IsValid(Weapon) && Weapon->IsInMelee() && !Weapon->IsEndingMelee())
	{
		return;
	}
	if (IsActive())
	{
		EndAbility(GetCurrentAbilitySpecHandle(), GetCurrentActorInfo(), GetCurrentActivationInfo(), true, false);
	}
	if (IsValid(Weapon))
	{
		// The cooldown binding is kept on purpose: the cooldown can run on after the attack, and
		// its end has to retry the queue.
		Weapon->MeleeEndDelegate.RemoveDynamic(this, &UGameplayAbility_Melee::MeleeEnded);
		Weapon->MeleeCheckAbilityQueueDelegate.RemoveDynamic(this, &UGameplayAbility_Melee::MeleeCheckAbilityQueue);
	}
}

void UGameplayAbility_Melee::MeleeCooldownEnded(AMeleeWeaponBase* Weapon)
{
	if (IsValid(Weapon))
	{
		// Removed before the retry, because a queued melee may start inside it and bind this
		// handler again; removing afterwards would take away the new attack's binding.
		Weapon->MeleeCooldownEndDelegate.RemoveDynamic(this, &UGameplayAbility_Melee::MeleeCooldownEnded);
	}
	RetryQueuedAbility();
}

void UGameplayAbility_Melee::MeleeCheckAbilityQueue(AMeleeWeaponBase* Weapon)
{
	// Stays bound here, so further checks during the same attack can retry as well.
	RetryQueuedAbility();
}

void UGameplayAbility_Melee::RetryQueuedAbility() const
{
	const FGameplayAbilityActorInfo* ActorInfo = GetCurrentActorInfo();
	// The input queue belongs to the player's ability system component; with another kind of
	// component the cast gives null and nothing is retried.
	if (UPlayerAbilitySystemComponent* Abilities = ActorInfo != nullptr ? Cast<UPlayerAbilitySystemComponent>(ActorInfo->AbilitySystemComponent.Get()) : nullptr)
	{
		Abilities->RetryQueuedAbility();
	}
}
