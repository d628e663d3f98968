/*
 * Keeps one actor's list of given abilities, the actor info they share and its counted gameplay
 * tags. The authority gives and clears abilities: a give adds a record, creates its instance and
 * then updates the replicated copy, and a clear cancels a running instance before dropping the
 * record. While the list is locked for a walk, gives and clears are queued, and releasing the
 * outermost lock runs them. Tag calls all feed one count container.
 */
#include "AbilitySystemComponent.h"

#include "AbilitySystemGlobals.h"
#include "GameFramework/Actor.h"
#include "GameplayAbility.h"

DEFINE_LOG_CATEGORY_STATIC(LogAbilitySystemComponent, Log, All);

UAbilitySystemComponent::UAbilitySystemComponent()
	: AbilityActorInfo(MakeShared<FGameplayAbilityActorInfo>())
{
	SetIsReplicatedByDefault(true);
}

void UAbilitySystemComponent::OnRegister()
{
	Super::OnRegister();
	// Until the owner says otherwise it is also the avatar.
	if (AbilityActorInfo->OwnerActor.Get() == nullptr)
	{
		InitAbilityActorInfo(GetOwner(), GetOwner());
	}
}

void UAbilitySystemComponent::BeginPlay()
{
	Super::BeginPlay();
}

void UAbilitySystemComponent::InitAbilityActorInfo(AActor* InOwnerActor, AActor* InAvatarActor)
{
	// Refills the existing info object, because instances keep the raw pointer that OnGiveAbility
	// gave them.
	AbilityActorInfo->InitFromActor(InOwnerActor, InAvatarActor, this);
	// Without an avatar the info is still updated, but no ability is told.
	if (InAvatarActor == nullptr)
	{
		return;
	}
	// OnAvatarSet may give or clear abilities; the lock queues that so the array doesn't change
	// under the loop.
	ABILITYLIST_SCOPE_LOCK();
	for (FGameplayAbilitySpec& Spec : ActivatableAbilities)
	{
		if (UGameplayAbility* Ability = Spec.GetPrimaryInstance())
		{
			Ability->OnAvatarSet(AbilityActorInfo.Get(), Spec);
		}
	}
}

void UAbilitySystemComponent::RefreshAbilityActorInfo()
{
	InitAbilityActorInfo(AbilityActorInfo->OwnerActor.Get(), AbilityActorInfo->AvatarActor.Get());
}

bool UAbilitySystemComponent::IsOwnerActorAuthoritative() const
{
	const AActor* Owner = GetOwner();
	// A component without an owner counts as authoritative.
	return Owner == nullptr || Owner->GetLocalRole() == ROLE_Authority;
}

void UAbilitySystemComponent::GetOwnedGameplayTags(FGameplayTagContainer& TagContainer) const
{
	TagContainer.Reset();
	// Lists explicitly added tags only: adding "A.B" lists "A.B", with no separate entry for "A".
	TagContainer.AppendTags(GameplayTagCountContainer.GetExplicitGameplayTags());
}

void UAbilitySystemComponent::AddLooseGameplayTag(const FGameplayTag& GameplayTag, int32 Count)
{
	// A negative Count becomes 0, so an add can't remove: -2 changes nothing.
	GameplayTagCountContainer.UpdateTagCount(GameplayTag, FMath::Max(Count, 0));
}

void UAbilitySystemComponent::AddLooseGameplayTags(const FGameplayTagContainer& GameplayTags, int32 Count)
{
	GameplayTagCountContainer.UpdateTagCount(GameplayTags, FMath::Max(Count, 0));
}

void UAbilitySystemComponent::RemoveLooseGameplayTag(const FGameplayTag& GameplayTag, int32 Count)
{
	GameplayTagCountContainer.UpdateTagCount(GameplayTag, -FMath::Max(Count, 0));
}

void UAbilitySystemComponent::RemoveLooseGameplayTags(const FGameplayTagContainer& GameplayTags, int32 Count)
{
	GameplayTagCountContainer.UpdateTagCount(GameplayTags, -FMath::Max(Count, 0));
}

void UAbilitySystemComponent::SetLooseGameplayTagCount(const FGameplayTag& GameplayTag, int32 NewCount)
{
	// Overwrites the count shared with the other tag calls: a tag added three times and then set
	// to 1 is gone after one removal.
	GameplayTagCountContainer.SetTagCount(GameplayTag, NewCount);
}

void UAbilitySystemComponent::UpdateTagMap(const FGameplayTagContainer& Container, int32 CountDelta)
{
	GameplayTagCountContainer.UpdateTagCount(Container, CountDelta);
}

FGameplayAbilitySpecHandle UAbilitySystemComponent::GiveAbility(const FGameplayAbilitySpec& Spec)
{
	if (Spec.Ability == nullptr)
	{
		UE_LOG(LogAbilitySystemComponent, Error, TEXT("GiveAbility on %s: the ability record has no ability"), *GetName());
		return FGameplayAbilitySpecHandle();
	}
	if (!IsOwnerActorAuthoritative())
	{
		UE_LOG(LogAbilitySystemComponent, Error, TEXT("GiveAbility of %s on %s refused: only the authority gives abilities"), *Spec.Ability->GetName(), *GetName());
		return FGameplayAbilitySpecHandle();
	}
	FGameplayAbilitySpec Given = Spec;
	// A queued give already has its handle when it comes through here again, and must keep the one
	// its caller received.
	if (!Given.Handle.IsValid())
	{
		Given.Handle.GenerateNewHandle();
	}
	// A record copied from another given ability must not share its instance or running state.
	Given.Instance = nullptr;
	Given.ActiveCount = 0;
	Given.PendingRemove = false;
	if (AbilityScopeLockCount > 0)
	{
		// The caller gets the final handle now, but lookups find no record until the lock is
		// released.
		AbilityPendingAdds.Add(Given);
		return Given.Handle;
	}
	ActivatableAbilities.Add(Given);
	OnGiveAbility(ActivatableAbilities.Last());
	UpdateReplicatedSpec(ActivatableAbilities.Last());
	return Given.Handle;
}

void UAbilitySystemComponent::OnGiveAbility(FGameplayAbilitySpec& Spec)
{
	UGameplayAbility* Instance = NewObject<UGameplayAbility>(GetOwner() != nullptr ? (UObject*)GetOwner() : (UObject*)this, Spec.Ability->GetClass());
	// Set before the instance's own OnGiveAbility, so that call can already use them.
	Instance->CurrentActorInfo = AbilityActorInfo.Get();
	Instance->CurrentSpecHandle = Spec.Handle;
	Spec.Instance = Instance;
	Instance->OnGiveAbility(AbilityActorInfo.Get(), Spec);
}

void UAbilitySystemComponent::ClearAbility(const FGameplayAbilitySpecHandle& Handle)
{
	if (!IsOwnerActorAuthoritative())
	{
		UE_LOG(LogAbilitySystemComponent, Error, TEXT("ClearAbility on %s refused: only the authority clears abilities"), *GetName());
		return;
	}
	if (AbilityScopeLockCount > 0)
	{
		// An ability given inside the same walk is simply not added.
		if (AbilityPendingAdds.RemoveAll([&Handle](const FGameplayAbilitySpec& Pending) { return Pending.Handle == Handle; }) > 0)
		{
			return;
		}
		if (FGameplayAbilitySpec* Spec = FindAbilitySpecFromHandle(Handle))
		{
			// The record stays in the list, flagged, until the lock is released; clearing it twice
			// queues it once.
			Spec->PendingRemove = true;
			AbilityPendingRemoves.AddUnique(Handle);
		}
		return;
	}
	RemoveSpecNow(Handle);
}

void UAbilitySystemComponent::ClearAllAbilities()
{
	// Handles are copied first because ClearAbility may remove records from the array.
	TArray<FGameplayAbilitySpecHandle> Handles;
	for (const FGameplayAbilitySpec& Spec : ActivatableAbilities)
	{
		Handles.Add(Spec.Handle);
	}
	for (const FGameplayAbilitySpecHandle& Handle : Handles)
	{
		ClearAbility(Handle);
	}
}

void UAbilitySystemComponent::RemoveSpecNow(const FGameplayAbilitySpecHandle& Handle)
{
	{
		// Cancelling can trigger further gives or clears; the lock keeps Spec valid meanwhile. It
		// ends with this block, before the array is changed below.
		ABILITYLIST_SCOPE_LOCK();
		FGameplayAbilitySpec* Spec = FindAbilitySpecFromHandle(Handle);
		if (Spec == nullptr)
		{
			return;
		}
		Spec->PendingRemove = true;
		OnRemoveAbility(*Spec);
	}
	// Work released by the walk above may already have removed it.
	const int32 Index = ActivatableAbilities.IndexOfByPredicate([&Handle](const FGameplayAbilitySpec& Spec) { return Spec.Handle == Handle; });
	if (Index != INDEX_NONE)
	{
		ActivatableAbilities.RemoveAt(Index);
	}
	if (IsOwnerActorAuthoritative())
	{
		ReplicatedAbilitySpecs.RemoveAll([&Handle](const FGameplayAbilitySpec& Spec) { return Spec.Handle == Handle; });
	}
}

void UAbilitySystemComponent::OnRemoveAbility(FGameplayAbilitySpec& Spec)
{
	UGameplayAbility* Instance = Spec.Instance;
	if (Instance != nullptr && Instance->IsActive())
	{
		// The record is still listed here, so code run by the cancel can find it by handle.
		Instance->CancelAbility(Spec.Handle, AbilityActorInfo.Get(), Instance->CurrentActivationInfo, false);
	}
}

void UAbilitySystemComponent::DecrementAbilityListLock()
{
	// Nested walks only count down, as from 2 to 1; the outermost one runs the queues.
	if (--AbilityScopeLockCount > 0)
	{
		return;
	}
	AbilityScopeLockCount = 0;
	// The queues are moved to locals because the calls below may lock the list and re-enter this
	// method.
	TArray<FGameplayAbilitySpecHandle> Removes = MoveTemp(AbilityPendingRemoves);
	AbilityPendingRemoves.Reset();
	TArray<FGameplayAbilitySpec> Adds = MoveTemp(AbilityPendingAdds);
	AbilityPendingAdds.Reset();
	for (const FGameplayAbilitySpecHandle& Handle : Removes)
	{
		ClearAbility(Handle);
	}
	for (const FGameplayAbilitySpec& Spec : Adds)
	{
		GiveAbility(Spec);
	}
}

FGameplayAbilitySpec* UAbilitySystemComponent::FindAbilitySpecFromHandle(FGameplayAbilitySpecHandle Handle)
{
	// The pointer goes into the array, so it is good only until the list changes; null when no
	// record matches.
	return ActivatableAbilities.FindByPredicate([&Handle](const FGameplayAbilitySpec& Spec) { return Spec.Handle == Handle; });
}

void UAbilitySystemComponent::MarkAbilitySpecDirty(FGameplayAbilitySpec& Spec)
{
	// A give still queued is skipped here; GiveAbility publishes it once it is added.
	if (IsOwnerActorAuthoritative() && FindAbilitySpecFromHandle(Spec.Handle) != nullptr)
	{
		UpdateReplicatedSpec(Spec);
	}
}

FGameplayAbilitySpec* UAbilitySystemComponent::FindAbilitySpecFromClass(TSubclassOf<UGameplayAbility> InAbilityClass)
{
	UClass* AbilityClass = InAbilityClass.Get();
	// Matches the exact class, not subclasses, and returns the earliest listed match; a null class
	// finds nothing.
	return ActivatableAbilities.FindByPredicate(
		[AbilityClass](const FGameplayAbilitySpec& Spec) { return AbilityClass != nullptr && Spec.Ability != nullptr && Spec.Ability->GetClass() == AbilityClass; });
}
