/*
 * Switches the first-person mode component on at activation and off at the next press, looking the
 * component up afresh on each call. The mode's deactivation broadcast is bound while the ability
 * runs, so a mode that ends by itself ends the ability as cancelled, whereas a press unbinds first
 * and ends it as not cancelled.
 */
#include "Game/Abilities/GameplayAbility_FirstPerson.h"

#include "Game/Player/PlayerFirstPersonModeComponent.h"
#include "GameFramework/Actor.h"
#include "GameFramework/CharacterMovementComponent.h"

UGameplayAbility_FirstPerson::UGameplayAbility_FirstPerson()
{
	ReplicationPolicy = EGameplayAbilityReplicationPolicy::ReplicateNo;
	InstancingPolicy = EGameplayAbilityInstancingPolicy::InstancedPerActor;
	NetExecutionPolicy = EGameplayAbilityNetExecutionPolicy::LocalOnly;
}

UPlayerFirstPersonModeComponent* UGameplayAbility_FirstPerson::FindModeComponent(const FGameplayAbilityActorInfo* ActorInfo)
{
	const AActor* Avatar = ActorInfo != nullptr ? ActorInfo->AvatarActor.Get() : nullptr;
	UPlayerFirstPersonModeComponent* Mode = Avatar != nullptr ? Avatar->FindComponentByClass<UPlayerFirstPersonModeComponent>() : nullptr;
	// A component under destruction counts as missing, so callers have just null to test.
	return Mode != nullptr && !Mode->IsBeingDestroyed() ? Mode : nullptr;
}

bool UGameplayAbility_FirstPerson::CanActivateCorvainAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo) const
{
	const UPlayerFirstPersonModeComponent* Mode = FindModeComponent(ActorInfo);
	// A mode that is already active, whoever requested it, refuses the activation.
	if (Mode == nullptr || Mode->IsActive())
	{
		return false;
	}
	// No null tests are needed here: a mode component was found, so the actor info and the avatar
	// exist.
	const AActor* Avatar = ActorInfo->AvatarActor.Get();
	const UCharacterMovementComponent* Movement = Avatar->FindComponentByClass<UCharacterMovementComponent>();
	// An avatar without a live movement component passes; one that has it must be on the ground,
	// so a falling character is refused.
	return Movement == nullptr || Movement->IsBeingDestroyed() || Movement->IsMovingOnGround();
}

void UGameplayAbility_FirstPerson::ActivateAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo)
{
	if (!PassesActivationGuard(ActorInfo, ActivationInfo))
	{
		return;
	}
	UPlayerFirstPersonModeComponent* Mode = FindModeComponent(ActorInfo);
	// The component is looked up before the commit, so no cost or cooldown is spent when there is
	// no mode to enter.
	if (Mode == nullptr || !CommitAbility(Handle, ActorInfo, ActivationInfo))
	{
		return;
	}
	Mode->ActivateCounted();
	Mode->OnComponentDeactivated.AddUniqueDynamic(this, &UGameplayAbility_FirstPerson::HandleFirstPersonDeactivated);
}

void UGameplayAbility_FirstPerson::InputPressed(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo)
{
	UPlayerFirstPersonModeComponent* Mode = FindModeComponent(ActorInfo);
	if (Mode == nullptr)
	{
		return;
	}
	// Unbound first, so that this withdrawal does not also end the ability as cancelled.
	Mode->OnComponentDeactivated.RemoveAll(this);
	Mode->DeactivateCounted();
	EndAbility(Handle, ActorInfo, ActivationInfo, true, false);
}

void UGameplayAbility_FirstPerson::HandleFirstPersonDeactivated(UActorComponent* ActorComponent)
{
	// This handler doesn't unbind itself, so a deactivation may arrive after the ability has
	// ended; AddUnique at activation keeps the binding single.
	if (IsActive())
	{
		EndAbility(GetCurrentAbilitySpecHandle(), GetCurrentActorInfo(), GetCurrentActivationInfo(), true, true);
	}
}
