// Placing a room's enemies: the weighted draws, the spread of a drawn count over the category's
// areas, traced placement, elite rolls and what a pass records for the debug window.
#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SphereComponent.h"
#include "EngineUtils.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/LevelGen/Radud/RadudRoomActivationComponent.h"
#include "Game/Spawning/MasterOverseer.h"
#include "Game/Spawning/SpawnerSphereActor.h"
#include "GameFramework/Character.h"
#include "GameFramework/PlayerController.h"
#include "ImGui/ImGuiTestDriver.h"
#include "Damage/DamageTestTypes.h"
#include "RoomsTestTypes.h"
#include "RoomsWorldTest.h"

namespace
{
	// The spacing is ten times the radius, so the discs of two neighbouring areas, 200 wide at
	// most, never overlap and CountPerArea can credit a placement to one area alone.
	constexpr float AreaRadius = 100.f;
	constexpr float AreaSpacing = 1000.f;

	// Single-room play (room 0, the debug recording on) with a room overseer and areas placed by
	// the test, each AreaSpacing apart along X at a height of 100.
	class FRoomSpawningTest : public FRoomsWorldTest
	{
	protected:
		void SetUp() override
		{
			FRoomsWorldTest::SetUp();
			// A fixed seed makes draws and shuffles that use the global FMath generator repeat
			// from run to run.
			FMath::RandInit(55);
			Room = World->SpawnActor<ATestRoomOverseer>();
		}

		// Registers the area twice: in the room's active list, which removals thin out, and in
		// Areas, which keeps every area of the test in the order of adding. Tests index Areas to
		// name an area even after the room has dropped it.
		ASpawnerSphereActor* AddArea(FName Category)
		{
			// The position comes from the count before this area is added, so the first stands at
			// X 0, the second at 1000 and the third at 2000.
			const FVector Centre(Areas.Num() * AreaSpacing, 0.f, 100.f);
			ASpawnerSphereActor* Area = World->SpawnActor<ASpawnerSphereActor>(Centre, FRotator::ZeroRotator);
			Area->Sphere->SetSphereRadius(AreaRadius);
			Area->Category = Category;
			Room->ActiveSpawnerAreas.Add(Area);
			Areas.Add(Area);
			return Area;
		}

		// Registers an entry with the room, for SpawnRandomCategory to draw from. Entry, by
		// contrast, only builds the struct that a test passes straight to SpawnCategory, so no
		// draw is involved there.
		void AddEntry(FName Category, int32 Min, int32 Max, float Weight = 1.f, UClass* Class = ARoomsTestMarker::StaticClass())
		{
			Room->AddCategorySpawn(Category, Class, FCategoryMaterializerSpawnInfo(), Min, Max, Weight);
		}

		FCategorySpawnInfo Entry(FName Category, int32 Min, int32 Max, UClass* Class = ARoomsTestMarker::StaticClass()) const
		{
			FCategorySpawnInfo Info;
			Info.Category = Category;
			Info.Actor = Class;
			Info.MinAmount = Min;
			Info.MaxAmount = Max;
			Info.Weight = 1.f;
			return Info;
		}

		// How many placements landed in each area, in the order the areas were added.
		TArray<int32> CountPerArea(const TArray<FTransform>& Positions) const
		{
			TArray<int32> Counts;
			for (const ASpawnerSphereActor* Area : Areas)
			{
				int32& Count = Counts.AddZeroed_GetRef();
				for (const FTransform& Position : Positions)
				{
					// The distance ignores height, because a traced placement may end up above or
					// below the area's centre. A placement exactly on the rim still counts.
					Count += FVector::Dist2D(Position.GetLocation(), Area->GetActorLocation()) <= AreaRadius ? 1 : 0;
				}
			}
			return Counts;
		}

		// Flattens the recorded events into plain lines that a test can compare: text as it
		// stands, an indent as ">" and an unindent as "<". Generator state events are left out,
		// since they carry no step of the pass.
		TArray<FString> RecordedLines() const
		{
			TArray<FString> Lines;
			for (const FRoomSpawnDebugEvent& Event : Room->GetGenerationEvents())
			{
				if (Event.Kind == FRoomSpawnDebugEvent::EKind::Line)
				{
					Lines.Add(Event.Text);
				}
				else if (Event.Kind != FRoomSpawnDebugEvent::EKind::GeneratorState)
				{
					Lines.Add(Event.Kind == FRoomSpawnDebugEvent::EKind::Indent ? TEXT(">") : TEXT("<"));
				}
			}
			return Lines;
		}

		ATestRoomOverseer* Room = nullptr;
		TArray<ASpawnerSphereActor*> Areas;
	};
}

TEST_F(FRoomSpawningTest, TheDrawTakesOnlyValidCategoriesAndPositiveEntries)
{
	AddArea(TEXT("Ranged"));
	AddArea(TEXT("Melee"));
	// This entry's weight of 0 must keep it out of the draw inside a valid category. It has a
	// class of its own so that a wrong pick would show in the loop over Spawned.
	AddEntry(TEXT("Ranged"), 1, 1, 0.f, ACharacter::StaticClass());
	AddEntry(TEXT("Ranged"), 1, 1, 2.f);
	AddEntry(TEXT("Melee"), 1, 1);
	// Weight is tested on two levels here: the category weights leave Ranged as the sole choice,
	// then the entry weights leave the marker as the sole choice within it.
	Room->SetCategoryWeight(TEXT("Ranged"), 5.f);
	Room->SetCategoryWeight(TEXT("Melee"), 0.f);
	for (int32 Draw = 0; Draw < 20; ++Draw)
	{
		FName Selected;
		TArray<FTransform> Positions;
		Room->SpawnRandomCategory(Selected, Positions, false, false);
		EXPECT_EQ(Selected, FName(TEXT("Ranged"))) << "weight 0 is not valid";
		EXPECT_EQ(Positions.Num(), 1) << "the weighted-out entry's class never spawns";
	}
	for (const AActor* Actor : Room->Spawned)
	{
		EXPECT_TRUE(Actor->IsA<ARoomsTestMarker>());
	}
	// Each of the 20 draws placed exactly one actor, so the room's own count must agree with the
	// positions returned.
	EXPECT_EQ(Room->GetSpawnCount(), 20);

	Room->SetCategoryWeight(TEXT("Ranged"), 0.f);
	// The name is preset so that an untouched output can be told from one that was written, even
	// with an empty name.
	FName Selected = TEXT("Untouched");
	TArray<FTransform> Positions;
	Room->SpawnRandomCategory(Selected, Positions, false, false);
	EXPECT_EQ(Selected, FName(TEXT("Untouched"))) << "no valid category: nothing drawn, nothing divided by 0";
}

TEST_F(FRoomSpawningTest, ADrawnCountSpreadsOverTheCategoryAreasInShuffledOrder)
{
	struct FCase
	{
		const TCHAR* Name;
		int32 Min;
		int32 Max;
		bool bEachAreaDraws;
		// Compared after sorting from high to low, since the shuffle decides which area gets which
		// count.
		TArray<int32> SortedCounts; // empty: each area between Min and Max
	};
	// A single drawn count is split evenly and the remainder goes out one by one: 7 over 3 is 2
	// each with 1 left, giving 3, 2, 2, while 2 over 3 is 0 each with 2 left, giving 1, 1, 0. In
	// the last case each area draws from 1 to 3 by itself, so there is no fixed split to expect.
	const FCase Cases[] = {
		{ TEXT("7 over three areas"), 7, 7, false, { 3, 2, 2 } },
		{ TEXT("2 over three areas leaves one empty"), 2, 2, false, { 1, 1, 0 } },
		{ TEXT("each area draws its own count"), 1, 3, true, {} },
	};
	AddArea(TEXT("Ranged"));
	AddArea(TEXT("Ranged"));
	AddArea(TEXT("Ranged"));
	// The Melee area is added last so that it sits at index 3 of the counts, behind the three
	// Ranged ones.
	AddArea(TEXT("Melee"));
	// Holds the index of the first area with the highest count, taken from every pass with a fixed
	// split. If the areas were always served in the same order, it would end with a single index.
	TSet<int32> FirstAreasWithTheExtra;
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		for (int32 Pass = 0; Pass < 8; ++Pass)
		{
			TArray<FTransform> Positions;
			Room->SpawnCategory(Entry(TEXT("Ranged"), Case.Min, Case.Max), Positions, false, Case.bEachAreaDraws);
			TArray<int32> Counts = CountPerArea(Positions);
			EXPECT_EQ(Counts[3], 0) << "another category's area";
			// Cuts off the Melee count, already checked to be 0, so that the three Ranged counts
			// match the expected arrays in length.
			Counts.SetNum(3);
			if (Case.SortedCounts.IsEmpty())
			{
				for (const int32 Count : Counts)
				{
					EXPECT_TRUE(Count >= Case.Min && Count <= Case.Max) << Count;
				}
				continue;
			}
			// This has to come before the sort, which would move the highest count to index 0 in
			// every pass and hide the shuffle.
			FirstAreasWithTheExtra.Add(Counts.IndexOfByKey(Case.SortedCounts[0]));
			Counts.Sort(TGreater<int32>());
			EXPECT_EQ(Counts, Case.SortedCounts);
		}
	}
	EXPECT_GT(FirstAreasWithTheExtra.Num(), 1) << "the areas are shuffled per call";

	TArray<FTransform> Positions;
	// The third argument asks for the used category's weight to be set to 0. Flyer has no area, so
	// nothing is used and its weight stays at 1, which it has without the test ever setting it.
	Room->SpawnCategory(Entry(TEXT("Flyer"), 3, 3), Positions, true, false);
	Room->SpawnCategory(Entry(TEXT("Ranged"), 3, 3, nullptr), Positions, true, false);
	EXPECT_TRUE(Positions.IsEmpty()) << "no areas of the category, or no class";
	EXPECT_FLOAT_EQ(Room->GetCategoryWeight(TEXT("Flyer")), 1.f) << "a category with no areas keeps its weight";
	Room->SpawnCategory(Entry(TEXT("Melee"), 1, 1), Positions, true, false);
	EXPECT_FLOAT_EQ(Room->GetCategoryWeight(TEXT("Melee")), 0.f) << "a used category drops out of later draws";
}

TEST_F(FRoomSpawningTest, PlacementTracesFreeSpotsAndGivesUpAfter128Tries)
{
	ASpawnerSphereActor* Open = AddArea(TEXT("Ranged"));
	ASpawnerSphereActor* Covered = AddArea(TEXT("Melee"));
	// A slab between the trace start (the radius above the centre) and the whole disc.
	ADamageTestBlock* Slab = World->SpawnActor<ADamageTestBlock>(Covered->GetActorLocation() + FVector(0.f, 0.f, AreaRadius * 0.5f), FRotator::ZeroRotator);
	// Box extents are half sizes. The slab is centred at height 150 and spans 145 to 155, below
	// the trace start at 200, and reaches 200 sideways from the centre, twice the radius, so no
	// point of the disc is left uncovered.
	Slab->Box->SetBoxExtent(FVector(AreaRadius * 2.f, AreaRadius * 2.f, 5.f));
	// A floor under the open area: a character is stood on it at its capsule's half height.
	ADamageTestBlock* Floor = World->SpawnActor<ADamageTestBlock>(Open->GetActorLocation() - FVector(0.f, 0.f, 60.f), FRotator::ZeroRotator);
	// The floor is centred at height 40 with a half height of 10, so its top is at 50. That is the
	// ground the character's expected height is worked out from below.
	Floor->Box->SetBoxExtent(FVector(AreaRadius * 2.f, AreaRadius * 2.f, 10.f));
	// No area is forced for the first two calls, so each category uses its own areas.
	Room->ForceSpawner = nullptr;

	TArray<FTransform> Positions;
	Room->SpawnCategory(Entry(TEXT("Melee"), 2, 2), Positions, false, false);
	EXPECT_TRUE(Positions.IsEmpty());
	// Both counters are part of the text. With 128 raycast fails and 0 spawn fails, every try
	// ended at the trace and none got as far as spawning an actor.
	EXPECT_EQ(RecordedLines().FilterByPredicate([](const FString& Line) { return Line.Contains(TEXT("(128 raycast fails, 0 spawn fails)")); }).Num(), 2)
		<< "one failure line per enemy, after exactly 128 tries";

	// Read from the class default object, so the expected height follows the engine's capsule
	// instead of a number repeated here. With a half height of 88, for example, the character's
	// centre would be at 50 + 88 = 138.
	const float HalfHeight = ACharacter::StaticClass()->GetDefaultObject<ACharacter>()->GetCapsuleComponent()->GetUnscaledCapsuleHalfHeight();
	Room->SpawnCategory(Entry(TEXT("Ranged"), 1, 1, ACharacter::StaticClass()), Positions, false, false);
	// An assertion rather than an expectation, because the next checks read element 0.
	ASSERT_EQ(Positions.Num(), 1);
	EXPECT_NEAR(Positions[0].GetLocation().Z, Floor->GetActorLocation().Z + 10.f + HalfHeight, 0.5f) << "stood on the ground";
	EXPECT_LE(FVector::Dist2D(Positions[0].GetLocation(), Open->GetActorLocation()), AreaRadius);
	EXPECT_EQ(Positions[0].GetRotation().Rotator().Pitch, 0.f);

	// Forcing the covered area makes a failed placement leave its reason behind, which a test or
	// the debug window can then read.
	Room->ForceSpawner = Covered;
	Room->SpawnCategory(Entry(TEXT("Melee"), 1, 1), Positions, false, false);
	EXPECT_EQ(Room->ForceSpawnerPruneReason, TEXT("Visibility check failed."));
	// The forced area is a Melee one, so a Ranged spawn finds no area to use although an open
	// Ranged area exists. Calls append to Positions, which still holds the character's placement,
	// so a count of 1 means that nothing was added.
	Room->SpawnCategory(Entry(TEXT("Ranged"), 1, 1), Positions, false, false);
	EXPECT_EQ(Positions.Num(), 1) << "a forced area of another category: nothing placed";
}

TEST_F(FRoomSpawningTest, DummySpawnsPlaceWithoutActors)
{
	AddArea(TEXT("Ranged"));
	// With dummy spawns on, the room still picks positions and counts them, but creates no actors
	// and so never calls ActorSpawned.
	Room->bDummySpawns = true;
	TArray<FTransform> Positions;
	Room->SpawnCategory(Entry(TEXT("Ranged"), 3, 3), Positions, false, false);
	EXPECT_EQ(Positions.Num(), 3);
	EXPECT_EQ(Room->GetSpawnCount(), 3);
	EXPECT_TRUE(Room->Spawned.IsEmpty()) << "no ActorSpawned";
	int32 Markers = 0;
	// The world itself is searched, because Spawned would only show actors that the overseer
	// reported.
	for (TActorIterator<ARoomsTestMarker> It(World); It; ++It)
	{
		++Markers;
	}
	EXPECT_EQ(Markers, 0);
}

TEST_F(FRoomSpawningTest, AnEnemyTakesItsRecordOrRollsEliteFromThePlayersChance)
{
	// With the use flag set, the elite state and the ID come from the record, so no chance takes
	// part. The loop below passes a default record instead and so reaches the elite roll.
	FCategoryMaterializerSpawnInfo Record;
	Record.bUseMaterializerSpawnInfo = true;
	Record.bElite = true;
	Record.EnemyID = 42;
	AEnemyBase* FromRecord = Cast<AEnemyBase>(ARoomOverseer::SpawnRoomActor(Room, AEnemyBase::StaticClass(), FVector(0.f, 0.f, 300.f), FRotator::ZeroRotator, Record));
	ASSERT_NE(FromRecord, nullptr);
	EXPECT_TRUE(FromRecord->IsElite());
	EXPECT_EQ(FromRecord->GetEnemyID(), 42);
	EXPECT_EQ(FromRecord->GetLevel(), World->PersistentLevel) << "enemies live in the persistent level";

	// Ten spawns, each 200 from the last and on a row away from the first enemy, give a wrongly
	// non-zero chance several rolls in which to show.
	for (int32 Spawn = 0; Spawn < 10; ++Spawn)
	{
		const AEnemyBase* Rolled = Cast<AEnemyBase>(ARoomOverseer::SpawnRoomActor(Room, AEnemyBase::StaticClass(),
			FVector(Spawn * 200.f, 500.f, 300.f), FRotator::ZeroRotator, FCategoryMaterializerSpawnInfo()));
		ASSERT_NE(Rolled, nullptr);
		EXPECT_FALSE(Rolled->IsElite()) << "no local player character: a chance of 0";
	}
	// The total is the 1 enemy from the record plus the 10 rolled ones, all spawned through room
	// 0's overseer.
	EXPECT_EQ(UMasterOverseer::Get(World)->GetSpawnCountOfClassBaseTypeByRoomIndex(AEnemyBase::StaticClass(), 0), 11) << "each counted for its room";
}

TEST_F(FRoomSpawningTest, ARandomDrawRecordsItsStepsBetweenIndentMarks)
{
	AddArea(TEXT("Ranged"));
	AddArea(TEXT("Ranged"));
	// The minimum equals the maximum, so the count is fixed at 3 and two areas must split it as 2
	// and 1. Only the order of the areas is left to the shuffle.
	AddEntry(TEXT("Ranged"), 3, 3);
	FName Selected;
	TArray<FTransform> Positions;
	Room->SpawnRandomCategory(Selected, Positions, true, false);
	const TArray<FString> Lines = RecordedLines();
	// The header line is searched for rather than expected at index 0, so lines recorded earlier
	// do not matter. It must exist, since its index is the offset for the slice below.
	const int32 Start = Lines.IndexOfByKey(TEXT("SpawnRandomCategory (set used category weight to zero: true, treat areas as separate: false)"));
	ASSERT_NE(Start, INDEX_NONE);
	// The shuffle decides which area comes first; the first one gets the extra enemy.
	const FString First = Room->Spawned.Num() == 3 && FVector::Dist2D(Room->Spawned[0]->GetActorLocation(), Areas[0]->GetActorLocation()) <= AreaRadius
		? Areas[0]->GetName()
		: Areas[1]->GetName();
	const FString Second = First == Areas[0]->GetName() ? Areas[1]->GetName() : Areas[0]->GetName();
	const TArray<FString> Expected = { TEXT(">"), TEXT("Selected category: Ranged"), TEXT("Selected spawn: RoomsTestMarker (min/max: 3/3)"),
		FString::Printf(TEXT("Spawning (2) enemies to area (%s)"), *First), FString::Printf(TEXT("Spawning (1) enemies to area (%s)"), *Second),
		TEXT("<") };
	// Takes all that follows the header, up to the end of the record, so a surplus line anywhere
	// after it fails the comparison as well.
	const TArray<FString> Between(Lines.GetData() + Start + 1, Lines.Num() - Start - 1);
	// The lines are joined so that a failure prints both sequences whole. The std::string copies
	// matter: the conversion macro yields character pointers, and EXPECT_EQ would compare those by
	// address.
	EXPECT_EQ(std::string(TCHAR_TO_UTF8(*FString::Join(Between, TEXT("\n")))), std::string(TCHAR_TO_UTF8(*FString::Join(Expected, TEXT("\n"))))) << "the nested weight change records nothing of its own";
}

// Built on the plain rooms fixture, because FRoomSpawningTest would put the world into single-room
// play, where recording is on.
TEST_F(FRoomsWorldTest, OutsideSingleRoomPlayNothingIsRecorded)
{
	MakeRooms(2);
	StartBiome();
	FActorSpawnParameters Parameters;
	Parameters.OverrideLevel = GiveRoomALevel(1);
	ATestRoomOverseer* Room = World->SpawnActor<ATestRoomOverseer>(RoomCenter(1), FRotator::ZeroRotator, Parameters);
	// Set before the broadcast below, which runs the spawning pass and with it this callback.
	Room->OnHandleSpawning = [](ATestRoomOverseer& Overseer)
	{
		Overseer.AddCategorySpawn(TEXT("Ranged"), ARoomsTestMarker::StaticClass(), FCategoryMaterializerSpawnInfo(), 1, 1, 1.f);
	};
	Room->RoomActivation->OnRoomActivated.Broadcast(1, ERoomActivationEventType::PlayerActivation);
	// Proves that a pass did run, so the empty event list is not simply the result of nothing
	// happening.
	ASSERT_EQ(Room->SpawningPasses.Num(), 1);
	EXPECT_TRUE(Room->GetGenerationEvents().IsEmpty());
}

TEST_F(FRoomSpawningTest, RemovalsThinTheCategoryAreas)
{
	struct FCase
	{
		const TCHAR* Name;
		TFunction<void(ARoomOverseer&)> Remove;
		// The number of Ranged areas expected to remain, or a marker for cases where the shuffle
		// decides: -1 checks the total over all categories, -2 accepts 2 or 3.
		int32 RangedLeft;
	};
	// The two percentage removals round differently. Over all areas the number removed is
	// truncated, 6 x 0.5 = 3, while within a category the number kept is: 5 x 0.5 = 2.5 keeps 2
	// and removes 3. At a proximity of 1001, direct neighbours 1000 apart are too close and areas
	// 2000 apart are not. The keep-the-furthest case must stay last, as the checks after the loop
	// read its result.
	const FCase Cases[] = {
		{ TEXT("radius 0 takes only an area exactly there"), [](ARoomOverseer& O) { O.RemoveSpawnersAtLocation(FVector(AreaSpacing, 0.f, 100.f), 0.f); }, 4 },
		{ TEXT("50 % of all 6 areas"), [](ARoomOverseer& O) { O.RemoveSpawnersPercent(50.f); }, -1 },
		{ TEXT("50 % of the category's 5 keeps trunc(2.5)"), [](ARoomOverseer& O) { O.RemoveSpawnersFromCategoryPercent(TEXT("Ranged"), 50.f); }, 2 },
		{ TEXT("a percentage that is not a number removes the category"), [](ARoomOverseer& O) { O.RemoveSpawnersFromCategoryPercent(TEXT("Ranged"), NAN); }, 0 },
		{ TEXT("proximity 0 removes nothing"), [](ARoomOverseer& O) { O.RemoveSpawnersFromCategoryByProximity(TEXT("Ranged"), 0.f); }, 5 },
		{ TEXT("a huge proximity keeps one"), [](ARoomOverseer& O) { O.RemoveSpawnersFromCategoryByProximity(TEXT("Ranged"), 1.e6f); }, 1 },
		{ TEXT("proximity just over the spacing keeps every other"), [](ARoomOverseer& O) { O.RemoveSpawnersFromCategoryByProximity(TEXT("Ranged"), AreaSpacing + 1.f); }, -2 },
		{ TEXT("keep the furthest"), [](ARoomOverseer& O) { O.RemoveSpawnersFromCategoryKeepFurthestOne(TEXT("Ranged"), FVector::ZeroVector); }, 1 },
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// Both lists are emptied, since AddArea takes the position from Areas.Num() and each case
		// needs its row to start at X 0 again.
		Room->ActiveSpawnerAreas.Empty();
		Areas.Empty();
		for (int32 Index = 0; Index < 5; ++Index)
		{
			AddArea(TEXT("Ranged"));
		}
		ASpawnerSphereActor* Melee = AddArea(TEXT("Melee"));
		Case.Remove(*Room);
		const int32 Ranged = Room->GetSpawnerAreasByCategory(TEXT("Ranged")).Num();
		if (Case.RangedLeft == -1)
		{
			EXPECT_EQ(Room->ActiveSpawnerAreas.Num(), 3) << "trunc(6 x 0.5) removed";
			// Skips the Melee check below, because a removal over all areas may take the Melee one
			// too.
			continue;
		}
		EXPECT_TRUE(Room->ActiveSpawnerAreas.Contains(Melee)) << "another category is never touched";
		if (Case.RangedLeft == -2)
		{
			// Kept areas are at least the distance apart: 2 or 3 of a row of 5, by the shuffle.
			EXPECT_TRUE(Ranged == 2 || Ranged == 3) << Ranged;
			continue;
		}
		EXPECT_EQ(Ranged, Case.RangedLeft);
	}
	// The areas are still those of the last case. Areas[4] stands at X 4000, the furthest Ranged
	// one from the origin; the Melee area at 5000 is further but not of the category.
	const TArray<ASpawnerSphereActor*> Kept = Room->GetSpawnerAreasByCategory(TEXT("Ranged"));
	ASSERT_EQ(Kept.Num(), 1);
	EXPECT_EQ(Kept[0], Areas[4]) << "the furthest from the origin";
}

TEST_F(FRoomSpawningTest, OnlyAFilterRemovalNamesTheForcedAreaAndNoPawnKeepsTheFirst)
{
	ASpawnerSphereActor* First = AddArea(TEXT("Ranged"));
	ASpawnerSphereActor* Second = AddArea(TEXT("Ranged"));
	Room->ForceSpawner = Second;
	// Removes every area, the forced one included, yet must leave the prune reason empty.
	Room->RemoveSpawnersPercent(100.f);
	EXPECT_TRUE(Room->ActiveSpawnerAreas.IsEmpty());
	EXPECT_TRUE(Room->ForceSpawnerPruneReason.IsEmpty()) << "a direct removal leaves the reason";

	Room->ActiveSpawnerAreas = { First, Second };
	// The pawn the host already has is removed, so that the character possessed below is the one
	// position distances are measured from.
	if (APawn* Bare = Host->GetPawn())
	{
		Bare->Destroy();
	}
	// Standing on Second, the pawn is 0 from it and 1000 from First. First is therefore kept, and
	// Second, the forced area, is removed, which sets the prune reason checked at the end.
	ACharacter* Pawn = World->SpawnActor<ACharacter>(Second->GetActorLocation(), FRotator::ZeroRotator);
	Host->Possess(Pawn);
	Room->RemoveSpawnersFromCategoryKeepFurthestOneFromPlayers(TEXT("Ranged"));
	EXPECT_EQ(Room->ActiveSpawnerAreas, TArray<ASpawnerSphereActor*>({ First })) << "the one furthest from the pawn";
	// The order is reversed so that the tie without a pawn is decided visibly: the first in the
	// list is now Second, the area the previous call removed.
	Room->ActiveSpawnerAreas = { Second, First };
	Pawn->Destroy();
	Room->RemoveSpawnersFromCategoryKeepFurthestOneFromPlayers(TEXT("Ranged"));
	EXPECT_EQ(Room->ActiveSpawnerAreas, TArray<ASpawnerSphereActor*>({ Second })) << "no pawn: every score -1, the first stays";
	EXPECT_EQ(Room->ForceSpawnerPruneReason, TEXT("Removed by filter.")) << "the forced area went in the pawn's pass";
	EXPECT_TRUE(RecordedLines().Contains(TEXT("RemoveSpawnersFromCategoryKeepFurthestOneFromPlayers (category: 'Ranged')")));
	EXPECT_FALSE(RecordedLines().Contains(TEXT("RemoveSpawners (1 to remove)"))) << "nested in a recorded operation: no line of its own";
}

TEST_F(FRoomSpawningTest, AreasOfOneCategoryShareTheColourOfItsName)
{
	ASpawnerSphereActor* First = AddArea(TEXT("Ranged"));
	ASpawnerSphereActor* Second = AddArea(TEXT("Ranged"));
	First->UpdateShapeColor();
	Second->UpdateShapeColor();
	// zlib's CRC-32 of "Ranged" in UTF-32LE is 0x006878DC: key 2268.
	EXPECT_EQ(First->Sphere->ShapeColor, FColor(140, 218, 110, 255));
	EXPECT_EQ(Second->Sphere->ShapeColor, First->Sphere->ShapeColor);
	// Moves the area to another category and recomputes, to show that the colour follows the name
	// and not the actor. In both cases the key equals the low 12 bits of the checksum: 0x8DC is
	// 2268 and 0x5C0 is 1472.
	Second->Category = TEXT("Melee");
	Second->UpdateShapeColor();
	EXPECT_EQ(Second->Sphere->ShapeColor, FColor(164, 200, 80, 255)) << "0x76CFE5C0: key 1472";
}

TEST_F(FRoomSpawningTest, TheDebugWindowShowsThePassStepByStep)
{
	AddArea(TEXT("Ranged"));
	AddEntry(TEXT("Ranged"), 1, 1);
	FName Selected;
	TArray<FTransform> Positions;
	Room->SpawnRandomCategory(Selected, Positions, false, false);
	FImGuiHost& ImGuiHost = FImGuiHost::Get();
	// The host is shared and may already have counted errors, so the check compares against this
	// starting value, not against 0.
	const int32 StackErrors = ImGuiHost.GetStackErrorCount();
	// The window's title is the first part of the path used for the click below, so the two must
	// stay the same.
	FImGuiTestDriver Driver(ImGuiHost, [this]()
	{
		ImGui::Begin("Room");
		Room->DoDebugImgui();
		ImGui::End();
	});
	Driver.Frame(true, 3);
	EXPECT_TRUE(Driver.ShowedLine(TEXT("Selected category: Ranged"))) << TCHAR_TO_UTF8(*Driver.Shown());
	EXPECT_TRUE(Driver.ShowedLine(TEXT("Spawner areas: 1, valid categories: 1")));
	EXPECT_EQ(ImGuiHost.GetStackErrorCount(), StackErrors) << "the window leaves ImGui's stacks as it found them";
	ASSERT_TRUE(Driver.Click(FImGuiTestDriver::FPath(TEXT("Room")).Str("Respawn")));
	Driver.Frame();
	// The draw at the start called SpawnRandomCategory directly and so added no pass. The single
	// entry can only come from the button.
	EXPECT_EQ(Room->SpawningPasses.Num(), 1) << "the respawn button runs the room's player pass again";
}
