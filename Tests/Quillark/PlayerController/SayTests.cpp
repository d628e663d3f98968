/*
 * Runs the say manager in a stepped game world against a small dialogue table, and checks the
 * dialogue database by itself. The fixture loads the table, starts the world, finds the manager
 * and attaches a recorder that plays the subtitle widget. Tests then queue lines or sequences,
 * step time forward and compare the manager's state with the recorded events. The database's
 * tables are static, so whichever text was loaded last is what lookups see, and each database test
 * loads its own first.
 */
#include "PlayerControllerTestTypes.h"
#include "SayTestTypes.h"

#include "AkAudioDevice.h"
#include "AkAudioEvent.h"
#include "AkComponent.h"
#include "Components/SceneComponent.h"
#include "CorvainGameState.h"
#include "CorvainSaveGame.h"
#include "Engine/World.h"
#include "Game/Say/SayAttributesComponent.h"
#include "Game/Say/SayBlueprintLibrary.h"
#include "Game/Say/SayDatabase.h"
#include "Game/Say/SayManagerComponent.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "Misc/Paths.h"
#include "UObject/Package.h"
#include "World/GameWorldTest.h"

#include <gtest/gtest.h>

namespace
{
// Three lines a, b, c at times 0-1, 1.5-2, 2-4 of the sequence's audio.
const TCHAR* TestDialogue = TEXT(R"({ "sequences": {
	"Low": { "Channel": 1, "Priority": 3, "Lines": [ { "Text": "low", "Duration": 1 } ] },
	"High": { "Channel": 1, "Priority": 5, "Lines": [ { "Text": "high", "Duration": 1 } ] },
	"Letters": { "Channel": 2, "Lines": [ { "Text": "a", "Duration": 1 }, { "Text": "b", "Duration": 0.5 }, { "Text": "c", "Duration": 2 } ] },
	"Plain": { "ActorName": "Pilot", "Radius": 250, "Channel": 7, "StartDelay": 0.5 }
} })");

class FSayManagerTest : public FGameWorldTest
{
protected:
	// SaveGame() below casts the game instance to this class, so the two must stay in step.
	virtual UClass* GameInstanceClass() const override { return UControllerTestGameInstance::StaticClass(); }
	virtual UClass* GameModeClass() const override { return AControllerTestGameMode::StaticClass(); }

	virtual void SetUp() override
	{
		// Loaded before the base SetUp, so the table is in place when the world and its manager
		// come up.
		ASSERT_TRUE(FSayDatabase::LoadFromString(TestDialogue));
		FGameWorldTest::SetUp();
		Manager = USayManagerComponent::Get(World);
		ASSERT_NE(Manager, nullptr);
		Widget = NewObject<USayWidgetRecorder>(GetTransientPackage());
		// The fixture is no UObject and its raw pointer does not count as a reference; without the
		// root set, garbage collection could take the recorder in the middle of a test.
		Widget->AddToRoot();
		Widget->Listen(Manager, true);
	}

	virtual void TearDown() override
	{
		Widget->RemoveFromRoot();
		FGameWorldTest::TearDown();
	}

	// By default a line for channel 1 with no duration and no audio, which is the shortest one the
	// manager can show.
	FSayEntry Line(const TCHAR* Text, int32 Channel = 1, float Duration = 0.f) const
	{
		FSayEntry Entry;
		Entry.Text = FText::FromString(Text);
		Entry.Channel = Channel;
		Entry.Duration = Duration;
		return Entry;
	}

	// Rounds to whole frames, so the checks keep some distance from a limit, such as 2.9 s and 3.1
	// s around 3 s, instead of hitting it exactly.
	void StepSeconds(float Seconds) { Step(FMath::RoundToInt(Seconds / DeltaSeconds)); }

	UCorvainSaveGame* SaveGame() const { return Cast<UControllerTestGameInstance>(GameInstance)->SaveGame; }

	// A negative channel means no attributes component at all, while 0 adds one whose default is
	// 0; the channel test needs both.
	AActor* SpawnSpeaker(const FVector& Location, int32 DefaultChannel = -1)
	{
		AActor* Speaker = World->SpawnActor<AActor>(AActor::StaticClass(), FTransform(Location));
		USceneComponent* Root = NewObject<USceneComponent>(Speaker, TEXT("Root"));
		Speaker->SetRootComponent(Root);
		Root->RegisterComponent();
		// A plain actor spawns without a root component and cannot hold a position, so the
		// location is set again once it has one.
		Speaker->SetActorLocation(Location);
		if (DefaultChannel >= 0)
		{
			USayAttributesComponent* Attributes = NewObject<USayAttributesComponent>(Speaker, TEXT("SayAttributes"));
			Attributes->DefaultChannel = DefaultChannel;
			Attributes->RegisterComponent();
		}
		return Speaker;
	}

	APawn* PossessPawnAt(const FVector& Location)
	{
		APawn* Pawn = World->SpawnActor<APawn>(APawn::StaticClass(), FTransform(Location));
		USceneComponent* Root = NewObject<USceneComponent>(Pawn, TEXT("Root"));
		Pawn->SetRootComponent(Root);
		Root->RegisterComponent();
		// Set again for the same reason as in SpawnSpeaker: the spawn transform had no root to
		// apply to.
		Pawn->SetActorLocation(Location);
		Host->Possess(Pawn);
		return Pawn;
	}

	USayManagerComponent* Manager = nullptr;
	USayWidgetRecorder* Widget = nullptr;
};
}

TEST_F(FSayManagerTest, TheManagerHasFourChannelsEachWithItsOwnAudioComponent)
{
	ASSERT_EQ(Manager->AkComponents.Num(), 4);
	// Channels count from 1 but the component array from 0, hence the - 1. An idle channel has
	// state 0 and entry id -1.
	for (int32 Channel = 1; Channel <= 4; ++Channel)
	{
		EXPECT_NE(Manager->AkComponents[Channel - 1], nullptr);
		EXPECT_EQ(Manager->GetChannelState(Channel), 0);
		EXPECT_EQ(Manager->GetChannelEntryId(Channel), -1);
	}
	EXPECT_NE(Manager->AkComponents[0], Manager->AkComponents[1]);
	EXPECT_EQ(USayBlueprintLibrary::GetSayManager(Host), Manager);
}

TEST_F(FSayManagerTest, ALineTakesItsChannelFromTheRequestOrItsSpeakerClampedToFour)
{
	AActor* DefaultThree = SpawnSpeaker(FVector::ZeroVector, 3);
	AActor* DefaultZero = SpawnSpeaker(FVector::ZeroVector, 0);
	DefaultThree->Tags.Add(TEXT("Narrator"));
	// A requested channel of 0 means none was asked for: the named speaker's default applies, and
	// without one channel 1. The result is held to 1 to 4, so 7 gives 4, -2 gives 1, and a
	// speaker's default of 0 gives 1 too.
	struct FCase
	{
		int32 Channel;
		AActor* Speaker;
		FName Tag;
		int32 Expected;
	};
	const FCase Cases[] = {
		{7, nullptr, NAME_None, 4},
		{-2, nullptr, NAME_None, 1},
		{0, nullptr, NAME_None, 1},
		{0, DefaultZero, NAME_None, 1},
		{0, DefaultThree, NAME_None, 3},
		{2, DefaultThree, NAME_None, 2},
		// A speaker found by its tag is not the one the request named: no default channel.
		{0, nullptr, TEXT("Narrator"), 1},
	};
	for (const FCase& Case : Cases)
	{
		FSayEntry Entry = Line(TEXT("x"), Case.Channel);
		Entry.Actor = Case.Speaker;
		Entry.ActorName = Case.Tag;
		const int32 Id = Manager->AddEntry(Entry);
		// The manager assigns the id to its own copy of the line, so the queued one is looked up
		// by the returned id. No step runs in this loop, so it is still in the queue.
		const FSayEntry* Queued = Manager->Entries.FindByPredicate([Id](const FSayEntry& Queued) { return Queued.Id == Id; });
		ASSERT_NE(Queued, nullptr);
		EXPECT_EQ(Queued->Channel, Case.Expected) << "requested " << Case.Channel;
		if (!Case.Tag.IsNone())
		{
			EXPECT_EQ(Queued->Actor.Get(), DefaultThree) << "the tagged actor speaks";
		}
	}
}

TEST_F(FSayManagerTest, ALineOfNoDurationAndNoAudioShowsForTheLeastTimeThenEnds)
{
	Manager->AddEntry(Line(TEXT("hi")));
	Step();
	EXPECT_EQ(Widget->Events, TArray<FString>({TEXT("add hi"), TEXT("begin hi")}));
	const int32 Id = Manager->GetChannelEntryId(1);
	EXPECT_TRUE(USayBlueprintLibrary::IsSayActive(Host, Id));
	// The line has no length of its own, so only the least time keeps it up: it still shows after
	// 0.2 s and is gone after 0.3 s.
	StepSeconds(0.2f);
	EXPECT_FALSE(USayBlueprintLibrary::IsSayComplete(Host, Id)) << "still inside Say.EntryMinDuration";
	StepSeconds(0.1f);
	EXPECT_FALSE(USayBlueprintLibrary::IsSayActive(Host, Id));
	// The whole list is compared, so an event announced twice or out of order fails as well.
	EXPECT_EQ(Widget->Events, TArray<FString>({TEXT("add hi"), TEXT("begin hi"), TEXT("changed hi"), TEXT("changed hi"), TEXT("complete hi"), TEXT("end hi")}));
	EXPECT_EQ(Manager->GetChannelState(1), 0);
}

TEST_F(FSayManagerTest, ALineWithAudioWaitsForItsEndCallbackUnlessToldNotTo)
{
	UAkAudioEvent* Voice = NewObject<UAkAudioEvent>(GetTransientPackage(), TEXT("Play_TestVoice"));
	FSayEntry Waiting = Line(TEXT("waits"), 1);
	Waiting.PlayAudioEvent = Voice;
	// On a channel of its own, so both lines run at once and differ only in whether they wait for
	// the sound.
	FSayEntry NotWaiting = Line(TEXT("goes"), 2);
	NotWaiting.PlayAudioEvent = Voice;
	NotWaiting.bIgnoreAudioEventComplete = true;
	const int32 WaitingId = Manager->AddEntry(Waiting);
	const int32 GoesId = Manager->AddEntry(NotWaiting);

	StepSeconds(1.f);
	EXPECT_TRUE(Manager->IsEntryActive(WaitingId)) << "its audio still plays";
	EXPECT_FALSE(Manager->IsEntryActive(GoesId));
	const FSayEntry* Playing = Manager->Entries.FindByPredicate([WaitingId](const FSayEntry& Entry) { return Entry.Id == WaitingId; });
	ASSERT_NE(Playing, nullptr);
	EXPECT_EQ(Playing->AudioComponent.Get(), Manager->AkComponents[0]);
	// An id of 0 would mean that nothing plays, and there would be nothing to complete below.
	ASSERT_NE(Playing->PlayingId, 0u);

	// Finishes the sound by hand. Playing points into the manager's array, so it must not be used
	// after the following steps, which remove the line.
	EXPECT_TRUE(FAkAudioDevice::Get()->CompleteEvent(Playing->PlayingId));
	Step(3);
	EXPECT_FALSE(Manager->IsEntryActive(WaitingId));
}

TEST_F(FSayManagerTest, PausingFreezesEveryChannelButTheAudioLogs)
{
	FSayEntry Log = Line(TEXT("log"), 2, 1.f);
	// This context is what exempts the line from the pause; apart from it and the channel, the two
	// lines are alike.
	Log.Context = TEXT("DataBankAudioLog");
	const int32 Frozen = Manager->AddEntry(Line(TEXT("frozen"), 1, 1.f));
	const int32 Running = Manager->AddEntry(Log);
	Step();
	UGameplayStatics::SetGamePaused(World, true);
	// Twice the length of either line, so the frozen one survives only because its time stands
	// still.
	StepSeconds(2.f);
	EXPECT_TRUE(Manager->IsEntryActive(Frozen));
	EXPECT_FALSE(Manager->IsEntryActive(Running));
	UGameplayStatics::SetGamePaused(World, false);
	// The frozen line had used one frame before the pause, so 1.1 s covers the rest of its 1 s.
	StepSeconds(1.1f);
	EXPECT_FALSE(Manager->IsEntryActive(Frozen));
}

TEST_F(FSayManagerTest, SubtitlesShowOnlyAsTheSettingsAndTheSpeakersRadiusAllow)
{
	struct FCase
	{
		const TCHAR* Name;
		bool bSubtitles;
		bool bHearingImpairedLine;
		bool bHearingImpairedMode;
		bool bVisible;
	};
	const FCase Cases[] = {
		{TEXT("plain"), true, false, false, true},
		{TEXT("subtitles off"), false, false, false, false},
		{TEXT("hearing-impaired line, mode off"), true, true, false, false},
		{TEXT("hearing-impaired line, mode on"), true, true, true, true},
	};
	for (const FCase& Case : Cases)
	{
		// Set before the line is queued, so the line meets the case's settings from its first
		// step.
		SaveGame()->bSubtitlesEnabled = Case.bSubtitles;
		SaveGame()->bHearingImpairedMode = Case.bHearingImpairedMode;
		FSayEntry Entry = Line(Case.Name, 1, 1.f);
		Entry.bHearingImpaired = Case.bHearingImpairedLine;
		const int32 Id = Manager->AddEntry(Entry);
		Step(3);
		EXPECT_EQ(Manager->IsEntryVisible(Id), Case.bVisible) << Case.Name;
		// Plays the line out even when it is hidden, which also frees channel 1 for the next case.
		StepSeconds(1.1f);
		EXPECT_FALSE(Manager->IsEntryActive(Id)) << Case.Name << ": a hidden line still plays out";
	}
}

TEST_F(FSayManagerTest, ALineWithARadiusShowsOnlyWhileThePlayerIsNearTheSpeaker)
{
	// 400 from the speaker at the origin is inside the radius of 500; the later move to 600 is
	// outside.
	APawn* Player = PossessPawnAt(FVector(400.f, 0.f, 0.f));
	FSayEntry Entry = Line(TEXT("near"), 1, 5.f);
	Entry.Actor = SpawnSpeaker(FVector::ZeroVector);
	Entry.Radius = 500.f;
	const int32 Id = Manager->AddEntry(Entry);
	Step(3);
	EXPECT_TRUE(Manager->IsEntryVisible(Id));
	// Dropped so that the list below holds only what the move causes.
	Widget->Events.Reset();
	Player->SetActorLocation(FVector(600.f, 0.f, 0.f));
	Step();
	EXPECT_FALSE(Manager->IsEntryVisible(Id));
	EXPECT_EQ(Widget->Events, TArray<FString>({TEXT("changed near")}));
}

TEST_F(FSayManagerTest, AMoreImportantSequenceTakesTheChannelAndEqualsOrLessWait)
{
	// Only the name is filled in; channel, priority and lines come from the loaded table. Both
	// sequences use channel 1, Low with priority 3 and High with 5.
	FSaySequence Low;
	Low.SequenceName = TEXT("Low");
	FSaySequence High;
	High.SequenceName = TEXT("High");

	const int32 LowId = Manager->StartSequence(Low);
	const int32 HighId = Manager->StartSequence(High);
	// Checked without a step in between: the takeover happens inside StartSequence.
	EXPECT_FALSE(Manager->IsSequencePending(LowId)) << "the 5 stops the 3";
	EXPECT_TRUE(Manager->IsSequencePending(HighId));
	Manager->StopAll();

	// Now the other way round: the lower priority comes second and has to wait instead of being
	// dropped.
	const int32 FirstHigh = Manager->StartSequence(High);
	const int32 LaterLow = Manager->StartSequence(Low);
	EXPECT_TRUE(Manager->IsSequencePending(FirstHigh));
	EXPECT_TRUE(Manager->IsSequencePending(LaterLow));
	Step(2);
	EXPECT_EQ(Manager->GetChannelSequenceId(1), FirstHigh);
	// High's only line lasts 1 s, so 1.2 s takes it past its end.
	StepSeconds(1.2f);
	EXPECT_FALSE(Manager->IsSequencePending(FirstHigh)) << "no audio: done with its last line";
	Step(2);
	EXPECT_EQ(Manager->GetChannelSequenceId(1), LaterLow) << "the lower one plays once the channel is free";
	EXPECT_TRUE(USayBlueprintLibrary::IsLastSaySequence(Host, TEXT("Low")));
	EXPECT_FALSE(USayBlueprintLibrary::IsLastSaySequence(Host, NAME_None));
}

TEST_F(FSayManagerTest, ASequencesLinesFollowItsAudioAndItsChannelStaysReservedUntilTheAudioEnds)
{
	FSaySequence Letters;
	Letters.SequenceName = TEXT("Letters");
	const int32 Id = Manager->StartSequence(Letters);
	Step();
	ASSERT_EQ(Manager->Entries.Num(), 3);
	EXPECT_EQ(Manager->Entries[1].StartDelay, 0.f) << "b starts where a ends";
	EXPECT_EQ(Manager->Entries[2].Duration, 2.f);
	EXPECT_EQ(Manager->Entries[2].LineIndex, 2);
	// Progress counts the line itself: the first of three gives 1 / 3, not 0.
	EXPECT_FLOAT_EQ(USayBlueprintLibrary::GetSaySequenceProgress(Manager->Entries[0]), 1.f / 3.f);
	// The lines last 1 + 0.5 + 2 = 3.5 s, and the extra 0.2 s leaves room for the frames between
	// them.
	StepSeconds(3.7f);
	EXPECT_EQ(Widget->Events.FilterByPredicate([](const FString& Event) { return Event.StartsWith(TEXT("end")); }),
		TArray<FString>({TEXT("end a"), TEXT("end b"), TEXT("end c")}));
	// The sequence has no audio, so it is over with its last line and gives channel 2 back.
	EXPECT_FALSE(Manager->IsSequencePending(Id));
	EXPECT_EQ(Manager->GetChannelSequenceId(2), -1);

	// Stopping a sequence drops its queued lines with it.
	const int32 Again = Manager->StartSequence(Letters);
	Step(3);
	// No step follows, so queue and channel must be clear as soon as the call returns.
	Manager->StopSequence(Again);
	EXPECT_EQ(Manager->Entries.Num(), 0);
	EXPECT_EQ(Manager->GetChannelState(2), 0);
	EXPECT_EQ(Manager->GetChannelSequenceId(2), -1);
}

TEST_F(FSayManagerTest, TheTextCommandQueuesALocalisedLineWithItsOptions)
{
	Manager->ExecuteCommandString(TEXT("Text:Hi?Channel=2?Duration=3"));
	// This and the next two are refused without queuing anything: no colon, an unknown command,
	// and a sequence that is not in the table.
	Manager->ExecuteCommandString(TEXT("no colon"));
	Manager->ExecuteCommandString(TEXT("Shout:Hi"));
	Manager->ExecuteCommandString(TEXT("Say:Nothing.Entry000"));
	ASSERT_EQ(Manager->Entries.Num(), 1);
	EXPECT_EQ(Manager->Entries[0].Channel, 2);
	EXPECT_EQ(Manager->Entries[0].Text.ToString(), TEXT("Hi"));
	const int32 Id = Manager->Entries[0].Id;
	// 2.9 s is just short of the 3 s asked for, and the next 0.2 s goes past it.
	StepSeconds(2.9f);
	EXPECT_TRUE(Manager->IsEntryActive(Id)) << "shown for at least its duration";
	StepSeconds(0.2f);
	EXPECT_FALSE(Manager->IsEntryActive(Id));

	// A line of the table, its options over the table's values.
	Manager->ExecuteCommandString(TEXT("SayBegin:Letters.Entry001?Duration=abc?StopDelay=1.5?bHearingImpaired=true"));
	ASSERT_EQ(Manager->Entries.Num(), 1);
	EXPECT_EQ(Manager->Entries[0].Text.ToString(), TEXT("b"));
	EXPECT_FLOAT_EQ(Manager->Entries[0].Duration, 0.5f) << "an option that is not a number changes nothing";
	EXPECT_FLOAT_EQ(Manager->Entries[0].StopDelay, 1.5f);
	EXPECT_TRUE(Manager->Entries[0].bHearingImpaired);
}

TEST_F(FSayManagerTest, ALineNoWidgetShowsEndsAfterItsTimePlusFiveSeconds)
{
	// Nobody answers the announcement now, so the line stays in state 2, announced but not begun.
	Widget->bActAsWidget = false;
	const int32 Id = Manager->AddEntry(Line(TEXT("unseen"), 1, 1.f));
	// 1 s of its own plus 5 s of waiting makes 6 s: it is still active at 5.9 and gone at 6.1.
	StepSeconds(5.9f);
	EXPECT_TRUE(Manager->IsEntryActive(Id));
	EXPECT_EQ(Manager->GetChannelState(1), 2);
	StepSeconds(0.2f);
	EXPECT_FALSE(Manager->IsEntryActive(Id));
	// There is no "begin", and the "end" comes from the manager itself, as the recorder no longer
	// calls EndEntry.
	EXPECT_EQ(Widget->Events, TArray<FString>({TEXT("add unseen"), TEXT("complete unseen"), TEXT("end unseen")}));
	EXPECT_EQ(Manager->GetChannelState(1), 0);
}

TEST_F(FSayManagerTest, StoppingAnAnnouncedLineEndsItInsteadOfAnnouncingItAgain)
{
	Widget->bActAsWidget = false;
	const int32 Id = Manager->AddEntry(Line(TEXT("stopped"), 1, 1.f));
	Step();
	// The case depends on this state: the line is announced and not yet begun when it is stopped.
	ASSERT_EQ(Manager->GetChannelState(1), 2);
	USayBlueprintLibrary::SayStop(Host, Id);
	Step(3);
	EXPECT_FALSE(Manager->IsEntryActive(Id));
	// A single "add" shows that the stopped line did not go back to the queue.
	EXPECT_EQ(Widget->Events, TArray<FString>({TEXT("add stopped"), TEXT("complete stopped"), TEXT("end stopped")}));
}

TEST(SayDatabaseTest, TheDialogueFileReadsDefaultsRefusesOtherObjectsAndKeepsTheLastOfAKey)
{
	ASSERT_TRUE(FSayDatabase::LoadFromString(TEXT(R"({ "sequences": {
		"Twice": { "Priority": 1 },
		"Defaults": { },
		"Odd": { "FacialAnimationMode": "Sideways", "MultiplayerMode": "", "PlayAudioEvent": "/Script/Engine.Default__Actor",
			"Lines": [ { "Text": "x", "Duration": -4 }, 7, { "Text": "y", "Duration": 2 } ] },
		"Twice": { "Priority": 9, "FacialAnimationMode": "Baked", "MultiplayerMode": "MultiplayerClient" },
		"NotAnObject": 3
	} })")));
	// Twice, Defaults and Odd. The repeated key counts once, and NotAnObject is refused because
	// its value is a number.
	EXPECT_EQ(FSayDatabase::NumSequences(), 3);
	const TSharedPtr<const FSayJsonSequence> Defaults = FSayDatabase::FindSequence(TEXT("Defaults"));
	ASSERT_TRUE(Defaults.IsValid());
	EXPECT_EQ(Defaults->FacialAnimationMode, uint8(ESayFacialAnimationMode::Procedural));
	EXPECT_EQ(Defaults->MultiplayerMode, uint8(ESaySequenceMultiplayerMode::All));
	EXPECT_EQ(Defaults->PlayAudioEvent, nullptr);

	const TSharedPtr<const FSayJsonSequence> Odd = FSayDatabase::FindSequence(TEXT("odd"));
	ASSERT_TRUE(Odd.IsValid()) << "sequence names ignore case";
	EXPECT_EQ(Odd->FacialAnimationMode, uint8(ESayFacialAnimationMode::Procedural)) << "an unknown enumerator reads as the default";
	EXPECT_EQ(Odd->PlayAudioEvent, nullptr) << "a path to something that is not a sound event";
	// The bare 7 in the array is no object and is dropped, which leaves x and y.
	ASSERT_EQ(Odd->Lines.Num(), 2);
	EXPECT_EQ(Odd->Lines[0].EndTime, 0.f) << "a negative duration counts as none";
	// x counts as 0 s long, so y starts at 0 and ends at 2; taking the -4 as it stands would put y
	// before the sequence's start.
	EXPECT_EQ(Odd->Lines[1].StartTime, 0.f);
	EXPECT_EQ(Odd->Lines[1].EndTime, 2.f);
	// Lines are numbered after the bad ones are dropped: y is third in the file but is Entry001
	// with index 1.
	const FSayEntry* Second = FSayDatabase::FindLine(TEXT("Odd.Entry001"));
	ASSERT_NE(Second, nullptr);
	EXPECT_EQ(Second->Text.ToString(), TEXT("y"));
	EXPECT_EQ(Second->LineIndex, 1);

	const TSharedPtr<const FSayJsonSequence> Twice = FSayDatabase::FindSequence(TEXT("Twice"));
	ASSERT_TRUE(Twice.IsValid());
	// The later object wins, with its priority of 9 in place of 1.
	EXPECT_EQ(Twice->Priority, 9);
	EXPECT_EQ(Twice->FacialAnimationMode, uint8(ESayFacialAnimationMode::Baked));
	EXPECT_EQ(Twice->MultiplayerMode, uint8(ESaySequenceMultiplayerMode::MultiplayerClient));

	// The three sequences loaded above must go too: a failed load does not keep the earlier
	// tables.
	EXPECT_FALSE(FSayDatabase::LoadFromString(TEXT("{ not json")));
	EXPECT_EQ(FSayDatabase::NumSequences(), 0) << "a file that does not parse leaves the tables empty";
}

TEST(SayDatabaseTest, ASequencesTextJoinsItsLinesAndTheShippedFileReads)
{
	ASSERT_TRUE(FSayDatabase::LoadFromString(TestDialogue));
	// The null world context is accepted here, as the text comes straight from the static tables.
	EXPECT_EQ(USayBlueprintLibrary::GetSaySequenceText(nullptr, TEXT("Letters"), TEXT(", "), FString()).ToString(), TEXT("a, b, c"));
	EXPECT_TRUE(USayBlueprintLibrary::GetSaySequenceText(nullptr, TEXT("Missing"), TEXT(", "), FString()).IsEmpty());
	FText LocSpeaker;
	// Filled beforehand so that the check proves the call clears it. Letters has three lines, so
	// index 9 is out of range.
	FString RawSpeaker = TEXT("stale");
	USayBlueprintLibrary::GetSaySequenceLineSpeaker(nullptr, TEXT("Letters"), 9, FString(), LocSpeaker, RawSpeaker);
	EXPECT_TRUE(RawSpeaker.IsEmpty());

	const FString PreviousContentDir = FPaths::ProjectContentDir();
	// The content directory is global to the process, so it is changed only around the load and
	// put back before the first assertion that could leave the test early.
	FPaths::SetProjectContentDir(FString(QUILLARK_SOURCE_DIR) + TEXT("/Content/"));
	FSayDatabase::Load(true);
	FPaths::SetProjectContentDir(PreviousContentDir);
	const TSharedPtr<const FSayJsonSequence> Intro = FSayDatabase::FindSequence(TEXT("Arena_Intro"));
	ASSERT_TRUE(Intro.IsValid());
	ASSERT_NE(Intro->PlayAudioEvent, nullptr);
	EXPECT_EQ(Intro->PlayAudioEvent->GetEventName(), TEXT("Play_Say_Arena_Intro"));
	EXPECT_EQ(USayBlueprintLibrary::GetSaySequencePlayAudio(TEXT("Arena_Intro")), Intro->PlayAudioEvent);
	EXPECT_NE(FSayDatabase::FindLine(TEXT("Arena_Intro.Entry000")), nullptr);
	// Three, while the test dialogue loaded above had four: loading replaces the tables instead of
	// adding to them. The number follows the shipped file and has to change when sequences are
	// added there or removed.
	EXPECT_EQ(FSayDatabase::NumSequences(), 3);
}
