/*
 * Grants gameplay abilities to an actor, finds them by class or tag, and changes their levels.
 * BeginPlay makes the attribute set, gives the default abilities and subscribes to effect
 * removals; EndPlay ends that subscription. Lookups go through two static finders that return a
 * pointer into the component's spec list, so it must not be kept across a call that can give or
 * clear abilities. Both level setters meet in ApplyAbilityLevel, which announces the change and
 * then starts or stops always-active abilities.
 */
#include "Game/Components/CorvainAbilitySystemComponent.h"

#include "Engine/DataTable.h"
#include "Game/Abilities/CorvainGameplayAbilitySet.h"
#include "Game/Abilities/GameplayAbility_Corvain.h"
#include "Game/Components/CorvainAttributeSet.h"
#include "GameFramework/Actor.h"

// The engine component's tick and replication settings stand as they are.
UCorvainAbilitySystemComponent::UCorvainAbilitySystemComponent() = default;

void UCorvainAbilitySystemComponent::BeginPlay()
{
	Super::BeginPlay();
	UClass* SetClass = AttributeSetClass.Get();
	// With no class set, or one outside UCorvainAttributeSet, no attribute set is made here and
	// begin play goes on.
	if (SetClass != nullptr && SetClass->IsChildOf(UCorvainAttributeSet::StaticClass()))
	{
		InitStats(SetClass, AttributeDataTable);
	}
	AActor* Owner = GetOwner();
	// Abilities can only be given on the authority; clients receive the specs by replication.
	if (Owner != nullptr && Owner->GetLocalRole() == ROLE_Authority && DefaultAbilitySet != nullptr)
	{
		GrantCorvainAbilities(this, DefaultAbilitySet);
	}
	InitAbilityActorInfo(Owner, Owner);
	// A valid handle means the handler is already bound; a second binding would count each removal
	// twice.
	if (!EffectRemovedHandle.IsValid())
	{
		EffectRemovedHandle = OnAnyGameplayEffectRemovedDelegate().AddUObject(this, &UCorvainAbilitySystemComponent::HandleAnyGameplayEffectRemoved);
	}
}

void UCorvainAbilitySystemComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	OnAnyGameplayEffectRemovedDelegate().Remove(EffectRemovedHandle);
	// Clearing the handle lets a later BeginPlay subscribe again.
	EffectRemovedHandle.Reset();
	Super::EndPlay(EndPlayReason);
}

// ---- Lookups

FGameplayAbilitySpec* UCorvainAbilitySystemComponent::FindAbilitySpecByClass(UAbilitySystemComponent* Component, TSubclassOf<UGameplayAbility> AbilityClass)
{
	UClass* Wanted = AbilityClass.Get();
	if (Component == nullptr || Wanted == nullptr || !Wanted->IsChildOf(UGameplayAbility::StaticClass()))
	{
		return nullptr;
	}
	for (const FGameplayAbilitySpec& Spec : Component->GetActivatableAbilities())
	{
		// A request for a parent class also finds a grant of its subclass; the first match in list
		// order wins.
		if (Spec.Ability != nullptr && Spec.Ability->GetClass()->IsChildOf(Wanted))
		{
			// The loop's view is const, so the handle fetches the spec that callers such as
			// SetAbilityLevel write to.
			return Component->FindAbilitySpecFromHandle(Spec.Handle);
		}
	}
	return nullptr;
}

FGameplayAbilitySpec* UCorvainAbilitySystemComponent::FindAbilitySpecByTag(UAbilitySystemComponent* Component, FGameplayTag Tag)
{
	if (Component == nullptr || !Tag.IsValid())
	{
		return nullptr;
	}
	for (const FGameplayAbilitySpec& Spec : Component->GetActivatableAbilities())
	{
		// HasTag matches in one direction: a wanted A.B finds an ability tagged A.B.C, but not one
		// tagged A.
		if (Spec.Ability != nullptr && Spec.Ability->AbilityTags.HasTag(Tag))
		{
			return Component->FindAbilitySpecFromHandle(Spec.Handle);
		}
	}
	return nullptr;
}

bool UCorvainAbilitySystemComponent::CanActivateAbility(TSubclassOf<UGameplayAbility> AbilityClass) const
{
	// The finder takes a non-const component; the cast only serves the lookup, and nothing is
	// changed through it.
	UCorvainAbilitySystemComponent* Self = const_cast<UCorvainAbilitySystemComponent*>(this);
	const FGameplayAbilitySpec* Spec = FindAbilitySpecByClass(Self, AbilityClass);
	// Only abilities instanced per actor have a primary instance, so any other grant answers
	// false.
	const UGameplayAbility* Instance = Spec != nullptr ? Spec->GetPrimaryInstance() : nullptr;
	return Instance != nullptr && Instance->CanActivateAbility(Spec->Handle, GetAbilityActorInfo());
}

static UGameplayAbility* AbilityOfSpec(const FGameplayAbilitySpec* Spec, bool bUseInstance)
{
	if (Spec == nullptr)
	{
		return nullptr;
	}
	return bUseInstance ? Spec->GetPrimaryInstance() : Spec->Ability;
}

UGameplayAbility* UCorvainAbilitySystemComponent::GetAbilityByClass(TSubclassOf<UGameplayAbility> AbilityClass, bool bUseInstance)
{
	return AbilityOfSpec(FindAbilitySpecByClass(this, AbilityClass), bUseInstance);
}

UGameplayAbility* UCorvainAbilitySystemComponent::GetAbilityByTag(FGameplayTag Tag, bool bUseInstance)
{
	return AbilityOfSpec(FindAbilitySpecByTag(this, Tag), bUseInstance);
}

int32 UCorvainAbilitySystemComponent::GetAbilityLevel(TSubclassOf<UGameplayAbility> AbilityClass)
{
	const FGameplayAbilitySpec* Spec = FindAbilitySpecByClass(this, AbilityClass);
	return Spec != nullptr ? Spec->Level : INDEX_NONE;
}

int32 UCorvainAbilitySystemComponent::GetAbilityLevelByTag(FGameplayTag Tag)
{
	const FGameplayAbilitySpec* Spec = FindAbilitySpecByTag(this, Tag);
	// A grant at level 0 returns 0, which keeps it distinct from no grant at all.
	return Spec != nullptr ? Spec->Level : INDEX_NONE;
}

int32 UCorvainAbilitySystemComponent::IsAbilityActive(TSubclassOf<UGameplayAbility> AbilityClass)
{
	const FGameplayAbilitySpec* Spec = FindAbilitySpecByClass(this, AbilityClass);
	// The result is a level, not a flag: an ability running at level 0 gives 0 and an idle one
	// gives -1, so compare with INDEX_NONE.
	return Spec != nullptr && Spec->IsActive() ? Spec->Level : INDEX_NONE;
}

int32 UCorvainAbilitySystemComponent::IsAbilityActiveByTag(FGameplayTag Tag)
{
	const FGameplayAbilitySpec* Spec = FindAbilitySpecByTag(this, Tag);
	return Spec != nullptr && Spec->IsActive() ? Spec->Level : INDEX_NONE;
}

// ---- Levels

bool UCorvainAbilitySystemComponent::SetAbilityLevel(TSubclassOf<UGameplayAbility> AbilityClass, int32 Level, bool bForce)
{
	FGameplayAbilitySpec* Spec = FindAbilitySpecByClass(this, AbilityClass);
	if (Spec == nullptr)
	{
		return false;
	}
	ApplyAbilityLevel(*Spec, Level, bForce);
	// True means that a grant was found, even if its level was already the wanted one.
	return true;
}

bool UCorvainAbilitySystemComponent::SetAbilityLevelByTag(FGameplayTag Tag, int32 Level, bool bForce)
{
	FGameplayAbilitySpec* Spec = FindAbilitySpecByTag(this, Tag);
	if (Spec == nullptr)
	{
		return false;
	}
	ApplyAbilityLevel(*Spec, Level, bForce);
	return true;
}

void UCorvainAbilitySystemComponent::ApplyAbilityLevel(FGameplayAbilitySpec& Spec, int32 Level, bool bForce)
{
	if (Spec.Ability == nullptr || (Spec.Level == Level && !bForce))
	{
		return;
	}
	const int32 OldLevel = Spec.Level;
	// Level and handle are copied before the broadcast, because listeners can change the spec list
	// and leave the Spec reference dangling.
	const FGameplayAbilitySpecHandle Handle = Spec.Handle;
	Spec.Level = Level;
	// The multicast tells the other machines at once; the ability spec is not marked dirty for it.
	MulticastAbilityLevelChanged(Spec.Ability->GetClass(), Level);
	// Listeners may have given or cleared abilities: look the ability spec up again.
	const FGameplayAbilitySpec* After = FindAbilitySpecFromHandle(Handle);
	const UGameplayAbility_Corvain* Instance = After != nullptr ? Cast<UGameplayAbility_Corvain>(After->GetPrimaryInstance()) : nullptr;
	// Other abilities keep running or resting as they are; only always-active ones follow their
	// level.
	if (Instance == nullptr || !Instance->bAlwaysActive)
	{
		return;
	}
	// Going from 0 to 2 activates, as does a try from 2 to 3; going from 2 to 0 cancels; a forced
	// 0 over 0 does neither.
	if (Level > 0)
	{
		TryActivateAbility(Handle, true);
	}
	else if (OldLevel > 0)
	{
		CancelAbilityHandle(Handle);
	}
}

void UCorvainAbilitySystemComponent::MulticastAbilityLevelChanged_Implementation(TSubclassOf<UGameplayAbility> AbilityClass, int32 NewLevel)
{
	// The engine's multicast walks its subscribers last to first.
	OnAbilityLevelChanged.Broadcast(AbilityClass, NewLevel);
}

// ---- Grants

bool UCorvainAbilitySystemComponent::GrantGameplayAbility(UAbilitySystemComponent* Component, const FCorvainGameplayAbilityBindInfo& BindInfo)
{
	UClass* AbilityClass = BindInfo.GameplayAbilityClass.Get();
	// The class must derive from UGameplayAbility_Corvain, since its input ID and bAlwaysActive
	// are read below.
	if (Component == nullptr || AbilityClass == nullptr || !AbilityClass->IsChildOf(UGameplayAbility_Corvain::StaticClass()))
	{
		return false;
	}
	int32 OldLevel = INDEX_NONE;
	if (const FGameplayAbilitySpec* Existing = FindAbilitySpecByClass(Component, AbilityClass))
	{
		// The level is read before ClearAbility, which can destroy the spec that Existing points
		// to.
		OldLevel = Existing->Level;
		Component->ClearAbility(Existing->Handle);
	}
	// The class default object supplies the settings, so no instance has to exist yet.
	const UGameplayAbility_Corvain* Defaults = AbilityClass->GetDefaultObject<UGameplayAbility_Corvain>();
	const int32 InputID = Defaults->GetInputId();
	const FGameplayAbilitySpecHandle Handle = Component->GiveAbility(FGameplayAbilitySpec(AbilityClass, BindInfo.AbilityLevel, InputID, nullptr));
	FGameplayAbilitySpec* Granted = Component->FindAbilitySpecFromHandle(Handle);
	UCorvainAbilitySystemComponent* Corvain = Cast<UCorvainAbilitySystemComponent>(Component);
	if (Granted != nullptr && Corvain != nullptr)
	{
		// Replacing a grant of level 2 is multicast as a level change, even if the new level is
		// also 2; with no earlier grant OldLevel is -1 and the local OnAbilityGranted fires
		// instead.
		if (OldLevel >= 0)
		{
			Corvain->MulticastAbilityLevelChanged(AbilityClass, BindInfo.AbilityLevel);
		}
		else
		{
			Corvain->OnAbilityGranted.Broadcast(*Granted);
		}
	}
	// The handle is looked up again because the listeners just called may have cleared the
	// ability.
	if (Defaults->bAlwaysActive && BindInfo.AbilityLevel > 0 && Component->FindAbilitySpecFromHandle(Handle) != nullptr)
	{
		Component->TryActivateAbility(Handle, true);
	}
	return true;
}

void UCorvainAbilitySystemComponent::GrantCorvainAbilities(UAbilitySystemComponent* Component, const UCorvainGameplayAbilitySet* AbilitySet)
{
	if (Component == nullptr || AbilitySet == nullptr)
	{
		return;
	}
	// Entries are granted in array order, so a later entry of the same class replaces an earlier
	// one; a refused entry does not stop the rest.
	for (const FCorvainGameplayAbilityBindInfo& Entry : AbilitySet->Abilities)
	{
		GrantGameplayAbility(Component, Entry);
	}
}
