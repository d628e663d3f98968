#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "GameplayTagContainer.h"
#include "GameplayTagsManager.generated.h"

// The process's one tag table. It is built from the "GameplayTags" config branch
// (Config/DefaultGameplayTags.ini), section "/Script/GameplayTags.GameplayTagsSettings", one
// `+GameplayTagList=(Tag="A.B.C",DevComment="...")` line per tag. Each listed tag registers its
// parents too ("A.B.C" makes "A" and "A.B"). A line that does not parse or whose name is
// ill-formed (empty segment, leading or trailing dot, white space, quotes, commas) is skipped
// with one error naming it; the other lines still load.
UCLASS()
class GAMEPLAYTAGS_API UGameplayTagsManager : public UObject
{
	GENERATED_BODY()

public:
	// The table, built from config at the first call.
	static UGameplayTagsManager& Get();

	// The table's tag of that name, ignoring case; otherwise the empty tag and, when
	// ErrorIfNotFound, one error naming the request (once per name until the table changes).
	FGameplayTag RequestGameplayTag(FName TagName, bool ErrorIfNotFound = true) const;

	// Whether TagString could be a row of the table; OutError gets the reason when not.
	static bool IsValidGameplayTagString(const FString& TagString, FString* OutError = nullptr);

	// The tag alone with its parents filled in; null for a tag the table does not hold.
	const FGameplayTagContainer* GetSingleTagContainer(const FGameplayTag& Tag) const;
	FGameplayTagContainer RequestGameplayTagParents(const FGameplayTag& Tag) const;
	FGameplayTag RequestGameplayTagDirectParent(const FGameplayTag& Tag) const;
	// Every tag of the table; with OnlyIncludeDictionaryTags, only those listed in config.
	void RequestAllGameplayTags(FGameplayTagContainer& TagContainer, bool OnlyIncludeDictionaryTags) const;
	int32 GetNumGameplayTags() const { return TagTable.Num(); }
	// Changes whenever the table does (built, added to, emptied): a tag looked up before is
	// looked up again (FCachedGameplayTag). 0 before the table was first built.
	static uint32 GetTableGeneration() { return TableGeneration; }

	// Empties the table and builds it again from the config branch, then logs it.
	void ConstructGameplayTagTree();
	// Adds table lines (each the value of one GameplayTagList entry) from Source (named in the
	// errors); returns how many were taken.
	int32 AddTagTableEntries(const TArray<FString>& Entries, const FString& Source);
	void DestroyGameplayTagTree();
	// One line per tag, in table order, then the count.
	void LogGameplayTagTable(const FString& Source) const;

private:
	void AddTagWithParents(const FString& TagString);

	// Every tag (listed or parent) to its single-tag container, in registration order.
	TMap<FName, FGameplayTagContainer> TagTable;
	// The tags named by config lines themselves.
	TSet<FName> DictionaryTags;
	static uint32 TableGeneration;
};

// A tag named in code and checked often (every frame): looked up in the table at the first Get
// and again only after the table changed, so a check costs no search of the table. A name the
// table lacks gives the empty tag (which matches nothing), without an error. Game thread.
class GAMEPLAYTAGS_API FCachedGameplayTag
{
public:
	explicit FCachedGameplayTag(FName InTagName) : TagName(InTagName) {}

	const FGameplayTag& Get() const
	{
		if (Generation != UGameplayTagsManager::GetTableGeneration() || Generation == 0)
		{
			Refresh();
		}
		return Tag;
	}
	FName GetTagName() const { return TagName; }

private:
	void Refresh() const;

	FName TagName;
	mutable FGameplayTag Tag;
	mutable uint32 Generation = 0;
};
