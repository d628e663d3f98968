#pragma once

#include "CoreMinimal.h"
#include "AbilitySystemComponent.h"
#include "GameplayEffect.h"
#include "GameplayTagContainer.h"
#include "Templates/SubclassOf.h"
#include "CorvainAbilitySystemComponent.generated.h"

class UCorvainAttributeSet;
class UCorvainGameplayAbilitySet;
class UDataTable;
class UGameplayAbility;
class UGameplayEffect;
struct FActiveGameplayEffect;
struct FCorvainGameplayAbilityBindInfo;

DECLARE_MULTICAST_DELEGATE_OneParam(FCorvainAbilityGrantedSignature, const FGameplayAbilitySpec& /*Spec*/);
DECLARE_MULTICAST_DELEGATE_TwoParams(FCorvainAbilityLevelChangedSignature, TSubclassOf<UGameplayAbility> /*AbilityClass*/, int32 /*NewLevel*/);

// How a push of an effect class that is already pushed behaves.
UENUM(BlueprintType)
enum class EGameplayEffectStackType : uint8
{
	// Every push applies the effect again and counts.
	DefaultStack = 0,
	// Only the first push applies; every push counts, so the effect stays until the last pop.
	StackButApplyOnce = 1,
	// A push of a class already pushed does nothing.
	NoStacking = 2,
};

// The game's ability system: the attribute set made at begin play from its table, the default
// abilities given on the authority, lookups and levels by class or tag (level changes are
// multicast so every machine hears them at once), and counted pushes of effect classes so that
// independent requesters can share one effect: it goes when the last of them popped it.
UCLASS(ClassGroup = AbilitySystem, meta = (BlueprintSpawnableComponent))
class QUILLARK_API UCorvainAbilitySystemComponent : public UAbilitySystemComponent
{
	GENERATED_BODY()

public:
	UCorvainAbilitySystemComponent();

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;

	UFUNCTION(BlueprintPure, Category = "Abilities")
	bool CanActivateAbility(TSubclassOf<UGameplayAbility> AbilityClass) const;
	// The granted instance (bUseInstance) or the class default object; null without a grant.
	UFUNCTION(BlueprintPure, Category = "Abilities")
	UGameplayAbility* GetAbilityByClass(TSubclassOf<UGameplayAbility> AbilityClass, bool bUseInstance);
	UFUNCTION(BlueprintPure, Category = "Abilities")
	UGameplayAbility* GetAbilityByTag(FGameplayTag Tag, bool bUseInstance);
	// -1 without a grant.
	UFUNCTION(BlueprintPure, Category = "Abilities")
	int32 GetAbilityLevel(TSubclassOf<UGameplayAbility> AbilityClass);
	UFUNCTION(BlueprintPure, Category = "Abilities")
	int32 GetAbilityLevelByTag(FGameplayTag Tag);
	// The level while the ability runs, -1 otherwise.
	UFUNCTION(BlueprintPure, Category = "Abilities")
	int32 IsAbilityActive(TSubclassOf<UGameplayAbility> AbilityClass);
	UFUNCTION(BlueprintPure, Category = "Abilities")
	int32 IsAbilityActiveByTag(FGameplayTag Tag);
	// False without a grant. The same level again does nothing unless bForce.
	UFUNCTION(BlueprintCallable, Category = "Abilities")
	bool SetAbilityLevel(TSubclassOf<UGameplayAbility> AbilityClass, int32 Level, bool bForce);
	UFUNCTION(BlueprintCallable, Category = "Abilities")
	bool SetAbilityLevelByTag(FGameplayTag Tag, int32 Level, bool bForce);

	// The first grant whose class is AbilityClass or derives from it.
	static FGameplayAbilitySpec* FindAbilitySpecByClass(UAbilitySystemComponent* Component, TSubclassOf<UGameplayAbility> AbilityClass);
	// The first grant whose ability tags hold Tag or a child of it.
	static FGameplayAbilitySpec* FindAbilitySpecByTag(UAbilitySystemComponent* Component, FGameplayTag Tag);
	// Gives one ability, replacing an earlier grant of its class; false for a class that is no
	// game ability.
	static bool GrantGameplayAbility(UAbilitySystemComponent* Component, const FCorvainGameplayAbilityBindInfo& BindInfo);
	static void GrantCorvainAbilities(UAbilitySystemComponent* Component, const UCorvainGameplayAbilitySet* AbilitySet);

	// Applies (as the stack type says) and counts one push of the class; false when nothing
	// was applied or counted.
	bool PushGameplayEffectClass(TSubclassOf<UGameplayEffect> EffectClass, float Level, const FGameplayEffectContextHandle& EffectContext,
		FPredictionKey PredictionKey, EGameplayEffectStackType StackType);
	// Takes at most the pushes still counted (-1: all of them); when none is left, the class's
	// effects this component applied go too. Returns the pushes taken.
	int32 PopGameplayEffectClass(TSubclassOf<UGameplayEffect> EffectClass, int32 StacksToRemove);
	// Pushes of the class still counted; 0 when it has no entry.
	int32 GetGameplayEffectPushCount(TSubclassOf<UGameplayEffect> EffectClass) const;

	// Tells every machine that an ability's level changed.
	UFUNCTION(NetMulticast, Reliable)
	void MulticastAbilityLevelChanged(TSubclassOf<UGameplayAbility> AbilityClass, int32 NewLevel);
	void MulticastAbilityLevelChanged_Implementation(TSubclassOf<UGameplayAbility> AbilityClass, int32 NewLevel);

	// Broadcast on every machine by MulticastAbilityLevelChanged, last subscriber first.
	// A class given that had no spec here before.
	FCorvainAbilityGrantedSignature OnAbilityGranted;
	FCorvainAbilityLevelChangedSignature OnAbilityLevelChanged;

	UPROPERTY(EditAnywhere, Category = "Abilities", meta = (DisableEditOnInstance))
	TSubclassOf<UCorvainAttributeSet> AttributeSetClass;

	UPROPERTY(EditAnywhere, Category = "Abilities", meta = (DisableEditOnInstance))
	UDataTable* AttributeDataTable = nullptr;

	UPROPERTY(EditAnywhere, Category = "Abilities", meta = (DisableEditOnInstance))
	UCorvainGameplayAbilitySet* DefaultAbilitySet = nullptr;

protected:
	UPROPERTY(Transient)
	TArray<TSubclassOf<UGameplayEffect>> AppliedGEClasses;

	// Pushes of the class at the same index not popped yet.
	UPROPERTY(Transient)
	TArray<int32> AppliedGECounters;

private:
	int32 FindAppliedEffectEntry(const UClass* EffectClass) const;
	void CountPush(TSubclassOf<UGameplayEffect> EffectClass, bool bApplied);
	void RemoveAppliedEffectEntry(int32 Index);
	void HandleAnyGameplayEffectRemoved(const FActiveGameplayEffect& Removed);
	void ApplyAbilityLevel(FGameplayAbilitySpec& Spec, int32 Level, bool bForce);

	// Applications of the class at the same index that are still active effects: when a
	// once-applied class loses its last one, its entry goes so a later push applies it again.
	TArray<int32> AppliedGELiveInstances;
	FDelegateHandle EffectRemovedHandle;
};
