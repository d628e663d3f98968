// The room overseer's spawn categories.
#include "Game/Spawning/RoomOverseer.h"

#include "Game/Spawning/MasterOverseer.h"
#include "Game/Spawning/SpawnerSphereActor.h"

namespace RoomOverseerCategoriesImpl
{
	// Rounds to the closest whole number with halves going up: 2.5 becomes floor(3.0) = 3, while
	// -2.5 becomes floor(-2.0) = -2.
	int32 Nearest(float Value)
	{
		return FMath::FloorToInt(Value + 0.5f);
	}

	bool IsActorClass(const UClass* Class)
	{
		return Class != nullptr && Class->IsChildOf(AActor::StaticClass());
	}

	// Gives category lists an order that depends on their names alone, not on the order in which
	// the areas were collected.
	void SortByName(TArray<FName>& Names)
	{
		// The engine's name order: case-insensitive and lexical.
		Names.Sort([](const FName& A, const FName& B) { return A.ToString().Compare(B.ToString(), ESearchCase::IgnoreCase) < 0; });
	}
}

// Appends one entry to the pool that SpawnRandomCategory draws from. The same category and actor
// may be added more than once; each entry then takes part in the draw with its own weight and
// range.
void ARoomOverseer::AddCategorySpawn(FName Category, TSubclassOf<AActor> SpawnActor, FCategoryMaterializerSpawnInfo MaterializerSpawnInfo,
	int32 MinAmount, int32 MaxAmount, float SelectionWeight)
{
	using namespace RoomOverseerCategoriesImpl;
	BeginRecordedOperation(FString::Printf(TEXT("AddCategorySpawn (category: '%s', actor: '%s', min/max: %d/%d, weight: %f)"), *Category.ToString(),
		IsActorClass(SpawnActor.Get()) ? *SpawnActor->GetName() : TEXT(""), MinAmount, MaxAmount, SelectionWeight));
	// Brings the range to 0 <= Min <= Max. Amounts of 3 and 1 become 3 and 3, and -2 and -1 become
	// 0 and 0. A maximum of 0 could spawn nothing, so such an entry is not stored.
	const int32 Min = FMath::Max(MinAmount, 0);
	const int32 Max = FMath::Max(Min, MaxAmount);
	if (!Category.IsNone() && Max != 0)
	{
		FCategorySpawnInfo& Entry = CategorySpawns.AddDefaulted_GetRef();
		Entry.Category = Category;
		Entry.Actor = SpawnActor;
		Entry.MinAmount = Min;
		Entry.MaxAmount = Max;
		Entry.Weight = SelectionWeight;
		Entry.MaterializerSpawnInfo = MaterializerSpawnInfo;
	}
	EndRecordedOperation();
}

void ARoomOverseer::RemoveAllCategorySpawns()
{
	BeginRecordedOperation(TEXT("RemoveAllCategorySpawns"));
	CategorySpawns.Empty();
	EndRecordedOperation();
}

void ARoomOverseer::RemoveCategorySpawns(FName Category)
{
	BeginRecordedOperation(FString::Printf(TEXT("RemoveCategorySpawns (category: '%s')"), *Category.ToString()));
	if (!Category.IsNone())
	{
		CategorySpawns.RemoveAll([Category](const FCategorySpawnInfo& Entry) { return Entry.Category == Category; });
	}
	EndRecordedOperation();
}

// Rescales the range of each entry in the category as add + old * multiplier. With an old range of
// 2 to 5, adding 1 and 0 and multiplying both ends by 0.5 gives a minimum of 1 + 1 = 2 and a
// maximum of 0 + 3 = 3, because 2.5 rounds up.
void ARoomOverseer::ModifyCategorySpawnsMinMax(FName Category, int32 MinAddAmount, float MinMultiplier, int32 MaxAddAmount, float MaxMultiplier)
{
	using namespace RoomOverseerCategoriesImpl;
	BeginRecordedOperation(FString::Printf(TEXT("ModifyCategorySpawnsMinMax (category: '%s', new_min = %d+(old_min*%f), new_max = %d+(old_max*%f))"),
		*Category.ToString(), MinAddAmount, MinMultiplier, MaxAddAmount, MaxMultiplier));
	for (FCategorySpawnInfo& Entry : CategorySpawns)
	{
		if (Entry.Category != Category)
		{
			continue;
		}
		Entry.MinAmount = FMath::Max(0, MinAddAmount + Nearest(Entry.MinAmount * MinMultiplier));
		// Reads the minimum just written above, so this line must stay second; it keeps the
		// maximum from falling below the new minimum.
		Entry.MaxAmount = FMath::Max(Entry.MinAmount, MaxAddAmount + Nearest(Entry.MaxAmount * MaxMultiplier));
	}
	// Runs after the loop, because removing entries inside it would shift the array being walked.
	// An entry whose maximum fell to 0 is dropped, just as AddCategorySpawn refuses one.
	CategorySpawns.RemoveAll([](const FCategorySpawnInfo& Entry) { return Entry.MaxAmount <= 0; });
	EndRecordedOperation();
}

void ARoomOverseer::ModifyAllCategorySpawnsMinMax(int32 MinAddAmount, float MinMultiplier, int32 MaxAddAmount, float MaxMultiplier)
{
	BeginRecordedOperation(FString::Printf(TEXT("ModifyCategorySpawnsMinMax (new_min = %d+(old_min*%f), new_max = %d+(old_max*%f))"), MinAddAmount,
		MinMultiplier, MaxAddAmount, MaxMultiplier));
	float Total = 0.f;
	// Reaches only categories that could be drawn now. Entries of a category with weight 0 or
	// without an active area keep their range. The list is a copy, so entries removed by the
	// nested calls do not disturb the loop.
	for (const FName& Category : GetValidCategories(Total))
	{
		ModifyCategorySpawnsMinMax(Category, MinAddAmount, MinMultiplier, MaxAddAmount, MaxMultiplier);
	}
	EndRecordedOperation();
}

// Stores the weight used to choose between categories, which is separate from the weight of each
// entry within one. The stored value is never negative, so GetValidCategories can test for exactly
// 0.
void ARoomOverseer::SetCategoryWeight(FName Category, float SelectionWeight)
{
	BeginRecordedOperation(FString::Printf(TEXT("SetCategoryWeight (category: '%s', weight: %f)"), *Category.ToString(), SelectionWeight));
	if (!Category.IsNone())
	{
		// A NaN fails the comparison and stores 0 too.
		CategoryWeights.Add(Category, SelectionWeight > 0.f ? SelectionWeight : 0.f);
	}
	EndRecordedOperation();
}

float ARoomOverseer::GetCategoryWeight(FName Category) const
{
	const float* Weight = CategoryWeights.Find(Category);
	// A category without a stored weight counts as 1, so clearing CategoryWeights puts all
	// categories back on equal terms.
	return Weight != nullptr ? *Weight : 1.f;
}

// Lists each category that has an active area, even with weight 0 or no spawn entry. The
// percentage removals need this wider list; drawing a category uses GetValidCategories.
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
			// One usable entry is enough: it needs an actor class and a weight above 0, otherwise
			// the category could win the draw and have nothing to spawn.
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
	// Without a room or a master overseer the answer is "not blocked", and the block on all spawns
	// is not consulted either.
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
		// Writes to the master overseer's record of the room, the same flag that
		// AreRoomEnemySpawnsBlocked reads.
		Master->GetRoomPersistenceData(GetRoomIndex()).bAllSpawnsBlocked = bBlocked;
	}
}
