/*
 * Adds a one-entry retry queue to the ability system. NotifyAbilityFailed stores the refused
 * ability if ShouldQueue agrees, NotifyAbilityEnded leads to RetryQueuedAbility, and the tick
 * counts down the time left. Both a successful retry and an expired time end in ClearQueue, which
 * resets handle and time together.
 */
#include "Game/Components/PlayerAbilitySystemComponent.h"

#include "Game/Abilities/GameplayAbility_Corvain.h"
#include "Game/Components/PlayerAttributeSet.h"
#include "Game/Components/PlayerWideTweakables.h"

UPlayerAbilitySystemComponent::UPlayerAbilitySystemComponent()
{
	AttributeSetClass = UPlayerAttributeSet::StaticClass();
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = false;
}

void UPlayerAbilitySystemComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	Super::EndPlay(EndPlayReason);
	ClearQueue();
}

void UPlayerAbilitySystemComponent::SetupPlayerInputComponent(UInputComponent* PlayerInputComponent)
{
	if (PlayerInputComponent == nullptr)
	{
		return;
	}
	// Input actions are matched by name to the entries of the ECorvainPlayerAbilityInput enum, so
	// the two must keep the same names. INDEX_NONE gives confirm and cancel no input ID of their
	// own.
	BindAbilityActivationToInputComponent(PlayerInputComponent,
		FGameplayAbilityInputBinds(TEXT("ConfirmAbilityTarget"), TEXT("CancelAbilityTarget"), TEXT("ECorvainPlayerAbilityInput"), INDEX_NONE, INDEX_NONE));
}

bool UPlayerAbilitySystemComponent::ShouldQueue(const FGameplayAbilitySpecHandle Handle, const UGameplayAbility* Ability, const FGameplayTagContainer& FailureReason) const
{
	const UGameplayAbility_Corvain* Corvain = Cast<UGameplayAbility_Corvain>(Ability);
	const FGameplayAbilityActorInfo* ActorInfo = GetAbilityActorInfo();
	if (Corvain == nullptr || ActorInfo == nullptr || !ActorInfo->IsLocallyControlled())
	{
		return false;
	}
	// The ability already queued is turned down, so a failed retry does not renew its time: with
	// 0.1 seconds left it still expires 0.1 seconds later.
	if (!Handle.IsValid() || Handle == QueuedAbilityHandle || Corvain->HasAnyFlags(RF_BeginDestroyed | RF_FinishDestroyed) || !IsValid(Corvain))
	{
		return false;
	}
	return FailureReason.HasAny(Corvain->AcceptedFailureReasonsForQueue) && PlayerWideTweakables::AbilitiesInputQueueDuration.Get() > 0.f;
}

void UPlayerAbilitySystemComponent::NotifyAbilityFailed(const FGameplayAbilitySpecHandle Handle, UGameplayAbility* Ability, const FGameplayTagContainer& FailureReason)
{
	Super::NotifyAbilityFailed(Handle, Ability, FailureReason);
	if (!ShouldQueue(Handle, Ability, FailureReason))
	{
		return;
	}
	// Another ability refused later overwrites this one and starts with the full time.
	QueuedAbilityHandle = Handle;
	QueuedAbilityTimeLeft = PlayerWideTweakables::AbilitiesInputQueueDuration.Get();
	SetComponentTickEnabled(GetShouldTick());
}

void UPlayerAbilitySystemComponent::NotifyAbilityEnded(FGameplayAbilitySpecHandle Handle, UGameplayAbility* Ability, bool bWasCancelled)
{
	Super::NotifyAbilityEnded(Handle, Ability, bWasCancelled);
	RetryQueuedAbility();
}

void UPlayerAbilitySystemComponent::RetryQueuedAbility()
{
	if (!QueuedAbilityHandle.IsValid() || bRetrying)
	{
		return;
	}
	bRetrying = true;
	// A refusal in here can call NotifyAbilityFailed again; ShouldQueue then sees the same handle
	// and leaves the queue as it is.
	const bool bActivated = TryActivateAbility(QueuedAbilityHandle, true);
	bRetrying = false;
	if (bActivated)
	{
		ClearQueue();
	}
}

void UPlayerAbilitySystemComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	if (QueuedAbilityTimeLeft <= 0.f)
	{
		return;
	}
	QueuedAbilityTimeLeft -= DeltaTime;
	if (QueuedAbilityTimeLeft <= 0.f)
	{
		// Dropped untried: the press is too old to act on.
		ClearQueue();
	}
}

bool UPlayerAbilitySystemComponent::GetShouldTick() const
{
	return Super::GetShouldTick() || QueuedAbilityHandle.IsValid();
}

void UPlayerAbilitySystemComponent::ClearQueue()
{
	// Reset before GetShouldTick is asked below, which would otherwise still count the queue.
	// Ticking stays on if the base class wants it.
	QueuedAbilityHandle = FGameplayAbilitySpecHandle();
	QueuedAbilityTimeLeft = 0.f;
	if (IsComponentTickEnabled() != GetShouldTick())
	{
		SetComponentTickEnabled(GetShouldTick());
	}
}
