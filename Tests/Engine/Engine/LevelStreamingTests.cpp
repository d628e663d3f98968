/*
 * Drives streaming levels through loading, showing, hiding and unloading, using small text maps
 * written to a content folder of the test's own. The fixture points the project at that folder,
 * MakeInstance adds a level with a chosen load time, and a recorder notes its events. Tests set
 * what they want with SetShouldBeLoaded and SetShouldBeVisible, then run an update, which is when
 * the level acts on it. The results are read from the level's state, the recorded events, the
 * room's marker actor and a trace that hits the floor only while the room is in the world.
 */
#include "CoreMinimal.h"
#include "EngineTestWorld.h"
#include "Engine/Level.h"
#include "Engine/LevelStreamingDynamic.h"
#include "EngineUtils.h"
#include "HAL/FileManager.h"
#include "LevelStreamingTestTypes.h"
#include "Misc/OutputDeviceRedirector.h"
#include "Misc/FileHelper.h"
#include "Misc/PackageName.h"
#include "Misc/Paths.h"
#include "Async/GameThreadTasks.h"
#include "UObject/Package.h"
#include "UObject/StrongObjectPtr.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace
{
	// One room: a marker actor above a floor box, 200 across.
	const TCHAR* const RoomMap = TEXT(
		"[Actor Marker]\n"
		"Class=/Script/EngineTests.LevelStreamingTestActor\n"
		"Location=(X=0,Y=0,Z=50)\n"
		"[Box Floor]\n"
		"Extent=(X=100,Y=100,Z=10)\n");

	// The level-streaming log while it lives.
	class FStreamingLog : public FOutputDevice
	{
	public:
		// The log keeps a plain pointer to this device, so the destructor has to take it out
		// again.
		FStreamingLog() { GLog->AddOutputDevice(this); }
		virtual ~FStreamingLog() override { GLog->RemoveOutputDevice(this); }
		using FOutputDevice::Serialize;
		virtual void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override
		{
			// Other categories are dropped, so a test can count the streaming lines without
			// unrelated output getting in.
			if (Category == TEXT("LogLevelStreaming"))
			{
				Lines.Add(V);
			}
		}
		TArray<FString> Lines;
	};

	class FLevelStreamingTest : public FEngineWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FEngineWorldTest::SetUp();
			SavedContentDir = FPaths::ProjectContentDir();
			// The process id keeps test processes that run at the same time from overwriting or
			// deleting each other's maps.
			ContentDir = FPaths::Combine(FPaths::ProjectSavedDir(), TEXT("LevelStreamingTests"), FString::FromInt(::getpid()));
			WriteMap(TEXT("Rooms/Room.ini"), RoomMap);
			WriteMap(TEXT("Rooms/Broken.ini"), TEXT("[Actor Marker]\nClass=/Script/EngineTests.NoSuchActor\n"));
			FPaths::SetProjectContentDir(ContentDir);
			// The flag is global and a test changes it, so its value is put back in TearDown.
			SavedForceGC = GLevelStreamingForceGCAfterLevelStreamedOut;
		}

		virtual void TearDown() override
		{
			GLevelStreamingForceGCAfterLevelStreamedOut = SavedForceGC;
			// The recorders have the world as their outer, so holding them any longer would keep
			// that world reachable while it is torn down.
			Recorders.Reset();
			FPaths::SetProjectContentDir(SavedContentDir);
			FEngineWorldTest::TearDown();
			IFileManager::Get().DeleteDirectory(*ContentDir, false, true);
		}

		void WriteMap(const TCHAR* RelativePath, const TCHAR* Text) const
		{
			const FString Filename = FPaths::Combine(ContentDir, RelativePath);
			IFileManager::Get().MakeDirectory(*FPaths::GetPath(Filename), true);
			ASSERT_TRUE(FFileHelper::SaveStringToFile(Text, *FPaths::Combine(ContentDir, RelativePath)));
		}

		// An instance of a map at X; loads take Frames updates.
		ULevelStreamingDynamic* MakeInstance(const TCHAR* Map, int32 Index, float X, int32 Frames, ULevelStreamingEventRecorder** OutRecorder = nullptr)
		{
			ULevelStreamingDynamic* Level = NewObject<ULevelStreamingDynamic>(World);
			// Each instance needs a package name of its own, such as
			// /Game/Rooms/Room_LevelInstance_1, while PackageNameToLoad names the map file they
			// share.
			Level->SetWorldAssetByPackageName(FName(*FString::Printf(TEXT("%s_LevelInstance_%d"), Map, Index)));
			Level->PackageNameToLoad = FName(Map);
			Level->LevelTransform = FTransform(FVector(X, 0.f, 0.f));
			Level->SimulatedLoadFrames = Frames;
			World->AddStreamingLevel(Level);
			if (OutRecorder != nullptr)
			{
				*OutRecorder = NewObject<ULevelStreamingEventRecorder>(World);
				(*OutRecorder)->Watch(Level);
				// Kept through the collections a test runs.
				Recorders.Emplace(*OutRecorder);
			}
			return Level;
		}

		// Finds the room's marker through the level's own actor list, so it also works while the
		// level is loaded but hidden. Gives null when no level is resident or it holds no marker.
		static ALevelStreamingTestActor* MarkerOf(const ULevelStreaming* Level)
		{
			ULevel* Loaded = Level->GetLoadedLevel();
			for (AActor* Actor : Loaded != nullptr ? Loaded->Actors : TArray<AActor*>())
			{
				if (ALevelStreamingTestActor* Marker = Cast<ALevelStreamingTestActor>(Actor))
				{
					return Marker;
				}
			}
			return nullptr;
		}

		// What a line straight down at X hits, or null.
		AActor* TraceDownAt(float X) const
		{
			FHitResult Hit;
			// The line runs from 500 above to 500 below, straight through the floor of a room
			// placed at X.
			return World->LineTraceSingleByChannel(Hit, FVector(X, 0.f, 500.f), FVector(X, 0.f, -500.f), ECC_WorldStatic) ? Hit.GetActor() : nullptr;
		}

		TArray<TStrongObjectPtr<ULevelStreamingEventRecorder>> Recorders;
		FString SavedContentDir;
		FString ContentDir;
		int32 SavedForceGC = 1;
	};
}

TEST_F(FLevelStreamingTest, ALevelLoadsShowsHidesAndUnloadsThroughItsStatesWithItsEventsInOrder)
{
	ULevelStreamingEventRecorder* Recorder = nullptr;
	ULevelStreamingDynamic* Level = MakeInstance(TEXT("/Game/Rooms/Room"), 1, 0.f, 2, &Recorder);
	EXPECT_EQ(Level->GetCurrentState(), ELevelStreamingState::Unloaded);

	struct FStep
	{
		bool bLoad;
		bool bVisible;
		ELevelStreamingState Expected;
		const TCHAR* NewEvent;
		bool bInWorld;
	};
	// With a load time of 2, the first two updates stay in Loading and the third finishes. The
	// fourth repeats the request to show that nothing more happens without a new one.
	const FStep Steps[] = {
		{true, false, ELevelStreamingState::Loading, nullptr, false},
		{true, false, ELevelStreamingState::Loading, nullptr, false},
		{true, false, ELevelStreamingState::LoadedNotVisible, TEXT("Loaded"), false},
		{true, false, ELevelStreamingState::LoadedNotVisible, nullptr, false},
		{true, true, ELevelStreamingState::LoadedVisible, TEXT("Shown"), true},
		{true, false, ELevelStreamingState::LoadedNotVisible, TEXT("Hidden"), false},
		{false, false, ELevelStreamingState::Unloaded, TEXT("Unloaded"), false},
	};
	// Grows with the steps and is compared whole, so an event that comes twice, early or out of
	// order fails at the step where it happens.
	TArray<FString> Expected;
	for (int32 Index = 0; Index < (int32)UE_ARRAY_COUNT(Steps); ++Index)
	{
		const FStep& Step = Steps[Index];
		Level->SetShouldBeLoaded(Step.bLoad);
		Level->SetShouldBeVisible(Step.bVisible);
		World->UpdateLevelStreaming();
		if (Step.NewEvent != nullptr)
		{
			Expected.Add(Step.NewEvent);
		}
		SCOPED_TRACE(Index);
		EXPECT_EQ(Level->GetCurrentState(), Step.Expected);
		EXPECT_EQ(Recorder->Events, Expected);
		EXPECT_EQ(TraceDownAt(0.f) != nullptr, Step.bInWorld);
		// A loaded level is resident but joins the world's levels only while it is shown.
		EXPECT_EQ(Level->GetLoadedLevel() != nullptr && World->GetLevels().Contains(Level->GetLoadedLevel()), Step.bInWorld);
		if (ALevelStreamingTestActor* Marker = MarkerOf(Level))
		{
			// Loaded is not playing: the actors begin play when shown and end it when hidden.
			EXPECT_EQ(Marker->HasActorBegunPlay(), Step.bInWorld);
			// The world's actor iterator must pass over the marker of a hidden level, though
			// MarkerOf still finds it.
			EXPECT_EQ(TActorIterator<ALevelStreamingTestActor>(World) ? 1 : 0, Step.bInWorld ? 1 : 0);
		}
	}
	EXPECT_EQ(Recorder->EventsOutsideUpdate, 0);
}

TEST_F(FLevelStreamingTest, AShownLevelsActorsPlayAgainEachTimeItIsShown)
{
	ULevelStreamingDynamic* Level = MakeInstance(TEXT("/Game/Rooms/Room"), 1, 0.f, 0);
	Level->SetShouldBeLoaded(true);
	for (int32 Round = 0; Round < 2; ++Round)
	{
		// With no load time, the first round's update both loads and shows the level. The load
		// request stays on, so hiding does not unload it.
		Level->SetShouldBeVisible(true);
		World->UpdateLevelStreaming();
		Level->SetShouldBeVisible(false);
		World->UpdateLevelStreaming();
	}
	ALevelStreamingTestActor* Marker = MarkerOf(Level);
	ASSERT_NE(Marker, nullptr);
	// The same actor served both rounds, so its counters add up to 2. A level loaded afresh for
	// the second round would have a marker that counted 1.
	EXPECT_EQ(Marker->Initializations, 2);
	EXPECT_EQ(Marker->BeginPlays, 2);
	EXPECT_EQ(Marker->EndPlays, 2);
	EXPECT_EQ(Marker->LastEndPlayReason, EEndPlayReason::RemovedFromWorld);
	EXPECT_EQ(Marker->GetActorLocation(), FVector(0.f, 0.f, 50.f));
}

TEST_F(FLevelStreamingTest, LoadsFinishInsideTheCallThatBlocksOrHasNoFramesToWait)
{
	struct FCase
	{
		int32 Frames;
		bool bBlockOnLoad;
		bool bBlockTillCompleted;
	};
	// Each case reaches LoadedVisible within one call: no load time with a plain update, 5 frames
	// with the level set to block on load, and 5 frames with the world told to block until
	// streaming is complete.
	const FCase Cases[] = {{0, false, false}, {5, true, false}, {5, false, true}};
	int32 Index = 0;
	for (const FCase& Case : Cases)
	{
		ULevelStreamingEventRecorder* Recorder = nullptr;
		++Index;
		// Levels from earlier cases stay in the world, so each room stands 1000 further along; a
		// room is 200 across and they do not overlap.
		ULevelStreamingDynamic* Level = MakeInstance(TEXT("/Game/Rooms/Room"), Index, 1000.f * Index, Case.Frames, &Recorder);
		Level->bShouldBlockOnLoad = Case.bBlockOnLoad;
		Level->SetShouldBeLoaded(true);
		Level->SetShouldBeVisible(true);
		if (Case.bBlockTillCompleted)
		{
			World->BlockTillLevelStreamingCompleted();
		}
		else
		{
			World->UpdateLevelStreaming();
		}
		EXPECT_EQ(Level->GetCurrentState(), ELevelStreamingState::LoadedVisible) << "case " << Index;
		EXPECT_EQ(Recorder->Events, TArray<FString>({TEXT("Loaded"), TEXT("Shown")})) << "case " << Index;
	}
}

TEST_F(FLevelStreamingTest, TheFrameUpdatesStreamingAfterTheTickGroupsHighestPriorityFirst)
{
	ULevelStreamingEventRecorder* Low = nullptr;
	ULevelStreamingEventRecorder* High = nullptr;
	// The low-priority level is added first, so handling them in the order of adding would give
	// Low before High and fail the test.
	ULevelStreamingDynamic* LowLevel = MakeInstance(TEXT("/Game/Rooms/Room"), 1, 0.f, 0, &Low);
	ULevelStreamingDynamic* HighLevel = MakeInstance(TEXT("/Game/Rooms/Room"), 2, 1000.f, 0, &High);
	LowLevel->SetPriority(1);
	HighLevel->SetPriority(10);
	TArray<FString> Order;
	Low->Hook = [&Order](const FString& Event, ULevelStreaming&) { Order.Add(TEXT("Low.") + Event); };
	High->Hook = [&Order](const FString& Event, ULevelStreaming&) { Order.Add(TEXT("High.") + Event); };
	for (ULevelStreaming* Level : {LowLevel, HighLevel})
	{
		Level->SetShouldBeLoaded(true);
	}
	// Runs a whole frame instead of calling the streaming update directly, to show that the frame
	// does it.
	Step();
	EXPECT_EQ(Order, TArray<FString>({TEXT("High.Loaded"), TEXT("Low.Loaded")}));
}

TEST_F(FLevelStreamingTest, ARequestChangedInAHandlerActsAtTheNextUpdate)
{
	ULevelStreamingEventRecorder* Recorder = nullptr;
	ULevelStreamingDynamic* Level = MakeInstance(TEXT("/Game/Rooms/Room"), 1, 0.f, 0, &Recorder);
	Recorder->Hook = [](const FString& Event, ULevelStreaming& Changed) {
		if (Event == TEXT("Loaded"))
		{
			Changed.SetShouldBeVisible(true);
		}
	};
	Level->SetShouldBeLoaded(true);
	// Loading takes no frames, so Loaded fires inside this update and the hook asks for visibility
	// there. The update still ends with the level hidden; the next one shows it.
	World->UpdateLevelStreaming();
	EXPECT_EQ(Level->GetCurrentState(), ELevelStreamingState::LoadedNotVisible);
	World->UpdateLevelStreaming();
	EXPECT_EQ(Level->GetCurrentState(), ELevelStreamingState::LoadedVisible);
}

TEST_F(FLevelStreamingTest, ALevelRemovedInItsOwnEventStopsThereAndLeavesNothingBehind)
{
	ULevelStreamingEventRecorder* Recorder = nullptr;
	ULevelStreamingDynamic* Level = MakeInstance(TEXT("/Game/Rooms/Room"), 1, 0.f, 0, &Recorder);
	// The level is removed while its Loaded event is being handled. Visibility was requested as
	// well, so a missing Shown proves that the update stopped working on it.
	Recorder->Hook = [this](const FString& Event, ULevelStreaming& Removed) { World->RemoveStreamingLevel(&Removed); };
	Level->SetShouldBeLoaded(true);
	Level->SetShouldBeVisible(true);
	World->UpdateLevelStreaming();
	EXPECT_EQ(Recorder->Events, TArray<FString>({TEXT("Loaded")}));
	EXPECT_EQ(Level->GetCurrentState(), ELevelStreamingState::Removed);
	EXPECT_FALSE(World->GetStreamingLevels().Contains(Level));
	// A collection and three more frames give any leftover work the chance to send another event
	// or leave a floor behind.
	CollectGarbage(RF_NoFlags);
	Step(0.1f, 3);
	EXPECT_EQ(Recorder->Events, TArray<FString>({TEXT("Loaded")}));
	EXPECT_EQ(TraceDownAt(0.f), nullptr);
}

TEST_F(FLevelStreamingTest, AWorldTornDownMidLoadCallsNoOneBack)
{
	// A second world is torn down here, so the fixture's own world remains to run the frames
	// afterwards.
	UWorld* Other = UWorld::CreateWorld(EWorldType::Game, false, TEXT("TornDownMap"));
	Other->InitializeActorsForPlay(FURL());
	Other->BeginPlay();
	ULevelStreamingDynamic* Level = NewObject<ULevelStreamingDynamic>(Other);
	Level->SetWorldAssetByPackageName(TEXT("/Game/Rooms/Room_LevelInstance_Torn"));
	Level->PackageNameToLoad = TEXT("/Game/Rooms/Room");
	Level->SimulatedLoadFrames = 2;
	Other->AddStreamingLevel(Level);
	// Made without the doomed world as its outer and held strongly, so it is still there to record
	// a late event.
	TStrongObjectPtr<ULevelStreamingEventRecorder> Recorder(NewObject<ULevelStreamingEventRecorder>());
	Recorder->Watch(Level);
	Level->SetShouldBeLoaded(true);
	Other->Tick(LEVELTICK_All, 0.1f);
	// One tick of a two-frame load leaves it unfinished, which the test needs before it destroys
	// the world.
	ASSERT_EQ(Level->GetCurrentState(), ELevelStreamingState::Loading);

	Other->DestroyWorld(false);
	CollectGarbage(RF_NoFlags);
	// Three frames are more than the load had left, and the pump runs queued game-thread tasks, so
	// a completion still on its way would show up as an event.
	for (int32 Frame = 0; Frame < 3; ++Frame)
	{
		FGameThreadTasks::Pump();
		Step();
	}
	EXPECT_TRUE(Recorder->Events.IsEmpty());
}

TEST_F(FLevelStreamingTest, AMapThatCannotBeReadFailsOnceWithOneWarningAndNoEvents)
{
	struct FCase
	{
		const TCHAR* Package;
		const TCHAR* Warning;
	};
	// The first map has no file and the second has a faulty one. The other three are refused by
	// name: a step to a parent folder, a root other than /Game, and a file extension.
	const FCase Cases[] = {
		{TEXT("/Game/Rooms/Missing"), TEXT("has no map file")},
		{TEXT("/Game/Rooms/Broken"), TEXT("Broken.ini refused, line 2: no actor class")},
		{TEXT("/Game/../Rooms/Room"), TEXT("is not a map of the game's content")},
		{TEXT("/Engine/Rooms/Room"), TEXT("is not a map of the game's content")},
		{TEXT("/Game/Rooms/Room.ini"), TEXT("is not a map of the game's content")},
	};
	int32 Index = 0;
	for (const FCase& Case : Cases)
	{
		// Made anew for each case, so its line count starts at zero.
		FStreamingLog Log;
		ULevelStreamingEventRecorder* Recorder = nullptr;
		ULevelStreamingDynamic* Level = MakeInstance(Case.Package, ++Index, 0.f, 0, &Recorder);
		Level->SetShouldBeLoaded(true);
		Level->SetShouldBeVisible(true);
		// The request stands through all five updates; a level that tried again at each would log
		// five warnings instead of one.
		for (int32 Frame = 0; Frame < 5; ++Frame)
		{
			World->UpdateLevelStreaming();
		}
		SCOPED_TRACE(Case.Warning);
		EXPECT_EQ(Level->GetCurrentState(), ELevelStreamingState::FailedToLoad);
		ASSERT_EQ(Log.Lines.Num(), 1);
		EXPECT_TRUE(Log.Lines[0].Contains(Case.Warning)) << *Log.Lines[0];
		EXPECT_TRUE(Recorder->Events.IsEmpty());
		// A failed load is settled, not still under way, although the level was asked for and is
		// not there.
		EXPECT_FALSE(Level->IsStreamingStatePending());

		// Dropping the request lets a later one try again.
		Level->SetShouldBeLoaded(false);
		World->UpdateLevelStreaming();
		EXPECT_EQ(Level->GetCurrentState(), ELevelStreamingState::Unloaded);
	}
}

TEST_F(FLevelStreamingTest, WithoutForcedCollectionAStreamedOutLevelStaysResidentUntilTheNextCollection)
{
	GLevelStreamingForceGCAfterLevelStreamedOut = 0;
	ULevelStreamingEventRecorder* Recorder = nullptr;
	ULevelStreamingDynamic* Level = MakeInstance(TEXT("/Game/Rooms/Room"), 1, 0.f, 2, &Recorder);
	Level->SetShouldBeLoaded(true);
	World->FlushLevelStreaming();
	// Held weakly, so the test can see the collection take the level without keeping it alive.
	const TWeakObjectPtr<ULevel> FirstLevel = Level->GetLoadedLevel();
	const TWeakObjectPtr<ALevelStreamingTestActor> FirstMarker = MarkerOf(Level);
	ASSERT_TRUE(FirstLevel.IsValid());

	// Out and in again before a collection: the same level, at once, despite its load time.
	Level->SetShouldBeLoaded(false);
	World->UpdateLevelStreaming();
	ASSERT_EQ(Level->GetCurrentState(), ELevelStreamingState::Unloaded);
	EXPECT_TRUE(FirstMarker.IsValid());
	Level->SetShouldBeLoaded(true);
	World->UpdateLevelStreaming();
	// A fresh load of 2 frames would still be Loading after this one update, so reaching this
	// state shows that the resident level was used again.
	EXPECT_EQ(Level->GetCurrentState(), ELevelStreamingState::LoadedNotVisible);
	EXPECT_EQ(Level->GetLoadedLevel(), FirstLevel.Get());
	EXPECT_EQ(MarkerOf(Level), FirstMarker.Get());

	// Out, then a collection: gone, even while something still points at the level.
	Level->SetShouldBeLoaded(false);
	World->UpdateLevelStreaming();
	TStrongObjectPtr<ULevel> Holder(FirstLevel.Get());
	CollectGarbage(RF_NoFlags);
	EXPECT_FALSE(FirstLevel.IsValid());
	EXPECT_FALSE(FirstMarker.IsValid());
	Level->SetShouldBeLoaded(true);
	World->UpdateLevelStreaming();
	// The old level is gone, so this request starts a new load and has to wait its frames.
	EXPECT_EQ(Level->GetCurrentState(), ELevelStreamingState::Loading);
	// Taking back the resident level sends Loaded like a real load does. The third request has not
	// finished, so it adds nothing yet.
	EXPECT_EQ(Recorder->Events, TArray<FString>({TEXT("Loaded"), TEXT("Unloaded"), TEXT("Loaded"), TEXT("Unloaded")}));
}

TEST_F(FLevelStreamingTest, TwoInstancesOfOneMapHaveTheirOwnActorsAndOnlyTheShownOneIsHit)
{
	ULevelStreamingDynamic* Shown = MakeInstance(TEXT("/Game/Rooms/Room"), 1, 0.f, 0);
	ULevelStreamingDynamic* Hidden = MakeInstance(TEXT("/Game/Rooms/Room"), 2, 1000.f, 0);
	Shown->SetShouldBeLoaded(true);
	Shown->SetShouldBeVisible(true);
	Hidden->SetShouldBeLoaded(true);
	World->UpdateLevelStreaming();

	ALevelStreamingTestActor* ShownMarker = MarkerOf(Shown);
	ALevelStreamingTestActor* HiddenMarker = MarkerOf(Hidden);
	ASSERT_NE(ShownMarker, nullptr);
	ASSERT_NE(HiddenMarker, nullptr);
	EXPECT_NE(ShownMarker, HiddenMarker);
	// Both actors come from the same map and share a name; their packages tell them apart.
	EXPECT_EQ(ShownMarker->GetName(), HiddenMarker->GetName());
	EXPECT_EQ(ShownMarker->GetLevel()->GetOutermost()->GetName(), TEXT("/Game/Rooms/Room_LevelInstance_1"));
	EXPECT_EQ(HiddenMarker->GetLevel()->GetOutermost()->GetName(), TEXT("/Game/Rooms/Room_LevelInstance_2"));
	// The map puts the marker at (0, 0, 50), and the instance's transform moves it by 1000 along
	// X.
	EXPECT_EQ(HiddenMarker->GetActorLocation(), FVector(1000.f, 0.f, 50.f));

	AActor* Hit = TraceDownAt(0.f);
	ASSERT_NE(Hit, nullptr);
	EXPECT_EQ(Hit->GetLevel(), Shown->GetLoadedLevel());
	// The second room is loaded but hidden, so its floor is not there for the trace until the
	// level is shown.
	EXPECT_EQ(TraceDownAt(1000.f), nullptr);

	Hidden->SetShouldBeVisible(true);
	World->UpdateLevelStreaming();
	AActor* HitSecond = TraceDownAt(1000.f);
	ASSERT_NE(HitSecond, nullptr);
	EXPECT_EQ(HitSecond->GetLevel(), Hidden->GetLoadedLevel());
}

TEST_F(FLevelStreamingTest, PackageNamesMapOnlyToFilesInsideTheContentFolder)
{
	struct FCase
	{
		const TCHAR* Name;
		bool bExists;
	};
	// Only a full name under /Game without an extension matches the file. The path through ".." is
	// refused although it would lead back to the existing Room.ini, and so is the one with a
	// doubled slash.
	const FCase Cases[] = {
		{TEXT("/Game/Rooms/Room"), true},
		{TEXT("/Game/Rooms/Missing"), false},
		{TEXT("/Game/Rooms/../Rooms/Room"), false},
		{TEXT("/Game/Rooms//Room"), false},
		{TEXT("/Game/Rooms/Room.ini"), false},
		{TEXT("Rooms/Room"), false},
		{TEXT("/Game/"), false},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(FPackageName::DoesPackageExist(Case.Name), Case.bExists) << Case.Name;
	}
	EXPECT_EQ(FPackageName::GetShortName(TEXT("/Game/Rooms/Room")), TEXT("Room"));
	EXPECT_EQ(FPackageName::GetLongPackagePath(TEXT("/Game/Rooms/Room")), TEXT("/Game/Rooms"));
}
