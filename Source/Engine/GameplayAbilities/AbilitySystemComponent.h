#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "GameplayAbilitySpec.h"
#include "GameplayAbilityTypes.h"
#include "GameplayEffectTypes.h"
#include "GameplayPrediction.h"
#include "GameplayTagContainer.h"
#include "AbilitySystemComponent.generated.h"

class UGameplayAbility;

DECLARE_MULTICAST_DELEGATE_OneParam(FGenericAbilityDelegate, UGameplayAbility*);
DECLARE_MULTICAST_DELEGATE_TwoParams(FAbilityFailedDelegate, const UGameplayAbility*, const FGameplayTagContainer&);
DECLARE_MULTICAST_DELEGATE_OneParam(FAbilityEnded, const FAbilityEndedData&);

// An actor's abilities and gameplay tags.
// Owned tags are counted per tag, parents included, whatever added them (active abilities'
// activation-owned tags, loose tags); a tag is owned while its count is above 0.
// GiveAbility and ClearAbility run on the authority; while the component walks its abilities
// (AbilityScopeLockCount > 0) both wait and run when the walk ends, so a walk never sees its
// list change under it.
UCLASS(ClassGroup = AbilitySystem, meta = (BlueprintSpawnableComponent))
class GAMEPLAYABILITIES_API UAbilitySystemComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UAbilitySystemComponent();

	// Actor info: the owner and the avatar. Each given ability hears OnAvatarSet when the avatar is set.
	virtual void InitAbilityActorInfo(AActor* InOwnerActor, AActor* InAvatarActor);
	void RefreshAbilityActorInfo();
	const FGameplayAbilityActorInfo* GetAbilityActorInfo() const { return AbilityActorInfo.Get(); }
	AActor* GetOwnerActor() const { return AbilityActorInfo->OwnerActor.Get(); }
	AActor* GetAvatarActor() const { return AbilityActorInfo->AvatarActor.Get(); }
	bool IsOwnerActorAuthoritative() const;

	// Tags.
	bool HasMatchingGameplayTag(const FGameplayTag& TagToCheck) const { return GameplayTagCountContainer.HasMatchingGameplayTag(TagToCheck); }
	bool HasAnyMatchingGameplayTags(const FGameplayTagContainer& TagContainer) const { return GameplayTagCountContainer.HasAnyMatchingGameplayTags(TagContainer); }
	bool HasAllMatchingGameplayTags(const FGameplayTagContainer& TagContainer) const { return GameplayTagCountContainer.HasAllMatchingGameplayTags(TagContainer); }
	void GetOwnedGameplayTags(FGameplayTagContainer& TagContainer) const;
	const FGameplayTagContainer& GetOwnedGameplayTags() const { return GameplayTagCountContainer.GetExplicitGameplayTags(); }
	int32 GetTagCount(const FGameplayTag& TagToCheck) const { return GameplayTagCountContainer.GetTagCount(TagToCheck); }
	void AddLooseGameplayTag(const FGameplayTag& GameplayTag, int32 Count = 1);
	void AddLooseGameplayTags(const FGameplayTagContainer& GameplayTags, int32 Count = 1);
	void RemoveLooseGameplayTag(const FGameplayTag& GameplayTag, int32 Count = 1);
	void RemoveLooseGameplayTags(const FGameplayTagContainer& GameplayTags, int32 Count = 1);
	void SetLooseGameplayTagCount(const FGameplayTag& GameplayTag, int32 NewCount);
	// Fires for each tag and parent whose count changed, with its new count.
	FOnGameplayEffectTagCountChanged& RegisterGenericGameplayTagEvent() { return GameplayTagCountContainer.RegisterGenericGameplayEvent(); }
	// Adds CountDelta (may be negative) to each tag of Container.
	void UpdateTagMap(const FGameplayTagContainer& Container, int32 CountDelta);

	// Specs.
	FGameplayAbilitySpecHandle GiveAbility(const FGameplayAbilitySpec& Spec);
	void ClearAbility(const FGameplayAbilitySpecHandle& Handle);
	void ClearAllAbilities();
	FGameplayAbilitySpec* FindAbilitySpecFromHandle(FGameplayAbilitySpecHandle Handle);
	FGameplayAbilitySpec* FindAbilitySpecFromClass(TSubclassOf<UGameplayAbility> InAbilityClass);
	const TArray<FGameplayAbilitySpec>& GetActivatableAbilities() const { return ActivatableAbilities; }
	void IncrementAbilityListLock() { ++AbilityScopeLockCount; }
	void DecrementAbilityListLock();

	// Activation.
	bool TryActivateAbility(FGameplayAbilitySpecHandle AbilityToActivate, bool bAllowRemoteActivation = true);
	bool TryActivateAbilityByClass(TSubclassOf<UGameplayAbility> InAbilityToActivate, bool bAllowRemoteActivation = true);
	// Active abilities whose tags match any of WithTags and none of WithoutTags, except Ignore.
	// A null container does not filter; an empty WithTags cancels nothing.
	void CancelAbilities(const FGameplayTagContainer* WithTags = nullptr, const FGameplayTagContainer* WithoutTags = nullptr, UGameplayAbility* Ignore = nullptr);
	void CancelAbilityHandle(const FGameplayAbilitySpecHandle& AbilityHandle);
	void CancelAllAbilities(UGameplayAbility* Ignore = nullptr);
	// Block and cancel by tag, as an activating (enable) or ending ability asks.
	virtual void ApplyAbilityBlockAndCancelTags(const FGameplayTagContainer& AbilityTags, UGameplayAbility* RequestingAbility, bool bEnableBlockTags,
		const FGameplayTagContainer& BlockTags, bool bExecuteCancelTags, const FGameplayTagContainer& CancelTags);
	bool AreAbilityTagsBlocked(const FGameplayTagContainer& Tags) const;

	virtual void NotifyAbilityActivated(const FGameplayAbilitySpecHandle Handle, UGameplayAbility* Ability);
	virtual void NotifyAbilityFailed(const FGameplayAbilitySpecHandle Handle, UGameplayAbility* Ability, const FGameplayTagContainer& FailureReason);
	virtual void NotifyAbilityEnded(FGameplayAbilitySpecHandle Handle, UGameplayAbility* Ability, bool bWasCancelled);

	// Input of the abilities bound to InputID.
	void AbilityLocalInputPressed(int32 InputID);
	void AbilityLocalInputReleased(int32 InputID);

	// The key of the prediction window this component is in (invalid outside one).
	FPredictionKey ScopedPredictionKey;

	FGenericAbilityDelegate AbilityActivatedCallbacks;
	FGenericAbilityDelegate AbilityEndedCallbacks;
	FAbilityFailedDelegate AbilityFailedCallbacks;
	FAbilityEnded OnAbilityEnded;

	virtual void BeginPlay() override;
	virtual void OnRegister() override;

protected:
	// Runs on this machine once the net policy allowed it.
	bool InternalTryActivateAbility(FGameplayAbilitySpecHandle AbilityToActivate, FPredictionKey InPredictionKey = FPredictionKey());
	virtual void OnGiveAbility(FGameplayAbilitySpec& Spec);
	virtual void OnRemoveAbility(FGameplayAbilitySpec& Spec);

	UPROPERTY()
	TArray<FGameplayAbilitySpec> ActivatableAbilities;

	TSharedPtr<FGameplayAbilityActorInfo> AbilityActorInfo;
	FGameplayTagCountContainer GameplayTagCountContainer;
	FGameplayTagCountContainer BlockedAbilityTags;

	int32 AbilityScopeLockCount = 0;
	TArray<FGameplayAbilitySpec> AbilityPendingAdds;
	TArray<FGameplayAbilitySpecHandle> AbilityPendingRemoves;

private:
	friend class UGameplayAbility;
	void RemoveSpecNow(const FGameplayAbilitySpecHandle& Handle);
	// The ability's end as the component sees it: inactive spec, tags, callbacks.
	void NotifyAbilityEndedFromAbility(UGameplayAbility* Ability, bool bWasCancelled);
};

// Walks the component's abilities; gives and clears inside wait until the walk ends.
struct FScopedAbilityListLock
{
	explicit FScopedAbilityListLock(UAbilitySystemComponent& InComponent) : Component(InComponent) { Component.IncrementAbilityListLock(); }
	~FScopedAbilityListLock() { Component.DecrementAbilityListLock(); }

private:
	UAbilitySystemComponent& Component;
};

#define ABILITYLIST_SCOPE_LOCK() FScopedAbilityListLock ActiveScopeLock(*this);
