#pragma once

#include "CoreMinimal.h"
#include "GameplayAbilityGrant.h"
#include "GameplayAbilityTypes.h"
#include "GameplayEffect.h"
#include "GameplayTagContainer.h"
#include "UObject/Object.h"
#include "GameplayAbility.generated.h"

class UAbilitySystemComponent;
class UGameplayAbility;

DECLARE_MULTICAST_DELEGATE_OneParam(FOnGameplayAbilityEnded, UGameplayAbility*);
DECLARE_MULTICAST_DELEGATE(FOnGameplayAbilityCancelled);

// One action a component can run. The component's TryActivateAbility asks CanActivateAbility,
// then runs PreActivate and ActivateAbility; the ability ends itself with EndAbility (or is
// cancelled). CommitAbility rechecks and then applies its cooldown and cost.
// End and cancel act once per activation; a cancel ends through the virtual EndAbility (with
// bWasCancelled), so an ability's own end runs either way. While ScopeLockCount > 0 (the ability is inside a
// callback that may still use it) end and cancel wait in WaitingToExecute and run, in order,
// when the count returns to 0.
UCLASS(Abstract, Blueprintable)
class GAMEPLAYABILITIES_API UGameplayAbility : public UObject
{
	GENERATED_BODY()

public:
	UGameplayAbility();

	// Cooldown, cost, then the tag tests; each refusal adds its failure tag to
	// OptionalRelevantTags when one is given.
	virtual bool CanActivateAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo,
		const FGameplayTagContainer* SourceTags = nullptr, const FGameplayTagContainer* TargetTags = nullptr,
		FGameplayTagContainer* OptionalRelevantTags = nullptr) const;
	// Required and blocked tags of the owner, and abilities blocking this one's tags.
	virtual bool DoesAbilitySatisfyTagRequirements(const UAbilitySystemComponent& AbilitySystemComponent, const FGameplayTagContainer* SourceTags = nullptr,
		const FGameplayTagContainer* TargetTags = nullptr, FGameplayTagContainer* OptionalRelevantTags = nullptr) const;
	virtual bool CheckCooldown(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, FGameplayTagContainer* OptionalRelevantTags = nullptr) const;
	virtual bool CheckCost(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, FGameplayTagContainer* OptionalRelevantTags = nullptr) const;

	// Marks the ability active, adds its owned tags, blocks and cancels by tag, and tells the
	// component's AbilityActivatedCallbacks.
	virtual void PreActivate(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo);
	virtual void ActivateAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo);
	// Rechecks CommitCheck; only then applies cooldown and cost (where this machine may apply
	// effects). False applies nothing.
	virtual bool CommitAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo,
		FGameplayTagContainer* OptionalRelevantTags = nullptr);
	virtual bool CommitCheck(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo,
		FGameplayTagContainer* OptionalRelevantTags = nullptr);
	// Applies cooldown and cost, where this machine may apply effects (authority or a prediction key).
	virtual void CommitExecute(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo);
	// The cooldown effect's granted tags: the ability waits while its owner has any of them.
	const FGameplayTagContainer* GetCooldownTags() const;

	virtual void EndAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo,
		bool bReplicateEndAbility, bool bWasCancelled);
	virtual void CancelAbility(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo,
		bool bReplicateCancelAbility);

	virtual void InputPressed(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo) {}
	virtual void InputReleased(const FGameplayAbilitySpecHandle Handle, const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo ActivationInfo) {}

	// Called on each machine once the granted-ability record exists there (on its instance for an
	// instanced ability); an avatar that is already set is announced through OnAvatarSet.
	virtual void OnGiveAbility(const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilitySpec& Spec);
	// Called whenever the component's actor info sets the avatar.
	virtual void OnAvatarSet(const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilitySpec& Spec) {}

	bool IsActive() const { return bIsActive; }
	bool IsInstantiated() const { return !HasAnyFlags(RF_ClassDefaultObject); }
	// The authority, or an activation this client predicts with a key; a local-only activation
	// on a client has neither.
	bool HasAuthorityOrPredictionKey(const FGameplayAbilityActorInfo* ActorInfo, const FGameplayAbilityActivationInfo* ActivationInfo) const;

	const FGameplayAbilityActorInfo* GetCurrentActorInfo() const { return CurrentActorInfo; }
	FGameplayAbilitySpecHandle GetCurrentAbilitySpecHandle() const { return CurrentSpecHandle; }
	FGameplayAbilityActivationInfo GetCurrentActivationInfo() const { return CurrentActivationInfo; }
	UAbilitySystemComponent* GetAbilitySystemComponentFromActorInfo() const;
	AActor* GetAvatarActorFromActorInfo() const;
	AActor* GetOwningActorFromActorInfo() const;
	int32 GetAbilityLevel() const;

	EGameplayAbilityNetExecutionPolicy::Type GetNetExecutionPolicy() const { return NetExecutionPolicy; }
	EGameplayAbilityInstancingPolicy::Type GetInstancingPolicy() const { return InstancingPolicy; }
	EGameplayAbilityReplicationPolicy::Type GetReplicationPolicy() const { return ReplicationPolicy; }
	const FGameplayTagContainer& GetAssetTags() const { return AbilityTags; }

	// Keeps end and cancel waiting while a caller still walks over this ability.
	void IncrementListLock() { ++ScopeLockCount; }
	void DecrementListLock();

	// Broadcast by EndAbility with the ability; by CancelAbility before it ends.
	FOnGameplayAbilityEnded OnGameplayAbilityEnded;
	FOnGameplayAbilityCancelled OnGameplayAbilityCancelled;

	UPROPERTY(EditDefaultsOnly, Category = "Tags")
	FGameplayTagContainer AbilityTags;

	UPROPERTY(EditDefaultsOnly, Category = "Tags")
	FGameplayTagContainer CancelAbilitiesWithTag;

	UPROPERTY(EditDefaultsOnly, Category = "Tags")
	FGameplayTagContainer BlockAbilitiesWithTag;

	UPROPERTY(EditDefaultsOnly, Category = "Tags")
	FGameplayTagContainer ActivationOwnedTags;

	UPROPERTY(EditDefaultsOnly, Category = "Tags")
	FGameplayTagContainer ActivationRequiredTags;

	UPROPERTY(EditDefaultsOnly, Category = "Tags")
	FGameplayTagContainer ActivationBlockedTags;

	UPROPERTY(EditDefaultsOnly, Category = "Cooldowns")
	TSubclassOf<UGameplayEffect> CooldownGameplayEffectClass;

	// An instant effect whose modifiers must not take an attribute below 0.
	UPROPERTY(EditDefaultsOnly, Category = "Costs")
	TSubclassOf<UGameplayEffect> CostGameplayEffectClass;

protected:
	// Calls that wait for the scope lock's release, run in order; a subclass may queue its own.
	int32 ScopeLockCount = 0;
	TArray<TFunction<void()>> WaitingToExecute;

	UPROPERTY(EditDefaultsOnly, Category = "Advanced")
	TEnumAsByte<EGameplayAbilityReplicationPolicy::Type> ReplicationPolicy = EGameplayAbilityReplicationPolicy::ReplicateNo;

	UPROPERTY(EditDefaultsOnly, Category = "Advanced")
	TEnumAsByte<EGameplayAbilityInstancingPolicy::Type> InstancingPolicy = EGameplayAbilityInstancingPolicy::InstancedPerActor;

	UPROPERTY(EditDefaultsOnly, Category = "Advanced")
	TEnumAsByte<EGameplayAbilityNetExecutionPolicy::Type> NetExecutionPolicy = EGameplayAbilityNetExecutionPolicy::LocalPredicted;

private:
	friend class UAbilitySystemComponent;

	// bReplicate: the other machine running this ability ends or cancels it too.
	void EndNow(bool bWasCancelled, bool bReplicate);
	void CancelNow(bool bReplicate);

	bool bIsActive = false;

	const FGameplayAbilityActorInfo* CurrentActorInfo = nullptr;
	FGameplayAbilitySpecHandle CurrentSpecHandle;
	FGameplayAbilityActivationInfo CurrentActivationInfo;
};
