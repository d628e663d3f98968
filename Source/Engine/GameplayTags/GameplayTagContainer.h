#pragma once

#include "CoreMinimal.h"
#include "GameplayTagContainer.generated.h"

class UGameplayTagsManager;
struct FGameplayTagContainer;

GAMEPLAYTAGS_API DECLARE_LOG_CATEGORY_EXTERN(LogGameplayTags, Log, All);

// One hierarchical name of the tag table ("Status.Immobilized.KnockedDown"). Only the tags manager
// makes valid ones, so a valid tag is always a row of the table and knows its parents.
// MatchesTag is hierarchical: "A.B" matches "A" and "A.B", never "A.Bc"; "A" does not match "A.B".
USTRUCT(BlueprintType)
struct GAMEPLAYTAGS_API FGameplayTag
{
	GENERATED_BODY()

	FGameplayTag() = default;

	// The table's tag of that name; an unknown name gives the empty tag (and one error if asked).
	static FGameplayTag RequestGameplayTag(const FName& TagName, bool ErrorIfNotFound = true);

	static const FGameplayTag EmptyTag;

	bool IsValid() const { return TagName != NAME_None; }
	const FName& GetTagName() const { return TagName; }
	FString ToString() const { return TagName.ToString(); }

	// True when this tag is TagToCheck or one of its children. An invalid tag matches nothing.
	bool MatchesTag(const FGameplayTag& TagToCheck) const;
	bool MatchesTagExact(const FGameplayTag& TagToCheck) const { return TagToCheck.IsValid() && TagName == TagToCheck.TagName; }
	bool MatchesAny(const FGameplayTagContainer& ContainerToCheck) const;
	bool MatchesAnyExact(const FGameplayTagContainer& ContainerToCheck) const;

	// The container of this tag alone (with its parents filled in).
	FGameplayTagContainer GetSingleTagContainer() const;
	// "A.B" for "A.B.C"; the empty tag for a top-level tag.
	FGameplayTag RequestDirectParent() const;

	bool operator==(const FGameplayTag& Other) const { return TagName == Other.TagName; }
	bool operator!=(const FGameplayTag& Other) const { return TagName != Other.TagName; }
	friend uint32 GetTypeHash(const FGameplayTag& Tag) { return GetTypeHash(Tag.TagName); }

	// By name; a loaded name that is not in the table gives the empty tag.
	friend GAMEPLAYTAGS_API FArchive& operator<<(FArchive& Ar, FGameplayTag& Tag);

private:
	friend class UGameplayTagsManager;

	explicit FGameplayTag(const FName& InTagName) : TagName(InTagName) {}

	UPROPERTY(VisibleAnywhere, Category = "GameplayTags", SaveGame)
	FName TagName;
};

// A set of tags without duplicates. It keeps the parents of its tags beside them, so the
// hierarchical queries are plain searches that never allocate.
// HasTag(T): some tag of the container matches T. HasAny/HasAll(Other): per tag of Other;
// HasAll of an empty Other is true, HasAny of an empty Other false. The Exact variants compare
// whole tags.
USTRUCT(BlueprintType)
struct GAMEPLAYTAGS_API FGameplayTagContainer
{
	GENERATED_BODY()

	FGameplayTagContainer() = default;
	explicit FGameplayTagContainer(const FGameplayTag& Tag);

	static const FGameplayTagContainer EmptyContainer;

	bool HasTag(const FGameplayTag& TagToCheck) const;
	bool HasTagExact(const FGameplayTag& TagToCheck) const;
	bool HasAny(const FGameplayTagContainer& ContainerToCheck) const;
	bool HasAnyExact(const FGameplayTagContainer& ContainerToCheck) const;
	bool HasAll(const FGameplayTagContainer& ContainerToCheck) const;
	bool HasAllExact(const FGameplayTagContainer& ContainerToCheck) const;

	int32 Num() const { return GameplayTags.Num(); }
	bool IsValid() const { return GameplayTags.Num() > 0; }
	bool IsEmpty() const { return GameplayTags.Num() == 0; }
	bool IsValidIndex(int32 Index) const { return GameplayTags.IsValidIndex(Index); }
	FGameplayTag GetByIndex(int32 Index) const { return IsValidIndex(Index) ? GameplayTags[Index] : FGameplayTag(); }
	FGameplayTag First() const { return GameplayTags.Num() > 0 ? GameplayTags[0] : FGameplayTag(); }
	FGameplayTag Last() const { return GameplayTags.Num() > 0 ? GameplayTags.Last() : FGameplayTag(); }

	// Adds a valid tag that is not in the container yet.
	void AddTag(const FGameplayTag& TagToAdd);
	void AddTagFast(const FGameplayTag& TagToAdd) { AddTag(TagToAdd); }
	bool RemoveTag(const FGameplayTag& TagToRemove);
	void AppendTags(const FGameplayTagContainer& Other);
	void RemoveTags(const FGameplayTagContainer& TagsToRemove);
	void Reset();

	// The tags with every parent of each, without duplicates.
	FGameplayTagContainer GetGameplayTagParents() const;
	const TArray<FGameplayTag>& GetGameplayTagArray() const { return GameplayTags; }

	// "A.B, C" for logs.
	FString ToStringSimple() const;

	bool operator==(const FGameplayTagContainer& Other) const;
	bool operator!=(const FGameplayTagContainer& Other) const { return !(*this == Other); }

	const FGameplayTag* begin() const { return GameplayTags.begin(); }
	const FGameplayTag* end() const { return GameplayTags.end(); }

	// The tags alone; a load fills the parents in again.
	friend GAMEPLAYTAGS_API FArchive& operator<<(FArchive& Ar, FGameplayTagContainer& Container);

private:
	friend class UGameplayTagsManager;

	// Rebuilds the parents after a removal (a parent may be shared by several tags).
	void FillParentTags();

	UPROPERTY(BlueprintReadWrite, Category = "GameplayTags", SaveGame)
	TArray<FGameplayTag> GameplayTags;

	// Derived from GameplayTags; kept beside them so the queries need no table look-up.
	TArray<FGameplayTag> ParentTags;
};
