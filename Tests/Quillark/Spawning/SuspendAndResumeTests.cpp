/*
 * Tests the resume point from saving through refusal to restoring, and the transition screen on a
 * single machine. A point has two parts, a payload with the run's data and a small marker that
 * says whether it is valid and which payload it belongs to by sequence number. Most tests make a
 * point, disturb one thing, and read the marker, the payload or the recorded save priorities. The
 * screen tests drive a component through its states and compare the events it raised. The last
 * test pins the defaults of a movie asset.
 */
#include "CorvainGameInstance.h"
#include "CorvainSaveGame.h"
#include "Game/Biomes/BiomeConfig.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Player/ProgressManager.h"
#include "Game/Spawning/MasterOverseer.h"
#include "Game/SuspendAndResume/MediaData.h"
#include "Game/SuspendAndResume/SusResSaveGame.h"
#include "Game/SuspendAndResume/SusResValidSaveGame.h"
#include "Game/SuspendAndResume/SuspendAndResume.h"
#include "Game/SuspendAndResume/SuspendAndResumeConsoleVariables.h"
#include "HAL/IConsoleManager.h"
#include "Misc/CoreDelegates.h"
#include "Misc/OutputDevice.h"
#include "Misc/OutputDeviceRedirector.h"
#include "UObject/FieldIterator.h"
#include "UObject/UnrealType.h"
#include "RoomsTestTypes.h"
#include "RoomsWorldTest.h"

namespace
{
	// Collects the service's log lines for as long as the object lives. It adds itself to the
	// global log on construction and must take itself off again, or the log would keep a pointer
	// to a dead stack object.
	class FSuspendLog : public FOutputDevice
	{
	public:
		FSuspendLog() { GLog->AddOutputDevice(this); }
		~FSuspendLog() override { GLog->RemoveOutputDevice(this); }
		void Serialize(const TCHAR* Text, ELogVerbosity::Type, const FName&) override
		{
			// Other systems log during a test too, so only lines with the service's prefix are
			// kept. This lets a test count them.
			if (FString(Text).StartsWith(TEXT("SuspendAndResume: ")))
			{
				Lines.Add(Text);
			}
		}
		TArray<FString> Lines;
	};

	// Sets a console variable for the rest of a scope.
	class FScopedConsoleValue
	{
	public:
		// Name has to be a registered console variable, because the pointer is used at once
		// without a check.
		FScopedConsoleValue(const TCHAR* Name, const TCHAR* Value) : Variable(IConsoleManager::Get().FindConsoleVariable(Name))
		{
			Old = Variable->GetString();
			Variable->Set(Value, ECVF_SetByConsole);
		}
		// Writes back at the same priority as the change. The console manager ignores a set of
		// lower priority than the last one, so a weaker one would leave the test's value in place.
		~FScopedConsoleValue() { Variable->Set(*Old, ECVF_SetByConsole); }

	private:
		IConsoleVariable* Variable;
		FString Old;
	};

	// Four rooms of a running biome, with a game instance that holds the two parts of a resume
	// point and a main save.
	class FSuspendAndResumeTest : public FRoomsWorldTest
	{
	public:
		// These three are public because the Spoil functions of the integrity test reach them
		// through a reference to this base class, which C++ does not allow for protected members.
		USuspendAndResume* Service() const { return Instance->GetSuspendAndResume(); }
		USusResSaveGame* Payload() const { return Instance->SusResSaveGame; }
		USusResValidSaveGame* Marker() const { return Instance->SusResValidSaveGame; }

	protected:
		const TCHAR* MapName() const override { return TEXT("FastBoot_SuspendAndResume"); }
		UClass* GameInstanceClass() const override { return URoomsTestGameInstance::StaticClass(); }

		void SetUp() override
		{
			FRoomsWorldTest::SetUp();
			Instance = Cast<UCorvainGameInstance>(GameInstance);
			Instance->SaveGame = NewObject<UCorvainSaveGame>(Instance);
			Instance->SusResSaveGame = NewObject<USusResSaveGame>(Instance);
			Instance->SusResValidSaveGame = NewObject<USusResValidSaveGame>(Instance);
			Dirty = NewObject<URoomsTestDirtyRecorder>(Instance);
			// Records the priority of each save the marker asks for, which lets tests tell an
			// immediate write from none at all.
			Marker()->OnSaveGameDirty.AddUniqueDynamic(Dirty, &URoomsTestDirtyRecorder::OnDirty);
			Config = NewObject<UBiomeConfig>(Instance);
			Config->Biome = EBiome::AlienForest;
			MakeRooms(4);
			LevelGen->SetMapFinished(true);
			StartBiome();
			// The service starts once the saves, the rooms and the running biome exist, so a test
			// can make a point straight away.
			Service()->Initialize();
		}

		void TearDown() override
		{
			// The service belongs to the game instance, so the permission is withdrawn before the
			// base class takes the world apart.
			Service()->SetQuitWithSuspendAllowed(false);
			FRoomsWorldTest::TearDown();
		}

		// A point as SaveSuspendData leaves it, of the running biome.
		void MakePoint()
		{
			Service()->SaveSuspendData();
			// The integrity test refuses a point without a loaded biome config, so the fixture
			// puts its own in.
			Payload()->SuspendAndResumeData.BiomeTransitionData.BiomeConfig = Config;
			// Forgets the writes that making the point caused. What a test then finds in the list
			// came from its own steps.
			Dirty->Priorities.Empty();
		}

		UCorvainGameInstance* Instance = nullptr;
		URoomsTestDirtyRecorder* Dirty = nullptr;
		UBiomeConfig* Config = nullptr;
	};
}

TEST_F(FSuspendAndResumeTest, SavingAPointStoresTheActiveBiomeOnACopyAndNamesThePayloadInTheMarker)
{
	// Room 1 is shown so that its live record has a streaming actor and is not hidden. The stored
	// copy must differ on both counts, which would go unnoticed with a room that was never shown.
	Show(1);
	Overseer()->LocatorSpawnExclusions.Add(FTransform(FVector(5.f, 6.f, 7.f)));
	MakePoint();
	EXPECT_TRUE(Marker()->bSuspendAndResumeDataValid);
	EXPECT_EQ(Marker()->SusResSaveVersion, Marker()->CurrentSusResSaveVersion);
	EXPECT_EQ(Marker()->PayloadSequence, Payload()->PayloadSequence);
	EXPECT_NE(Payload()->PayloadSequence, 0) << "a point always takes a new number";
	const TArray<FBiomeData>& Stored = Payload()->SuspendAndResumeData.PersistenceBiomeData;
	ASSERT_EQ(Stored.Num(), 1);
	EXPECT_EQ(Stored[0].Biome, EBiome::AlienForest);
	ASSERT_EQ(Stored[0].RoomPersistenceDatas.Num(), 4);
	const FRoomPersistenceData& Room = Stored[0].RoomPersistenceDatas[1];
	EXPECT_TRUE(Room.IsRoomHidden()) << "stored rooms are hidden";
	EXPECT_TRUE(Room.IsDataRestoredFromSaveGame());
	EXPECT_TRUE(Room.StreamingActor.IsNull()) << "the stored copy carries no reference";
	// Saving strips the references from a copy. Stripping the live record instead would cut the
	// running room off from its streaming actor.
	EXPECT_FALSE(Overseer()->GetRoomPersistenceData(1).StreamingActor.IsNull()) << "the live record keeps its streaming actor";
	EXPECT_EQ(Payload()->SuspendAndResumeData.LevelGenMapData.LocatorSpawnExclusions.Num(), 1);

	const int32 First = Payload()->PayloadSequence;
	MakePoint();
	EXPECT_NE(Payload()->PayloadSequence, First);
	// The lowest bit of the sequence picks one of two payload files. If the marker on disk names
	// 3, the new payload must take an even number, so the file that the marker still points to is
	// not overwritten.
	EXPECT_NE(Payload()->PayloadSequence & 1, Service()->GetJournal().GetDiskMarkerSequence() & 1)
		<< "a new payload never goes to the file the marker on disk names";
}

TEST_F(FSuspendAndResumeTest, SavingOutsideARunningBiomeDoesNothingNotEvenAReset)
{
	MakePoint();
	const int32 Sequence = Payload()->PayloadSequence;
	// With the biome shut down, the second save has to return before it touches anything. The
	// earlier point stays valid under its old number.
	Biomes()->SetCurrentBiomeState(EBiomeState::Shutdown);
	Service()->SaveSuspendData();
	EXPECT_TRUE(Marker()->bSuspendAndResumeDataValid);
	EXPECT_EQ(Payload()->PayloadSequence, Sequence);
	EXPECT_TRUE(Service()->CanResumePointBeCreated().FailureReasons.Contains(TEXT("BiomeShutdown")));
}

// The point is valid only while the application is in front, unless the player was allowed to quit
// with it. Each case leaves and returns through the engine's delegates and reads the marker after
// each step.
TEST_F(FSuspendAndResumeTest, LeavingAndReturningToTheApplicationInvalidatesAndRevalidatesThePoint)
{
	struct FCase
	{
		const TCHAR* Name;
		bool bAllowRevalidate;
		bool bQuitWithSuspend;
		TFunction<void()> Leave;
		TFunction<void()> Return;
		// The expected marker after leaving and after returning. They differ only when coming back
		// is enough to make the point valid again.
		bool bValidAway;
		bool bValidBack;
	};
	const FCase Cases[] = {
		{TEXT("deactivate and reactivate"), true, false, [] { FCoreDelegates::ApplicationWillDeactivateDelegate.Broadcast(); },
			[] { FCoreDelegates::ApplicationHasReactivatedDelegate.Broadcast(); }, false, true},
		{TEXT("no revalidation allowed"), false, false, [] { FCoreDelegates::ApplicationWillEnterBackgroundDelegate.Broadcast(); },
			[] { FCoreDelegates::ApplicationHasEnteredForegroundDelegate.Broadcast(); }, false, false},
		{TEXT("quit with suspend allowed"), true, true, [] { FCoreDelegates::ApplicationWillEnterBackgroundDelegate.Broadcast(); },
			[] { FCoreDelegates::ApplicationHasEnteredForegroundDelegate.Broadcast(); }, true, true},
		{TEXT("both away, one back"), true, false,
			[] {
				// Two reasons for being away are raised and only one is taken back, so the point
				// has to stay invalid. They also cause a single write, as the second finds the
				// point already invalid.
				FCoreDelegates::ApplicationWillEnterBackgroundDelegate.Broadcast();
				FCoreDelegates::ApplicationWillDeactivateDelegate.Broadcast();
			},
			[] { FCoreDelegates::ApplicationHasEnteredForegroundDelegate.Broadcast(); }, false, false},
	};
	for (const FCase& Case : Cases)
	{
		FScopedConsoleValue Revalidate(TEXT("SuspendAndResume.AllowRevalidate"), Case.bAllowRevalidate ? TEXT("1") : TEXT("0"));
		// Called after the console variable has changed and before the application leaves, so the
		// service works with this case's setting.
		Service()->UpdateSystemCallbacks();
		MakePoint();
		Service()->SetQuitWithSuspendAllowed(Case.bQuitWithSuspend);
		Case.Leave();
		EXPECT_EQ(Marker()->bSuspendAndResumeDataValid, Case.bValidAway) << Case.Name;
		EXPECT_EQ(Dirty->Priorities, Case.bValidAway ? TArray<uint8>() : TArray<uint8>({4})) << Case.Name << ": the marker is written at once";
		Case.Return();
		EXPECT_EQ(Marker()->bSuspendAndResumeDataValid, Case.bValidBack) << Case.Name;
		// Back to a clean state for the next case.
		FCoreDelegates::ApplicationHasEnteredForegroundDelegate.Broadcast();
		// Both kinds of return are sent whatever the case did. After the last case, for example,
		// the reactivation is still owed, and a service that thought itself away would spoil what
		// follows.
		FCoreDelegates::ApplicationHasReactivatedDelegate.Broadcast();
		Service()->SetQuitWithSuspendAllowed(false);
		Service()->ClearSuspendData();
	}
	MakePoint();
	// The application never leaves here: withdrawing the permission is by itself enough to
	// invalidate the fresh point.
	Service()->PCQuitWithSuspendAllowed(false);
	EXPECT_FALSE(Marker()->bSuspendAndResumeDataValid) << "taking the quit permission back invalidates at once";
}

// Starts from a good point, spoils one thing in it and expects a refusal that names that thing.
// The intact case shows that the point passes without the change, so a refusal can be put down to
// the spoiled value.
TEST_F(FSuspendAndResumeTest, TheIntegrityTestRefusesWhatMayNotBeResumedWithOneLine)
{
	struct FCase
	{
		const TCHAR* Name;
		TFunction<void(FSuspendAndResumeTest&)> Spoil;
		// Part of the log line that names the fault, or null when the point should pass.
		const TCHAR* Expected;
	};
	const FCase Cases[] = {
		{TEXT("intact"), [](FSuspendAndResumeTest&) {}, nullptr},
		{TEXT("version changed"), [](FSuspendAndResumeTest& Test) { ++Test.Marker()->SusResSaveVersion; }, TEXT("susresvalid version")},
		{TEXT("two resumes never completed"),
			[](FSuspendAndResumeTest& Test) {
				Test.Service()->ResumeStarted();
				// The first call counts 1 and the second 2, with no completion in between. That
				// count is what the integrity test refuses, so a point that keeps failing is not
				// tried forever.
				Test.Service()->ResumeStarted();
				EXPECT_EQ(Test.Marker()->ResumeFailureCount, 2);
			},
			TEXT("2 resumes did not complete")},
		{TEXT("layout path outside the cache"), [](FSuspendAndResumeTest& Test) { Test.Payload()->SuspendAndResumeData.BiomeTransitionData.LayoutPath = TEXT("../x"); },
			TEXT("layout path \"../x\"")},
		{TEXT("another payload"), [](FSuspendAndResumeTest& Test) { ++Test.Payload()->PayloadSequence; }, TEXT("the marker names")},
		{TEXT("no biome config"), [](FSuspendAndResumeTest& Test) { Test.Payload()->SuspendAndResumeData.BiomeTransitionData.BiomeConfig = nullptr; },
			TEXT("no loaded biome config")},
		{TEXT("non-finite safe location"),
			[](FSuspendAndResumeTest& Test) { Test.Payload()->SuspendAndResumeData.PlayerStateData.SafeLocationData.SafeLocation.X = NAN; },
			TEXT("safe location is not finite")},
	};
	for (const FCase& Case : Cases)
	{
		MakePoint();
		Case.Spoil(*this);
		// Created after the point was made and spoiled, so it holds only what the validation
		// writes, and anew in each round, so the count starts at 0.
		FSuspendLog Log;
		const bool bIntact = Service()->ValidateResumePointIntegrity();
		EXPECT_EQ(bIntact, Case.Expected == nullptr) << Case.Name;
		if (Case.Expected != nullptr)
		{
			// Asserted because the next lines read the first entry, which does not exist if
			// nothing was logged.
			ASSERT_EQ(Log.Lines.Num(), 1) << Case.Name;
			EXPECT_TRUE(Log.Lines[0].StartsWith(TEXT("SuspendAndResume: resume point refused: "))) << *Log.Lines[0];
			EXPECT_TRUE(Log.Lines[0].Contains(Case.Expected)) << *Log.Lines[0];
			EXPECT_FALSE(Marker()->bSuspendAndResumeDataValid) << Case.Name << ": a refused point is cleared";
		}
		// Resets the failure count and the resuming state. Without it the case with two resumes
		// would carry its count of 2 into the next one, and a point cannot be created while a
		// resume is under way.
		Service()->ResumeCompleted();
	}
}

TEST_F(FSuspendAndResumeTest, AutoSaveOnRoomChangesFollowsTheModeAndIsBoundOnce)
{
	UProgressManager* Progress = UProgressManager::Get(World);
	ASSERT_NE(Progress, nullptr);
	Service()->SetAutoSaveMode(ESuspendAutoSaveMode::None);
	// The mode is set twice and the world bound once more, to provoke a second binding. With one,
	// the broadcast below would be recorded twice, as 2 and 2.
	Service()->SetAutoSaveMode(ESuspendAutoSaveMode::OnPlayerRoomChanged);
	Service()->SetAutoSaveMode(ESuspendAutoSaveMode::OnPlayerRoomChanged);
	Service()->BindToWorld(World);
	URoomsTestDirtyRecorder* MainDirty = NewObject<URoomsTestDirtyRecorder>(Instance);
	// Listens to the main save and not to the marker, since a room change asks for that one to be
	// written.
	Instance->SaveGame->OnSaveGameDirty.AddUniqueDynamic(MainDirty, &URoomsTestDirtyRecorder::OnDirty);
	Progress->OnPlayerRoomChanged.Broadcast(nullptr, 2, 1);
	EXPECT_EQ(MainDirty->Priorities, TArray<uint8>({2})) << "one binding: one save at priority 2, whose writer makes the point";
	Service()->SetAutoSaveMode(ESuspendAutoSaveMode::None);
	Progress->OnPlayerRoomChanged.Broadcast(nullptr, 3, 2);
	EXPECT_EQ(MainDirty->Priorities.Num(), 1) << "mode 0 stops the automatic points";
	// None is mode 0 and has no bit of its own, so a bare bit test could not report it. The query
	// has to treat it as a case apart.
	EXPECT_TRUE(Service()->IsAutoSaveModeFlagActive(ESuspendAutoSaveMode::None));
}

TEST_F(FSuspendAndResumeTest, AStoredPointIsRestoredOnlyIntoTheBiomeAndRoomsItWasMadeIn)
{
	MakePoint();
	TArray<FBiomeData> Saved = Payload()->SuspendAndResumeData.PersistenceBiomeData;
	// The stored name is put in upper case for all the cases. The first one, which changes nothing
	// more, therefore shows that case does not matter when names are compared.
	Saved[0].RoomPersistenceDatas[2].RoomName = Saved[0].RoomPersistenceDatas[2].RoomName.ToUpper();
	// A value the live record does not have, by which the stored record is recognised after the
	// restore.
	Saved[0].RoomPersistenceDatas[2].TimesRoomLoaded = 7;
	struct FCase
	{
		const TCHAR* Name;
		TFunction<void(TArray<FBiomeData>&)> Change;
		bool bUsable;
		const TCHAR* Fault;
	};
	const FCase Cases[] = {
		{TEXT("names differing in case only"), [](TArray<FBiomeData>&) {}, true, TEXT("")},
		{TEXT("another biome"), [](TArray<FBiomeData>& Data) { Data[0].Biome = EBiome::Swamp; }, false, TEXT("")},
		{TEXT("another room name"), [](TArray<FBiomeData>& Data) { Data[0].RoomPersistenceDatas[1].RoomName = TEXT("Elsewhere"); }, false, TEXT("")},
		{TEXT("a room fewer"), [](TArray<FBiomeData>& Data) { Data[0].RoomPersistenceDatas.Pop(); }, false, TEXT("")},
		{TEXT("a room outside the map"), [](TArray<FBiomeData>& Data) { Data[0].RoomPersistenceDatas[3].RoomIndex = 40; }, false,
			TEXT("room 40 is outside the map's 4 rooms")},
	};
	for (const FCase& Case : Cases)
	{
		// Each case changes its own copy, so Saved is still intact for the restore after the loop.
		TArray<FBiomeData> Changed = Saved;
		Case.Change(Changed);
		FString Fault;
		EXPECT_EQ(UMasterOverseer::IsSaveGameResumePointUsableForCurrentlyRunningBiome(World, Changed, &Fault), Case.bUsable) << Case.Name;
		// A point from another biome or map is simply not usable and leaves the fault empty. An
		// index that cannot exist, such as 40 where 0 to 3 are possible, is reported with a text.
		EXPECT_EQ(Fault, Case.Fault) << Case.Name;
	}
	// Gives room 2 a live streaming actor. The stored record has none, so the reference found
	// after the restore can only have been carried over from the live record.
	Show(2);
	Overseer()->LoadPersistenceDataFromSaveGame(Saved, {FTransform(FVector(1.f, 2.f, 3.f))});
	const FRoomPersistenceData& Restored = Overseer()->GetRoomPersistenceData(2);
	EXPECT_EQ(Restored.TimesRoomLoaded, 7u) << "the stored record replaces the live one";
	EXPECT_FALSE(Restored.StreamingActor.IsNull()) << "and takes over its run-time references";
	EXPECT_EQ(Overseer()->LocatorSpawnExclusions.Num(), 1);
}

TEST_F(FSuspendAndResumeTest, AResumeMarksItselfAndItsCompletionResetsTheFailureCount)
{
	MakePoint();
	Service()->ResumeStarted();
	EXPECT_TRUE(USuspendAndResume::IsResumingRestorePoint(World));
	EXPECT_TRUE(GameState()->IsResumedCycle());
	EXPECT_EQ(Marker()->ResumeFailureCount, 1);
	// MakePoint emptied the list, so this single entry comes from ResumeStarted. Were the count
	// written later, a crash during the resume would leave no trace of the attempt.
	EXPECT_EQ(Dirty->Priorities, TArray<uint8>({4})) << "the count is on disk before the resume can fail";
	EXPECT_EQ(Service()->CanResumePointBeCreated().FailureReasons[0], TEXT("Resuming"));
	Service()->ResumeCompleted();
	EXPECT_FALSE(USuspendAndResume::IsResumingRestorePoint(World));
	EXPECT_EQ(Marker()->ResumeFailureCount, 0);
	// Completing the resume ends the resuming state but does not make the cycle a fresh one. Only
	// the restart does that.
	Instance->OnRestartGame.Broadcast();
	EXPECT_FALSE(GameState()->IsResumedCycle()) << "a restart is a fresh cycle";
}

namespace
{
	// A transition screen on the game state of a standalone world: this machine drives it.
	class FGameTransitionScreenTest : public FRoomsWorldTest
	{
	protected:
		UClass* GameInstanceClass() const override { return URoomsTestGameInstance::StaticClass(); }

		void SetUp() override
		{
			FRoomsWorldTest::SetUp();
			Screen = NewObject<URoomsTestTransitionScreen>(GameState());
			// The screen moves on to Completed by ticking, and a component that is not registered
			// does not tick.
			Screen->RegisterComponent();
		}

		URoomsTestTransitionScreen* Screen = nullptr;
	};
}

TEST_F(FGameTransitionScreenTest, AScreenPassesItsStatesInOrderAndCompletesOnceReadyAndUnlocked)
{
	Screen->StartTransition(EGameTransitionMode::Boot, nullptr);
	EXPECT_TRUE(Screen->IsGameTransitionActive());
	Screen->SetReady(true);
	Screen->SetReady(true);
	EXPECT_EQ(Screen->Events, TArray<FString>({TEXT("Begin"), TEXT("Ready")})) << "ready is raised once, also without a state change";
	// Locked before Finish, so the screen cannot complete in the frames that follow. Three are
	// stepped to show that time alone does not release it.
	Screen->LockTransition();
	Screen->Finish();
	Step(3);
	EXPECT_EQ(Screen->GetState().State, EGameTransitionScreenState::Finished) << "a lock holds the screen in Finished";
	EXPECT_FALSE(Screen->IsComplete());
	Screen->UnlockTransition();
	// The second call finds the count at 0 and changes nothing. The event list below accordingly
	// has a single Unlock.
	Screen->UnlockTransition();
	EXPECT_EQ(Screen->GetLockCount(), 0) << "a stray unlock never takes the count below zero";
	Step(1);
	EXPECT_EQ(Screen->GetState().State, EGameTransitionScreenState::Completed);
	EXPECT_EQ(Screen->Events, TArray<FString>({TEXT("Begin"), TEXT("Ready"), TEXT("Lock"), TEXT("Finish"), TEXT("Unlock"), TEXT("End")}));
}

// Locks and unlocks around a screen of a new run (ready at once): what holds it at Finished,
// when content hears the last lock go, and what an unlock between screens does.
TEST_F(FGameTransitionScreenTest, ScreenLocksCountAcrossScreensAndOnlyTheLastUnlockReleases)
{
	struct FCase
	{
		const TCHAR* Name;
		int32 LocksBefore;
		int32 UnlocksBefore;
		int32 LocksDuring;
		int32 UnlocksDuring;
		// HeldCount is the number of locks left at the end, and UnlockEvents says how often
		// content was told. It is told when the last lock goes, not at each unlock.
		int32 HeldCount;
		int32 UnlockEvents;
		bool bCompletes;
	};
	// Two locks and one unlock leave 2 - 1 = 1, so no event is raised and the screen stays at
	// Finished. An unlock before the screen starts is ignored: the count stays at 1 and holds the
	// screen. An unlock with nothing locked leaves 0, raises no event and does not keep the screen
	// from completing.
	const FCase Cases[] = {
		{TEXT("two locks, two unlocks"), 0, 0, 2, 2, 0, 1, true},
		{TEXT("two locks, one unlock"), 0, 0, 2, 1, 1, 0, false},
		{TEXT("a lock before the screen holds it"), 1, 0, 0, 0, 1, 0, false},
		{TEXT("an unlock before the screen does not count"), 1, 1, 0, 0, 1, 0, false},
		{TEXT("a lock before, an unlock during"), 1, 0, 0, 1, 0, 1, true},
		{TEXT("an unlock without a lock"), 0, 0, 0, 1, 0, 0, true},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// Locks outlive a screen, so a shared component would carry the count left by one case
		// into the next.
		URoomsTestTransitionScreen* Fresh = NewObject<URoomsTestTransitionScreen>(GameState());
		Fresh->RegisterComponent();
		for (int32 Lock = 0; Lock < Case.LocksBefore; ++Lock)
		{
			Fresh->LockTransition();
		}
		for (int32 Unlock = 0; Unlock < Case.UnlocksBefore; ++Unlock)
		{
			Fresh->UnlockTransition();
		}
		Fresh->StartTransition(EGameTransitionMode::Boot, nullptr);
		Fresh->SetReady(true);
		for (int32 Lock = 0; Lock < Case.LocksDuring; ++Lock)
		{
			Fresh->LockTransition();
		}
		Fresh->Finish();
		// Gives the screen time to run into its locks, so the unlocks meet one that is already
		// waiting at Finished. A screen without locks can complete here.
		Step(2);
		for (int32 Unlock = 0; Unlock < Case.UnlocksDuring; ++Unlock)
		{
			Fresh->UnlockTransition();
		}
		Step(2);
		EXPECT_EQ(Fresh->GetLockCount(), Case.HeldCount);
		EXPECT_EQ(Fresh->Events.FilterByPredicate([](const FString& Event) { return Event == TEXT("Unlock"); }).Num(), Case.UnlockEvents);
		EXPECT_EQ(Fresh->GetState().State, Case.bCompletes ? EGameTransitionScreenState::Completed : EGameTransitionScreenState::Finished);
		// Removes the component from the game state, so a screen still held at Finished does not
		// go on ticking beside the next one.
		Fresh->DestroyComponent();
	}
}

TEST_F(FGameTransitionScreenTest, AClientFollowsTheHostsRecordAndRefusesWhatIsNoState)
{
	struct FCase
	{
		const TCHAR* Name;
		// A plain number and not the enum, so that a case can send 9, which is beyond the last
		// state, 4.
		uint8 State;
		bool bMultiplayer;
		TArray<FString> Events;
	};
	// A jump over several states raises the events of those in between: from None, 3 gives Begin
	// and Finish, and 4 adds End. There is no Ready, as the record does not set it. A Completed
	// record not marked as multiplayer raises nothing.
	const FCase Cases[] = {
		{TEXT("None to Completed at once"), 4, true, {TEXT("Begin"), TEXT("Finish"), TEXT("End")}},
		{TEXT("single-player Completed by replication"), 4, false, {}},
		{TEXT("to Finished"), 3, true, {TEXT("Begin"), TEXT("Finish")}},
		{TEXT("no state of the screen"), 9, true, {}},
	};
	for (const FCase& Case : Cases)
	{
		Screen->Events.Empty();
		Screen->Receive(FGameTransitionScreenRepState());
		// Receiving the empty record puts the screen back to None, which may itself raise events
		// after an earlier case. They are dropped here so that only the host's record counts.
		Screen->Events.Empty();
		FGameTransitionScreenRepState FromHost;
		FromHost.State = static_cast<EGameTransitionScreenState>(Case.State);
		FromHost.bMultiplayerTransition = Case.bMultiplayer;
		Screen->Receive(FromHost);
		EXPECT_EQ(Screen->Events, Case.Events) << Case.Name;
		if (Case.State > 4)
		{
			// A number that is no state must not be stored either, or later records would be
			// compared with it.
			EXPECT_EQ(Screen->GetState().State, EGameTransitionScreenState::None) << Case.Name << ": the client stays where it was";
		}
	}
}

// Content reads a movie's settings by name; a new one plays once, without fades or subtitles,
// which would be in English.
TEST(FMediaDataTest, ANewMovieHasItsFieldsInOrderAndOnlyEnglishSubtitlesSet)
{
	TArray<FString> Names;
	// Leaves out inherited properties and walks the rest in the order of their declaration, so a
	// renamed, moved, added or removed field shows up in the comparison.
	for (TFieldIterator<FProperty> It(UMediaData::StaticClass(), EFieldIteratorFlags::ExcludeSuper); It; ++It)
	{
		Names.Add(It->GetName());
	}
	EXPECT_EQ(Names, TArray<FString>({TEXT("MediaSource"), TEXT("MediaTexture"), TEXT("MediaMaterial"), TEXT("StartAudioEvent"), TEXT("StopAudioEvent"),
		TEXT("ShowFrameDelay"), TEXT("StartFadeDuration"), TEXT("StopFadeDuration"), TEXT("StopFadeOffset"), TEXT("Looping"), TEXT("Subtitles1"),
		TEXT("Subtitles2"), TEXT("bSubtitlesInEnglish")}));
	// A freshly made object shows the defaults that a new asset starts with, before content sets
	// anything.
	const UMediaData* Media = NewObject<UMediaData>();
	EXPECT_EQ(Media->MediaSource, nullptr);
	EXPECT_EQ(Media->MediaTexture, nullptr);
	EXPECT_EQ(Media->MediaMaterial, nullptr);
	EXPECT_EQ(Media->StartAudioEvent, nullptr);
	EXPECT_EQ(Media->StopAudioEvent, nullptr);
	EXPECT_EQ(Media->ShowFrameDelay, 0);
	EXPECT_EQ(Media->StartFadeDuration, 0.f);
	EXPECT_EQ(Media->StopFadeDuration, 0.f);
	EXPECT_EQ(Media->StopFadeOffset, 0.f);
	EXPECT_FALSE(Media->Looping);
	EXPECT_TRUE(Media->Subtitles1.IsNone());
	EXPECT_TRUE(Media->Subtitles2.IsNone());
	EXPECT_TRUE(Media->bSubtitlesInEnglish);
	EXPECT_TRUE(Media->IsA<UPrimaryDataAsset>());
}
