/*
 * Drives the save writer frame by frame and checks when it writes, which parts go into a write and
 * how failures are reported and retried. Most tests describe a run as a table of FWriterFrame: an
 * action before the frame, its length, the total of writes expected after it and an optional
 * check. RunCase plays such a table on a fresh instance whose start-up write is already finished.
 * The simulated error and the recorded writes live in SaveSystem, outlast an instance and have to
 * be reset between cases.
 */
#include "GameInstanceTestFixture.h"
#include "WarningCapture.h"

#include "CorvainGameplayStatics.h"
#include "CorvainSaveGame.h"
#include "Engine/World.h"
#include "Game/SuspendAndResume/SusResSaveGame.h"
#include "Game/SuspendAndResume/SusResValidSaveGame.h"
#include "GameFramework/PlayerState.h"
#include "GameFramework/WorldSettings.h"
#include "Async/GameThreadTasks.h"
#include "Engine/GameEngine.h"
#include "UObject/WeakObjectPtr.h"

namespace
{
// The main part stands in a write's list of parts as NAME_None. This constant is for those lists;
// EPart::Main is an index.
const FName Main = NAME_None;

// The values index the Parts array in Dirty, so both must keep the same order.
enum class EPart : uint8
{
	Main,
	SusRes,
	SusResValid,
};

// What a case does before a frame and checks after it.
struct FWriterContext
{
	UTestCorvainGameInstance* Instance;
	UTestSuspendAndResume* SuspendAndResume;
	FGenericSaveGameSystem* SaveSystem;
};
using FWriterAction = TFunction<void(FWriterContext&)>;

// Returns an action instead of marking at once: the tables are built before RunCase creates the
// instance, so the save objects can only be looked up when the action runs. Dirty(EPart::SusRes,
// 4) later calls MarkAsDirty with priority 4 on Parts[1].
FWriterAction Dirty(EPart Part, uint8 Priority)
{
	return [Part, Priority](FWriterContext& Context)
	{
		UZRNSaveGame* const Parts[] = {
			Context.Instance->SaveGame, Context.Instance->SusResSaveGame, Context.Instance->SusResValidSaveGame};
		Parts[static_cast<int32>(Part)]->MarkAsDirty(static_cast<ESavePriority>(Priority));
	};
}

FWriterAction Postpone(bool bPostpone)
{
	return [bPostpone](FWriterContext& Context) { Context.SuspendAndResume->bPostpone = bPostpone; };
}

FWriterAction TransientSave(bool bEnabled)
{
	return [bEnabled](FWriterContext& Context) { Context.Instance->SetTransientSave(bEnabled); };
}

// The engine counts a world as paused while its settings name a pausing player state, so one is
// spawned to pause and null ends the pause.
FWriterAction Pause(bool bPaused)
{
	return [bPaused](FWriterContext& Context)
	{
		UWorld* World = Context.Instance->GetWorld();
		APlayerState* Pauser = bPaused ? Cast<APlayerState>(World->SpawnActor(APlayerState::StaticClass())) : nullptr;
		World->GetWorldSettings()->SetPauserPlayerState(Pauser);
	};
}

FWriterAction FailWrites(uint32 ErrorCode)
{
	// The error stays set for later writes until another action or the end of RunCase changes it.
	return [ErrorCode](FWriterContext& Context) { Context.SaveSystem->SetSimulatedWriteError(ErrorCode); };
}

FWriterAction All(TArray<FWriterAction> Actions)
{
	// The list is moved into the action, which outlives this call. Actions run in the order given
	// and all before the same frame, so the writer sees their combined result.
	return [Actions = MoveTemp(Actions)](FWriterContext& Context)
	{
		for (const FWriterAction& Action : Actions)
		{
			Action(Context);
		}
	};
}

struct FWriterFrame
{
	// May be null, when the frame only lets time pass.
	FWriterAction Before;
	float DeltaSeconds;
	// Platform writes made so far, and the parts of the newest one (when given).
	int32 Writes;
	// Empty means that the parts are not compared, not that the write had none.
	TArray<FName> NewestWrite;
	// Runs after the frame, once the number of writes has matched.
	FWriterAction Check;
};

struct FWriterCase
{
	const TCHAR* Name;
	TArray<FWriterFrame> Frames;
};

// A write of everything at priority 4, then the frame that completes it.
TArray<FWriterFrame> WriteOnce(int32 WritesAfter)
{
	// The first frame starts the write and the second sees it end. The delay to the next write
	// counts from that second frame, so the frames that a case appends start at zero seconds.
	return {
		{Dirty(EPart::Main, 4), 0.25f, WritesAfter, {Main, SusRes}},
		{nullptr, 0.25f, WritesAfter},
	};
}

// The frames of Second have to go on counting from First: after WriteOnce(1) their totals begin at
// 1, not at 0.
TArray<FWriterFrame> Concat(TArray<FWriterFrame> First, const TArray<FWriterFrame>& Second)
{
	First.Append(Second);
	return First;
}
}

class FSaveWriterTest : public FGameInstanceTest
{
protected:
	// Plays one case from start to shutdown. A failed ASSERT leaves this method only; the calling
	// test goes on with its next statement.
	void RunCase(const FWriterCase& Case)
	{
		SCOPED_TRACE(Case.Name);
		// A keyboard-and-mouse player's save: the first frame's input-device update changes nothing.
		UCorvainSaveGame* KeyboardSave = NewObject<UCorvainSaveGame>();
		KeyboardSave->bIsControllerUsed = false;
		WriteSlot(KeyboardSave, NewObject<USusResSaveGame>(), NewObject<USusResValidSaveGame>());
		InitInstance();
		// The test's suspend system goes in before the world opens, so it is in place when the
		// writer first runs.
		FWriterContext Context{Instance, Instance->InstallTestSuspendAndResume(), &SaveSystem};
		OpenWorld();
		// The start's own request (its refreshed preset) is the first: written at once, before any
		// case begins.
		ASSERT_EQ(NumWrites(), 1);
		// A frame of no length lets the start's write complete without using up any delay.
		StepFrame(0.0f);
		ASSERT_EQ(Instance->GetDirtySaveParts(), 0);
		ASSERT_EQ(Instance->GetSaveWriteState(), ESaveWriteState::Idle);
		// Past every delay: each case starts as if nothing had been written for long.
		StepFrame(301.0f);
		SaveSystem.ResetRecording();
		// The start's write may have asked these questions already; the cases count from zero, for
		// example when they expect exactly one.
		Context.SuspendAndResume->PostponeQuestions = 0;
		Context.SuspendAndResume->ResumePointQuestions = 0;

		for (int32 Index = 0; Index < Case.Frames.Num(); ++Index)
		{
			SCOPED_TRACE(*FString::Printf(TEXT("frame %d"), Index + 1));
			const FWriterFrame& Frame = Case.Frames[Index];
			if (Frame.Before)
			{
				Frame.Before(Context);
			}
			StepFrame(Frame.DeltaSeconds);
			// The total covers the whole case, so one surplus write would spoil every later frame.
			// Stopping here also keeps the index NumWrites() - 1 below from becoming -1 when a
			// write was expected and none came.
			ASSERT_EQ(NumWrites(), Frame.Writes);
			if (!Frame.NewestWrite.IsEmpty())
			{
				EXPECT_EQ(PartsOfWrite(NumWrites() - 1), Frame.NewestWrite);
			}
			if (Frame.Check)
			{
				Frame.Check(Context);
			}
		}
		// Cleared before the shutdown, so neither that nor the next case runs with the error of
		// this one.
		SaveSystem.SetSimulatedWriteError(ISaveGameSystem::ErrorNone);
		ShutdownInstance();
		SaveSystem.ResetRecording();
	}
};

// Delays have to be exceeded, not just reached. For priority 3 after WriteOnce the frames end
// 0.25, 0.5, 0.75 and 1.0 s after the last write ended, all without a write; the one at 1.25 s
// writes. For priority 2 the frames end at 29.75, 30.0 and 30.25 s, and again only the last
// writes. A case that changes a frame's length must keep the sums on the intended side of the
// limit.
TEST_F(FSaveWriterTest, WritesByPriorityDelayBlockersAndPostponementFrameByFrame)
{
	const FWriterCase Cases[] = {
		{TEXT("a request long after the last write is written at once whatever its priority"),
			{
				{Dirty(EPart::Main, 1), 0.25f, 1, {Main, SusRes}},
			}},
		{TEXT("priority 3: no write at exactly 1 s after the last one, a write on the frame after"),
			Concat(WriteOnce(1),
				{
					{Dirty(EPart::Main, 3), 0.25f, 1},
					{nullptr, 0.25f, 1},
					{nullptr, 0.25f, 1},
					{nullptr, 0.25f, 1},
					{nullptr, 0.25f, 2, {Main, SusRes}},
				})},
		{TEXT("priority 1 then 2: the write comes 30 s after the last one"),
			Concat(WriteOnce(1),
				{
					{All({Dirty(EPart::Main, 1), Dirty(EPart::Main, 2)}), 29.75f, 1},
					{nullptr, 0.25f, 1},
					{nullptr, 0.25f, 2, {Main, SusRes}},
				})},
		{TEXT("only susresvalid dirty: written without asking the suspend system"),
			{
				{Dirty(EPart::SusResValid, 3), 0.25f, 1, {SusResValid},
					[](FWriterContext& Context) { EXPECT_EQ(Context.SuspendAndResume->PostponeQuestions, 0); }},
			}},
		{TEXT("postponed: susresvalid goes at once, the other parts 1 s later at the earliest"),
			{
				{All({Postpone(true), Dirty(EPart::Main, 3), Dirty(EPart::SusResValid, 3)}), 0.25f, 1, {SusResValid},
					[](FWriterContext& Context)
					{
						// Only susresvalid was handed over, so the main part keeps both its bit
						// and its priority. The write of susresvalid also restarts the delay,
						// which is why the main part waits more than 1 s although postponement
						// ends in the next frame.
						EXPECT_EQ(Context.Instance->GetPendingSavePriority(), 3);
						EXPECT_EQ(Context.Instance->GetDirtySaveParts(), UCorvainGameInstance::MainSavePart);
					}},
				{Postpone(false), 0.25f, 1},
				{nullptr, 0.25f, 1},
				{nullptr, 0.25f, 1},
				{nullptr, 0.25f, 1},
				{nullptr, 0.25f, 1},
				{nullptr, 0.25f, 2, {Main, SusRes}},
			}},
		{TEXT("only the main part dirty: the main part and susres are handed over together"),
			{
				{Dirty(EPart::Main, 4), 0.25f, 1, {Main, SusRes},
					[](FWriterContext& Context) { EXPECT_EQ(Context.SuspendAndResume->PostponeQuestions, 1); }},
			}},
		{TEXT("a resume point is made first when the suspend system asks for one"),
			{
				{All({[](FWriterContext& Context) { Context.SuspendAndResume->bCreateResumePoint = true; }, Dirty(EPart::SusRes, 4)}),
					0.25f, 1, {Main, SusRes},
					[](FWriterContext& Context) { EXPECT_EQ(Context.SuspendAndResume->ResumePointsCreated, 1); }},
			}},
		{TEXT("requests while saving is blocked are lost"),
			{
				{All({TransientSave(true), Dirty(EPart::Main, 4)}), 0.25f, 0, {},
					[](FWriterContext& Context)
					{
						// The mark is dropped, not queued: after saving is allowed again the next
						// frame writes nothing, and it takes a new request to cause a write.
						EXPECT_EQ(Context.Instance->GetDirtySaveParts(), 0);
						EXPECT_EQ(Context.Instance->GetPendingSavePriority(), 0);
					}},
				{TransientSave(false), 0.25f, 0},
				{Dirty(EPart::Main, 2), 0.25f, 1, {Main, SusRes}},
			}},
		{TEXT("two requests during a write in flight: one write at the higher priority after its delay"),
			{
				{Dirty(EPart::Main, 4), 0.25f, 1},
				{All({Dirty(EPart::SusResValid, 1), Dirty(EPart::Main, 2)}), 0.25f, 1,
					{},
					[](FWriterContext& Context)
					{
						// This frame sees the first write end and takes up both requests. The
						// higher of priorities 1 and 2 counts, so the joint write follows after 30
						// s, and the last frame of 100 s shows that no second one was waiting.
						EXPECT_EQ(Context.Instance->GetSaveWriteState(), ESaveWriteState::Idle);
						EXPECT_EQ(Context.Instance->GetPendingSavePriority(), 2);
					}},
				{nullptr, 29.75f, 1},
				{nullptr, 0.25f, 1},
				{nullptr, 0.25f, 2, {Main, SusRes, SusResValid}},
				{nullptr, 100.0f, 2},
			}},
		{TEXT("a paused game still writes: delays run in real time"),
			Concat(WriteOnce(1),
				{
					{All({Pause(true), Dirty(EPart::Main, 3)}), 0.5f, 1},
					{nullptr, 0.5f, 1},
					{nullptr, 0.5f, 2, {Main, SusRes},
						[](FWriterContext& Context) { EXPECT_TRUE(Context.Instance->GetWorld()->IsPaused()); }},
				})},
	};
	for (const FWriterCase& Case : Cases)
	{
		RunCase(Case);
	}
}

TEST_F(FSaveWriterTest, AFailedWriteKeepsItsPartsDirtyAndIsRetried)
{
	UTestSaveErrorListener* Listener = NewObject<UTestSaveErrorListener>();
	// Only local pointers hold the listener, and the garbage collector does not see those; the
	// root set keeps it alive until RemoveFromRoot.
	Listener->AddToRoot();
	// The listener is bound inside the first frame because RunCase creates the instance. The
	// failure is noticed in the second frame; the next three end 0.5, 1.0 and 1.25 s later, and
	// the retry comes in the last of them.
	const FWriterCase Case{TEXT("a full disk, then room again"),
		{
			{All({FailWrites(ISaveGameSystem::ErrorDiskFull),
				 [Listener](FWriterContext& Context)
				 { Context.Instance->OnSaveError.AddDynamic(Listener, &UTestSaveErrorListener::OnSaveError); },
				 Dirty(EPart::Main, 4), Dirty(EPart::SusResValid, 4)}),
				0.25f, 1, {Main, SusRes, SusResValid}},
			{FailWrites(ISaveGameSystem::ErrorNone), 0.25f, 1, {},
				[Listener](FWriterContext& Context)
				{
					// The error is cleared before this frame, yet the failure still arrives: the
					// result belongs to the write made in the frame before.
					EXPECT_EQ(Context.Instance->GetSaveWriteState(), ESaveWriteState::Idle);
					EXPECT_EQ(Context.Instance->GetDirtySaveParts(), UCorvainGameInstance::AllSaveParts);
					// The parts come back at priority 3 although they were marked with 4, so the
					// retry waits for a delay and does not follow in the very next frame.
					EXPECT_EQ(Context.Instance->GetPendingSavePriority(), 3);
					EXPECT_EQ(Listener->Errors, TArray<ESaveError>({ESaveError::OutOfMemory}));
				}},
			{nullptr, 0.5f, 1},
			{nullptr, 0.5f, 1},
			{nullptr, 0.25f, 2, {Main, SusRes, SusResValid},
				[](FWriterContext& Context)
				{
					EXPECT_TRUE(Context.SaveSystem->GetRecordedSaves().Last().bSucceeded);
					EXPECT_EQ(Context.Instance->GetDirtySaveParts(), 0);
				}},
			{nullptr, 0.25f, 2, {},
				[](FWriterContext& Context) { EXPECT_EQ(Context.Instance->GetSaveWriteState(), ESaveWriteState::Idle); }},
		}};
	RunCase(Case);
	EXPECT_EQ(Listener->Errors.Num(), 1);
	Listener->RemoveFromRoot();
}

TEST_F(FSaveWriterTest, ARunOfFailedWritesIsReportedOnceAndRetriedLessAndLessOften)
{
	UTestSaveErrorListener* Listener = NewObject<UTestSaveErrorListener>();
	Listener->AddToRoot();
	WriteSlot(NewObject<UCorvainSaveGame>(), NewObject<USusResSaveGame>(), NewObject<USusResValidSaveGame>());
	InitInstance();
	OpenWorld();
	Instance->OnSaveError.AddDynamic(Listener, &UTestSaveErrorListener::OnSaveError);
	FWarningCapture Warnings;

	// Four minutes of a full disk, with a change asking to be written at once now and then.
	SaveSystem.SetSimulatedWriteError(ISaveGameSystem::ErrorDiskFull);
	TArray<float> WriteTimes;
	// 960 frames of 0.25 s are 240 s. A mark every 40 frames, or 10 s, makes 24 requests at the
	// highest priority, none of which may cut the retry delay short.
	for (int32 Frame = 0; Frame < 960; ++Frame)
	{
		if (Frame % 40 == 0)
		{
			Instance->SaveGame->MarkAsDirty(ESavePriority::Immediate);
		}
		const int32 WritesBefore = NumWrites();
		StepFrame(0.25f);
		if (NumWrites() > WritesBefore)
		{
			WriteTimes.Add(Instance->GetWorld()->GetRealTimeSeconds());
		}
	}
	EXPECT_EQ(Listener->Errors, TArray<ESaveError>({ESaveError::OutOfMemory}));
	const TArray<FString> Lines = Warnings.Matching({TEXT("Save write"), TEXT("failed")});
	ASSERT_EQ(Lines.Num(), 1);
	EXPECT_TRUE(Lines[0].Contains(PartFile(TEXT("")))) << *Lines[0];
	EXPECT_TRUE(Lines[0].Contains(TEXT("simulated error 112"))) << *Lines[0];
	// The gaps between tries grow up to the longest retry delay and stay there.
	ASSERT_GE(WriteTimes.Num(), 6);
	// Fewer tries than the 24 requests: the growing delay sets the pace, not the marks.
	EXPECT_LE(WriteTimes.Num(), 12);
	for (int32 Index = 2; Index < WriteTimes.Num(); ++Index)
	{
		// Comparing two gaps takes three times, hence the start at 2. The 0.3 s allows for one
		// frame of 0.25 s, as a try can only fall on a frame's end.
		EXPECT_GE(WriteTimes[Index] - WriteTimes[Index - 1], WriteTimes[Index - 1] - WriteTimes[Index - 2] - 0.3f) << Index;
	}
	// By the end of the four minutes the gap must have reached its upper limit; 0.6 s leaves room
	// for about two frames.
	EXPECT_NEAR(WriteTimes.Last() - WriteTimes[WriteTimes.Num() - 2], UCorvainGameInstance::MaxSaveRetryDelay, 0.6f);
	// Masked, because parts other than the main one may be waiting too.
	EXPECT_EQ(Instance->GetDirtySaveParts() & UCorvainGameInstance::MainSavePart, UCorvainGameInstance::MainSavePart);

	// Room again: the next try writes what was kept, and a later failure is news again.
	SaveSystem.SetSimulatedWriteError(ISaveGameSystem::ErrorNone);
	const int32 FailedWrites = NumWrites();
	// 250 frames are 62.5 s, in which the waiting retry has to come. Exactly one more write shows
	// that it took everything with it.
	StepFrames(250, 0.25f);
	ASSERT_EQ(NumWrites(), FailedWrites + 1);
	EXPECT_TRUE(SaveSystem.GetRecordedSaves().Last().bSucceeded);
	EXPECT_EQ(Instance->GetDirtySaveParts(), 0);
	// Back at zero, the count no longer holds back a report, so the write-protect error below
	// reaches the listener as a second entry.
	EXPECT_EQ(Instance->GetConsecutiveSaveFailures(), 0);
	SaveSystem.SetSimulatedWriteError(ISaveGameSystem::ErrorWriteProtect);
	Instance->SaveGame->MarkAsDirty(ESavePriority::Immediate);
	// One frame to make the write and one to learn that it failed.
	StepFrames(2, 0.25f);
	EXPECT_EQ(NumWrites(), FailedWrites + 2);
	EXPECT_EQ(Listener->Errors, TArray<ESaveError>({ESaveError::OutOfMemory, ESaveError::InvalidAccess}));

	SaveSystem.SetSimulatedWriteError(ISaveGameSystem::ErrorNone);
	Listener->RemoveFromRoot();
}

TEST_F(FSaveWriterTest, TheReasonOfAFailedWriteFollowsThePlatformError)
{
	struct FCase
	{
		uint32 ErrorCode;
		ESaveError Expected;
	};
	// Several platform codes share one reason: both memory errors and the full disk become
	// OutOfMemory. The general failure gives Unkown only while the volume has room for the write,
	// as the table in the last test shows.
	const FCase Cases[] = {
		{ISaveGameSystem::ErrorFileNotFound, ESaveError::FileNotFound},
		{ISaveGameSystem::ErrorNotEnoughMemory, ESaveError::OutOfMemory},
		{ISaveGameSystem::ErrorOutOfMemory, ESaveError::OutOfMemory},
		{ISaveGameSystem::ErrorDiskFull, ESaveError::OutOfMemory},
		{ISaveGameSystem::ErrorInvalidAccess, ESaveError::InvalidAccess},
		{ISaveGameSystem::ErrorWriteProtect, ESaveError::InvalidAccess},
		{ISaveGameSystem::ErrorGeneralFailure, ESaveError::Unkown},
	};
	UTestSaveErrorListener* Listener = NewObject<UTestSaveErrorListener>();
	Listener->AddToRoot();
	for (const FCase& Case : Cases)
	{
		// One listener serves all cases, so the entry of the previous one has to go. The binding
		// needs no such care, since each RunCase has an instance of its own.
		Listener->Errors.Empty();
		RunCase({TEXT("one failed write"),
			{
				{All({FailWrites(Case.ErrorCode),
					 [Listener](FWriterContext& Context)
					 { Context.Instance->OnSaveError.AddDynamic(Listener, &UTestSaveErrorListener::OnSaveError); },
					 Dirty(EPart::Main, 4)}),
					0.25f, 1},
				{nullptr, 0.25f, 1},
			}});
		EXPECT_EQ(Listener->Errors, TArray<ESaveError>({Case.Expected})) << Case.ErrorCode;
	}
	Listener->RemoveFromRoot();
}

TEST_F(FSaveWriterTest, ShutdownFinishesTheWriteInFlightAndALateCompletionIsHarmless)
{
	WriteSlot(NewObject<UCorvainSaveGame>(), NewObject<USusResSaveGame>(), NewObject<USusResValidSaveGame>());
	InitInstance();
	OpenWorld();
	// The start's own write ends first.
	StepFrame(0.0f);
	SaveSystem.ResetRecording();
	Instance->SaveGame->MarkAsDirty(ESavePriority::Immediate);
	// Pump and Tick are called directly in place of StepFrame, because the test needs the write
	// still in flight after the frame.
	FGameThreadTasks::Pump();
	Engine->Tick(0.25f);
	EXPECT_EQ(Instance->GetSaveWriteState(), ESaveWriteState::Writing);

	// No waiting here: the shutdown itself lets the write end before it returns.
	Engine->PreExit();
	ASSERT_EQ(NumWrites(), 1);
	EXPECT_TRUE(SaveSystem.GetRecordedSaves()[0].bSucceeded);

	// The completion arrives after the instance is gone.
	TWeakObjectPtr<UTestCorvainGameInstance> WeakInstance(Instance);
	// The engine and the fixture each hold a pointer to the instance. Both are cleared before the
	// collection; the weak pointer does not keep the instance alive and can tell afterwards that
	// it is gone.
	Engine->GameInstance = nullptr;
	Instance = nullptr;
	CollectGarbage(RF_NoFlags);
	// Runs what the finished write left queued for the game thread, now that its instance no
	// longer exists.
	FGameThreadTasks::Pump();
	EXPECT_FALSE(WeakInstance.IsValid());
	// PreExit has already run on this engine, so it is released here and both pointers to it are
	// cleared; nothing later can reach it through them.
	Engine->RemoveFromRoot();
	GEngine = nullptr;
	Engine = nullptr;
}

TEST_F(FSaveWriterTest, BlueprintsBlockSavingThroughTheWorldsGameInstance)
{
	StartInstance();
	UWorld* World = Instance->GetWorld();
	// NAME_None is no usable id: the call leaves saving allowed.
	UCorvainGameplayStatics::SetSavingDisabledWithId(World, NAME_None, true);
	EXPECT_FALSE(Instance->IsSavingBlocked());
	UCorvainGameplayStatics::SetSavingDisabledWithId(World, TEXT("Cutscene"), true);
	EXPECT_TRUE(Instance->IsSavingBlocked());
	// Without a world there is no instance to reach, so the block stays until the same id is
	// released through a real world.
	UCorvainGameplayStatics::SetSavingDisabledWithId(nullptr, TEXT("Cutscene"), false);
	EXPECT_TRUE(Instance->IsSavingBlocked());
	UCorvainGameplayStatics::SetSavingDisabledWithId(World, TEXT("Cutscene"), false);
	EXPECT_FALSE(Instance->IsSavingBlocked());
}

TEST_F(FSaveWriterTest, AnUnnamedErrorIsAFullVolumeOnlyWhenTheFreeSpaceIsBelowTheWrite)
{
	struct FCase
	{
		const TCHAR* Name;
		uint32 ErrorCode;
		bool bReadable;
		uint64 FreeBytes;
		ESaveError Expected;
		int32 Queries;
	};
	const FCase Cases[] = {
		{TEXT("disk full, no query"), ISaveGameSystem::ErrorDiskFull, true, 0, ESaveError::OutOfMemory, 0},
		{TEXT("unlisted, less free than the write"), ISaveGameSystem::ErrorGeneralFailure, true, 999, ESaveError::OutOfMemory, 1},
		{TEXT("unlisted, exactly enough"), ISaveGameSystem::ErrorGeneralFailure, true, 1000, ESaveError::Unkown, 1},
		{TEXT("unlisted, space unreadable"), ISaveGameSystem::ErrorGeneralFailure, false, 0, ESaveError::Unkown, 1},
	};
	for (const FCase& Case : Cases)
	{
		int32 Queries = 0;
		// The write is 1000 bytes. With 999 free it cannot fit and the error becomes OutOfMemory;
		// with 1000 it fits exactly and the reason remains Unkown. A query that returns false
		// settles nothing, even though it reports 0 free. The counter shows that a listed code
		// such as the full disk never asks.
		const ESaveError Error = UCorvainGameInstance::ClassifySaveError(Case.ErrorCode, 1000, [&](uint64& OutFree) {
			++Queries;
			OutFree = Case.FreeBytes;
			return Case.bReadable;
		});
		EXPECT_EQ(Error, Case.Expected) << Case.Name;
		EXPECT_EQ(Queries, Case.Queries) << Case.Name;
	}
	uint64 Free = 0;
	EXPECT_TRUE(UCorvainGameInstance::QuerySaveDirectoryFreeSpace(Free));
	EXPECT_GT(Free, 0u);
}
