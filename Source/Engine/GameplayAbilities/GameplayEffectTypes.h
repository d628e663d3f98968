#pragma once

#include "CoreMinimal.h"
#include "GameplayTagContainer.h"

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
