#include "Game/LevelObjects/TreasureArtefactPick.h"

#include "Engine/World.h"
#include "Game/Components/ArtefactCollectible.h"
#include "Game/Player/PlayerCharacter.h"
#include "PickupWorldTest.h"

#include <gtest/gtest.h>

#include <set>

// The pick is the room's own: the same map seed and room keep the same candidate on every peer
// and every play, and the rooms of one map spread over the candidates.
TEST(TreasureArtefactPick, ThePickIsFixedBySeedAndRoomAndSpreadsOverTheCandidates)
{
	struct FCase
	{
		int32 Count;
		int32 Expected;
	};
	for (const FCase& Case : {FCase{0, INDEX_NONE}, FCase{-1, INDEX_NONE}, FCase{1, 0}})
	{
		EXPECT_EQ(ATreasureArtefactPick::PickIndex(7, 3, Case.Count), Case.Expected) << Case.Count << " candidates";
	}
	for (const int32 Seed : {1, 2, 4, 5, 7, -3})
	{
		std::set<int32> Kept;
		for (int32 Room = 0; Room < 12; ++Room)
		{
			const int32 Index = ATreasureArtefactPick::PickIndex(Seed, Room, 3);
			ASSERT_GE(Index, 0);
			ASSERT_LT(Index, 3);
			EXPECT_EQ(ATreasureArtefactPick::PickIndex(Seed, Room, 3), Index) << "seed " << Seed << " room " << Room;
			Kept.insert(Index);
		}
		EXPECT_GE(Kept.size(), 2u) << "the twelve rooms of seed " << Seed << " all keep one candidate";
	}
	// The default run's map (seed 2) offers different artefacts in its two treasure rooms (7 and 10).
	EXPECT_NE(ATreasureArtefactPick::PickIndex(2, 7, 3), ATreasureArtefactPick::PickIndex(2, 10, 3));
}

namespace
{
	class FTreasureArtefactPickTest : public FPickupWorldTest
	{
	protected:
		AArtefactCollectible* SpawnArtefact(const TCHAR* Name, const FVector& Location)
		{
			FActorSpawnParameters Params;
			Params.Name = Name;
			Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			return World->SpawnActor<AArtefactCollectible>(Location, FRotator::ZeroRotator, Params);
		}
	};
}

// As it begins play the pick keeps one of the artefacts beside it, chosen in the order of their
// names (as every peer names a level's actors alike), not in the order they were made, and
// removes the others; an artefact out of its reach is no candidate and stays.
TEST_F(FTreasureArtefactPickTest, ThePickKeepsOneArtefactBesideItByNameAndRemovesTheOthers)
{
	const FVector Chest = HostCharacter()->GetActorLocation() + FVector(1000.f, 0.f, 0.f);
	const TCHAR* const Names[] = {TEXT("Artefact_C"), TEXT("Artefact_A"), TEXT("Artefact_B")};
	TMap<FString, AArtefactCollectible*> Near;
	for (const TCHAR* Name : Names)
	{
		Near.Add(Name, SpawnArtefact(Name, Chest));
	}
	AArtefactCollectible* Far = SpawnArtefact(TEXT("Artefact_0Far"), Chest + FVector(0.f, 150.f, 0.f));

	ATreasureArtefactPick* Pick = World->SpawnActor<ATreasureArtefactPick>(Chest, FRotator::ZeroRotator);
	ASSERT_NE(Pick, nullptr);
	// No map here: seed 0, room 0.
	const FString Expected = TArray<FString>{TEXT("Artefact_A"), TEXT("Artefact_B"), TEXT("Artefact_C")}[ATreasureArtefactPick::PickIndex(0, 0, 3)];
	ASSERT_NE(Pick->GetKept(), nullptr);
	EXPECT_EQ(Pick->GetKept()->GetName(), Expected);
	for (const TPair<FString, AArtefactCollectible*>& Each : Near)
	{
		EXPECT_EQ(IsValid(Each.Value), Each.Key == Expected) << *Each.Key;
	}
	EXPECT_TRUE(IsValid(Far)) << "beyond the pick's reach, another chest's";
	EXPECT_EQ(Pick->FindCandidates(), TArray<AArtefactCollectible*>{Pick->GetKept()});

	// A chest with nothing beside it keeps nothing and removes nothing.
	ATreasureArtefactPick* Empty = World->SpawnActor<ATreasureArtefactPick>(Chest + FVector(0.f, -1000.f, 0.f), FRotator::ZeroRotator);
	ASSERT_NE(Empty, nullptr);
	EXPECT_EQ(Empty->GetKept(), nullptr);
	EXPECT_TRUE(IsValid(Far));
}
