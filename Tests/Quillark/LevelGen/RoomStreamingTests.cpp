/*
 * Streams small real levels for a few rooms and checks the states, events, names and priorities
 * that ALevelGenRoomStreamingActor produces. The fixture writes map files to a directory of its
 * own, points the project's content directory at it and describes the rooms in a ULevelGenMap;
 * SpawnRooms then makes one actor per description and attaches the recorder. A test raises or
 * drops counts on a room, lets frames pass with Settle, and compares the recorded events and the
 * room's queries with what it expects. Changes to the map's descriptions have to come before
 * SpawnRooms. The content directory and the garbage collection switch are process-wide, so the
 * fixture saves and restores them.
 */
#include "CoreMinimal.h"
#include "CorvainLevelScriptActor.h"
#include "Engine/Level.h"
#include "Engine/LevelStreamingDynamic.h"
#include "Engine/World.h"
#include "Game/LevelGen/LevelGenLODConfigComponent.h"
#include "Game/LevelGen/LevelGenLODIncludeDynamicActorComponent.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenNetworkActor.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "Game/LevelGen/LevelGenRoomSublevelSelector.h"
#include "Game/LevelGen/LevelRuntimeConsoleVariables.h"
#include "HAL/FileManager.h"
#include "Misc/FileHelper.h"
#include "Misc/OutputDeviceRedirector.h"
#include "Misc/Paths.h"
#include "RoomStreamingTestTypes.h"
#include "UObject/StrongObjectPtr.h"
#include "GameFramework/PlayerController.h"
#include "Math/TranslationMatrix.h"
#include "World/GameWorldTest.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace
{
	// Each level has the game's level script, which learns the room that shows it.
	const TCHAR* const FloorMap = TEXT("[Box Floor]\nExtent=(X=100,Y=100,Z=10)\n[Actor Script]\nClass=/Script/Quillark.CorvainLevelScriptActor\n");

	// "Cellar" gives the stream and package name /Game/Rooms/Cellar and the base file name Cellar,
	// matching the file Rooms/Cellar.ini that SetUp writes.
	FRoomLevelStreamInfo StreamInfo(const FString& Name)
	{
		FRoomLevelStreamInfo Info;
		Info.StreamName = TEXT("/Game/Rooms/") + Name;
		Info.BaseFileName = Name;
		Info.LongPackageName = Info.StreamName;
		return Info;
	}

	// The streaming log's warnings and errors while it lives.
	class FStreamingWarnings : public FOutputDevice
	{
	public:
		// Registration lasts exactly as long as the object, so the place where a test declares it
		// decides which lines count. The tests declare it after SpawnRooms, which keeps anything
		// logged while spawning out of Lines.
		FStreamingWarnings() { GLog->AddOutputDevice(this); }
		virtual ~FStreamingWarnings() override { GLog->RemoveOutputDevice(this); }
		using FOutputDevice::Serialize;
		virtual void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override
		{
			// More severe levels have smaller numbers, so "at most Warning" takes warnings, errors
			// and fatal errors and leaves out displays and plain logs.
			if (Category == TEXT("Streaming") && Verbosity <= ELogVerbosity::Warning)
			{
				Lines.Add(V);
			}
		}
		TArray<FString> Lines;
	};

	/*
	 * Three rooms of one map, each a real level streamed from a small map file: the cellar (0) and
	 * the vault (2) have only their main level, the hall (1) a dressing sublevel and an
	 * always-present one as well. Every room event is recorded.
	 */
	class FRoomStreamingTest : public FGameWorldTest
	{
	protected:
		// The base class goes first because the network actor needs its World. The process-wide
		// values are read before anything changes them, and the files exist before the content
		// directory points at them.
		virtual void SetUp() override
		{
			FGameWorldTest::SetUp();
			SavedContentDir = FPaths::ProjectContentDir();
			SavedForceGC = GLevelStreamingForceGCAfterLevelStreamedOut;
			// The process id in the path keeps test processes that run at the same time from
			// writing to or deleting each other's files.
			ContentDir = FPaths::Combine(FPaths::ProjectSavedDir(), TEXT("RoomStreamingTests"), FString::FromInt(::getpid()));
			for (const TCHAR* Name : {TEXT("Cellar"), TEXT("Hall"), TEXT("Hall_Dressing"), TEXT("Hall_Always"), TEXT("Vault")})
			{
				const FString File = FPaths::Combine(ContentDir, TEXT("Rooms"), FString(Name) + TEXT(".ini"));
				IFileManager::Get().MakeDirectory(*FPaths::GetPath(File), true);
				ASSERT_TRUE(FFileHelper::SaveStringToFile(FloorMap, *File));
			}
			// From here /Game stands for the test's own directory, so a room's package name leads
			// to the files just written and not to the game's real content.
			FPaths::SetProjectContentDir(ContentDir + TEXT("/"));
			Recorder.Reset(NewObject<URoomEventRecorder>());
			Map.Reset(NewObject<ULevelGenMap>());
			// The order of these calls fixes the room indices the tests use: 0 cellar, 1 hall, 2
			// vault.
			AddRoom(TEXT("Cellar"), {}, {});
			AddRoom(TEXT("Hall"), {TEXT("Hall_Dressing")}, {TEXT("Hall_Always")});
			AddRoom(TEXT("Vault"), {}, {});
			Network = World->SpawnActor<ALevelGenNetworkActor>();
		}

		// The world goes down before the directory is deleted, so the map files outlast the levels
		// streamed from them. The globals are put back here and not in the tests, so a test that
		// stops at a failed assertion still leaves them as they were.
		virtual void TearDown() override
		{
			GLevelStreamingForceGCAfterLevelStreamedOut = SavedForceGC;
			FPaths::SetProjectContentDir(SavedContentDir);
			Recorder.Reset();
			Map.Reset();
			FGameWorldTest::TearDown();
			IFileManager::Get().DeleteDirectory(*ContentDir, false, true);
		}

		// Appends a room description to the map; its index is the number of rooms added before it.
		// It spawns no actor, so a room added after SpawnRooms has to be spawned by the test
		// itself.
		ULevelGenRoomInfo* AddRoom(const FString& Name, TArray<FString> Sublevels, TArray<FString> AlwaysPresent)
		{
			ULevelGenRoomInfo* Info = NewObject<ULevelGenRoomInfo>(Map.Get());
			Info->RoomName = Name;
			Info->StreamInfo = StreamInfo(Name);
			for (const FString& Sublevel : Sublevels)
			{
				Info->SubLevelInfos.Add(StreamInfo(Sublevel));
			}
			for (const FString& Sublevel : AlwaysPresent)
			{
				// Always-present sublevels go to a list of their own, and the room places them
				// after the regular sublevels: for the hall, main is chunk 0, dressing 1 and
				// always-present 2.
				Info->NeverLODSubLevelInfos.Add(StreamInfo(Sublevel));
			}
			FLevelGenMapRoomInstance& Instance = Map->Rooms.AddDefaulted_GetRef();
			Instance.Room = Info;
			// The new instance is already counted, hence the minus one: the first room lies at X
			// 0, the second at 1000, the third at 2000.
			Instance.RoomTrn = FTranslationMatrix(FVector(1000.f * (Map->Rooms.Num() - 1), 0.f, 0.f));
			return Info;
		}

		// Spawns the three rooms (after any change to their descriptions).
		void SpawnRooms(bool bNeverDecrementVisible = false, bool bSkipBootLayers = false, uint64 ActivationCount = 0)
		{
			// Spawning in map order makes Rooms[i] the actor with room index i, which Events(i)
			// relies on.
			for (int32 Index = 0; Index < Map->Rooms.Num(); ++Index)
			{
				ALevelGenRoomStreamingActor* Room = ALevelGenRoomStreamingActor::Spawn(Host, FTransform(Map->Rooms[Index].RoomTrn), Map.Get(), nullptr, Index, ActivationCount,
					false, bNeverDecrementVisible, bSkipBootLayers, Network);
				ASSERT_NE(Room, nullptr);
				// Listening starts before any count is raised, so a room's first Loaded is
				// recorded too.
				Recorder->Listen(Room);
				Rooms.Add(Room);
			}
		}

		// Enough frames for every load of the fixture to finish.
		void Settle() { Step(8); }

		TArray<FString> Events(int32 Room) const { return Recorder->Of(Room); }
		void ClearEvents() { Recorder->Events.Reset(); }

		// The fixture is no UObject, so the garbage collector does not see its members. Strong
		// pointers keep the recorder and the map alive through the collections that streaming
		// levels out can set off.
		TStrongObjectPtr<URoomEventRecorder> Recorder;
		TStrongObjectPtr<ULevelGenMap> Map;
		ALevelGenNetworkActor* Network = nullptr;
		// Plain pointers, kept valid by the world that owns the actors; a test that destroys a
		// room must not use its entry afterwards.
		TArray<ALevelGenRoomStreamingActor*> Rooms;
		FString ContentDir;
		FString SavedContentDir;
		int32 SavedForceGC = 1;
	};

	using FEvents = TArray<FString>;
}

// Each case runs on the same three actors: reset, an optional preparation, then one action whose
// events and final state are compared. Settle comes after each step, so an action starts from a
// room at rest.
TEST_F(FRoomStreamingTest, CountsStepTheRoomOneStateAtATimeWithItsEventsInOrder)
{
	SpawnRooms();
	struct FCase
	{
		const char* Name;
		TFunction<void(ALevelGenRoomStreamingActor*)> Before;
		TFunction<void(ALevelGenRoomStreamingActor*)> Act;
		FEvents Want;
		ERoomState State;
	};
	// A local copy, so the table's lambdas can capture the holder by value.
	const UObject* Holder = Host;
	// IncrementActiveCount raises the active count alone, which ends at Hidden. Show raises the
	// visible count, and that is enough to load the room as well. ModifyActiveCount with true
	// moves both counts, so dropping it again from Visible has to pass through Hidden before
	// Unloaded.
	const FCase Cases[] = {
		{"one active count loads, no show", nullptr, [Holder](ALevelGenRoomStreamingActor* Room) { Room->IncrementActiveCount(Holder, TEXT("Test")); },
			{TEXT("Loaded")}, ERoomState::Hidden},
		{"a visible count on an unloaded room loads, then shows", nullptr, [Holder](ALevelGenRoomStreamingActor* Room) { Room->Show(Holder, TEXT("Test")); },
			{TEXT("Loaded"), TEXT("BeginShow"), TEXT("Shown")}, ERoomState::Visible},
		{"both dropped from visible hide, then unload", [Holder](ALevelGenRoomStreamingActor* Room) { Room->ModifyActiveCount(Holder, true, TEXT("Test")); },
			[Holder](ALevelGenRoomStreamingActor* Room) { Room->ModifyActiveCount(Holder, false, TEXT("Test")); },
			{TEXT("BeginHide"), TEXT("Hidden"), TEXT("BeginUnload"), TEXT("Unloaded")}, ERoomState::Unloaded},
		{"no counts, nothing happens", nullptr, [](ALevelGenRoomStreamingActor* Room) { Room->ReactToPotentialNewDesiredState(); }, {}, ERoomState::Unloaded},
	};
	for (const FCase& Case : Cases)
	{
		// Each case takes the three rooms from nothing; only room 1 is touched.
		for (ALevelGenRoomStreamingActor* Room : Rooms)
		{
			// Drops the counts left by the case before. The second case, for example, leaves room
			// 1 visible, and without this the third would start with a visible count too many and
			// not unload.
			Room->Reset();
		}
		Settle();
		if (Case.Before)
		{
			Case.Before(Rooms[1]);
			Settle();
		}
		// Forgets the events of the reset and the preparation, so Want lists those of the action
		// alone.
		ClearEvents();
		Case.Act(Rooms[1]);
		Settle();
		EXPECT_EQ(Events(1), Case.Want) << Case.Name;
		EXPECT_EQ(Rooms[1]->GetRoomState(), Case.State) << Case.Name;
		EXPECT_FALSE(Rooms[1]->IsBusy()) << Case.Name;
		EXPECT_TRUE(Events(0).IsEmpty() && Events(2).IsEmpty()) << Case.Name << ": the other rooms stay as they are";
	}
}

// IsLoaded is false for a room in the Hidden state although its level is in memory; IsResident is
// the query that covers it. Code that needs the level but not its visibility has to ask the
// latter.
TEST_F(FRoomStreamingTest, AHiddenRoomIsResidentButNotLoadedInTheQueriesSense)
{
	SpawnRooms();
	Rooms[0]->IncrementActiveCount(Host, TEXT("Test"));
	Settle();
	EXPECT_EQ(Rooms[0]->GetRoomState(), ERoomState::Hidden);
	EXPECT_FALSE(Rooms[0]->IsLoaded());
	EXPECT_TRUE(Rooms[0]->IsResident());
	EXPECT_FALSE(Rooms[0]->IsShown());
	EXPECT_FALSE(Rooms[0]->IsUnloaded());
	ASSERT_NE(Rooms[0]->GetMainLevel(), nullptr);
	EXPECT_TRUE(Rooms[0]->ContainsLevel(Rooms[0]->GetMainLevel()));
	// Null belongs to no room, which matters because a room without levels returns null from
	// GetMainLevel.
	EXPECT_FALSE(Rooms[0]->ContainsLevel(nullptr));
	EXPECT_FALSE(Rooms[1]->ContainsLevel(Rooms[0]->GetMainLevel()));
	EXPECT_EQ(Rooms[0]->GetNumTimesLoaded(), 1);
	EXPECT_EQ(Rooms[0]->GetNumLevelsStreamed(), 1);
}

TEST_F(FRoomStreamingTest, OnlyTheMainLevelShowsFirstAndTheSublevelsFollowIt)
{
	SpawnRooms();
	ALevelGenRoomStreamingActor* Hall = Rooms[1];
	Hall->IncrementActiveCount(Host, TEXT("Test"));
	Settle();
	ASSERT_EQ(Hall->GetAllLevels().Num(), 3) << "main, dressing, always-present";
	// A reference into the room's own array, so the checks below read the chunk's flags as they
	// are at that moment and not as they were here.
	const FLevelChunk& Dressing = Hall->GetAllLevels()[1];
	EXPECT_TRUE(Dressing.FullLevel->HasLoadedLevel()) << "the dressing loads with the room";
	const ACorvainLevelScriptActor* Script = Cast<ACorvainLevelScriptActor>(Dressing.FullLevel->GetLevelScriptActor());
	ASSERT_NE(Script, nullptr);
	EXPECT_EQ(Script->LevelGenRoomStreamingActor, nullptr) << "not shown yet";

	Hall->Show(Host, TEXT("Test"));
	// No frame has passed since Show. The main level has already been asked to show, while the
	// dressing is loaded but only marked as pending; it follows by the time Settle is done.
	EXPECT_TRUE(Hall->GetAllLevels()[0].FullLevel->GetShouldBeVisibleFlag());
	EXPECT_FALSE(Dressing.FullLevel->GetShouldBeVisibleFlag());
	EXPECT_TRUE(Dressing.bPendingVisibility);
	EXPECT_TRUE(Hall->IsShowing());
	Settle();
	EXPECT_TRUE(Hall->IsShown());
	EXPECT_TRUE(Dressing.FullLevel->IsLevelVisible());
	EXPECT_FALSE(Dressing.bPendingVisibility);
	// The choice is recorded twice: in the room's selector and, under the room index, in the
	// network actor.
	EXPECT_TRUE(Hall->GetSelector()->SelectedLevels.Contains(TEXT("Hall_Dressing")));
	EXPECT_TRUE(Network->ShouldShowLevel(1, TEXT("Hall_Dressing")));
	EXPECT_TRUE(Network->CanLoadRoom(1)) << "the host decides for itself";
	EXPECT_EQ(Script->LevelGenRoomStreamingActor, Hall);

	// Lower case on purpose, as the level is named Hall_Dressing. The main level's flag is checked
	// too, to show that the switch reaches just the named sublevel.
	Hall->SetSublevelVisibility(TEXT("hall_dressing"), false);
	EXPECT_FALSE(Dressing.FullLevel->GetShouldBeVisibleFlag()) << "names match in any case";
	EXPECT_TRUE(Hall->GetAllLevels()[0].FullLevel->GetShouldBeVisibleFlag());
}

// The room's actors are those of its loaded levels, chunk after chunk; a room without chunks has
// none and no main level.
TEST_F(FRoomStreamingTest, TheRoomsActorsAreThoseOfItsLoadedLevels)
{
	SpawnRooms();
	ALevelGenRoomStreamingActor* Hall = Rooms[1];
	// The range is tested for emptiness with the same comparison a range-based for uses.
	EXPECT_FALSE(Hall->GetActors().begin() != Hall->GetActors().end()) << "nothing loaded yet";
	Hall->IncrementActiveCount(Host, TEXT("Test"));
	Settle();
	TArray<AActor*> Want;
	// The expected list is built chunk by chunk in the room's order, so the comparison below
	// checks the order of the actors as well as their number.
	for (const FLevelChunk& Chunk : Hall->GetAllLevels())
	{
		if (const ULevel* Level = Chunk.FullLevel->GetLoadedLevel())
		{
			Want.Append(Level->Actors);
		}
	}
	// Guards the comparison: two empty lists would be equal and prove nothing.
	ASSERT_GT(Want.Num(), 2) << "the main level's and the dressing's";
	TArray<AActor*> Have;
	for (AActor* Actor : Hall->GetActors())
	{
		Have.Add(Actor);
	}
	EXPECT_EQ(Have, Want);
	// Spawned directly and not through ALevelGenRoomStreamingActor::Spawn, so it has no map, no
	// index and no chunks.
	const ALevelGenRoomStreamingActor* Bare = World->SpawnActor<ALevelGenRoomStreamingActor>();
	EXPECT_EQ(Bare->GetMainLevel(), nullptr);
	EXPECT_FALSE(Bare->GetActors().begin() != Bare->GetActors().end());
}

TEST_F(FRoomStreamingTest, ARoomWantedAgainWhileUnloadingWithoutForcedCollectionComesStraightBack)
{
	// With collection not forced, the level stays in memory after it is released, which is what
	// lets the room return at once. TearDown restores the value.
	GLevelStreamingForceGCAfterLevelStreamedOut = 0;
	SpawnRooms();
	Rooms[2]->IncrementActiveCount(Host, TEXT("Test"));
	Settle();
	ClearEvents();
	Rooms[2]->DecrementActiveCount(Host, TEXT("Test"));
	EXPECT_TRUE(Rooms[2]->IsUnloading());
	// No frame passes between the release and this call, so the room is still unloading when it is
	// wanted again. The unload is finished and the load reported inside the call, as the events
	// checked next show.
	Rooms[2]->IncrementActiveCount(Host, TEXT("Test"));
	EXPECT_EQ(Events(2), FEvents({TEXT("BeginUnload"), TEXT("Unloaded"), TEXT("Loaded")})) << "the level was still resident";
	EXPECT_EQ(Rooms[2]->GetRoomState(), ERoomState::Hidden);
	Settle();
	EXPECT_EQ(Rooms[2]->GetRoomState(), ERoomState::Hidden);
	// The quick return counts as a full cycle: one load at the start, one unload, one more load.
	EXPECT_EQ(Rooms[2]->GetNumTimesLoaded(), 2);
	EXPECT_EQ(Rooms[2]->GetNumTimesUnloaded(), 1);
}

TEST_F(FRoomStreamingTest, AReleaseAtZeroIsRefusedWithAWarningSoTheRemainingHolderKeepsTheRoom)
{
	SpawnRooms();
	// Counts warnings from here on; the two refused releases must give one line each, the active
	// one first.
	const FStreamingWarnings Warnings;
	Rooms[1]->DecrementActiveCount(Host, TEXT("StrayRelease"));
	Rooms[1]->Hide(Host, TEXT("StrayRelease"));
	EXPECT_EQ(Rooms[1]->GetActiveCount(), 0);
	EXPECT_EQ(Rooms[1]->GetVisibleCount(), 0);
	ASSERT_EQ(Warnings.Lines.Num(), 2);
	// The warning has to name the room, the count and the reason passed by the caller, so a stray
	// release can be traced to its source.
	EXPECT_TRUE(Warnings.Lines[0].Contains(TEXT("Room 1")) && Warnings.Lines[0].Contains(TEXT("StrayRelease")) && Warnings.Lines[0].Contains(TEXT("active")))
		<< *Warnings.Lines[0];
	EXPECT_TRUE(Warnings.Lines[1].Contains(TEXT("visible"))) << *Warnings.Lines[1];

	// Had the count gone to -1, this holder's count would leave the room unloaded.
	Rooms[1]->ModifyActiveCount(Host, true, TEXT("Holder"));
	Settle();
	EXPECT_TRUE(Rooms[1]->IsShown());
	EXPECT_TRUE(Rooms[0]->IsUnloaded() && Rooms[2]->IsUnloaded());
}

TEST_F(FRoomStreamingTest, ResetDropsANeverDecrementedVisibleCountAndKeepsTheFlag)
{
	// The first argument sets bNeverDecrementVisible: Hide then leaves the visible count where it
	// is.
	SpawnRooms(true);
	Rooms[0]->ModifyActiveCount(Host, true, TEXT("Test"));
	Settle();
	Rooms[0]->Hide(Host, TEXT("Test"));
	EXPECT_EQ(Rooms[0]->GetVisibleCount(), 1) << "the room never hides by a count";
	ClearEvents();
	// Reset has to get past the flag, or the visible count of 1 would keep the room from
	// unloading. The Show and Hide below prove that the flag still holds afterwards: the count
	// goes from 0 to 1 and stays there.
	Rooms[0]->Reset();
	Settle();
	EXPECT_EQ(Events(0), FEvents({TEXT("BeginHide"), TEXT("Hidden"), TEXT("BeginUnload"), TEXT("Unloaded")}));
	EXPECT_EQ(Rooms[0]->GetActiveCount(), 0);
	EXPECT_EQ(Rooms[0]->GetVisibleCount(), 0);
	Rooms[0]->Show(Host, TEXT("Test"));
	Rooms[0]->Hide(Host, TEXT("Test"));
	EXPECT_EQ(Rooms[0]->GetVisibleCount(), 1) << "the flag is back after the reset";
}

TEST_F(FRoomStreamingTest, AForcedReloadUnloadsAndComesBackVisible)
{
	SpawnRooms();
	Rooms[1]->ModifyActiveCount(Host, true, TEXT("Test"));
	Settle();
	ClearEvents();
	// The counts are not touched. After the unload they still ask for a visible room, and that
	// brings it back through a normal load and show.
	Rooms[1]->TriggerForceReload();
	EXPECT_TRUE(Rooms[1]->IsForceReloadTriggered());
	Settle();
	EXPECT_EQ(Events(1), FEvents({TEXT("BeginHide"), TEXT("Hidden"), TEXT("BeginUnload"), TEXT("Unloaded"), TEXT("Loaded"), TEXT("BeginShow"), TEXT("Shown")}));
	EXPECT_EQ(Rooms[1]->GetRoomState(), ERoomState::Visible);
	EXPECT_FALSE(Rooms[1]->IsForceReloadTriggered());
	EXPECT_EQ(Rooms[1]->GetNumTimesLoaded(), 2);
	EXPECT_EQ(Rooms[1]->GetNumTimesUnloaded(), 1);
}

// A restore reloads rooms one after another and spawns and destroys actors between them: every
// room must then find the network actor that is alive now, not the one it found before, and
// none once the last is gone.
TEST_F(FRoomStreamingTest, RoomsFindTheNetworkActorThatIsAliveNowEvenWhenItChangesBetweenRooms)
{
	ALevelGenNetworkActor* First = Network;
	// SpawnRooms passes this member on, so null leaves the rooms without a given actor and makes
	// them search the world.
	Network = nullptr; // the rooms look theirs up
	SpawnRooms();
	for (ALevelGenRoomStreamingActor* Room : Rooms)
	{
		Room->ModifyActiveCount(Host, true, TEXT("Test"));
	}
	Settle();
	ASSERT_EQ(Rooms[1]->GetLevelGenNetworkActor(), First);
	ALevelGenNetworkActor* Second = nullptr;
	// Swaps the network actor in the middle of the hall's reload, after the room has already found
	// the first one. The test for null makes the swap happen once. The lambda holds locals by
	// reference, so it must not run after this test ends.
	Recorder->During = [&](ALevelGenRoomStreamingActor* Room, const TCHAR* Event)
	{
		if (Room == Rooms[1] && FCString::Strcmp(Event, TEXT("BeginHide")) == 0 && Second == nullptr)
		{
			First->Destroy();
			Second = World->SpawnActor<ALevelGenNetworkActor>();
		}
	};
	Rooms[1]->TriggerForceReload();
	Settle();
	ASSERT_NE(Second, nullptr);
	EXPECT_EQ(Rooms[1]->GetRoomState(), ERoomState::Visible);
	EXPECT_TRUE(Second->ShouldShowLevel(1, TEXT("Hall_Dressing")));
	// A fully calculated entry for room 1 in the second actor can only come from the reload, since
	// that actor did not exist at the first load.
	EXPECT_TRUE(Second->GetCachedEntries().ContainsByPredicate([](const FLevelLoadNetworkCacheEntry& Entry) { return Entry.RoomIndex == 1 && Entry.bFullyCalculated; }))
		<< "the reloaded hall wrote its choices to the actor spawned during its reload";
	// The cellar and the vault did not reload, yet they too must return the new actor: the lookup
	// may not depend on a load.
	for (ALevelGenRoomStreamingActor* Room : Rooms)
	{
		EXPECT_EQ(Room->GetLevelGenNetworkActor(), Second) << "room " << Room->RoomIndex;
	}

	Recorder->During = nullptr;
	Second->Destroy();
	for (ALevelGenRoomStreamingActor* Room : Rooms)
	{
		EXPECT_EQ(Room->GetLevelGenNetworkActor(), nullptr) << "room " << Room->RoomIndex << " forgets a destroyed actor";
	}
	Rooms[1]->TriggerForceReload();
	Settle();
	// The room is given the same eight frames that sufficed before, so it is waiting and not
	// merely slow.
	EXPECT_NE(Rooms[1]->GetRoomState(), ERoomState::Visible) << "a room loads only with a network actor to write its choices to";
	ALevelGenNetworkActor* Third = World->SpawnActor<ALevelGenNetworkActor>();
	Settle();
	EXPECT_EQ(Rooms[1]->GetRoomState(), ERoomState::Visible) << "the waiting room takes the actor spawned later";
	EXPECT_TRUE(Third->GetCachedEntries().ContainsByPredicate([](const FLevelLoadNetworkCacheEntry& Entry) { return Entry.RoomIndex == 1; }));
	EXPECT_EQ(Rooms[2]->GetLevelGenNetworkActor(), Third);
}

TEST_F(FRoomStreamingTest, ShutdownUnloadsOnceTakesNoMoreCountsAndReportsOnTheNextTick)
{
	SpawnRooms();
	Rooms[0]->ModifyActiveCount(Host, true, TEXT("Test"));
	Rooms[1]->IncrementActiveCount(Host, TEXT("Test"));
	Settle();
	ClearEvents();
	// The three rooms enter shutdown from Visible, Hidden and Unloaded, so each takes a shorter
	// way out. The second Shutdown must add no events, and the increment after it must leave the
	// active count at 0.
	for (ALevelGenRoomStreamingActor* Room : Rooms)
	{
		Room->Shutdown();
		Room->Shutdown();
		Room->IncrementActiveCount(Host, TEXT("AfterShutdown"));
	}
	Settle();
	EXPECT_EQ(Events(0), FEvents({TEXT("BeginShutdown"), TEXT("BeginHide"), TEXT("Hidden"), TEXT("BeginUnload"), TEXT("Unloaded"), TEXT("Shutdown")}));
	EXPECT_EQ(Events(1), FEvents({TEXT("BeginShutdown"), TEXT("BeginUnload"), TEXT("Unloaded"), TEXT("Shutdown")}));
	EXPECT_EQ(Events(2), FEvents({TEXT("BeginShutdown"), TEXT("Shutdown")})) << "an unloaded room finishes on its next tick";
	for (ALevelGenRoomStreamingActor* Room : Rooms)
	{
		EXPECT_EQ(Room->GetActiveCount(), 0);
		// The room keeps its chunks after shutdown, so their streaming levels can still be looked
		// up; it is the world's list that no longer holds them.
		EXPECT_FALSE(World->GetStreamingLevels().Contains(Room->GetAllLevels()[0].FullLevel)) << "its levels left the world";
	}
}

TEST_F(FRoomStreamingTest, RoomsThatChooseNoLevelOrCannotLoadOneStillReachTheirStates)
{
	URoomTestSelector* Selector = NewObject<URoomTestSelector>(Map.Get());
	// Allowed is left empty, so this selector turns down every level, the main one included. Both
	// changes are made before SpawnRooms so that the actors are built from them.
	Map->Rooms[0].Room->LevelSelector = Selector;
	Map->Rooms[2].Room->StreamInfo = StreamInfo(TEXT("NoSuchLevel"));
	SpawnRooms();
	const FStreamingWarnings Errors;
	Rooms[0]->IncrementActiveCount(Host, TEXT("Test"));
	// Checked without a frame in between: with nothing to wait for, Loaded is sent from inside
	// IncrementActiveCount.
	EXPECT_EQ(Events(0), FEvents({TEXT("Loaded")})) << "nothing chosen: loaded at once, with no level";
	EXPECT_EQ(Rooms[0]->GetMainLevel(), nullptr);

	Rooms[2]->ModifyActiveCount(Host, true, TEXT("Test"));
	Settle();
	// A level that fails to load counts as finished, so the room goes through the usual events and
	// does not stay in loading forever.
	EXPECT_EQ(Events(2), FEvents({TEXT("Loaded"), TEXT("BeginShow"), TEXT("Shown")}));
	// Other streaming lines may be logged about the same failure; only those naming the room are
	// counted.
	EXPECT_EQ(Errors.Lines.FilterByPredicate([](const FString& Line) { return Line.Contains(TEXT("Room 2")); }).Num(), 1) << "one error for the room";
	Rooms[2]->ModifyActiveCount(Host, false, TEXT("Test"));
	Settle();
	EXPECT_TRUE(Rooms[2]->IsUnloaded());
}

TEST_F(FRoomStreamingTest, ARoomDestroyedWithItsLevelsInFlightHearsNothingMore)
{
	SpawnRooms();
	Rooms[1]->ModifyActiveCount(Host, true, TEXT("Test"));
	// One frame starts the load without finishing it; the assertion below confirms that the room
	// is caught in between.
	Step();
	ASSERT_TRUE(Rooms[1]->IsLoading());
	// Weak, because the streaming object may be collected once its room is gone. The check at the
	// end accepts either outcome: no object, or an object without a level.
	TWeakObjectPtr<ULevelStreamingDynamic> Main = Rooms[1]->GetAllLevels()[0].FullLevel;
	Rooms[1]->Destroy();
	Settle();
	EXPECT_TRUE(Events(1).IsEmpty());
	EXPECT_TRUE(!Main.IsValid() || !Main->HasLoadedLevel()) << "a level of a destroyed room is not loaded for nobody";
}

TEST_F(FRoomStreamingTest, LevelInstancesAreNamedIndexedAndPrioritisedPerRoom)
{
	// Room 3: two sublevels (one a boot layer) and one always-present sublevel.
	AddRoom(TEXT("Room_A"), {TEXT("Room_A_Dressing"), TEXT("Room_A_BootLayer")}, {TEXT("Room_A_Always")});
	// The main level carries the room index 3, the sublevels count up from 13000 and
	// always-present ones continue that count. With the boot layer skipped the numbers close up:
	// the always-present level moves from 13002 to 13001. The ending b7 comes from the activation
	// count 7.
	for (const bool bSkipBootLayers : {false, true})
	{
		ALevelGenRoomStreamingActor* Room = ALevelGenRoomStreamingActor::Spawn(Host, FTransform::Identity, Map.Get(), nullptr, 3, 7, false, false, bSkipBootLayers, Network);
		ASSERT_NE(Room, nullptr);
		TArray<FString> Packages;
		TArray<int32> Priorities;
		for (const FLevelChunk& Chunk : Room->GetAllLevels())
		{
			Packages.Add(Chunk.FullLevel->GetWorldAssetPackageName());
			Priorities.Add(Chunk.FullLevel->GetPriority());
		}
		const TArray<FString> Want = bSkipBootLayers
			? TArray<FString>({TEXT("/Game/Rooms/Room_A_LevelInstance_3_b7"), TEXT("/Game/Rooms/Room_A_Dressing_LevelInstance_13000_b7"),
				TEXT("/Game/Rooms/Room_A_Always_LevelInstance_13001_b7")})
			: TArray<FString>({TEXT("/Game/Rooms/Room_A_LevelInstance_3_b7"), TEXT("/Game/Rooms/Room_A_Dressing_LevelInstance_13000_b7"),
				TEXT("/Game/Rooms/Room_A_BootLayer_LevelInstance_13001_b7"), TEXT("/Game/Rooms/Room_A_Always_LevelInstance_13002_b7")});
		EXPECT_EQ(Packages, Want) << bSkipBootLayers;
		EXPECT_TRUE(Room->ContainsBootLayers()) << "recorded even when skipped";
		EXPECT_EQ(Priorities[0], 10000);
		EXPECT_EQ(Priorities[1], 11000) << "a dressing, under the hack";
		EXPECT_EQ(Priorities.Last(), 20000) << "always present";
		EXPECT_TRUE(Room->GetAllLevels().Last().NeverLODs);
		EXPECT_EQ(Room->GetAllLevels()[1].LevelName, TEXT("Room_A_Dressing"));
		EXPECT_FALSE(World->GetStreamingLevels().Contains(Room->GetAllLevels().Last().FullLevel)) << "always-present levels wait for the world registration";
		// Both passes give the same package names, so the first room has to go before the second
		// is spawned.
		Room->Destroy();
	}

	EXPECT_EQ(ALevelGenRoomStreamingActor::MakeInstancePackageName(TEXT("/Game/Maps/Rooms/Room_A"), TEXT(""), 3, 7), TEXT("/Game/Maps/Rooms/Room_A_LevelInstance_3_b7"));
	// The prefix goes in front of the short name, after the last slash, and not in front of the
	// whole path.
	EXPECT_EQ(ALevelGenRoomStreamingActor::MakeInstancePackageName(TEXT("/Game/Maps/Rooms/Room_A"), TEXT("UEDPIE_1_"), 3, 7),
		TEXT("/Game/Maps/Rooms/UEDPIE_1_Room_A_LevelInstance_3_b7"));
	struct FPriorityCase
	{
		const TCHAR* StreamName;
		int32 Hack;
		bool bMain;
		int32 Want;
	};
	// A main level gets 10000 and any other 1000. With the hack on, a name containing "dressing"
	// in either case gets 11000, even for a main level; with it off, the same name falls back to
	// 1000.
	const FPriorityCase PriorityCases[] = {
		{TEXT("/Game/Rooms/Hall_dressing"), 1, false, 11000},
		{TEXT("/Game/Rooms/Hall_dressing"), 0, false, 1000},
		{TEXT("/Game/Rooms/Hall_Dressing"), 1, true, 11000},
		{TEXT("/Game/Rooms/Hall"), 1, true, 10000},
		{TEXT("/Game/Rooms/Hall_Props"), 1, false, 1000},
	};
	// The console variable is shared by the whole process, so its value is saved here and put back
	// after the loop.
	const int32 SavedHack = LevelRuntimeConsoleVariables::CVarStreamingDressingHack.GetValueOnGameThread();
	for (const FPriorityCase& Case : PriorityCases)
	{
		LevelRuntimeConsoleVariables::CVarStreamingDressingHack->Set(Case.Hack);
		EXPECT_EQ(ALevelGenRoomStreamingActor::GetRegularLevelPriority(Case.StreamName, Case.bMain), Case.Want) << *FString(Case.StreamName) << " hack " << Case.Hack;
	}
	LevelRuntimeConsoleVariables::CVarStreamingDressingHack->Set(SavedHack);
}

TEST_F(FRoomStreamingTest, LevelOfDetailLevelsWaitForTheWorldAndFollowTheirSwitches)
{
	// The vault's map file serves as the cellar's distant level, so no extra file is needed.
	Map->Rooms[0].Room->LODInfos.Add(StreamInfo(TEXT("Vault")));
	SpawnRooms();
	ALevelGenRoomStreamingActor* Cellar = Rooms[0];
	ASSERT_TRUE(Cellar->HasLODs());
	ULevelStreamingDynamic* LOD = Cellar->GetAllLevels()[0].HLODLevel;
	ASSERT_NE(LOD, nullptr);
	EXPECT_EQ(LOD->GetPriority(), 100);
	EXPECT_TRUE(LOD->ShouldBeLoaded() && LOD->GetShouldBeVisibleFlag()) << "requested from the start";
	EXPECT_FALSE(World->GetStreamingLevels().Contains(LOD));
	// Removal is tried first on purpose: the level is not in the world's list yet, and the call
	// must neither fail nor add it.
	Cellar->AddLODMapsToWorld(false);
	EXPECT_FALSE(World->GetStreamingLevels().Contains(LOD)) << "removing before adding does nothing";
	Cellar->AddLODMapsToWorld(true);
	EXPECT_TRUE(World->GetStreamingLevels().Contains(LOD));
	Settle();
	EXPECT_TRUE(LOD->IsLevelVisible());
	// The result is the index of the level of detail that is showing, or -1 when none stands for
	// the room.
	EXPECT_EQ(Cellar->GetCurrentLODLevel(), 0) << "the distant level stands for the room";
	EXPECT_EQ(Cellar->GetStreamingStatusColor(), FColor::Turquoise);

	Cellar->ModifyActiveCount(Host, true, TEXT("Test"));
	// Read before any frame passes: the active count alone changes the answer, while the distant
	// level itself is hidden later, once the room shows.
	EXPECT_EQ(Cellar->GetCurrentLODLevel(), -1) << "an active room is not at its level of detail";
	Settle();
	EXPECT_FALSE(LOD->GetShouldBeVisibleFlag()) << "hidden once the room shows";
	Cellar->ModifyActiveCount(Host, false, TEXT("Test"));
	Settle();
	EXPECT_TRUE(LOD->IsLevelVisible()) << "back when the room hides";

	Cellar->ActivateLODs(false);
	EXPECT_FALSE(LOD->ShouldBeLoaded() || LOD->GetShouldBeVisibleFlag());
	// Sets the flag behind the room's back. If the repeated ActivateLODs(false) did its work
	// again, it would clear the flag; finding it still set proves that the call returned early.
	LOD->SetShouldBeLoaded(true);
	Cellar->ActivateLODs(false);
	EXPECT_TRUE(LOD->ShouldBeLoaded()) << "a second switch-off changes nothing";
	EXPECT_EQ(Cellar->GetCurrentLODLevel(), -1);
}

// Reads the class default objects, which exist without a world, so this test needs no fixture. The
// values are those a newly added component starts with.
TEST(LevelGenLODComponentsTest, NewComponentsCarryTheBuildDefaults)
{
	const ULevelGenLODConfigComponent* Config = GetDefault<ULevelGenLODConfigComponent>();
	EXPECT_EQ(Config->LOD0Parameters.DiffuseSize, 2048);
	EXPECT_EQ(Config->LOD0Parameters.NormalSize, 1024);
	EXPECT_EQ(Config->LOD0Parameters.VoxelSize, 100);
	EXPECT_EQ(Config->LOD0Parameters.GenerationType, LevelLODGenerationType::UEVoxeliser);
	EXPECT_FALSE(Config->PrimaryComponentTick.bCanEverTick);
	EXPECT_TRUE(GetDefault<ULevelGenLODIncludeDynamicActorComponent>()->IncludeInLevelLOD);
	EXPECT_FALSE(GetDefault<ULevelGenLODIncludeDynamicActorComponent>()->PrimaryComponentTick.bCanEverTick);
}
