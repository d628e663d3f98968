#include "GameplayEffectTypes.h"

#include "GameplayTagsManager.h"

bool FGameplayTagCountContainer::HasAnyMatchingGameplayTags(const FGameplayTagContainer& TagContainer) const
{
	for (const FGameplayTag& Tag : TagContainer)
	{
		if (HasMatchingGameplayTag(Tag))
		{
			return true;
		}
	}
	return false;
}

bool FGameplayTagCountContainer::HasAllMatchingGameplayTags(const FGameplayTagContainer& TagContainer) const
{
	for (const FGameplayTag& Tag : TagContainer)
	{
		if (!HasMatchingGameplayTag(Tag))
		{
			return false;
		}
	}
	return true;
}

int32 FGameplayTagCountContainer::GetTagCount(const FGameplayTag& Tag) const
{
	const int32* Count = GameplayTagCountMap.Find(Tag);
	return Count != nullptr ? *Count : 0;
}

int32 FGameplayTagCountContainer::GetExplicitTagCount(const FGameplayTag& Tag) const
{
	const int32* Count = ExplicitTagCountMap.Find(Tag);
	return Count != nullptr ? *Count : 0;
}

void FGameplayTagCountContainer::UpdateTagCount(const FGameplayTag& Tag, int32 CountDelta)
{
	TArray<TPair<FGameplayTag, int32>> Changed;
	UpdateTagMap(Tag, CountDelta, Changed);
	Notify(Changed);
}

void FGameplayTagCountContainer::UpdateTagCount(const FGameplayTagContainer& Container, int32 CountDelta)
{
	TArray<TPair<FGameplayTag, int32>> Changed;
	for (const FGameplayTag& Tag : Container)
	{
		UpdateTagMap(Tag, CountDelta, Changed);
	}
	Notify(Changed);
}

void FGameplayTagCountContainer::SetTagCount(const FGameplayTag& Tag, int32 NewCount)
{
	UpdateTagCount(Tag, FMath::Max(NewCount, 0) - GetExplicitTagCount(Tag));
}

void FGameplayTagCountContainer::Reset()
{
	GameplayTagCountMap.Empty();
	ExplicitTagCountMap.Empty();
	ExplicitTags.Reset();
}

void FGameplayTagCountContainer::UpdateTagMap(const FGameplayTag& Tag, int32 CountDelta, TArray<TPair<FGameplayTag, int32>>& OutChanged)
{
	if (!Tag.IsValid() || CountDelta == 0)
	{
		return;
	}
	int32& Explicit = ExplicitTagCountMap.FindOrAdd(Tag);
	const int32 Delta = FMath::Max(CountDelta, -Explicit);
	if (Delta == 0)
	{
		return;
	}
	Explicit += Delta;
	if (Explicit > 0)
	{
		ExplicitTags.AddTag(Tag);
	}
	else
	{
		ExplicitTags.RemoveTag(Tag);
	}
	const FGameplayTagContainer* Single = UGameplayTagsManager::Get().GetSingleTagContainer(Tag);
	const FGameplayTagContainer WithParents = Single != nullptr ? Single->GetGameplayTagParents() : FGameplayTagContainer(Tag);
	for (const FGameplayTag& Counted : WithParents)
	{
		int32& Count = GameplayTagCountMap.FindOrAdd(Counted);
		Count = FMath::Max(Count + Delta, 0);
		TPair<FGameplayTag, int32>* Entry = OutChanged.FindByPredicate([&Counted](const TPair<FGameplayTag, int32>& Pair) { return Pair.Key == Counted; });
		if (Entry != nullptr)
		{
			Entry->Value = Count;
		}
		else
		{
			OutChanged.Add(TPair<FGameplayTag, int32>(Counted, Count));
		}
	}
}

void FGameplayTagCountContainer::Notify(const TArray<TPair<FGameplayTag, int32>>& Changed)
{
	for (const TPair<FGameplayTag, int32>& Entry : Changed)
	{
		OnAnyTagChangeDelegate.Broadcast(Entry.Key, Entry.Value);
	}
}
