#pragma once

#include "CoreMinimal.h"
#include "GameplayTagContainer.h"
#include "UObject/WeakObjectPtr.h"

class AActor;
class UAbilitySystemComponent;

DECLARE_MULTICAST_DELEGATE_TwoParams(FOnGameplayEffectTagCountChanged, const FGameplayTag, int32);

// Counts tags by source: each explicit add counts its tag and every parent once, so "A.B" held
// twice and "A.C" once give "A" a count of 3. A tag is held while its count is above 0.
// A removal never takes an explicit count below 0 (removing a tag not held changes nothing).
// After each update the generic event fires once for each tag whose count changed, with the new
// count; handlers may change the counts again.
struct GAMEPLAYABILITIES_API FGameplayTagCountContainer
{
	bool HasMatchingGameplayTag(const FGameplayTag& TagToCheck) const
	{
		const int32* Count = GameplayTagCountMap.Find(TagToCheck);
		return Count != nullptr && *Count > 0;
	}
	bool HasAnyMatchingGameplayTags(const FGameplayTagContainer& TagContainer) const;
	bool HasAllMatchingGameplayTags(const FGameplayTagContainer& TagContainer) const;
	int32 GetTagCount(const FGameplayTag& Tag) const;
	int32 GetExplicitTagCount(const FGameplayTag& Tag) const;

	// CountDelta may be negative.
	void UpdateTagCount(const FGameplayTag& Tag, int32 CountDelta);
	void UpdateTagCount(const FGameplayTagContainer& Container, int32 CountDelta);
	// Sets the explicit count of Tag to NewCount (0 or more).
	void SetTagCount(const FGameplayTag& Tag, int32 NewCount);

	const FGameplayTagContainer& GetExplicitGameplayTags() const { return ExplicitTags; }
	FOnGameplayEffectTagCountChanged& RegisterGenericGameplayEvent() { return OnAnyTagChangeDelegate; }
	void Reset();

private:
	// Applies the change and gathers the tags whose count changed, parents included.
	void UpdateTagMap(const FGameplayTag& Tag, int32 CountDelta, TArray<TPair<FGameplayTag, int32>>& OutChanged);
	void Notify(const TArray<TPair<FGameplayTag, int32>>& Changed);

	TMap<FGameplayTag, int32> GameplayTagCountMap;
	TMap<FGameplayTag, int32> ExplicitTagCountMap;
	FGameplayTagContainer ExplicitTags;
	FOnGameplayEffectTagCountChanged OnAnyTagChangeDelegate;
};

// Identifies an effect that is active on a component. An instant effect that applied gives no
// active effect: its handle is invalid but says it passed its filters and was executed.
struct GAMEPLAYABILITIES_API FActiveGameplayEffectHandle
{
	FActiveGameplayEffectHandle() = default;

	static FActiveGameplayEffectHandle GenerateNewHandle();
	static FActiveGameplayEffectHandle PassedFiltersAndExecuted()
	{
		FActiveGameplayEffectHandle Result;
		Result.bPassedFiltersAndWasExecuted = true;
		return Result;
	}

	bool IsValid() const { return Handle != INDEX_NONE; }
	bool WasSuccessfullyApplied() const { return bPassedFiltersAndWasExecuted || IsValid(); }
	void Invalidate() { Handle = INDEX_NONE; bPassedFiltersAndWasExecuted = false; }

	bool operator==(const FActiveGameplayEffectHandle& Other) const { return Handle == Other.Handle; }
	bool operator!=(const FActiveGameplayEffectHandle& Other) const { return Handle != Other.Handle; }
	friend uint32 GetTypeHash(const FActiveGameplayEffectHandle& InHandle) { return GetTypeHash(InHandle.Handle); }

private:
	int32 Handle = INDEX_NONE;
	bool bPassedFiltersAndWasExecuted = false;
};

// Who applied an effect: the instigating actor and its ability system component, the causer
// and an optional source object.
struct GAMEPLAYABILITIES_API FGameplayEffectContext
{
	void AddInstigator(AActor* InInstigator, AActor* InEffectCauser);
	AActor* GetInstigator() const { return Instigator.Get(); }
	AActor* GetEffectCauser() const { return EffectCauser.Get(); }
	UAbilitySystemComponent* GetInstigatorAbilitySystemComponent() const { return InstigatorAbilitySystemComponent.Get(); }

	TWeakObjectPtr<AActor> Instigator;
	TWeakObjectPtr<AActor> EffectCauser;
	TWeakObjectPtr<UAbilitySystemComponent> InstigatorAbilitySystemComponent;
	TWeakObjectPtr<UObject> SourceObject;
};

// Shares one context among the effect records made from it.
struct GAMEPLAYABILITIES_API FGameplayEffectContextHandle
{
	FGameplayEffectContextHandle() = default;
	explicit FGameplayEffectContextHandle(FGameplayEffectContext* InData) : Data(InData) {}

	bool IsValid() const { return Data.IsValid(); }
	const FGameplayEffectContext* Get() const { return Data.Get(); }
	FGameplayEffectContext* Get() { return Data.Get(); }
	AActor* GetInstigator() const { return Data.IsValid() ? Data->GetInstigator() : nullptr; }
	UAbilitySystemComponent* GetInstigatorAbilitySystemComponent() const { return Data.IsValid() ? Data->GetInstigatorAbilitySystemComponent() : nullptr; }
	void AddSourceObject(const UObject* NewSourceObject) { if (Data.IsValid()) { Data->SourceObject = const_cast<UObject*>(NewSourceObject); } }

private:
	TSharedPtr<FGameplayEffectContext> Data;
};
