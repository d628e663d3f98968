/*
 * Drives a generator actor through whole generations and checks the map, random seed, yield count,
 * failure stack, rule pools and recorder calls it leaves behind. The fixture builds a new
 * generator with a recorder for each test, and most tests put a lambda in place of the layout or
 * locator phase. Checks on the map under construction sit inside those lambdas, because the
 * generator holds that map only while a generation runs. Random use is judged by the stream's
 * current seed, which moves with each draw and stands still without one.
 */
#include "CoreMinimal.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/LevelGen/LevelGenRoomInfos.h"
#include "Game/LevelGen/Radud/RadudGenerationRulesLocator.h"
#include "Game/LevelGen/Radud/RadudGenerationRulesMapDoor.h"
#include "Game/LevelGen/Radud/RadudGenerationRulesRoom.h"
#include "Game/LevelGen/Radud/RadudGenerationRulesRoomDoor.h"
#include "Game/LevelGen/Radud/DummyRadudLevelGenActor.h"
#include "Engine/World.h"
#include "GameFramework/Actor.h"
#include "LevelGenTestRooms.h"
#include "RadudTestRecipe.h"
#include "RadudTestRecorder.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

namespace
{
	using FMapDoorLib = URadudMapDoorSelectRuleBlueprintLibrary;
	using FRoomLib = URadudRoomSelectRuleBlueprintLibrary;
	using FRoomDoorLib = URadudRoomDoorSelectRuleBlueprintLibrary;
	using FLocatorLib = URadudLocatorSelectRuleBlueprintLibrary;

	class FRadudGeneratorTest : public ::testing::Test
	{
	protected:
		void SetUp() override
		{
			ARadudTestRecipeActor::InstallRecipe();
			Generator = NewObject<ARadudTestRecipeActor>(GetTransientPackage());
			// The fixture is not a UObject, so its raw pointer does not keep the actor alive
			// through a garbage collection. Rooting does that until TearDown lifts it.
			Generator->AddToRoot();
			Generator->CreateRoomInfos(FLevelGenShippedContent::AllRooms());
			Recorder = NewObject<URadudTestRecorder>(Generator);
			Generator->DebugInfo = Recorder;
			// The recorder test expects this number in its first entry, "GenerationStart 7".
			Generator->SetRandomSeed(7);
		}

		void TearDown() override { Generator->RemoveFromRoot(); }

		// Runs one generation whose first phase is Layout.
		ULevelGenMap* Generate(TFunction<void()> Layout)
		{
			// The lambdas capture the test's locals by reference. That holds because GenerateMap
			// runs them before this function returns.
			Generator->LayoutOverride = MoveTemp(Layout);
			// An empty function, not an unset one: with no overrides set the recipe runs its own
			// phases, as RunLevelGeneration does further down. The empty one leaves the second
			// phase without any effect on the seed or the rooms.
			Generator->LocatorsOverride = [] {};
			return Generator->GenerateMap();
		}

		// Places Start_Pod at the origin from a list with a single name, so there is just one
		// candidate room. The tests that grow a map call this first, because a connected placement
		// needs an open door to attach to.
		int32 AddStart()
		{
			int32 Id = 0;
			EXPECT_TRUE(Generator->AddRoomExplicit({FRoomLib::PickRooms(Generator, {TEXT("Start_Pod")}, false)}, FTransform::Identity, {}, Id, FLinearColor::Red));
			return Id;
		}

		// Tries to join one more room to an open door. In each list the picker comes first,
		// because a filter can only narrow what is already selected. The second filters tie the
		// lists together: the map door chosen from the first list decides which rooms and which of
		// their doors still fit. OutId is overwritten even when nothing is added.
		bool AddConnected(int32& OutId, FName Tag = NAME_None)
		{
			const TArray<URadudMapDoorSelectRule*> Doors = {FMapDoorLib::PickAllOpenDoors(Generator)};
			const TArray<URadudRoomSelectRule*> Rooms = {FRoomLib::PickAllRooms(Generator), FRoomLib::FilterToRoomsWithSameTypeDoorsAsSelectedMapDoor(Generator)};
			const TArray<URadudRoomDoorSelectRule*> RoomDoors = {FRoomDoorLib::PickAllDoors(Generator), FRoomDoorLib::FilterToSelectedMapDoorType(Generator)};
			// Four different channel values, so a swapped or dropped channel would show in the
			// room's debug colour.
			const bool bAdded = Generator->TryAddRoomConnected(Doors, Rooms, RoomDoors, {Tag}, FColor(1, 2, 3, 4), OutId);
			// The caller hands these rules back itself after a connected placement, while
			// AddRoomExplicit returns its own.
			Generator->ReturnRadudRulesToPool(Doors, Rooms, RoomDoors);
			return bAdded;
		}

		// Built together with the fixture object, so it exists before SetUp asks the class for its
		// rooms and lasts until after TearDown.
		FLevelGenShippedContent Content;
		ARadudTestRecipeActor* Generator = nullptr;
		URadudTestRecorder* Recorder = nullptr;
	};
}

TEST_F(FRadudGeneratorTest, RoomIdsStartAtTenMillionAndTagsAndColourReachTheRoom)
{
	// Starting at -1 tells an id that was not written from the 0 that a failed placement writes.
	int32 StartId = -1;
	int32 NextId = -1;
	bool bAdded = false;
	ULevelGenMap* Map = Generate([&] {
		StartId = AddStart();
		bAdded = AddConnected(NextId, TEXT("Second"));
	});
	// A room's id is the base 10000000 plus its index in the map, so the second room gets
	// 10000001.
	EXPECT_EQ(StartId, 10000000);
	// Stops the test here on failure, since the checks below index Rooms[1].
	ASSERT_TRUE(bAdded);
	EXPECT_EQ(NextId, 10000001);
	ASSERT_EQ(Map->Rooms.Num(), 2);
	EXPECT_TRUE(Map->Rooms[1].GenerationTags.Contains(TEXT("Second")));
	EXPECT_EQ(Map->Rooms[1].GenerationTags.Num(), 1) << "a None tag is not a tag";
	EXPECT_EQ(Map->Rooms[1].DebugColor, FColor(1, 2, 3, 4));
	EXPECT_EQ(Map->Rooms[0].DebugColor, FColor(255, 0, 0, 255));
	EXPECT_EQ(Generator->GetYieldPointCount(), 1);
	// Ending the generation clears both the working map and the pools, including the rules
	// AddConnected had just handed back. The finished map is reached through the returned pointer
	// instead.
	EXPECT_EQ(Generator->MapInGeneration, nullptr);
	EXPECT_EQ(Generator->RulesPool.Num(), 0);
	// Centred in X and Y, floor on Z = 0.
	EXPECT_NEAR(Map->MapBounds.GetCenter().X, 0.f, 0.01f);
	EXPECT_NEAR(Map->MapBounds.GetCenter().Y, 0.f, 0.01f);
	EXPECT_NEAR(Map->MapBounds.Min.Z, 0.f, 0.01f);
}

TEST_F(FRadudGeneratorTest, FailureModeTurnsSelectingNativesIntoNoOpsThatDrawNothing)
{
	Generate([&] {
		AddStart();
		// Read after AddStart, so whatever the start room itself drew or yielded does not count
		// against the calls below.
		const int32 Seed = Generator->Random.GetCurrentSeed();
		const int32 Yields = Generator->GetYieldPointCount();
		// The push gives the failure a level of its own. SetFailureMode marks the top entry, so
		// the phase's first entry stays clear and the later pops can get back to it.
		Generator->PushFailureModeStack();
		Generator->SetFailureMode();
		EXPECT_TRUE(Generator->IsInFailureMode());

		int32 Id = -1;
		EXPECT_FALSE(AddConnected(Id));
		// Id went in as -1, so the 0 shows that a refused placement still writes its output.
		EXPECT_EQ(Id, 0);
		URadudRoomSelectRule* Explicit = FRoomLib::PickAllRooms(Generator);
		EXPECT_FALSE(Generator->AddRoomExplicit({Explicit}, FTransform::Identity, {}, Id, FLinearColor::White));
		EXPECT_TRUE(Explicit->bInRulePool) << "the explicit placement returns its rules on every path";
		EXPECT_EQ(Generator->FindRooms({FRoomLib::PickAllRooms(Generator)}).Num(), 0);
		int32 Closed = -1;
		Generator->CloseDoors({FMapDoorLib::PickAllOpenDoors(Generator)}, Closed);
		EXPECT_EQ(Closed, 0);
		int32 Found = -1;
		// Filled beforehand, as Found is with -1, to show that a refused search empties the list
		// and does not merely leave it alone.
		TArray<FTransform> Transforms = {FTransform::Identity};
		Generator->FindMapLocators({FLocatorLib::PickAllUnassigned(Generator, false)}, Found, Transforms);
		EXPECT_EQ(Found, 0);
		EXPECT_EQ(Transforms.Num(), 0);
		EXPECT_EQ(Generator->MapInGeneration->Rooms.Num(), 1);
		EXPECT_EQ(Generator->Random.GetCurrentSeed(), Seed);
		EXPECT_EQ(Generator->GetYieldPointCount(), Yields);

		// A level pushed inside a failed one starts failed; popping it leaves the outer one failed.
		Generator->PushFailureModeStack();
		EXPECT_TRUE(Generator->IsInFailureMode());
		// With the phase's entry at the bottom the stack is now false, true, true. The two pops
		// each return the true they take off, and the clear entry that remains ends failure mode.
		EXPECT_TRUE(Generator->PopFailureModeStack());
		EXPECT_TRUE(Generator->PopFailureModeStack());
		EXPECT_FALSE(Generator->IsInFailureMode());
		// The phase's own entry stays however often it is popped.
		Generator->SetFailureMode();
		EXPECT_TRUE(Generator->PopFailureModeStack());
		EXPECT_TRUE(Generator->PopFailureModeStack());
		EXPECT_TRUE(Generator->IsInFailureMode());
	});
	// The layout lambda ended with its entry set to true, so this single clear entry comes from
	// the phase that followed.
	EXPECT_EQ(Generator->FailureModeStack.Num(), 1);
	EXPECT_FALSE(Generator->FailureModeStack[0]) << "every phase starts with one clear entry";
}

TEST_F(FRadudGeneratorTest, RandomNativesDrawAsTheStreamSays)
{
	// Draws is the number of steps the call may take on the stream: 0 means the minimum comes back
	// and the seed stays put.
	struct FCase
	{
		int32 Min;
		int32 Max;
		int32 Draws;
	};
	// The size of a range is Max - Min + 1 in 32 bits. For 5..5 it is 1, which still costs a draw.
	// For 5..4 it is 0, and for the full integer range 2^32 wraps to 0 as well, so both return Min
	// without drawing.
	const TArray<FCase> Cases = {{5, 5, 1}, {5, 4, 0}, {MIN_int32, MAX_int32, 0}, {-3, 3, 1}, {MAX_int32 - 1, MAX_int32, 1}};
	for (const FCase& Case : Cases)
	{
		// A second stream with the same seed predicts the draw, so the expected value does not
		// come from the generator under test.
		FRandomStream Expected(99);
		Generator->SetRandomSeed(99);
		const int32 Value = Generator->RadudRandomIntegerInRange(Case.Min, Case.Max);
		if (Case.Draws == 0)
		{
			EXPECT_EQ(Value, Case.Min);
		}
		else
		{
			// Unsigned arithmetic, because signed subtraction would overflow for wide ranges. For
			// -3..3 it gives 7, and a fraction of 0.5 then leads to -3 + 3 = 0.
			const int32 Range = (int32)((uint32)Case.Max - (uint32)Case.Min + 1u);
			EXPECT_EQ(Value, (int32)((uint32)Case.Min + (uint32)(int32)(Expected.GetFraction() * (float)Range))) << Case.Min << ".." << Case.Max;
			EXPECT_GE(Value, Case.Min);
			EXPECT_LE(Value, Case.Max);
		}
		EXPECT_EQ(Generator->Random.GetCurrentSeed(), Case.Draws ? Expected.GetCurrentSeed() : 99) << Case.Min << ".." << Case.Max;
	}
	FRandomStream Expected(99);
	Generator->SetRandomSeed(99);
	// The upper half of the fraction, 0.5 included, counts as true, and the call costs one draw.
	EXPECT_EQ(Generator->RadudRandomBool(), Expected.GetFraction() >= 0.5f);
	EXPECT_EQ(Generator->Random.GetCurrentSeed(), Expected.GetCurrentSeed());
}

TEST_F(FRadudGeneratorTest, RestoringAStateTwiceGivesTheSameMapAndUnknownHandlesChangeNothing)
{
	TArray<int32> Handles;
	TArray<int32> RoomsAfterRestore;
	Generate([&] {
		AddStart();
		Handles.Add(Generator->StoreGenerationState());
		// The second pass shows that a restore neither uses up the stored state nor lets rooms
		// added afterwards leak into it.
		for (int32 Pass = 0; Pass < 2; ++Pass)
		{
			int32 Id = 0;
			AddConnected(Id);
			AddConnected(Id);
			Generator->RestoreGenerationState(Handles[0]);
			RoomsAfterRestore.Add(Generator->MapInGeneration->Rooms.Num());
			RoomsAfterRestore.Add(Generator->MapInGeneration->OpenDoors.Num());
		}
		ULevelGenMap* Before = Generator->MapInGeneration;
		// No state was stored under 42, so the working map must remain the same object.
		Generator->RestoreGenerationState(42);
		EXPECT_EQ(Generator->MapInGeneration, Before);
		Handles.Add(Generator->StoreGenerationState());
		Generator->ForgetGenerationState(Handles[0]);
		EXPECT_EQ(Generator->GenStates.Num(), 1);
	});
	// With only the start room placed, each of its doors is open, so the room's own door count is
	// the number a restore must bring back.
	const int32 StartDoors = FLevelGenShippedContent::Room(TEXT("Start_Pod"))->Doors.Num();
	EXPECT_EQ(RoomsAfterRestore, TArray<int32>({1, StartDoors, 1, StartDoors}));
	// Two restores came between the two stores, yet the numbers follow on directly: restoring uses
	// up no handle.
	EXPECT_EQ(Handles, TArray<int32>({1, 2}));
	EXPECT_EQ(Generator->GenStates.Num(), 0);

	int32 FirstOfNext = 0;
	Generate([&] { FirstOfNext = Generator->StoreGenerationState(); });
	EXPECT_EQ(FirstOfNext, 1) << "handles count from 1 in every generation";
}

TEST_F(FRadudGeneratorTest, StoredStatesHoldTheirGlobalRulesOutOfThePool)
{
	Generate([&] {
		URadudRoomSelectRule* Kept = FRoomLib::FilterByMaxRoomCount(Generator);
		URadudLocatorSelectRule* Locator = FLocatorLib::PickAllUnassigned(Generator, false);
		Generator->GlobalPreRoomSelectRules = {Kept};
		Generator->GlobalPreLocatorSelectRules = {Locator};
		const int32 Handle = Generator->StoreGenerationState();
		EXPECT_TRUE(Kept->bHeldByGenState);
		EXPECT_FALSE(Locator->bHeldByGenState) << "locator rules never come from the pool";
		// A return is refused while a stored state holds the rule. Were it pooled now, a factory
		// could reset it and hand it out, and the snapshot would then point at a changed rule.
		Generator->ReturnRadudRuleToPool(Kept);
		EXPECT_FALSE(Kept->bInRulePool);

		URadudRoomSelectRule* Replacing = FRoomLib::FilterByRoomType(Generator, TEXT("Hall"), false);
		Generator->GlobalPreRoomSelectRules = {Replacing};
		// Emptied so that the restore has something to put back in this list too.
		Generator->GlobalPreLocatorSelectRules.Empty();
		Generator->RestoreGenerationState(Handle);
		EXPECT_EQ(Generator->GlobalPreRoomSelectRules, TArray<URadudRoomSelectRule*>({Kept}));
		EXPECT_EQ(Generator->GlobalPreLocatorSelectRules, TArray<URadudLocatorSelectRule*>({Locator}));
		EXPECT_TRUE(Replacing->bInRulePool) << "a replaced rule no snapshot holds goes back to its pool";
		EXPECT_TRUE(Kept->bHeldByGenState) << "the snapshot is still stored";

		// Forgetting leaves the flags; the next restore of another state releases the rule.
		const int32 Empty = [&] {
			// The list is emptied before storing, so this state does not hold Kept. If it did, the
			// last restore below could not release the rule.
			Generator->GlobalPreRoomSelectRules.Empty();
			return Generator->StoreGenerationState();
		}();
		// Kept has to be in the live list again, because a restore releases the rules it replaces
		// there.
		Generator->GlobalPreRoomSelectRules = {Kept};
		Generator->ForgetGenerationState(Handle);
		EXPECT_TRUE(Kept->bHeldByGenState);
		Generator->RestoreGenerationState(Empty);
		EXPECT_FALSE(Kept->bHeldByGenState);
		EXPECT_TRUE(Kept->bInRulePool);
	});
}

TEST_F(FRadudGeneratorTest, CloseDoorsClosesEveryDoorItsRulesKeep)
{
	TArray<int32> Closed;
	Generate([&] {
		int32 Amount = -1;
		// The map has no rooms yet, so a picker over its open doors finds none and the amount is
		// 0.
		Generator->CloseDoors({FMapDoorLib::PickAllOpenDoors(Generator)}, Amount);
		Closed.Add(Amount);
		AddStart();
		const int32 Open = Generator->MapInGeneration->OpenDoors.Num();
		Generator->CloseDoors({FMapDoorLib::PickAllOpenDoors(Generator)}, Amount);
		// Stored as a difference, so the expected 0 holds however many doors the start room has.
		Closed.Add(Amount - Open);
		Closed.Add(Generator->MapInGeneration->OpenDoors.Num());
	});
	EXPECT_EQ(Closed, TArray<int32>({0, 0, 0}));
}

TEST_F(FRadudGeneratorTest, LocatorNativesShuffleAssignAndRemove)
{
	int32 ManyChanged = -1;
	TArray<FTransform> ManyTransforms = {FTransform::Identity};
	int32 OneFound = 0;
	int32 SeedBefore = 0;
	int32 Removed = 0;
	int32 LocatorsBefore = 0;
	// Sets both overrides directly instead of through Generate, which would install an empty
	// locator phase.
	Generator->LayoutOverride = [&] { AddStart(); };
	Generator->LocatorsOverride = [&] {
		ULevelGenMap* Map = Generator->MapInGeneration;
		// The class list is empty, so there is nothing to assign: the count becomes 0 and the
		// transform put in beforehand is cleared.
		Generator->AssignMapLocatorManyActors({FLocatorLib::PickAllUnassigned(Generator, false)}, {}, ESpawnActorCollisionHandlingMethod::AlwaysSpawn,
			ELevelGenLocatorSpawnBehavior::SpawnAtLevelStart, TEXT("None"), ManyChanged, ManyTransforms);
		TArray<FTransform> Transforms;
		SeedBefore = Generator->Random.GetCurrentSeed();
		Generator->FindMapLocators({FLocatorLib::PickAllUnassigned(Generator, false), FLocatorLib::FilterByLocatorType(Generator, TEXT("PlayerStart"), false)}, OneFound, Transforms);
		// One step of the stream's recurrence, written in unsigned arithmetic so that it wraps as
		// the stream does.
		EXPECT_EQ(Generator->Random.GetCurrentSeed(), (int32)((uint32)SeedBefore * 196314165u + 907633515u)) << "one candidate, one draw";

		int32 Assigned = 0;
		Generator->AssignMapLocatorActors({FLocatorLib::PickAllUnassigned(Generator, false)}, AActor::StaticClass(), ESpawnActorCollisionHandlingMethod::DontSpawnIfColliding,
			ELevelGenLocatorSpawnBehavior::SpawnWhenRoomActivated, TEXT("All"), Assigned, Transforms);
		// The picker takes unassigned locators, so a full count also proves that the two calls
		// above assigned none.
		EXPECT_EQ(Assigned, Map->Locators.Num());
		EXPECT_EQ(Transforms.Num(), Assigned);
		for (const FLevelGenMapLocatorInstance& Locator : Map->Locators)
		{
			EXPECT_EQ(Locator.SelectedActorClass.Get(), AActor::StaticClass());
			EXPECT_EQ(Locator.SpawnBehavior, ELevelGenLocatorSpawnBehavior::SpawnWhenRoomActivated);
			EXPECT_EQ(Locator.CollisionHandlingMethod, ESpawnActorCollisionHandlingMethod::DontSpawnIfColliding);
		}
		LocatorsBefore = Map->Locators.Num();
		Generator->RemoveMapLocators({FLocatorLib::PickAllUnassigned(Generator, false)}, TEXT("Nothing"), Removed, Transforms);
		EXPECT_EQ(Removed, 0) << "every locator is assigned now";
		Generator->RemoveMapLocators({FLocatorLib::FilterByLocatorType(Generator, TEXT("PlayerStart"), false)}, TEXT("NoPicker"), Removed, Transforms);
		EXPECT_EQ(Removed, 0) << "a list without a picker selects nothing";
		URadudLocatorSelectRule* Blocked = FLocatorLib::FilterByLocatorType(Generator, TEXT("DoorBlocked"), false);
		// Blocked is a filter without a picker, which on its own selects nothing, as just shown.
		// The global rules run ahead of the call's own list, so the picker placed here supplies
		// the set that Blocked narrows.
		Generator->GlobalPreLocatorSelectRules = {FLocatorLib::PickAllUnassigned(Generator, false)};
		for (FLevelGenMapLocatorInstance& Locator : Map->Locators)
		{
			// Without a selected class a locator counts as unassigned again, so the picker can
			// find it.
			Locator.SelectedActorClass.Reset();
		}
		Generator->RemoveMapLocators({Blocked}, TEXT("DeadEnds"), Removed, Transforms);
		EXPECT_EQ(Map->Locators.Num(), LocatorsBefore - Removed);
		EXPECT_EQ(Transforms.Num(), Removed);
	};
	Generator->GenerateMap();
	EXPECT_EQ(ManyChanged, 0);
	EXPECT_EQ(ManyTransforms.Num(), 0);
	EXPECT_EQ(OneFound, 1);
	EXPECT_GT(Removed, 0) << "the start room's dead ends became locators";
}

// Calls the natives with no generation running, so there is no working map. Each gives its empty
// result and writes its outputs instead of leaving them at -1.
TEST_F(FRadudGeneratorTest, NativesOutsideAPhaseChangeNothing)
{
	int32 Id = -1;
	EXPECT_FALSE(AddConnected(Id));
	EXPECT_EQ(Id, 0);
	EXPECT_FALSE(Generator->AddRoomExplicit({FRoomLib::PickAllRooms(Generator)}, FTransform::Identity, {}, Id, FLinearColor::White));
	EXPECT_EQ(Generator->FindRooms({FRoomLib::PickAllRooms(Generator)}).Num(), 0);
	int32 Count = -1;
	TArray<FTransform> Transforms;
	Generator->RemoveMapLocators({FLocatorLib::PickAllUnassigned(Generator, false)}, NAME_None, Count, Transforms);
	EXPECT_EQ(Count, 0);
	// Handles count from 1, so 0 can stand for "nothing stored".
	EXPECT_EQ(Generator->StoreGenerationState(), 0);
	Generator->RestoreGenerationState(1);
	EXPECT_FALSE(Generator->PopFailureModeStack());
	EXPECT_FALSE(Generator->IsInFailureMode());
	EXPECT_EQ(Generator->MapInGeneration, nullptr);
}

TEST_F(FRadudGeneratorTest, TheRecorderHearsEveryStepAndRulesOnlyUnderDeepCapture)
{
	// Deep capture is chosen by operation name. The connected placement therefore lists its rules,
	// while FindRooms below records just a begin and an end.
	Recorder->DeepCapture = {TEXT("AddRoomConnected")};
	Generate([&] {
		AddStart();
		Generator->DebugRetryPointStart(TEXT("Grow"), FColor::Red, 3);
		int32 Id = 0;
		AddConnected(Id);
		Generator->DebugRetryPointEnd(true);
		Generator->FindRooms({FRoomLib::PickRooms(Generator, {TEXT("Start_Pod")}, false)});
		// Adds no entry of its own: the phase end follows the FindRooms entries directly.
		Generator->SetFailureMode();
	});
	const TArray<FString>& Calls = Recorder->Calls;
	ASSERT_GE(Calls.Num(), 12);
	EXPECT_EQ(Calls[0], TEXT("GenerationStart 7"));
	EXPECT_EQ(Calls[1], TEXT("PhaseStart 1"));
	EXPECT_EQ(Calls[2], TEXT("BeginAddRoomExplicit"));
	EXPECT_EQ(Calls[3], TEXT("EndAddRoomExplicit 1"));
	EXPECT_EQ(Calls[4], TEXT("RetryStart Grow 3"));
	EXPECT_EQ(Calls[5], TEXT("BeginAddRoomConnected"));
	EXPECT_EQ(Calls[6], TEXT("Rule PickAllOpenDoors -> 1"));
	// From here on some entries are compared by their beginning alone, leaving out the part that
	// describes the chosen door or the rule's result.
	EXPECT_EQ(Calls[7].Left(8), TEXT("MapDoor "));
	EXPECT_EQ(Calls[8].Left(17), TEXT("Rule PickAllRooms"));
	// Searched for, so the checks after it can count from this entry without knowing how many rule
	// entries came before.
	const int32 End = Calls.IndexOfByPredicate([](const FString& Call) { return Call.StartsWith(TEXT("EndAddRoomConnected")); });
	ASSERT_NE(End, INDEX_NONE);
	EXPECT_TRUE(Calls[End - 1].StartsWith(TEXT("RoomDoor "))) << *Calls[End - 1];
	EXPECT_EQ(Calls[End + 1], TEXT("RetryEnd 1"));
	EXPECT_EQ(Calls[End + 2], TEXT("BeginFindRooms"));
	EXPECT_EQ(Calls[End + 3], TEXT("EndOperation")) << "find rooms ran without deep capture";
	EXPECT_EQ(Calls[End + 4], TEXT("PhaseEnd 1"));
	EXPECT_EQ(Calls[End + 5], TEXT("PhaseStart 2"));
	EXPECT_EQ(Calls.Last(), TEXT("GenerationEnd"));
	EXPECT_EQ(Recorder->FinalMap->Rooms.Num(), 2);
	EXPECT_EQ(Recorder->AllRoomInfos, Generator->RoomInfos);
}

TEST_F(FRadudGeneratorTest, ARegenerationRequestRunsOnceTheLastRunReturned)
{
	// No overrides are set, so the recipe's own phases build this map.
	Generator->RunLevelGeneration();
	ASSERT_NE(Generator->FinishedMap, nullptr);
	ULevelGenMap* First = Generator->FinishedMap->MapData;
	ASSERT_NE(First, nullptr);
	const int32 Yields = Generator->GetYieldPointCount();
	Recorder->RequestRegenerate();
	// The request waits in the recorder until this function, called by name through reflection,
	// picks it up and runs the generation. The same recorder hears both runs, hence two starts.
	Generator->ProcessEvent(Generator->FindFunction(TEXT("DoDebugImgui")), nullptr);
	int32 Starts = 0;
	for (const FString& Call : Recorder->Calls)
	{
		Starts += Call.StartsWith(TEXT("GenerationStart")) ? 1 : 0;
	}
	EXPECT_EQ(Starts, 2);
	EXPECT_EQ(Generator->GetYieldPointCount(), Yields) << "a regeneration never yields";
	EXPECT_FALSE(Recorder->ConsumeRegenerateRequest());
	EXPECT_EQ(Generator->FinishedMap->MapData, First) << "the finished map keeps the map it holds";

	// A map from the cache goes to a fresh recorder (one that has recorded replays instead).
	URadudTestRecorder* LoadRecorder = NewObject<URadudTestRecorder>(Generator);
	Generator->DebugInfo = LoadRecorder;
	Generator->ForceLoadedMap(First, 1234);
	EXPECT_EQ(Generator->GetGenerationStage(), 4);
	EXPECT_EQ(Generator->Random.GetInitialSeed(), 1234);
	// The initial and the current seed agree, so loading a map draws nothing from the stream.
	EXPECT_EQ(Generator->Random.GetCurrentSeed(), 1234);
	EXPECT_EQ(LoadRecorder->Calls.Last(), TEXT("GenerationEnd"));
	EXPECT_EQ(LoadRecorder->GetRandomSeed(), 1234);
	EXPECT_EQ(LoadRecorder->FinalMap, First);
}

TEST(RadudDummyGenerator, BeginsPlayAsAPlainActorThatNeverTicks)
{
	UWorld* World = UWorld::CreateWorld(EWorldType::Game, false, FName(TEXT("Dummy_Generator")));
	// Play has to begin in the world before the actors are spawned, so that spawning also begins
	// play on them. The checks below rely on that.
	World->BeginPlay();
	ADummyRadudLevelGenActor* Dummy = World->SpawnActor<ADummyRadudLevelGenActor>();
	ASSERT_NE(Dummy, nullptr);
	EXPECT_TRUE(Dummy->HasActorBegunPlay());
	EXPECT_EQ(Dummy->DebugInfo, nullptr);
	EXPECT_FALSE(Dummy->IsActorTickEnabled());
	ARadudLevelGenActor* Real = World->SpawnActor<ARadudLevelGenActor>();
	EXPECT_NE(Real->DebugInfo, nullptr) << "a real generator makes its recorder when play begins";
	World->DestroyWorld(false);
}
