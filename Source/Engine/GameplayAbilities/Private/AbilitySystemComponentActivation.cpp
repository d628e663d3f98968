/*
 * Decides on which machine an ability may start, starts it there, and handles its end,
 * cancellation, tag blocking and local input. TryActivateAbility runs the ability here, asks the
 * server or refuses; InternalTryActivateAbility then checks whether it can activate, and
 * ActivateSpec counts and runs it. Spec.ActiveCount ties the parts together: ActivateSpec raises
 * it, NotifyAbilityEndedFromAbility lowers it, and the cancel and input loops skip or pick
 * abilities by it. The list lock is held while ability code runs, since that code can give or
 * clear abilities while a reference into the list is still in use.
 */
#include "AbilitySystemComponent.h"

#include "AbilitySystemGlobals.h"
#include "GameplayAbility.h"

DEFINE_LOG_CATEGORY_STATIC(LogAbilityActivation, Log, All);

// True means that the ability was started here or that a request went to the server, which may
// still refuse it. A client that tries a server-only ability therefore gets true without anything
// running on its side.
bool UAbilitySystemComponent::TryActivateAbility(FGameplayAbilitySpecHandle AbilityToActivate, bool bAllowRemoteActivation)
{
	FGameplayAbilitySpec* Spec = FindAbilitySpecFromHandle(AbilityToActivate);
	// An ability marked for removal counts as gone, although its record is still in the list.
	if (Spec == nullptr || Spec->Ability == nullptr || Spec->PendingRemove)
	{
		return false;
	}
	const FGameplayAbilityActorInfo* ActorInfo = AbilityActorInfo.Get();
	if (ActorInfo->OwnerActor.Get() == nullptr || ActorInfo->AvatarActor.Get() == nullptr)
	{
		return false;
	}
	const EGameplayAbilityNetExecutionPolicy::Type Policy = Spec->Ability->GetNetExecutionPolicy();
	// The policies fall into two groups: these two start where the avatar is controlled, the
	// others where there is network authority.
	const bool bLocalPolicy = Policy == EGameplayAbilityNetExecutionPolicy::LocalOnly || Policy == EGameplayAbilityNetExecutionPolicy::LocalPredicted;
	if (bLocalPolicy && !ActorInfo->IsLocallyControlled())
	{
		UE_LOG(LogAbilityActivation, Verbose, TEXT("%s not activated: it runs only where its avatar is controlled"), *Spec->Ability->GetName());
		return false;
	}
	if (!bLocalPolicy && !ActorInfo->IsNetAuthority())
	{
		// A server-run ability starts on the server, which then activates a server-initiated
		// one on this client; the try counts as made once it is sent.
		if (!bAllowRemoteActivation)
		{
			UE_LOG(LogAbilityActivation, Verbose, TEXT("%s not activated: it starts on the server"), *Spec->Ability->GetName());
			return false;
		}
		// The held state of the input goes along, because the server stores it in its own record
		// before it activates the ability.
		ServerTryActivateAbility(AbilityToActivate, Spec->InputPressed, ScopedPredictionKey);
		return true;
	}
	return InternalTryActivateAbility(AbilityToActivate);
}

bool UAbilitySystemComponent::TryActivateAbilityByClass(TSubclassOf<UGameplayAbility> InAbilityToActivate, bool bAllowRemoteActivation)
{
	const FGameplayAbilitySpec* Spec = FindAbilitySpecFromClass(InAbilityToActivate);
	return Spec != nullptr && TryActivateAbility(Spec->Handle, bAllowRemoteActivation);
}

// Also runs on the server for a client's request, then with the client's prediction key. An
// ability has one running activation at a time here, so a second try while it is active returns
// false without a failure broadcast. True says the activation was begun; the ability may already
// have ended again when this returns.
bool UAbilitySystemComponent::InternalTryActivateAbility(FGameplayAbilitySpecHandle AbilityToActivate, FPredictionKey InPredictionKey)
{
	ABILITYLIST_SCOPE_LOCK();
	FGameplayAbilitySpec* Spec = FindAbilitySpecFromHandle(AbilityToActivate);
	UGameplayAbility* Instance = Spec != nullptr ? Spec->GetPrimaryInstance() : nullptr;
	if (Instance == nullptr || Instance->IsActive())
	{
		return false;
	}
	const FGameplayAbilityActorInfo* ActorInfo = AbilityActorInfo.Get();
	FGameplayTagContainer FailureTags;
	if (!Instance->CanActivateAbility(AbilityToActivate, ActorInfo, nullptr, nullptr, &FailureTags))
	{
		NotifyAbilityFailed(AbilityToActivate, Instance, FailureTags);
		return false;
	}

	FGameplayAbilityActivationInfo ActivationInfo(EGameplayAbilityActivationMode::Authority);
	if (!ActorInfo->IsNetAuthority())
	{
		// A key passed by the caller wins over the component's scoped one. With either valid the
		// mode is Predicting; with neither it is NonAuthority and the invalid key is stored.
		const FPredictionKey Key = InPredictionKey.IsValidKey() ? InPredictionKey : ScopedPredictionKey;
		ActivationInfo.ActivationMode = Key.IsValidKey() ? EGameplayAbilityActivationMode::Predicting : EGameplayAbilityActivationMode::NonAuthority;
		ActivationInfo.PredictionKeyWhenActivated = Key;
	}
	// The owning client runs a server-initiated ability after the server. It hears of it before
	// anything the activation itself sends (such as its end), as calls keep their order.
	if (ActorInfo->IsNetAuthority() && Instance->GetNetExecutionPolicy() == EGameplayAbilityNetExecutionPolicy::ServerInitiated && !ActorInfo->IsLocallyControlled())
	{
		ClientActivateAbilitySucceed(AbilityToActivate, InPredictionKey);
	}
	ActivateSpec(AbilityToActivate, Instance, ActivationInfo);
	return true;
}

// Last step for both a local activation and one confirmed by the server. The record is looked up
// again by handle, since the checks before this call ran ability code that may have changed the
// list.
void UAbilitySystemComponent::ActivateSpec(FGameplayAbilitySpecHandle Handle, UGameplayAbility* Instance, const FGameplayAbilityActivationInfo& ActivationInfo)
{
	FGameplayAbilitySpec* Spec = FindAbilitySpecFromHandle(Handle);
	if (Spec == nullptr)
	{
		return;
	}
	ABILITYLIST_SCOPE_LOCK();
	const FGameplayAbilityActorInfo* ActorInfo = AbilityActorInfo.Get();
	// Counted before any callback runs, so an end reported from within PreActivate brings the
	// count from 1 back to 0.
	++Spec->ActiveCount;
	NotifyAbilityActivated(Handle, Instance);
	// PreActivate's callbacks may end the ability at once; it then stays ended.
	Instance->PreActivate(Handle, ActorInfo, ActivationInfo);
	if (Instance->IsActive())
	{
		Instance->ActivateAbility(Handle, ActorInfo, ActivationInfo);
	}
}

void UAbilitySystemComponent::NotifyAbilityActivated(const FGameplayAbilitySpecHandle Handle, UGameplayAbility* Ability)
{
}

void UAbilitySystemComponent::NotifyAbilityFailed(const FGameplayAbilitySpecHandle Handle, UGameplayAbility* Ability, const FGameplayTagContainer& FailureReason)
{
	AbilityFailedCallbacks.Broadcast(Ability, FailureReason);
}

void UAbilitySystemComponent::NotifyAbilityEnded(FGameplayAbilitySpecHandle Handle, UGameplayAbility* Ability, bool bWasCancelled)
{
}

// The count drops before the broadcasts, so listeners already see the ended activation taken off.
// They are told even if the ability's record is no longer in the list.
void UAbilitySystemComponent::NotifyAbilityEndedFromAbility(UGameplayAbility* Ability, bool bWasCancelled)
{
	const FGameplayAbilitySpecHandle Handle = Ability->GetCurrentAbilitySpecHandle();
	if (FGameplayAbilitySpec* Spec = FindAbilitySpecFromHandle(Handle))
	{
		Spec->ActiveCount = Spec->ActiveCount > 0 ? Spec->ActiveCount - 1 : 0;
	}
	NotifyAbilityEnded(Handle, Ability, bWasCancelled);
	AbilityEndedCallbacks.Broadcast(Ability);
	FAbilityEndedData Data;
	Data.AbilityThatEnded = Ability;
	Data.AbilitySpecHandle = Handle;
	Data.bWasCancelled = bWasCancelled;
	OnAbilityEnded.Broadcast(Data);
}

// A null filter lets everything through, but an empty WithTags container matches no ability, while
// an empty WithoutTags excludes none. Parent tags match too: WithTags holding A cancels an ability
// tagged A.B.
void UAbilitySystemComponent::CancelAbilities(const FGameplayTagContainer* WithTags, const FGameplayTagContainer* WithoutTags, UGameplayAbility* Ignore)
{
	ABILITYLIST_SCOPE_LOCK();
	for (FGameplayAbilitySpec& Spec : ActivatableAbilities)
	{
		UGameplayAbility* Instance = Spec.Instance;
		if (!Spec.IsActive() || Instance == nullptr || Instance == Ignore)
		{
			continue;
		}
		const bool bWith = WithTags == nullptr || Instance->AbilityTags.HasAny(*WithTags);
		const bool bWithout = WithoutTags == nullptr || !Instance->AbilityTags.HasAny(*WithoutTags);
		if (bWith && bWithout)
		{
			// The final true asks for the cancel to be passed on to the other machine; the
			// handlers of remote calls pass false.
			Instance->CancelAbility(Spec.Handle, AbilityActorInfo.Get(), Instance->GetCurrentActivationInfo(), true);
		}
	}
}

void UAbilitySystemComponent::CancelAbilityHandle(const FGameplayAbilitySpecHandle& AbilityHandle)
{
	ABILITYLIST_SCOPE_LOCK();
	FGameplayAbilitySpec* Spec = FindAbilitySpecFromHandle(AbilityHandle);
	if (Spec != nullptr && Spec->Instance != nullptr && Spec->IsActive())
	{
		Spec->Instance->CancelAbility(AbilityHandle, AbilityActorInfo.Get(), Spec->Instance->GetCurrentActivationInfo(), true);
	}
}

void UAbilitySystemComponent::CancelAllAbilities(UGameplayAbility* Ignore)
{
	CancelAbilities(nullptr, nullptr, Ignore);
}

// Block tags are counted, so each enabling call needs one disabling call with the same tags. If
// two abilities block the same tag, the count goes to 2, and after one of them ends it is 1 and
// the tag still blocks. The requesting ability is spared by its own cancel tags.
void UAbilitySystemComponent::ApplyAbilityBlockAndCancelTags(const FGameplayTagContainer& AbilityTags, UGameplayAbility* RequestingAbility, bool bEnableBlockTags,
	const FGameplayTagContainer& BlockTags, bool bExecuteCancelTags, const FGameplayTagContainer& CancelTags)
{
	BlockedAbilityTags.UpdateTagCount(BlockTags, bEnableBlockTags ? 1 : -1);
	if (bExecuteCancelTags)
	{
		CancelAbilities(&CancelTags, nullptr, RequestingAbility);
	}
}

// A blocked parent tag also blocks its children: blocking A stops an ability tagged A.B, but
// blocking A.B does not stop one tagged only A.
bool UAbilitySystemComponent::AreAbilityTagsBlocked(const FGameplayTagContainer& Tags) const
{
	return Tags.HasAny(BlockedAbilityTags.GetExplicitGameplayTags());
}

void UAbilitySystemComponent::AbilityLocalInputPressed(int32 InputID)
{
	// INDEX_NONE means no input, so it must not match a confirm or cancel ID that is itself
	// INDEX_NONE. A match uses up the press, and abilities with the same ID do not see it.
	if (InputID != INDEX_NONE && InputID == GenericConfirmInputID)
	{
		LocalInputConfirm();
		return;
	}
	if (InputID != INDEX_NONE && InputID == GenericCancelInputID)
	{
		LocalInputCancel();
		return;
	}
	ABILITYLIST_SCOPE_LOCK();
	for (FGameplayAbilitySpec& Spec : ActivatableAbilities)
	{
		if (Spec.InputID != InputID || Spec.Ability == nullptr)
		{
			continue;
		}
		// Pressed first, so an ability activated by this press reads its input as held.
		Spec.InputPressed = true;
		// Several abilities can share an InputID, and each reacts by its own state: a running one
		// gets the press as an event, an idle one is activated.
		if (Spec.IsActive() && Spec.Instance != nullptr)
		{
			Spec.Instance->InputPressed(Spec.Handle, AbilityActorInfo.Get(), Spec.Instance->GetCurrentActivationInfo());
		}
		else
		{
			TryActivateAbility(Spec.Handle);
		}
	}
}

void UAbilitySystemComponent::AbilityLocalInputReleased(int32 InputID)
{
	ABILITYLIST_SCOPE_LOCK();
	for (FGameplayAbilitySpec& Spec : ActivatableAbilities)
	{
		if (Spec.InputID != InputID || Spec.Ability == nullptr)
		{
			continue;
		}
		// Cleared for idle abilities as well, so that a later activation does not read a stale
		// held input.
		Spec.InputPressed = false;
		if (Spec.IsActive() && Spec.Instance != nullptr)
		{
			Spec.Instance->InputReleased(Spec.Handle, AbilityActorInfo.Get(), Spec.Instance->GetCurrentActivationInfo());
		}
	}
}
