#include "GameplayTagContainer.h"

#include "GameplayTagsManager.h"
#include "Serialization/Archive.h"

DEFINE_LOG_CATEGORY(LogGameplayTags);

const FGameplayTag FGameplayTag::EmptyTag;
const FGameplayTagContainer FGameplayTagContainer::EmptyContainer;

FGameplayTag FGameplayTag::RequestGameplayTag(const FName& TagName, bool ErrorIfNotFound)
{
	return UGameplayTagsManager::Get().RequestGameplayTag(TagName, ErrorIfNotFound);
}

bool FGameplayTag::MatchesTag(const FGameplayTag& TagToCheck) const
{
	if (!IsValid() || !TagToCheck.IsValid())
	{
		return false;
	}
	if (TagName == TagToCheck.TagName)
	{
		return true;
	}
	const FGameplayTagContainer* Single = UGameplayTagsManager::Get().GetSingleTagContainer(*this);
	return Single != nullptr && Single->HasTag(TagToCheck);
}

bool FGameplayTag::MatchesAny(const FGameplayTagContainer& ContainerToCheck) const
{
	for (const FGameplayTag& Tag : ContainerToCheck)
	{
		if (MatchesTag(Tag))
		{
			return true;
		}
	}
	return false;
}

bool FGameplayTag::MatchesAnyExact(const FGameplayTagContainer& ContainerToCheck) const
{
	return ContainerToCheck.HasTagExact(*this);
}

FGameplayTagContainer FGameplayTag::GetSingleTagContainer() const
{
	const FGameplayTagContainer* Single = UGameplayTagsManager::Get().GetSingleTagContainer(*this);
	return Single != nullptr ? *Single : FGameplayTagContainer();
}

FGameplayTag FGameplayTag::RequestDirectParent() const
{
	return UGameplayTagsManager::Get().RequestGameplayTagDirectParent(*this);
}

FArchive& operator<<(FArchive& Ar, FGameplayTag& Tag)
{
	Ar << Tag.TagName;
	if (Ar.IsLoading() && Tag.TagName != NAME_None)
	{
		// A name the table does not know (an older file, a peer with another table) must not
		// become a tag that matches nothing yet looks valid.
		Tag = UGameplayTagsManager::Get().RequestGameplayTag(Tag.TagName, false);
	}
	return Ar;
}

FGameplayTagContainer::FGameplayTagContainer(const FGameplayTag& Tag)
{
	AddTag(Tag);
}

bool FGameplayTagContainer::HasTag(const FGameplayTag& TagToCheck) const
{
	return TagToCheck.IsValid() && (GameplayTags.Contains(TagToCheck) || ParentTags.Contains(TagToCheck));
}

bool FGameplayTagContainer::HasTagExact(const FGameplayTag& TagToCheck) const
{
	return TagToCheck.IsValid() && GameplayTags.Contains(TagToCheck);
}

bool FGameplayTagContainer::HasAny(const FGameplayTagContainer& ContainerToCheck) const
{
	for (const FGameplayTag& Tag : ContainerToCheck.GameplayTags)
	{
		if (HasTag(Tag))
		{
			return true;
		}
	}
	return false;
}

bool FGameplayTagContainer::HasAnyExact(const FGameplayTagContainer& ContainerToCheck) const
{
	for (const FGameplayTag& Tag : ContainerToCheck.GameplayTags)
	{
		if (HasTagExact(Tag))
		{
			return true;
		}
	}
	return false;
}

bool FGameplayTagContainer::HasAll(const FGameplayTagContainer& ContainerToCheck) const
{
	for (const FGameplayTag& Tag : ContainerToCheck.GameplayTags)
	{
		if (!HasTag(Tag))
		{
			return false;
		}
	}
	return true;
}

bool FGameplayTagContainer::HasAllExact(const FGameplayTagContainer& ContainerToCheck) const
{
	for (const FGameplayTag& Tag : ContainerToCheck.GameplayTags)
	{
		if (!HasTagExact(Tag))
		{
			return false;
		}
	}
	return true;
}

void FGameplayTagContainer::AddTag(const FGameplayTag& TagToAdd)
{
	if (!TagToAdd.IsValid() || GameplayTags.Contains(TagToAdd))
	{
		return;
	}
	GameplayTags.Add(TagToAdd);
	if (const FGameplayTagContainer* Single = UGameplayTagsManager::Get().GetSingleTagContainer(TagToAdd))
	{
		for (const FGameplayTag& Parent : Single->ParentTags)
		{
			ParentTags.AddUnique(Parent);
		}
	}
}

bool FGameplayTagContainer::RemoveTag(const FGameplayTag& TagToRemove)
{
	if (GameplayTags.Remove(TagToRemove) == 0)
	{
		return false;
	}
	FillParentTags();
	return true;
}

void FGameplayTagContainer::AppendTags(const FGameplayTagContainer& Other)
{
	for (const FGameplayTag& Tag : Other.GameplayTags)
	{
		AddTag(Tag);
	}
}

void FGameplayTagContainer::RemoveTags(const FGameplayTagContainer& TagsToRemove)
{
	int32 Removed = 0;
	for (const FGameplayTag& Tag : TagsToRemove.GameplayTags)
	{
		Removed += GameplayTags.Remove(Tag);
	}
	if (Removed > 0)
	{
		FillParentTags();
	}
}

void FGameplayTagContainer::Reset()
{
	GameplayTags.Reset();
	ParentTags.Reset();
}

FGameplayTagContainer FGameplayTagContainer::GetGameplayTagParents() const
{
	FGameplayTagContainer Result = *this;
	for (const FGameplayTag& Parent : ParentTags)
	{
		Result.AddTag(Parent);
	}
	return Result;
}

FString FGameplayTagContainer::ToStringSimple() const
{
	FString Result;
	for (const FGameplayTag& Tag : GameplayTags)
	{
		if (!Result.IsEmpty())
		{
			Result += TEXT(", ");
		}
		Result += Tag.ToString();
	}
	return Result;
}

bool FGameplayTagContainer::operator==(const FGameplayTagContainer& Other) const
{
	return Num() == Other.Num() && HasAllExact(Other);
}

void FGameplayTagContainer::FillParentTags()
{
	ParentTags.Reset();
	const UGameplayTagsManager& Manager = UGameplayTagsManager::Get();
	for (const FGameplayTag& Tag : GameplayTags)
	{
		if (const FGameplayTagContainer* Single = Manager.GetSingleTagContainer(Tag))
		{
			for (const FGameplayTag& Parent : Single->ParentTags)
			{
				ParentTags.AddUnique(Parent);
			}
		}
	}
}

FArchive& operator<<(FArchive& Ar, FGameplayTagContainer& Container)
{
	Ar << Container.GameplayTags;
	if (Ar.IsLoading())
	{
		// Unknown names load as empty tags; they and duplicates are dropped.
		TArray<FGameplayTag> Loaded = MoveTemp(Container.GameplayTags);
		Container.Reset();
		for (const FGameplayTag& Tag : Loaded)
		{
			Container.AddTag(Tag);
		}
	}
	return Ar;
}
