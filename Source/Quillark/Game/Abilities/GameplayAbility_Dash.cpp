/*
 * Forwards the ability system's activate, press, release and cancel calls to the avatar's dash
 * component and turns that component's broadcasts back into ability events. OnAvatarSet finds the
 * component that the other methods use. Activation binds two delegates before requesting the dash:
 * the stop broadcast ends the ability, while the cooldown broadcast may come later and retries the
 * queued ability.
 */
#include "Game/Abilities/GameplayAbility_Dash.h"

#include "AbilitySystemComponent.h"
#include "Game/Components/DashAbilityComponent.h"
#include "Game/Components/PlayerAbilitySystemComponent.h"
#include "GameFramework/Actor.h"

UGameplayAbility_Dash::UGameplayAbility_Dash()
{
	ReplicationPolicy = EGameplayAbilityReplicationPolicy::ReplicateNo;
	// One instance per actor keeps the component pointer and the delegate bindings from one
	// activation to the next.
	InstancingPolicy = EGameplayAbilityInstancingPolicy::InstancedPerActor;
	NetExecutionPolicy = EGameplayAbilityNetExecutionPolicy::LocalOnly;
}

bool UGameplayAbility_Dash::HasLiveComponent() const
{
	// A component can still pass IsValid while its destruction is under way, so both are tested
	// before a dash is started or steered.
	return IsValid(DashAbilityComponent) && !DashAbilityComponent->IsBeingDestroyed();
}

void UGameplayAbility_Dash::OnAvatarSet(const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilitySpec& Spec)
{
	Super::OnAvatarSet(ActorInfo, Spec);
	AActor* Avatar = ActorInfo != nullptr ? ActorInfo->AvatarActor.Get() : nullptr;
	// Overwritten for each new avatar: one without a dash component leaves null here, and
	// activation is then refused.
	DashAbilityComponent = Avatar != nullptr ? Avatar->FindComponentByClass<UDashAbilityComponent>() : nullptr;
	if (DashAbilityComponent != nullptr)
	{
		DashAbilityComponent->InitializeAbility(ActorInfo, Spec);
	}
}

bool UGameplayAbility_Dash::CanActivateCorvainAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo) const
{
	return HasLiveComponent() && DashAbilityComponent->CanActivate();
}

void UGameplayAbility_Dash::ActivateAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo)
{
	if (!PassesActivationGuard(ActorInfo, ActivationInfo) || !HasLiveComponent() || !CommitAbility(Handle, ActorInfo, ActivationInfo))
	{
		return;
	}
	// Bound before RequestStart so that a stop broadcast during the start is heard too. AddUnique
	// keeps one binding when the cooldown handler of an earlier dash is still bound.
	DashAbilityComponent->OnDashStop.AddUniqueDynamic(this, &UGameplayAbility_Dash::HandleDashStop);
	DashAbilityComponent->OnCooldownEnded.AddUniqueDynamic(this, &UGameplayAbility_Dash::HandleCooldownEnded);
	UAbilitySystemComponent* Abilities = ActorInfo != nullptr ? ActorInfo->AbilitySystemComponent.Get() : nullptr;
	const FGameplayAbilitySpec* Spec = Abilities != nullptr ? Abilities->FindAbilitySpecFromHandle(Handle) : nullptr;
	// Counts as not held when the component or the spec can't be found.
	const bool bInputHeld = Spec != nullptr && Spec->InputPressed;
	DashAbilityComponent->RequestStart(GetAbilityLevel(), false, bInputHeld);
}

void UGameplayAbility_Dash::InputPressed(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo)
{
	if (HasLiveComponent())
	{
		DashAbilityComponent->QueueDashInput();
	}
}

void UGameplayAbility_Dash::InputReleased(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo)
{
	if (HasLiveComponent())
	{
		DashAbilityComponent->RequestStop(false);
	}
}

void UGameplayAbility_Dash::CancelAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo,
	bool bReplicateCancelAbility)
{
	Super::CancelAbility(Handle, ActorInfo, ActivationInfo, bReplicateCancelAbility);
	if (IsValid(DashAbilityComponent))
	{
		// When the call above has ended the ability, a stop broadcast from here finds it inactive,
		// and HandleDashStop just unbinds.
		DashAbilityComponent->RequestFinish(false, false, true);
	}
}

void UGameplayAbility_Dash::HandleDashStop(bool bHitWall, bool bPerfectDodge)
{
	if (IsValid(DashAbilityComponent))
	{
		// The cooldown binding stays, because its handler still has to retry the queue after the
		// dash.
		DashAbilityComponent->OnDashStop.RemoveAll(this);
	}
	if (IsActive())
	{
		EndAbility(GetCurrentAbilitySpecHandle(), GetCurrentActorInfo(), GetCurrentActivationInfo(), true, false);
	}
}

void UGameplayAbility_Dash::HandleCooldownEnded(UDashAbilityComponent* DashComponent)
{
	if (IsValid(DashAbilityComponent))
	{
		// Unbound before the retry: the queued ability may be this dash, whose activation binds
		// the handler anew, and a later removal would drop that new binding.
		DashAbilityComponent->OnCooldownEnded.RemoveDynamic(this, &UGameplayAbility_Dash::HandleCooldownEnded);
	}
	const FGameplayAbilityActorInfo* ActorInfo = GetCurrentActorInfo();
	if (UPlayerAbilitySystemComponent* Abilities = ActorInfo != nullptr ? Cast<UPlayerAbilitySystemComponent>(ActorInfo->AbilitySystemComponent.Get()) : nullptr)
	{
		Abilities->RetryQueuedAbility();
	}
}
