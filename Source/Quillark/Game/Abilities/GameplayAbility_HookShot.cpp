/*
 * Passes activation, input and cancel requests on to the avatar's hook-shot component and ends the
 * ability when that component reports its stop. OnAvatarSet must have found the component before
 * activation can pass. The stop delegate is bound for each activation and removed by its own
 * handler, so the component decides how long the ability stays active.
 */
#include "Game/Abilities/GameplayAbility_HookShot.h"

#include "Game/Components/HookShotAbilityComponent.h"
#include "GameFramework/Actor.h"

UGameplayAbility_HookShot::UGameplayAbility_HookShot()
{
	ReplicationPolicy = EGameplayAbilityReplicationPolicy::ReplicateNo;
	// The component pointer and the stop binding live on the instance, so it has to last between
	// calls.
	InstancingPolicy = EGameplayAbilityInstancingPolicy::InstancedPerActor;
	NetExecutionPolicy = EGameplayAbilityNetExecutionPolicy::LocalOnly;
}

bool UGameplayAbility_HookShot::HasLiveComponent() const
{
	// IsValid alone would still accept a component whose destruction has begun.
	return IsValid(HookShotAbilityComponent) && !HookShotAbilityComponent->IsBeingDestroyed();
}

void UGameplayAbility_HookShot::OnAvatarSet(const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilitySpec& Spec)
{
	Super::OnAvatarSet(ActorInfo, Spec);
	AActor* Avatar = ActorInfo != nullptr ? ActorInfo->AvatarActor.Get() : nullptr;
	// A new avatar replaces the pointer even when it has no such component, so the old avatar's
	// component is not driven any more.
	HookShotAbilityComponent = Avatar != nullptr ? Avatar->FindComponentByClass<UHookShotAbilityComponent>() : nullptr;
	if (HookShotAbilityComponent != nullptr)
	{
		HookShotAbilityComponent->InitializeAbility(ActorInfo, Spec);
	}
}

bool UGameplayAbility_HookShot::CanActivateCorvainAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo) const
{
	return HasLiveComponent() && HookShotAbilityComponent->CanActivate();
}

void UGameplayAbility_HookShot::ActivateAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo)
{
	// The commit comes last because it spends cost and cooldown; a missing component is found out
	// before that.
	if (!PassesActivationGuard(ActorInfo, ActivationInfo) || !HasLiveComponent() || !CommitAbility(Handle, ActorInfo, ActivationInfo))
	{
		return;
	}
	// Bound before the start request, so a hook shot that stops within RequestStart still ends the
	// ability.
	HookShotAbilityComponent->OnHookShotStop.AddUniqueDynamic(this, &UGameplayAbility_HookShot::HandleHookShotStop);
	HookShotAbilityComponent->RequestStart(GetAbilityLevel(), false);
}

void UGameplayAbility_HookShot::InputPressed(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo)
{
	if (HasLiveComponent())
	{
		HookShotAbilityComponent->InputPressedWhileActive();
	}
}

void UGameplayAbility_HookShot::InputReleased(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo)
{
	if (HasLiveComponent())
	{
		HookShotAbilityComponent->InputReleased();
	}
}

void UGameplayAbility_HookShot::CancelAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo,
	bool bReplicateCancelAbility)
{
	Super::CancelAbility(Handle, ActorInfo, ActivationInfo, bReplicateCancelAbility);
	// Tests IsValid alone, so the stop request also reaches a component that is being destroyed.
	if (IsValid(HookShotAbilityComponent))
	{
		// If the ability has already ended above, the resulting stop broadcast just removes the
		// binding, as HandleHookShotStop checks IsActive.
		HookShotAbilityComponent->RequestStop(true, false);
	}
}

void UGameplayAbility_HookShot::HandleHookShotStop(bool bCancelled)
{
	if (IsValid(HookShotAbilityComponent))
	{
		HookShotAbilityComponent->OnHookShotStop.RemoveAll(this);
	}
	// Ends as not cancelled, whatever the stop says.
	if (IsActive())
	{
		EndAbility(GetCurrentAbilitySpecHandle(), GetCurrentActorInfo(), GetCurrentActivationInfo(), true, false);
	}
}
