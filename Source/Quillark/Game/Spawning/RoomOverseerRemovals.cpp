// The room overseer's spawner removals near players and by perception.
#include "Game/Spawning/RoomOverseer.h"

#include "Engine/World.h"
#include "Game/Spawning/SpawnerSphereActor.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"

namespace RoomOverseerRemovalsImpl
{
	// A percentage as a share of 0..1; not a number counts as 0.
	float Share(float Percent)
	{
		// 25 becomes 0.25, while 150 is held at 1 and -10 at 0. The percentage removals convert
		// count times share to an integer, which is undefined for a value that is not a number.
		const float Value = Percent * 0.01f;
		return FMath::IsNaN(Value) ? 0.f : FMath::Clamp(Value, 0.f, 1.f);
	}

	float Distance(const ASpawnerSphereActor& Area, const FVector& Location)
	{
		return FVector::Dist(Area.GetAreaLocation(), Location);
	}

	// The smallest distance from the area to any of the locations; -1 with none.
	float NearestDistance(const ASpawnerSphereActor& Area, const TArray<FVector>& Locations)
	{
		// No distance is negative, so -1 can mark "none measured yet", and the first location
		// replaces it.
		float Nearest = -1.f;
		for (const FVector& Location : Locations)
		{
			const float Between = Distance(Area, Location);
			Nearest = Nearest < 0.f ? Between : FMath::Min(Nearest, Between);
		}
		return Nearest;
	}
}

// Returns a new array in the order of ActiveSpawnerAreas and without null entries. Callers may
// therefore remove areas from the active list while walking the result.
TArray<ASpawnerSphereActor*> ARoomOverseer::GetSpawnerAreasByCategory(FName Category) const
{
	return ActiveSpawnerAreas.FilterByPredicate([Category](const ASpawnerSphereActor* Area) { return Area != nullptr && Area->Category == Category; });
}

// The shuffled variant, for callers whose outcome depends on which area comes first, such as
// RemoveSpawnersFromCategoryByProximity.
TArray<ASpawnerSphereActor*> ARoomOverseer::GetSpawnerSpheresByCategory(FName Category) const
{
	TArray<ASpawnerSphereActor*> Areas = GetSpawnerAreasByCategory(Category);
	ShuffleAreas(Areas);
	return Areas;
}

// Splits the areas by the distance of their centres; their own radius plays no part. An area
// exactly on the boundary counts as inside: with Radius 500, one at 500 is kept for bKeepInside
// and dropped otherwise.
TArray<ASpawnerSphereActor*> ARoomOverseer::FilterSpawnersOnDistance(const TArray<ASpawnerSphereActor*>& Spawners, FVector Position, float Radius,
	bool bKeepInside)
{
	return Spawners.FilterByPredicate([&Position, Radius, bKeepInside](const ASpawnerSphereActor* Area)
	{
		return Area != nullptr && (Radius >= RoomOverseerRemovalsImpl::Distance(*Area, Position)) == bKeepInside;
	});
}

TArray<FVector> ARoomOverseer::GetPlayerPawnLocations() const
{
	TArray<FVector> Locations;
	if (const UWorld* World = GetWorld())
	{
		// Controllers without a pawn, such as a player waiting to respawn, add no location, so the
		// result can be empty even with players present.
		for (FConstPlayerControllerIterator It = World->GetPlayerControllerIterator(); It; ++It)
		{
			const APlayerController* Controller = It->Get();
			if (Controller != nullptr && Controller->GetPawn() != nullptr)
			{
				Locations.Add(Controller->GetPawn()->GetActorLocation());
			}
		}
	}
	return Locations;
}

// Takes areas out of the active list without destroying the actors, so the next Spawn can collect
// them again. The argument must not be ActiveSpawnerAreas itself, as the loop would then walk the
// array it shrinks; the filter methods return copies for this. An area that is not in the list is
// ignored.
void ARoomOverseer::RemoveSpawners(const TArray<ASpawnerSphereActor*>& Spawners)
{
	BeginRecordedOperation(FString::Printf(TEXT("RemoveSpawners (%d to remove)"), Spawners.Num()));
	for (ASpawnerSphereActor* Area : Spawners)
	{
		if (Area != nullptr && Area == ForceSpawner)
		{
			// Recorded so that the loss of the forced spawner can be explained; with it gone the
			// list is normally empty.
			ForceSpawnerPruneReason = TEXT("Removed by filter.");
		}
		ActiveSpawnerAreas.Remove(Area);
	}
	EndRecordedOperation();
}

void ARoomOverseer::RemoveSpawnersAtLocation(FVector Location, float Radius)
{
	RemoveSpawners(FilterSpawnersOnDistance(ActiveSpawnerAreas, Location, Radius, true));
}

void ARoomOverseer::RemoveSpawnersCloseToPlayer(float Radius)
{
	BeginRecordedOperation(FString::Printf(TEXT("RemoveSpawnersCloseToPlayer (radius: %f)"), Radius));
	// Each pass filters what the previous one left, so an area close to two players is removed
	// only once.
	for (const FVector& Player : GetPlayerPawnLocations())
	{
		RemoveSpawners(FilterSpawnersOnDistance(ActiveSpawnerAreas, Player, Radius, true));
	}
	EndRecordedOperation();
}

void ARoomOverseer::RemoveSpawnersPercent(float RemovePercent)
{
	BeginRecordedOperation(FString::Printf(TEXT("RemoveSpawnersPercent (%f%%)"), RemovePercent));
	// Truncates the number to remove: 5 areas at 50 percent give 2.5, so 2 go and 3 stay.
	const int32 ToRemove = static_cast<int32>(ActiveSpawnerAreas.Num() * RoomOverseerRemovalsImpl::Share(RemovePercent));
	for (int32 Removed = 0; Removed < ToRemove && ActiveSpawnerAreas.Num() > 0; ++Removed)
	{
		// Swapping the last area into the gap changes the order, which does not matter for a
		// random choice and saves moving the rest.
		ActiveSpawnerAreas.RemoveAtSwap(RandomIndexBelow(ActiveSpawnerAreas.Num()));
	}
	EndRecordedOperation();
}

void ARoomOverseer::RemoveSpawnersFromCategoryPercent(FName Category, float RemovePercent)
{
	BeginRecordedOperation(FString::Printf(TEXT("RemoveSpawnersFromCategoryPercent (category: '%s', percent: %f%%)"), *Category.ToString(), RemovePercent));
	TArray<ASpawnerSphereActor*> Candidates = GetSpawnerAreasByCategory(Category);
	// Rounds the other way from the all-areas variant: the kept share is truncated.
	const int32 ToKeep = static_cast<int32>(Candidates.Num() * RoomOverseerRemovalsImpl::Share(100.f - RemovePercent));
	for (int32 Kept = 0; Kept < ToKeep && Candidates.Num() > 0; ++Kept)
	{
		// Picks the survivors: an area drawn here leaves the list of candidates, and whatever
		// remains in it is removed below.
		Candidates.RemoveAtSwap(RandomIndexBelow(Candidates.Num()));
	}
	RemoveSpawners(Candidates);
	EndRecordedOperation();
}

// Applies the percentage to each category on its own, so the rounding adds up. Two categories of 3
// areas at 50 percent keep 1 each, which removes 4 of 6. GetAllCategories is used so that areas
// without a spawn entry are thinned out too.
void ARoomOverseer::RemoveSpawnersFromAllCategoriesPercent(float RemovePercent)
{
	BeginRecordedOperation(FString::Printf(TEXT("RemoveSpawnersFromAllCategoriesPercent (%f%%)"), RemovePercent));
	float Total = 0.f;
	for (const FName& Category : GetAllCategories(Total))
	{
		RemoveSpawnersFromCategoryPercent(Category, RemovePercent);
	}
	EndRecordedOperation();
}

// Thins a category until no two of its areas are closer than the distance. The result depends on
// the shuffled order: for areas at 0, 60 and 120 on a line and a distance of 100, starting at 0
// keeps 0 and 120, while starting at 60 keeps only 60.
void ARoomOverseer::RemoveSpawnersFromCategoryByProximity(FName Category, float MinDistanceBetweenSpawners)
{
	BeginRecordedOperation(FString::Printf(TEXT("RemoveSpawnersFromCategoryByProximity (category: '%s', distance: %f)"), *Category.ToString(),
		MinDistanceBetweenSpawners));
	TArray<ASpawnerSphereActor*> Candidates = GetSpawnerSpheresByCategory(Category);
	for (int32 Anchor = 0; Anchor < Candidates.Num(); ++Anchor)
	{
		for (int32 Other = Anchor + 1; Other < Candidates.Num();)
		{
			if (RoomOverseerRemovalsImpl::Distance(*Candidates[Other], Candidates[Anchor]->GetAreaLocation()) < MinDistanceBetweenSpawners)
			{
				ActiveSpawnerAreas.Remove(Candidates[Other]);
				Candidates.RemoveAt(Other);
				// The next candidate has slid into this index, so the index must not advance, or
				// that candidate would go unchecked.
				continue;
			}
			++Other;
		}
	}
	EndRecordedOperation();
}

// Keeps the candidate with the highest score and removes the others. The list is taken by value
// because the winner is struck from it. On equal scores the earlier candidate stays.
void ARoomOverseer::RemoveAllButBest(TArray<ASpawnerSphereActor*> Candidates, TFunctionRef<float(const ASpawnerSphereActor&)> Score)
{
	ASpawnerSphereActor* Best = nullptr;
	float BestScore = 0.f;
	for (ASpawnerSphereActor* Candidate : Candidates)
	{
		if (Candidate == nullptr)
		{
			continue;
		}
		const float CandidateScore = Score(*Candidate);
		// The first candidate is taken whatever its score. Comparing with the initial 0 alone
		// would find no winner among scores of -1, and all areas would be removed.
		if (Best == nullptr || CandidateScore > BestScore)
		{
			Best = Candidate;
			BestScore = CandidateScore;
		}
	}
	Candidates.Remove(Best);
	RemoveSpawners(Candidates);
}

void ARoomOverseer::RemoveSpawnersFromCategoryKeepFurthestOne(FName Category, FVector Position)
{
	BeginRecordedOperation(FString::Printf(TEXT("RemoveSpawnersFromCategoryKeepFurthestOne (category: '%s')"), *Category.ToString()));
	RemoveAllButBest(GetSpawnerAreasByCategory(Category), [&Position](const ASpawnerSphereActor& Area) { return RoomOverseerRemovalsImpl::Distance(Area, Position); });
	EndRecordedOperation();
}

// The score is the distance to the closest player, not a sum. An area 100 and 900 away from two
// players scores 100, one 300 and 400 away scores 300, so the second stays.
void ARoomOverseer::RemoveSpawnersFromCategoryKeepFurthestOneFromPlayers(FName Category)
{
	BeginRecordedOperation(FString::Printf(TEXT("RemoveSpawnersFromCategoryKeepFurthestOneFromPlayers (category: '%s')"), *Category.ToString()));
	const TArray<FVector> Players = GetPlayerPawnLocations();
	// With no player every score is -1 and the first area stays.
	RemoveAllButBest(GetSpawnerAreasByCategory(Category), [&Players](const ASpawnerSphereActor& Area) { return RoomOverseerRemovalsImpl::NearestDistance(Area, Players); });
	EndRecordedOperation();
}

void ARoomOverseer::RemoveSpawnersFromCategoryKeepFurthestOneMulti(FName Category, const TArray<FVector>& Positions)
{
	BeginRecordedOperation(FString::Printf(TEXT("RemoveSpawnersFromCategoryKeepFurthestOneMulti (category: '%s')"), *Category.ToString()));
	// No positions: every score is -1 and the first area stays, as with no players.
	RemoveAllButBest(GetSpawnerAreasByCategory(Category), [&Positions](const ASpawnerSphereActor& Area) { return RoomOverseerRemovalsImpl::NearestDistance(Area, Positions); });
	EndRecordedOperation();
}
