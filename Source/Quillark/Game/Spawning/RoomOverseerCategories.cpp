#include "Game/Spawning/RoomOverseer.h"

#include "Game/Spawning/MasterOverseer.h"
#include "Game/Spawning/SpawnerSphereActor.h"

namespace RoomOverseerCategoriesImpl
{
	int32 Nearest(float Value)
	{
		return FMath::FloorToInt(Value + 0.5f);
	}

	bool IsActorClass(const UClass* Class)
	{
		return Class != nullptr && Class->IsChildOf(AActor::StaticClass());
	}

	void SortByName(TArray<FName>& Names)
	{
		// The engine's name order: case-insensitive and lexical.
		Names.Sort([](const FName& A, const FName& B) { return A.ToString().Compare(B.ToString(), ESearchCase::IgnoreCase) < 0; });
	}
}

void ARoomOverseer::AddCategorySpawn(FName Category, TSubclassOf<AActor> SpawnActor, int32 MinAmount, int32 MaxAmount, float SelectionWeight)
{
	const int32 Min = FMath::Max(MinAmount, 0);
	const int32 Max = FMath::Max(Min, MaxAmount);
	if (Category.IsNone() || Max == 0)
	{
		return;
	}
	FCategorySpawnInfo& Entry = CategorySpawns.AddDefaulted_GetRef();
	Entry.Category = Category;
	Entry.Actor = SpawnActor;
	Entry.MinAmount = Min;
	Entry.MaxAmount = Max;
	Entry.Weight = SelectionWeight;
}

void ARoomOverseer::RemoveAllCategorySpawns()
{
	CategorySpawns.Empty();
}

void ARoomOverseer::RemoveCategorySpawns(FName Category)
{
	if (!Category.IsNone())
	{
		CategorySpawns.RemoveAll([Category](const FCategorySpawnInfo& Entry) { return Entry.Category == Category; });
	}
}

void ARoomOverseer::ModifyCategorySpawnsMinMax(FName Category, int32 MinAddAmount, float MinMultiplier, int32 MaxAddAmount, float MaxMultiplier)
{
	using namespace RoomOverseerCategoriesImpl;
	for (FCategorySpawnInfo& Entry : CategorySpawns)
	{
		if (Entry.Category != Category)
		{
			continue;
		}
		Entry.MinAmount = FMath::Max(0, MinAddAmount + Nearest(Entry.MinAmount * MinMultiplier));
		Entry.MaxAmount = FMath::Max(Entry.MinAmount, MaxAddAmount + Nearest(Entry.MaxAmount * MaxMultiplier));
	}
	CategorySpawns.RemoveAll([](const FCategorySpawnInfo& Entry) { return Entry.MaxAmount <= 0; });
}

void ARoomOverseer::ModifyAllCategorySpawnsMinMax(int32 MinAddAmount, float MinMultiplier, int32 MaxAddAmount, float MaxMultiplier)
{
	float Total = 0.f;
	for (const FName& Category : GetValidCategories(Total))
	{
		ModifyCategorySpawnsMinMax(Category, MinAddAmount, MinMultiplier, MaxAddAmount, MaxMultiplier);
	}
}

void ARoomOverseer::SetCategoryWeight(FName Category, float SelectionWeight)
{
	if (!Category.IsNone())
	{
		// A NaN fails the comparison and stores 0 too.
		CategoryWeights.Add(Category, SelectionWeight > 0.f ? SelectionWeight : 0.f);
	}
}

float ARoomOverseer::GetCategoryWeight(FName Category) const
{
	const float* Weight = CategoryWeights.Find(Category);
	return Weight != nullptr ? *Weight : 1.f;
}

TArray<FName> ARoomOverseer::GetAllCategories(float& OutTotalCategoryWeight) const
{
	TArray<FName> Categories;
	for (const ASpawnerSphereActor* Area : ActiveSpawnerAreas)
	{
		if (Area != nullptr && !Area->Category.IsNone())
		{
			Categories.AddUnique(Area->Category);
		}
	}
	RoomOverseerCategoriesImpl::SortByName(Categories);
	OutTotalCategoryWeight = 0.f;
	for (const FName& Category : Categories)
	{
		OutTotalCategoryWeight += GetCategoryWeight(Category);
	}
	return Categories;
}

TArray<FName> ARoomOverseer::GetValidCategories(float& OutTotalCategoryWeight) const
{
	using namespace RoomOverseerCategoriesImpl;
	TArray<FName> Categories;
	for (const ASpawnerSphereActor* Area : ActiveSpawnerAreas)
	{
		if (!IsValid(Area) || Area->Category.IsNone() || Categories.Contains(Area->Category) || GetCategoryWeight(Area->Category) == 0.f)
		{
			continue;
		}
		const FName Category = Area->Category;
		const bool bHasEntry = CategorySpawns.ContainsByPredicate([Category](const FCategorySpawnInfo& Entry)
		{
			return Entry.Category == Category && IsActorClass(Entry.Actor.Get()) && Entry.Weight > 0.f;
		});
		if (bHasEntry)
		{
			Categories.Add(Category);
		}
	}
	SortByName(Categories);
	OutTotalCategoryWeight = 0.f;
	for (const FName& Category : Categories)
	{
		OutTotalCategoryWeight += GetCategoryWeight(Category);
	}
	return Categories;
}

bool ARoomOverseer::AreRoomEnemySpawnsBlocked(const UObject* Context, int32 RoomIndex)
{
	UMasterOverseer* Master = UMasterOverseer::Get(Context);
	if (RoomIndex == -1 || Master == nullptr)
	{
		return false;
	}
	return UMasterOverseer::AreAllSpawnsblocked(Context) || Master->GetRoomPersistenceData(RoomIndex).bAllSpawnsBlocked;
}

void ARoomOverseer::SetRoomEnemySpawningBlocked(bool bBlocked)
{
	if (UMasterOverseer* Master = UMasterOverseer::Get(this))
	{
		Master->GetRoomPersistenceData(GetRoomIndex()).bAllSpawnsBlocked = bBlocked;
	}
}
