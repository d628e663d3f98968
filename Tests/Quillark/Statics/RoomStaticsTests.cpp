/*
 * Checks the library's room and biome queries against a small map of two rooms, Hall and Cellar,
 * with characters placed by coordinates. Tests alter the state behind a query directly (room
 * records, progress, streaming state, biome state) and then ask the library, so each shows which
 * source an answer comes from. Many cases cover the fallbacks: a null context, room -1, an unknown
 * name, a place outside the rooms or no map. Waiting and readiness depend on streaming state,
 * which the tests set by hand and, for latent actions, follow with Step. The last test needs no
 * world.
 */
#include "CorvainGameState.h"
#include "CorvainGameplayStatics.h"
#include "Engine/LatentActionManager.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Environment/TreeGenerator.h"
#include "Game/LevelGen/LevelGenBaseActor.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/LevelGen/LevelGenRoomLocator.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/ProgressManager.h"
#include "Game/Spawning/MasterOverseer.h"
#include "StaticsTestTypes.h"
#include "StaticsWorldTest.h"
#include "World/RoomRecordsTestAccess.h"

namespace
{
	using UStatics = UCorvainGameplayStatics;

	// Two rooms side by side along X, 1000 units each, overlapping by 200 around X = 900.
	class FRoomStaticsTest : public FStaticsWorldTest
	{
	protected:
		// The order of the AddRoom calls matters: Hall becomes room 0 and Cellar room 1, and later
		// tests rely on 0 being searched first and on 2 being past the end.
		virtual void SetUp() override
		{
			FStaticsWorldTest::SetUp();
			Hall = AddRoom(TEXT("Hall"), FVector(400.f, 0.f, 0.f), FVector(1000.f));
			Cellar = AddRoom(TEXT("Cellar"), FVector(1400.f, 0.f, 0.f), FVector(1000.f));
			Recorder = NewObject<ULatentContinuationRecorder>(World);
		}

		// 7 is the linkage passed to Continue on the recorder, and UUID tells waits apart: the
		// same UUID on the same recorder means the same wait.
		FLatentActionInfo Latent(int32 UUID) const { return FLatentActionInfo(7, UUID, TEXT("Continue"), Recorder); }

		// Offset is relative to the room's centre, so an offset of X 10 in Hall, centred on 400,
		// is found at X 410. Locators are appended, so the order of calls decides which one
		// matches first.
		ULevelGenRoomLocator* AddLocator(int32 RoomIndex, FName Type, const TMap<FName, FString>& Attributes, const FVector& Offset)
		{
			ULevelGenRoomLocator* Locator = NewObject<ULevelGenRoomLocator>(RoomInfo(RoomIndex));
			Locator->LocatorType = Type;
			Locator->LocatorAttributes = Attributes;
			Locator->SetLocatorTransform(FTransform(Offset));
			RoomInfo(RoomIndex)->Locators.Add(Locator);
			return Locator;
		}

		int32 Hall = -1;
		int32 Cellar = -1;
		ULatentContinuationRecorder* Recorder = nullptr;
	};
}

TEST_F(FRoomStaticsTest, AnActorsRoomPrefersTheContextsRoomWhereRoomsOverlap)
{
	AActor* InHall = HostCharacter();
	// X 950 lies in the strip both rooms share, so the answer for this character depends on who
	// asks.
	AActor* InOverlap = SpawnCharacter(FVector(950.f, 0.f, 0.f));
	AActor* InCellar = SpawnCharacter(FVector(1800.f, 0.f, 0.f));
	AActor* Outside = SpawnCharacter(FVector(0.f, 5000.f, 0.f));
	EXPECT_EQ(UStatics::GetObjectRoomIndex(InHall), Hall);
	EXPECT_EQ(UStatics::GetObjectRoomIndex(InCellar), Cellar);
	EXPECT_EQ(UStatics::GetObjectRoomIndex(Outside), -1);
	EXPECT_EQ(UStatics::GetObjectRoomIndex(nullptr), -1);

	TArray<AActor*> Found;
	UStatics::GetAllActorsOfClassInSameRoom(InCellar, AActor::StaticClass(), Found);
	EXPECT_TRUE(Found.Contains(InCellar));
	EXPECT_TRUE(Found.Contains(InOverlap)) << "the overlap counts for the context's room";
	EXPECT_FALSE(Found.Contains(InHall));

	// With a context outside the rooms, the match is with others that have no room, so Hall's
	// character must stay out.
	TArray<AActor*> Roomless;
	UStatics::GetAllActorsOfClassInSameRoom(Outside, AActor::StaticClass(), Roomless);
	EXPECT_TRUE(Roomless.Contains(Outside));
	EXPECT_FALSE(Roomless.Contains(InHall));
}

TEST_F(FRoomStaticsTest, ActorsInARoomAreAppendedAndFilteredByClassAndPlay)
{
	UMasterOverseer* Overseer = GameState()->GetMasterOverseer();
	AActor* Plain = World->SpawnActor<AActor>();
	// The tracked list is written directly, so position plays no part: the host is returned for
	// Cellar because the record names it. Plain is in the same record, to be dropped by the class
	// filter.
	RoomRecordsTestAccess::AddRoomRecord(*Overseer, Cellar).TrackedActors = {Plain, HostCharacter()};
	AActor* Kept = World->SpawnActor<AActor>();

	// Filled beforehand to show that results are appended after what the caller already had.
	TArray<AActor*> Out = {Kept};
	UStatics::GetAllActorsOfClassInRoom(HostCharacter(), APlayerCharacter::StaticClass(), Out, Cellar);
	ASSERT_EQ(Out.Num(), 2);
	EXPECT_EQ(Out[0], Kept);
	EXPECT_EQ(Out[1], HostCharacter());

	UStatics::GetAllActorsOfClassInRoom(HostCharacter(), AActor::StaticClass(), Out, -1);
	UStatics::GetAllActorsOfClassInRoom(nullptr, AActor::StaticClass(), Out, Cellar);
	EXPECT_EQ(Out.Num(), 2) << "room -1 and a missing context change nothing";
}

TEST_F(FRoomStaticsTest, RoomGeometryAndItsFallbacks)
{
	FVector Min, Max;
	EXPECT_TRUE(UStatics::GetRoomBounds(World, TEXT("Cellar"), Min, Max));
	// Measured from the room's own centre: a size of 1000 gives -500 to 500, although Cellar
	// stands at X 1400.
	EXPECT_EQ(Min, FVector(-500.f)) << "room-local";
	EXPECT_EQ(Max, FVector(500.f));
	// The outputs are written even on failure: an unknown name yields a box of 50 units each way,
	// so a caller that ignores the result still gets a small box.
	EXPECT_FALSE(UStatics::GetRoomBounds(World, TEXT("Attic"), Min, Max));
	EXPECT_EQ(Min, FVector(-50.f));
	EXPECT_EQ(Max, FVector(50.f));

	Map->Rooms[Cellar].GenerationTags.Add(TEXT("Boss"));
	FVector Center;
	EXPECT_TRUE(UStatics::GetRoomCenterLocationByGenerationTag(World, TEXT("Boss"), Center));
	EXPECT_EQ(Center, FVector(1400.f, 0.f, 0.f));
	EXPECT_FALSE(UStatics::GetRoomCenterLocationByGenerationTag(World, TEXT("Shop"), Center));
	// The failed search overwrites the centre found for "Boss" with zero and does not leave the
	// old value standing.
	EXPECT_EQ(Center, FVector::ZeroVector);

	FVector Extent;
	// The box around both rooms: X runs from 400 - 500 = -100 to 1400 + 500 = 1900, so the centre
	// is 900 and the half size 1000. Y and Z keep one room's half size of 500.
	ASSERT_TRUE(UStatics::GetGeneratedMapBounds(World, Center, Extent));
	EXPECT_EQ(Center, FVector(900.f, 0.f, 0.f));
	EXPECT_EQ(Extent, FVector(1000.f, 500.f, 500.f));
	EXPECT_TRUE(UStatics::GetGeneratedMapRoomCenterLocation(World, TEXT("cellar"), Center)) << "ignoring case here";
	EXPECT_EQ(Center, FVector(1400.f, 0.f, 0.f));
}

TEST_F(FRoomStaticsTest, LocatorsMatchByRoomTypeAndAttributes)
{
	AddLocator(Hall, TEXT("Spawn"), {}, FVector(10.f, 0.f, 0.f));
	AddLocator(Cellar, TEXT("Door"), {{TEXT("Side"), TEXT("Left")}}, FVector(0.f, 20.f, 0.f));
	AddLocator(Cellar, TEXT("Door"), {{TEXT("Side"), TEXT("Right")}, {TEXT("Lock"), TEXT("Key")}}, FVector(0.f, -20.f, 0.f));
	struct FCase
	{
		const TCHAR* Name;
		FName Room;
		FName Type;
		TMap<FName, FString> Attributes;
		bool bFound;
		FVector Location;
	};
	// NAME_None and an empty attribute map mean no restriction. In the fourth row the left door
	// lacks "Lock" and the right door has another "Side", so neither satisfies both attributes at
	// once.
	const FCase Cases[] = {
		{TEXT("anything: the first locator of room 0"), NAME_None, NAME_None, {}, true, FVector(410.f, 0.f, 0.f)},
		{TEXT("by type"), NAME_None, TEXT("Door"), {}, true, FVector(1400.f, 20.f, 0.f)},
		{TEXT("attribute values ignore case"), TEXT("Cellar"), TEXT("Door"), {{TEXT("Side"), TEXT("right")}}, true, FVector(1400.f, -20.f, 0.f)},
		{TEXT("every requested attribute must be there"), TEXT("Cellar"), NAME_None, {{TEXT("Side"), TEXT("Left")}, {TEXT("Lock"), TEXT("Key")}}, false, FVector::ZeroVector},
		{TEXT("no such room"), TEXT("Attic"), NAME_None, {}, false, FVector::ZeroVector},
		{TEXT("no such type"), TEXT("Hall"), TEXT("Door"), {}, false, FVector::ZeroVector},
	};
	for (const FCase& Case : Cases)
	{
		FVector Location = FVector::ZeroVector;
		EXPECT_EQ(UStatics::GetRoomLocatorWorldLocation(World, Case.Room, Case.Type, Case.Attributes, Location), Case.bFound) << Case.Name;
		EXPECT_TRUE(Location.Equals(Case.Location, 0.01f)) << Case.Name << ": " << *Location.ToString();
	}
}

TEST_F(FRoomStaticsTest, RoomProgressCountsAreZeroOrOne)
{
	UProgressManager* Progress = GameState()->GetProgressManager();
	// Added twice on purpose: the visit count stays 1, so it tells whether the room was explored
	// and not how often.
	Progress->ExploredRooms.Add(Cellar);
	Progress->ExploredRooms.Add(Cellar);
	EXPECT_EQ(UStatics::GetRoomVisitCount(HostCharacter(), Cellar), 1);
	EXPECT_EQ(UStatics::GetRoomExitCount(HostCharacter(), Cellar), 0);
	EXPECT_EQ(UStatics::GetRoomVisitCount(nullptr, Cellar), 0);

	EXPECT_FALSE(UStatics::IsAnyPlayerInRoom(World, Cellar));
	// Presence comes from the progress manager's record: the host's character is not moved, yet
	// Cellar counts as occupied after this call.
	Progress->SetPlayerRoom(Host->PlayerState, Cellar);
	EXPECT_TRUE(UStatics::IsAnyPlayerInRoom(World, Cellar));
	EXPECT_FALSE(UStatics::IsAnyPlayerInRoom(World, -1));
}

TEST_F(FRoomStaticsTest, ReadinessQueriesLookAtDifferentStreamingStates)
{
	struct FCase
	{
		ERoomState State;
		ERoomStreamingOperation Operation;
		bool bLoaded;
		bool bReadyAtLocation;
	};
	// The last row is where the two queries part: a visible room that is being hidden no longer
	// counts as loaded, but its location still counts as ready.
	const FCase Cases[] = {
		{ERoomState::Unloaded, ERoomStreamingOperation::None, false, false},
		{ERoomState::Hidden, ERoomStreamingOperation::None, false, false},
		{ERoomState::Visible, ERoomStreamingOperation::None, true, true},
		{ERoomState::Visible, ERoomStreamingOperation::Hiding, false, true},
	};
	for (const FCase& Case : Cases)
	{
		RoomStreaming(Cellar)->SetRoomStateForTesting(Case.State, Case.Operation);
		EXPECT_EQ(UStatics::IsRoomLoaded(World, Cellar), Case.bLoaded) << (int32)Case.State;
		EXPECT_EQ(UStatics::IsRoomReadyAtLocation(World, FVector(1800.f, 0.f, 0.f)), Case.bReadyAtLocation) << (int32)Case.State;
	}
	EXPECT_TRUE(UStatics::IsRoomLoaded(World, -1)) << "no room, with a map";
	EXPECT_FALSE(UStatics::IsRoomLoaded(World, 2)) << "past the map";
	// The largest index must be rejected like any other index past the end.
	EXPECT_FALSE(UStatics::IsRoomLoaded(World, INT32_MAX));
	EXPECT_TRUE(UStatics::IsRoomReadyAtLocation(World, FVector(0.f, 9000.f, 0.f))) << "outside every room";

	// Comes last because the checks above need the map. Without it room -1 is no longer loaded,
	// while a location still counts as ready.
	GameState()->GetBiomeManager()->SetCurrentBiomeMap(nullptr, nullptr);
	EXPECT_FALSE(UStatics::IsRoomLoaded(World, -1)) << "no map yet";
	EXPECT_TRUE(UStatics::IsRoomReadyAtLocation(World, FVector(1800.f, 0.f, 0.f)));
}

TEST_F(FRoomStaticsTest, WaitingForARoomContinuesOnceItIsShown)
{
	// The wait looks up the room from the actor's position, so the host has to stand in Cellar
	// before the call.
	HostCharacter()->SetActorLocation(FVector(1800.f, 0.f, 0.f));
	UStatics::WaitUntilActorRoomReady(HostCharacter(), Latent(1));
	// Repeats UUID 1 while the first wait is pending; it must not add an action, so this wait and
	// the one with UUID 2 make 2.
	UStatics::WaitUntilActorRoomReady(HostCharacter(), Latent(1));
	UStatics::WaitUntilRoomAtLocationReady(World, FVector(0.f, 9000.f, 0.f), Latent(2));
	EXPECT_EQ(World->GetLatentActionManager().GetNumActionsForObject(Recorder), 2) << "one action per UUID";
	Step();
	ASSERT_EQ(Recorder->Links.Num(), 1) << "a location in no room is done at once";

	// The room, once found, is kept: walking into the hall changes nothing.
	HostCharacter()->SetActorLocation(FVector(100.f, 0.f, 0.f));
	// Showing Hall while the host stands in it would end the wait if the room were looked up again
	// on each tick.
	RoomStreaming(Hall)->SetRoomStateForTesting(ERoomState::Visible);
	Step(3);
	EXPECT_EQ(Recorder->Links.Num(), 1);
	RoomStreaming(Cellar)->SetRoomStateForTesting(ERoomState::Visible);
	Step();
	ASSERT_EQ(Recorder->Links.Num(), 2);
	// The linkage set in Latent arrives unchanged, which tells the latent system where to resume.
	EXPECT_EQ(Recorder->Links[1], 7);
	Step();
	EXPECT_EQ(Recorder->Links.Num(), 2) << "a continuation runs once";
}

TEST_F(FRoomStaticsTest, ActiveCountsAtALocationChangeThatRoomOnly)
{
	UObject* Other = NewObject<ULatentContinuationRecorder>(World);
	const FVector InCellar(1800.f, 0.f, 0.f);
	// Recorder adds two and Other takes one away, so the count ends at 1 although Other had not
	// raised it before.
	UStatics::ModifyRoomActiveCountAtLocation(Recorder, InCellar, true);
	UStatics::ModifyRoomActiveCountAtLocation(Recorder, InCellar, true);
	UStatics::ModifyRoomActiveCountAtLocation(Other, InCellar, false);
	// A location outside the rooms has no count to change, and neither room may be affected.
	UStatics::ModifyRoomActiveCountAtLocation(Other, FVector(0.f, 9000.f, 0.f), true);
	EXPECT_EQ(RoomStreaming(Cellar)->GetActiveCount(), 1) << "two up, one down";
	EXPECT_EQ(RoomStreaming(Cellar)->GetVisibleCount(), 1);
	EXPECT_EQ(RoomStreaming(Hall)->GetActiveCount(), 0);
}

TEST_F(FRoomStaticsTest, ABiomeIsReadyOnceItsLevelsOfDetailAndTreesAre)
{
	ASSERT_TRUE(UStatics::IsGeneratedMap(World));
	// No room has levels of detail, so they are ready.
	EXPECT_TRUE(UStatics::IsBiomeReadyForPlay(World));
	// Spawning the generator is enough to hold readiness back, even though nothing has been asked
	// of it yet.
	ATreeGenerator* Trees = World->SpawnActor<ATreeGenerator>();
	EXPECT_FALSE(UStatics::IsBiomeReadyForPlay(World)) << "a tree generator still works";
	// The mode has to be set before Run. In this mode the generator is done within the call, so no
	// Step is needed before the next check.
	Trees->RunMode = ETreeGeneratorRunMode::DontRun;
	Trees->Run(false);
	EXPECT_TRUE(UStatics::IsBiomeReadyForPlay(World));
	// A null context answers ready, so a caller that waits on this is not held up by a missing
	// world.
	EXPECT_TRUE(UStatics::IsBiomeReadyForPlay(nullptr));
	EXPECT_EQ(UStatics::GetCurrentLevelGenActor(World), LevelGen);
}

TEST_F(FRoomStaticsTest, BiomeQueriesInAGeneratedLevel)
{
	UBiomeManager* Biomes = GameState()->GetBiomeManager();
	Biomes->SetCurrentBiome(EBiome::Citadel);
	EXPECT_TRUE(UStatics::IsInBiomeOrSingleLevel(World, EBiome::Citadel));
	EXPECT_FALSE(UStatics::IsInBiomeOrSingleLevel(World, EBiome::Swamp));
	EXPECT_EQ(UStatics::DetermineCurrentBiome(World), EBiome::Citadel);
	// Starts as Success so that the expected Failure must have been written by the call.
	ECorvainFunctionResult Result = ECorvainFunctionResult::Success;
	UStatics::SwitchIsInBiome(World, EBiome::Swamp, Result);
	EXPECT_EQ(Result, ECorvainFunctionResult::Failure);

	// Choosing a biome does not start it: this fixture leaves the state alone, so Running has to
	// be set before the query turns true.
	EXPECT_FALSE(UStatics::IsBiomeRunningOrSingleLevel(World));
	Biomes->SetCurrentBiomeState(EBiomeState::Running);
	EXPECT_TRUE(UStatics::IsBiomeRunningOrSingleLevel(World));
}

// A plain TEST without the world fixture, since the functions are called on their classes and need
// no world.
TEST(FBiomeGuessTest, ALevelNamesItsBiomeByPrefix)
{
	struct FCase
	{
		const TCHAR* Name;
		EBiome Biome;
	};
	// The lower-case "cd_" shows that the prefix is matched ignoring case. A name with no known
	// prefix, or no name, gives NoBiome.
	const FCase Cases[] = {
		{TEXT("cd_Dunes"), EBiome::CrimsonDesert},
		{TEXT("TT_Floor3"), EBiome::TimelessTower},
		{TEXT("SW_Marsh"), EBiome::Swamp},
		{TEXT("FastBoot_Default"), EBiome::NoBiome},
		{TEXT(""), EBiome::NoBiome},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(UBiomeManager::GuessBiomeFromName(Case.Name), Case.Biome) << Case.Name;
	}
	EXPECT_EQ(UBiomeManager::GetBiomeNameStringFromId(EBiome::Swamp), TEXT("Swamp"));
	// A null argument yields the text "None", so callers can print the result without a check.
	EXPECT_EQ(UCorvainGameplayStatics::GetLevelSafeName(nullptr), TEXT("None"));
}
