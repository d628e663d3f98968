#include "GameplayAbility.h"

#include "AbilitySystemComponent.h"
#include "AbilitySystemGlobals.h"
#include "GameFramework/Actor.h"

namespace GameplayAbilityPrivate
{
	void AddFailureTag(FGameplayTagContainer* OptionalRelevantTags, const FGameplayTag& Tag)
	{
		if (OptionalRelevantTags != nullptr)
		{
			OptionalRelevantTags->AddTag(Tag);
		}
	}
}

UGameplayAbility::UGameplayAbility()
{
}

bool UGameplayAbility::CanActivateAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo,
	const FGameplayTagContainer* SourceTags, const FGameplayTagContainer* TargetTags, FGameplayTagContainer* OptionalRelevantTags) const
{
	UAbilitySystemComponent* Component = ActorInfo != nullptr ? ActorInfo->AbilitySystemComponent.Get() : nullptr;
	if (Component == nullptr || ActorInfo->AvatarActor.Get() == nullptr)
	{
		return false;
	}
	if (!CheckCooldown(Handle, ActorInfo, OptionalRelevantTags) || !CheckCost(Handle, ActorInfo, OptionalRelevantTags))
	{
		return false;
	}
	return DoesAbilitySatisfyTagRequirements(*Component, SourceTags, TargetTags, OptionalRelevantTags);
}

bool UGameplayAbility::DoesAbilitySatisfyTagRequirements(const UAbilitySystemComponent& AbilitySystemComponent, const FGameplayTagContainer* SourceTags,
	const FGameplayTagContainer* TargetTags, FGameplayTagContainer* OptionalRelevantTags) const
{
	const UAbilitySystemGlobals& Globals = UAbilitySystemGlobals::Get();
	if (AbilitySystemComponent.AreAbilityTagsBlocked(AbilityTags) || AbilitySystemComponent.HasAnyMatchingGameplayTags(ActivationBlockedTags))
	{
		GameplayAbilityPrivate::AddFailureTag(OptionalRelevantTags, Globals.ActivateFailTagsBlockedTag);
		return false;
	}
	if (!AbilitySystemComponent.HasAllMatchingGameplayTags(ActivationRequiredTags))
	{
		GameplayAbilityPrivate::AddFailureTag(OptionalRelevantTags, Globals.ActivateFailTagsMissingTag);
		return false;
	}
	return true;
}

const FGameplayTagContainer* UGameplayAbility::GetCooldownTags() const
{
	const UClass* CooldownClass = CooldownGameplayEffectClass.Get();
	return CooldownClass != nullptr ? &CooldownClass->GetDefaultObject<UGameplayEffect>()->GrantedTags : nullptr;
}

bool UGameplayAbility::CheckCooldown(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, FGameplayTagContainer* OptionalRelevantTags) const
{
	const FGameplayTagContainer* CooldownTags = GetCooldownTags();
	const UAbilitySystemComponent* Component = ActorInfo != nullptr ? ActorInfo->AbilitySystemComponent.Get() : nullptr;
	if (CooldownTags == nullptr || Component == nullptr || !Component->HasAnyMatchingGameplayTags(*CooldownTags))
	{
		return true;
	}
	GameplayAbilityPrivate::AddFailureTag(OptionalRelevantTags, UAbilitySystemGlobals::Get().ActivateFailCooldownTag);
	return false;
}

bool UGameplayAbility::CheckCost(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, FGameplayTagContainer* OptionalRelevantTags) const
{
	const UClass* CostClass = CostGameplayEffectClass.Get();
	const UAbilitySystemComponent* Component = ActorInfo != nullptr ? ActorInfo->AbilitySystemComponent.Get() : nullptr;
	if (CostClass == nullptr || Component == nullptr || Component->CanApplyAttributeModifiers(CostClass->GetDefaultObject<UGameplayEffect>(), GetAbilityLevel()))
	{
		return true;
	}
	GameplayAbilityPrivate::AddFailureTag(OptionalRelevantTags, UAbilitySystemGlobals::Get().ActivateFailCostTag);
	return false;
}

void UGameplayAbility::CommitExecute(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo)
{
	UAbilitySystemComponent* Component = ActorInfo->AbilitySystemComponent.Get();
	if (Component == nullptr || !HasAuthorityOrPredictionKey(ActorInfo, &ActivationInfo))
	{
		return;
	}
	for (const UClass* EffectClass : {CooldownGameplayEffectClass.Get(), CostGameplayEffectClass.Get()})
	{
		if (EffectClass != nullptr)
		{
			Component->ApplyGameplayEffectToSelf(EffectClass->GetDefaultObject<UGameplayEffect>(), float(GetAbilityLevel()), Component->MakeEffectContext(),
				ActivationInfo.GetActivationPredictionKey());
		}
	}
}

void UGameplayAbility::PreActivate(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo)
{
	UAbilitySystemComponent* Component = ActorInfo->AbilitySystemComponent.Get();
	CurrentActorInfo = ActorInfo;
	CurrentSpecHandle = Handle;
	CurrentActivationInfo = ActivationInfo;
	bIsActive = true;
	Component->UpdateTagMap(ActivationOwnedTags, 1);
	Component->ApplyAbilityBlockAndCancelTags(AbilityTags, this, true, BlockAbilitiesWithTag, true, CancelAbilitiesWithTag);
	Component->AbilityActivatedCallbacks.Broadcast(this);
}

void UGameplayAbility::ActivateAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo)
{
}

bool UGameplayAbility::CommitAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo,
	FGameplayTagContainer* OptionalRelevantTags)
{
	if (!CommitCheck(Handle, ActorInfo, ActivationInfo, OptionalRelevantTags))
	{
		return false;
	}
	CommitExecute(Handle, ActorInfo, ActivationInfo);
	return true;
}

bool UGameplayAbility::CommitCheck(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo,
	FGameplayTagContainer* OptionalRelevantTags)
{
	return ActorInfo != nullptr && CheckCooldown(Handle, ActorInfo, OptionalRelevantTags) && CheckCost(Handle, ActorInfo, OptionalRelevantTags);
}

void UGameplayAbility::EndAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo,
	bool bReplicateEndAbility, bool bWasCancelled)
{
	if (ScopeLockCount > 0)
	{
		TWeakObjectPtr<UGameplayAbility> Self(this);
		WaitingToExecute.Add([Self, bWasCancelled, bReplicateEndAbility]() {
			if (UGameplayAbility* Ability = Self.Get())
			{
				Ability->EndNow(bWasCancelled, bReplicateEndAbility);
			}
		});
		return;
	}
	EndNow(bWasCancelled, bReplicateEndAbility);
}

void UGameplayAbility::CancelAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo,
	bool bReplicateCancelAbility)
{
	if (ScopeLockCount > 0)
	{
		TWeakObjectPtr<UGameplayAbility> Self(this);
		WaitingToExecute.Add([Self, bReplicateCancelAbility]() {
			if (UGameplayAbility* Ability = Self.Get())
			{
				Ability->CancelNow(bReplicateCancelAbility);
			}
		});
		return;
	}
	CancelNow(bReplicateCancelAbility);
}

void UGameplayAbility::CancelNow(bool bReplicate)
{
	if (!bIsActive)
	{
		return;
	}
	OnGameplayAbilityCancelled.Broadcast();
	// Through the virtual end, so that an ability's own end also runs when it is cancelled.
	EndAbility(CurrentSpecHandle, CurrentActorInfo, CurrentActivationInfo, bReplicate, true);
}

void UGameplayAbility::EndNow(bool bWasCancelled, bool bReplicate)
{
	// Only an active ability ends: a second end (or an end after a cancel) does nothing.
	if (!bIsActive)
	{
		return;
	}
	if (bReplicate)
	{
		if (UAbilitySystemComponent* Component = GetAbilitySystemComponentFromActorInfo())
		{
			Component->ReplicateEndOrCancelAbility(CurrentSpecHandle, this, bWasCancelled);
		}
	}
	OnGameplayAbilityEnded.Broadcast(this);
	OnGameplayAbilityEnded.Clear();
	OnGameplayAbilityCancelled.Clear();
	bIsActive = false;
	if (UAbilitySystemComponent* Component = GetAbilitySystemComponentFromActorInfo())
	{
		Component->UpdateTagMap(ActivationOwnedTags, -1);
		Component->ApplyAbilityBlockAndCancelTags(AbilityTags, this, false, BlockAbilitiesWithTag, false, CancelAbilitiesWithTag);
		Component->NotifyAbilityEndedFromAbility(this, bWasCancelled);
	}
}

void UGameplayAbility::DecrementListLock()
{
	if (--ScopeLockCount > 0)
	{
		return;
	}
	ScopeLockCount = 0;
	// Entries may queue more while they run (an end that cancels others): take them in order.
	while (ScopeLockCount == 0 && WaitingToExecute.Num() > 0)
	{
		TFunction<void()> Next = MoveTemp(WaitingToExecute[0]);
		WaitingToExecute.RemoveAt(0);
		Next();
	}
}

bool UGameplayAbility::HasAuthorityOrPredictionKey(const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo* ActivationInfo) const
{
	return ActivationInfo != nullptr && (ActivationInfo->ActivationMode == EGameplayAbilityActivationMode::Authority || ActivationInfo->GetActivationPredictionKey().IsValidKey());
}

UAbilitySystemComponent* UGameplayAbility::GetAbilitySystemComponentFromActorInfo() const
{
	return CurrentActorInfo != nullptr ? CurrentActorInfo->AbilitySystemComponent.Get() : nullptr;
}

AActor* UGameplayAbility::GetAvatarActorFromActorInfo() const
{
	return CurrentActorInfo != nullptr ? CurrentActorInfo->AvatarActor.Get() : nullptr;
}

AActor* UGameplayAbility::GetOwningActorFromActorInfo() const
{
	return CurrentActorInfo != nullptr ? CurrentActorInfo->OwnerActor.Get() : nullptr;
}

int32 UGameplayAbility::GetAbilityLevel() const
{
	UAbilitySystemComponent* Component = GetAbilitySystemComponentFromActorInfo();
	const FGameplayAbilitySpec* Spec = Component != nullptr ? Component->FindAbilitySpecFromHandle(CurrentSpecHandle) : nullptr;
	return Spec != nullptr ? Spec->Level : 1;
}

void UGameplayAbility::OnGiveAbility(const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilitySpec& Spec)
{
	if (ActorInfo != nullptr && ActorInfo->AvatarActor.Get() != nullptr)
	{
		OnAvatarSet(ActorInfo, Spec);
	}
}
