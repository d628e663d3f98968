/*
 * Drives sound components, UAkGameplayStatics and FAkAudioDevice and then reads back what they
 * recorded: calls on a component, posted events in a world, and states, banks, buses and actions
 * on the device. The playing id links these: a post returns it, 0 means nothing was posted, and
 * the device later completes, stops or meters the event under it. Static switches such as call
 * recording and the running engine reach beyond one object, so the tests turn them back on, and
 * several clear the device with ResetRecording. The plain TEST cases use objects of their own and
 * no world.
 */
#include "AkAudioDevice.h"
#include "AkCallbackRecorder.h"
#include "AkAudioEvent.h"
#include "AkAudioRecorder.h"
#include "AkComponent.h"
#include "AkZRNReflectionServiceShader.h"
#include "AkGameplayStatics.h"
#include "AkZRNAudioEventGroupingManager.h"
#include "AkZRNGameplayStatics.h"
#include "Misc/OutputDeviceRedirector.h"
#include "Support/PresentationTestWorld.h"

#include <atomic>
#include <thread>

namespace
{
	// The log lines written while it lives, as the console shows them.
	class FLogLines : public FOutputDevice
	{
	public:
		// GLog holds a pointer to this object, so the destructor has to take it off before the
		// memory goes.
		FLogLines() { GLog->AddOutputDevice(this); }
		~FLogLines() override { GLog->RemoveOutputDevice(this); }
		// Stores the finished console line, such as "LogAkAudio: state Music = Boss", so Count can
		// match category and verbosity along with the text.
		void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override { Lines.Add(FormatLogLine(Verbosity, Category, V)); }
		// Counts lines, not matches: a line that holds Part twice counts once.
		int32 Count(const TCHAR* Part) const
		{
			return Lines.FilterByPredicate([Part](const FString& Line) { return Line.Contains(Part); }).Num();
		}
		TArray<FString> Lines;
	};
}

class FAkAudioStandInTest : public FPresentationWorldTest
{
protected:
	// The object's name serves as the event name, so MakeEvent(TEXT("Play_Spawn")) is recorded as
	// Play_Spawn.
	UAkAudioEvent* MakeEvent(const TCHAR* Name) { return NewObject<UAkAudioEvent>(GetTransientPackage(), FName(Name)); }
};

TEST_F(FAkAudioStandInTest, ComponentPostsByObjectOrNameAndNothingWithoutAnEvent)
{
	UAkComponent* Sounds = AddComponent<UAkComponent>(SpawnActor());
	const int32 ByObject = Sounds->PostAkEvent(MakeEvent(TEXT("Play_Spawn")));
	const int32 ByName = Sounds->PostAkEventByName(TEXT("Play_Step"));
	EXPECT_NE(ByObject, 0);
	EXPECT_NE(ByName, 0);
	EXPECT_NE(ByObject, ByName);
	// With neither an event nor a name there is nothing to post, and the id is 0; the associated
	// post works once EventName is set.
	EXPECT_EQ(Sounds->PostAkEvent(nullptr), 0);
	EXPECT_EQ(Sounds->PostAssociatedAkEvent(), 0);
	Sounds->EventName = TEXT("Play_Idle");
	EXPECT_NE(Sounds->PostAssociatedAkEvent(), 0);

	// Five posts were tried, but the two that returned 0 left no record.
	ASSERT_EQ(Sounds->GetCalls().Num(), 3);
	EXPECT_EQ(Sounds->GetCalls()[0].Name, TEXT("Play_Spawn"));
	EXPECT_EQ(Sounds->GetCalls()[0].PlayingId, uint32(ByObject));
	EXPECT_EQ(Sounds->GetCalls()[1].Name, TEXT("Play_Step"));
	EXPECT_EQ(Sounds->GetCalls()[2].Name, TEXT("Play_Idle"));
	EXPECT_TRUE(Sounds->IsPlaying());
	Sounds->Stop();
	EXPECT_FALSE(Sounds->IsPlaying());
	EXPECT_EQ(Sounds->GetCalls().Last().Kind, EAkComponentCallKind::Stop);
}

TEST_F(FAkAudioStandInTest, ParametersSwitchesAndTheirReset)
{
	APresentationTestActor* Enemy = SpawnActor();
	UAkComponent* Sounds = AddComponent<UAkComponent>(Enemy);
	Sounds->SetRTPCValue(nullptr, 250.f, 0, TEXT("Enemy_Velocity"));
	Sounds->SetRTPCValue(nullptr, 0.f, 150, TEXT("Projectiles_Priority"));
	// Reaches the same component through its actor, so 300 replaces the 250 set above.
	UAkGameplayStatics::SetRTPCValue(nullptr, 300.f, 0, Enemy, TEXT("Enemy_Velocity"));
	Sounds->SetSwitch(nullptr, TEXT("Character"), TEXT("Enemy_Light"));

	// The Find calls return a pointer that is null for a value never set or since reset, so these
	// lines may dereference only because both values were set.
	EXPECT_EQ(*Sounds->FindRTPCValue(TEXT("Enemy_Velocity")), 300.f);
	EXPECT_EQ(*Sounds->FindSwitchState(TEXT("Character")), TEXT("Enemy_Light"));
	EXPECT_EQ(Sounds->GetCalls()[1].InterpolationTimeMs, 150);
	// A value set for an actor stays with it and does not become the global one.
	EXPECT_EQ(FAkAudioDevice::Get()->FindGlobalRTPCValue(TEXT("Enemy_Velocity")), nullptr);

	Sounds->ResetCachedValues();
	EXPECT_EQ(Sounds->FindRTPCValue(TEXT("Enemy_Velocity")), nullptr);
	EXPECT_EQ(Sounds->FindSwitchState(TEXT("Character")), nullptr);
}

// A parameter set again and again keeps one value, whatever its spelling, while other parameters
// come and go around it and the component forgets them all.
TEST_F(FAkAudioStandInTest, AParameterSetOverAndOverKeepsOneValue)
{
	UAkComponent* Sounds = AddComponent<UAkComponent>(SpawnActor());
	Sounds->SetRTPCValue(nullptr, 1.f, 0, TEXT("Fall_Speed"));
	// The lower-case spelling must reach the same entry, so 2 replaces 1.
	Sounds->SetRTPCValue(nullptr, 2.f, 0, TEXT("fall_speed"));
	EXPECT_EQ(*Sounds->FindRTPCValue(TEXT("Fall_Speed")), 2.f);
	// Enough others to make the parameters' storage grow between two sets of the same one.
	for (int32 Index = 0; Index < 64; ++Index)
	{
		Sounds->SetRTPCValue(nullptr, float(Index), 0, FString::Printf(TEXT("Other_%d"), Index));
		// Writes after every newcomer, so a write through an address from before the storage grew
		// would be lost. The last round, 63, writes 100 + 63 = 163.
		Sounds->SetRTPCValue(nullptr, 100.f + Index, 0, TEXT("Fall_Speed"));
	}
	EXPECT_EQ(*Sounds->FindRTPCValue(TEXT("Fall_Speed")), 163.f);
	EXPECT_EQ(*Sounds->FindRTPCValue(TEXT("Other_63")), 63.f);
	Sounds->ResetCachedValues();
	// The parameter had an entry before the reset; setting it now has to make a new one and not
	// write into the old place.
	Sounds->SetRTPCValue(nullptr, 5.f, 0, TEXT("Fall_Speed"));
	EXPECT_EQ(*Sounds->FindRTPCValue(TEXT("Fall_Speed")), 5.f);
	EXPECT_EQ(Sounds->FindRTPCValue(TEXT("Other_63")), nullptr);
}

// A few parameters set in turn, as a character sets its own each frame, keep their values while
// new ones between them make the storage grow and move.
TEST_F(FAkAudioStandInTest, ParametersSetInTurnKeepTheirValuesAsOthersArrive)
{
	UAkComponent* Sounds = AddComponent<UAkComponent>(SpawnActor());
	for (int32 Round = 0; Round < 60; ++Round)
	{
		Sounds->SetRTPCValue(nullptr, float(Round), 0, TEXT("Velocity"));
		Sounds->SetRTPCValue(nullptr, -float(Round), 0, TEXT("Jump_Force"));
		ASSERT_EQ(*Sounds->FindRTPCValue(TEXT("Velocity")), float(Round)) << "round " << Round;
		ASSERT_EQ(*Sounds->FindRTPCValue(TEXT("Jump_Force")), -float(Round)) << "round " << Round;
		// Comes last in the round, so the next round's two sets are the first after any growth.
		Sounds->SetRTPCValue(nullptr, 0.5f, 0, FString::Printf(TEXT("New_%d"), Round));
	}
}

TEST_F(FAkAudioStandInTest, WithoutCallRecordingAComponentKeepsItsStateButNoScript)
{
	UAkComponent* Sounds = AddComponent<UAkComponent>(SpawnActor());
	Sounds->SetRTPCValue(nullptr, 1.f, 0, TEXT("Fall_Speed"));
	// A static switch, not a setting of Sounds, so it stays off until it is set back below.
	UAkGameObject::SetCallRecording(false);
	Sounds->SetRTPCValue(nullptr, 2.f, 0, TEXT("Fall_Speed"));
	Sounds->SetSwitch(nullptr, TEXT("Material"), TEXT("Grass"));
	const int32 PlayingId = Sounds->PostAkEvent(MakeEvent(TEXT("Play_Rain")));
	UAkGameObject::SetCallRecording(true);
	EXPECT_EQ(*Sounds->FindRTPCValue(TEXT("Fall_Speed")), 2.f);
	EXPECT_EQ(*Sounds->FindSwitchState(TEXT("Material")), TEXT("Grass"));
	EXPECT_NE(PlayingId, 0);
	EXPECT_TRUE(Sounds->HasActiveEvents());
	// The first set is the one entry; the second set, the switch and the post took effect but left
	// none.
	ASSERT_EQ(Sounds->GetCalls().Num(), 1) << "only the call made while recording";
	EXPECT_EQ(Sounds->GetCalls()[0].Value, 1.f);
	Sounds->Stop();
	EXPECT_EQ(Sounds->GetCalls().Last().Kind, EAkComponentCallKind::Stop) << "recording again";
}

TEST_F(FAkAudioStandInTest, StopsWhenItsOwnerIsDestroyedOnlyWhenAskedTo)
{
	struct FCase
	{
		bool bStopWhenOwnerDestroyed;
		int32 ExpectedStops;
	};
	// Both cases post the same event and destroy the owner, so only the flag can account for the
	// difference in stops.
	for (const FCase& Case : {FCase{true, 1}, FCase{false, 0}})
	{
		APresentationTestActor* Gun = SpawnActor();
		UAkComponent* Charging = AddComponent<UAkComponent>(Gun);
		Charging->StopWhenOwnerDestroyed = Case.bStopWhenOwnerDestroyed;
		Charging->PostAkEventByName(TEXT("Play_Charging"));
		Gun->Destroy();
		int32 Stops = 0;
		for (int32 Index = 0; Index < Charging->GetCalls().Num(); ++Index)
		{
			Stops += Charging->GetCalls()[Index].Kind == EAkComponentCallKind::Stop ? 1 : 0;
		}
		EXPECT_EQ(Stops, Case.ExpectedStops) << Case.bStopWhenOwnerDestroyed;
	}
}

TEST_F(FAkAudioStandInTest, AnEventPostedOnAnActorToStopWithItStopsWhenTheActorIsDestroyed)
{
	UAkCallbackRecorder* Callbacks = NewObject<UAkCallbackRecorder>();
	FOnAkPostEventCallback Callback;
	Callback.BindDynamic(Callbacks, &UAkCallbackRecorder::OnCallback);
	FAkAudioDevice* Device = FAkAudioDevice::Get();
	auto StopsOf = [Device](uint32 PlayingId) {
		int32 Stops = 0;
		for (int32 Index = 0; Index < Device->GetPlayingIdActions().Num(); ++Index)
		{
			const FAkAudioDevice::FPlayingIdAction& Action = Device->GetPlayingIdActions()[Index];
			Stops += Action.PlayingId == PlayingId && Action.Action == EAkActionOnEventType::Stop ? 1 : 0;
		}
		return Stops;
	};
	const int32 EndMask = AkCallbackMaskOf(EAkCallbackType::EndOfEvent);

	APresentationTestActor* Door = SpawnActor();
	// The final true, or the flag before the name, asks for the stop with the actor: Hum and Creak
	// have it, Slam does not, and Elsewhere has it on another actor. Hum and Slam share one
	// callback, so their ends can be compared.
	const uint32 Hum = uint32(UAkGameplayStatics::PostEvent(MakeEvent(TEXT("Play_Door_Hum")), Door, EndMask, Callback, true));
	const uint32 Creak = uint32(UAkGameplayStatics::PostEvent(nullptr, Door, 0, FOnAkPostEventCallback(), true, TEXT("Play_Door_Creak")));
	const uint32 Slam = uint32(UAkGameplayStatics::PostEvent(MakeEvent(TEXT("Play_Door_Slam")), Door, EndMask, Callback, false));
	APresentationTestActor* Other = SpawnActor();
	const uint32 Elsewhere = uint32(UAkGameplayStatics::PostEvent(MakeEvent(TEXT("Play_Other")), Other, 0, FOnAkPostEventCallback(), true));
	EXPECT_EQ(UAkAudioRecorder::Get(World)->NumStoppingWithActor(Door), 2);

	Door->Destroy();
	EXPECT_EQ(StopsOf(Hum), 1);
	EXPECT_EQ(StopsOf(Creak), 1);
	EXPECT_EQ(StopsOf(Slam), 0) << "posted without the flag";
	EXPECT_EQ(StopsOf(Elsewhere), 0) << "another actor's event";
	EXPECT_FALSE(Device->CompleteEvent(Hum)) << "a stopped event's end callback is dropped unrun";
	EXPECT_TRUE(Device->CompleteEvent(Slam));
	// Only Slam ended by itself; a callback for Hum would make this 2.
	ASSERT_EQ(Callbacks->Received.Num(), 1);
	EXPECT_EQ(Callbacks->Received[0].Value, int32(Slam));
	EXPECT_EQ(UAkAudioRecorder::Get(World)->NumStoppingWithActor(Door), 0);

	// Leaving play another way (the world going away) lets go of them unstopped; an actor
	// posting all through its life keeps only its newest.
	APresentationTestActor* Radio = SpawnActor();
	// Five posts more than are kept, so the five oldest ids give way and the count stays at the
	// maximum.
	for (int32 Post = 0; Post < UAkGameObject::MaxPlayingIds + 5; ++Post)
	{
		UAkGameplayStatics::PostEvent(nullptr, Radio, 0, FOnAkPostEventCallback(), true, TEXT("Play_Static"));
	}
	EXPECT_EQ(UAkAudioRecorder::Get(World)->NumStoppingWithActor(Radio), UAkGameObject::MaxPlayingIds);
	const int32 ActionsBefore = Device->GetPlayingIdActions().Num();
	// With a reason other than destruction the ids are forgotten but no Stop reaches the device,
	// so the action list keeps its length.
	Radio->RouteEndPlay(EEndPlayReason::RemovedFromWorld);
	EXPECT_EQ(Device->GetPlayingIdActions().Num(), ActionsBefore);
	EXPECT_EQ(UAkAudioRecorder::Get(World)->NumStoppingWithActor(Radio), 0);
}

TEST_F(FAkAudioStandInTest, EventsPostedAtALocationOrOnAnActorAreKeptPerWorld)
{
	UWorld* Other = MakeWorld(TEXT("OtherMap"));
	APresentationTestActor* Controller = SpawnActor(Other);
	const int32 AtLocation = UAkGameplayStatics::PostEventAtLocation(MakeEvent(TEXT("Play_Explosion")), FVector(1.f, 2.f, 3.f), FRotator(-90.f, 0.f, 0.f), FString(), World);
	// No event object here, so the name given stands for it.
	UAkGameplayStatics::PostManagedEventAtLocation(nullptr, FVector::ZeroVector, FRotator::ZeroRotator, TEXT("Play_Impact"), World);
	EXPECT_EQ(UAkGameplayStatics::PostEventAtLocation(nullptr, FVector::ZeroVector, FRotator::ZeroRotator, FString(), World), 0);
	EXPECT_EQ(UAkGameplayStatics::PostEventAtLocation(MakeEvent(TEXT("Play_Lost")), FVector::ZeroVector, FRotator::ZeroRotator, FString(), nullptr), 0);
	// No world is passed: the event goes to the world of Controller, which is Other, so it shows
	// up in There and not in Here.
	EXPECT_NE(FAkAudioDevice::Get()->PostEvent(TEXT("Set_State_Mastering_Platform_PC"), Controller), 0u);

	const TRecordedCalls<FAkPostedEvent>& Here = UAkAudioRecorder::Get(World)->GetPostedEvents();
	ASSERT_EQ(Here.Num(), 2);
	EXPECT_EQ(Here[0].EventName, TEXT("Play_Explosion"));
	EXPECT_EQ(Here[0].PlayingId, uint32(AtLocation));
	EXPECT_EQ(Here[0].Location, FVector(1.f, 2.f, 3.f));
	EXPECT_EQ(Here[0].Orientation, FRotator(-90.f, 0.f, 0.f));
	EXPECT_FALSE(Here[0].bManaged);
	EXPECT_TRUE(Here[1].bManaged);
	const TRecordedCalls<FAkPostedEvent>& There = UAkAudioRecorder::Get(Other)->GetPostedEvents();
	ASSERT_EQ(There.Num(), 1);
	EXPECT_EQ(There[0].Actor.Get(), Controller);
	EXPECT_FALSE(There[0].bAtLocation);
	UAkAudioRecorder::Get(World)->Clear();
	EXPECT_TRUE(UAkAudioRecorder::Get(World)->GetPostedEvents().IsEmpty());
}

TEST_F(FAkAudioStandInTest, ControllerOutputsAreReplacedNotAccumulated)
{
	FAkAudioDevice* Device = FAkAudioDevice::Get();
	Device->RemoveControllerOutput();
	Device->AddControllerOutput(0, 1);
	Device->RemoveControllerOutput();
	Device->AddControllerOutput(0, 0);
	// The add of 1 was undone by the removal, so one output is left; a count of 2 would mean that
	// outputs pile up.
	ASSERT_EQ(Device->GetControllerOutputs().Num(), 1);
	EXPECT_EQ(Device->GetControllerOutputs()[0], 0);
	Device->ResetRecording();
	EXPECT_TRUE(Device->GetControllerOutputs().IsEmpty());
}

TEST_F(FAkAudioStandInTest, AnEventEndsOnDemandAndRunsItsEndCallbackOnceWhenAskedFor)
{
	UAkComponent* Sounds = AddComponent<UAkComponent>(SpawnActor());
	UAkCallbackRecorder* Recorder = NewObject<UAkCallbackRecorder>();
	FOnAkPostEventCallback Callback;
	Callback.BindDynamic(Recorder, &UAkCallbackRecorder::OnCallback);
	FAkAudioDevice* Device = FAkAudioDevice::Get();

	// Three posts that differ in what they ask to hear: the end, markers only, and nothing.
	const uint32 WithEnd = uint32(Sounds->PostAkEvent(MakeEvent(TEXT("Play_Line")), AkCallbackMaskOf(EAkCallbackType::EndOfEvent), Callback));
	const uint32 MarkersOnly = uint32(Sounds->PostAkEvent(MakeEvent(TEXT("Play_Other")), AkCallbackMaskOf(EAkCallbackType::Marker), Callback));
	const uint32 Plain = uint32(Sounds->PostAkEvent(MakeEvent(TEXT("Play_Plain"))));

	EXPECT_TRUE(Device->CompleteEvent(WithEnd));
	EXPECT_FALSE(Device->CompleteEvent(WithEnd)) << "an ended event ends once";
	// The event ends all the same, but its mask lacks the end bit, so its callback stays silent
	// and Received holds one entry.
	EXPECT_TRUE(Device->CompleteEvent(MarkersOnly));
	ASSERT_EQ(Recorder->Received.Num(), 1);
	EXPECT_EQ(Recorder->Received[0].Key, EAkCallbackType::EndOfEvent);
	EXPECT_EQ(Recorder->Received[0].Value, int32(WithEnd));
	EXPECT_EQ(Sounds->GetPlayingIds(), TArray<uint32>({Plain})) << "only the events not ended still play";

	// Stopping a component drops the callbacks of what it played.
	const uint32 Stopped = uint32(Sounds->PostAkEvent(MakeEvent(TEXT("Play_Stopped")), AkCallbackMaskOf(EAkCallbackType::EndOfEvent), Callback));
	// A level is kept per playing id; stopping the component drops it, so the last check reads 0.
	Device->SetAudioLevel(Stopped, 0.7f);
	EXPECT_FLOAT_EQ(Device->GetLoudestAudioLevel(), 0.7f);
	Sounds->Stop();
	EXPECT_FALSE(Device->CompleteEvent(Stopped));
	EXPECT_EQ(Recorder->Received.Num(), 1);
	EXPECT_FLOAT_EQ(Device->GetAudioLevel(Stopped), 0.f);
}

TEST_F(FAkAudioStandInTest, BusWordsAreKeptAsGivenAndReadByTheirBitFields)
{
	struct FCase
	{
		uint32 Word;
		uint32 NumChannels;
		uint32 ConfigType;
		uint32 ChannelMask;
	};
	// The low 8 bits are the channel count, the next 4 the type and the upper 20 the mask. 0x3102
	// gives 0x02 = 2 channels, type 1 and mask 0x3; 0x224 gives 0x24 = 36 channels, type 2 and an
	// empty mask; all bits set gives the largest value of each field.
	const FCase Cases[] = {
		{0x3102u, 2u, 1u, 0x3u},
		{0x224u, 36u, 2u, 0x0u},
		{0xFFFFFFFFu, 255u, 15u, 0xFFFFFu},
	};
	FAkAudioDevice* Device = FAkAudioDevice::Get();
	for (const FCase& Case : Cases)
	{
		const FAkChannelConfiguration Config = FAkChannelConfiguration::FromWord(Case.Word);
		EXPECT_EQ(Config.NumChannels, Case.NumChannels) << Case.Word;
		EXPECT_EQ(Config.ConfigType, Case.ConfigType) << Case.Word;
		EXPECT_EQ(Config.ChannelMask, Case.ChannelMask) << Case.Word;
		// The same bus name each time, so each word has to replace the one before; the word itself
		// is kept, not the fields read from it.
		Device->SetBusConfig(TEXT("Master_Audio_Bus"), Case.Word);
		ASSERT_NE(Device->FindBusConfig(TEXT("Master_Audio_Bus")), nullptr);
		EXPECT_EQ(*Device->FindBusConfig(TEXT("Master_Audio_Bus")), Case.Word);
	}
	Device->ResetRecording();
}

TEST_F(FAkAudioStandInTest, BanksLoadUntilSetToFailAndUnloadOnce)
{
	FAkAudioDevice* Device = FAkAudioDevice::Get();
	// A failure set here lasts until it is cleared, so the same bank can be seen to fail and then
	// load.
	Device->SetBankLoadFails(TEXT("Voice_French"), true);
	EXPECT_EQ(Device->LoadBank(TEXT("Voice_French")), AkResult::Fail);
	EXPECT_FALSE(Device->IsBankLoaded(TEXT("Voice_French")));
	Device->SetBankLoadFails(TEXT("Voice_French"), false);
	EXPECT_EQ(Device->LoadBank(TEXT("Voice_French")), AkResult::Success);
	EXPECT_TRUE(Device->IsBankLoaded(TEXT("Voice_French")));
	EXPECT_EQ(Device->LoadBank(FString()), AkResult::Fail);
	EXPECT_EQ(Device->UnloadBank(TEXT("Voice_French")), AkResult::Success);
	EXPECT_EQ(Device->UnloadBank(TEXT("Voice_French")), AkResult::Fail) << "not loaded any more";
	Device->ResetRecording();
}

TEST_F(FAkAudioStandInTest, PlayingIdsAreNeverZeroAndAStopByIdEndsOnlyThatEvent)
{
	UAkComponent* Sounds = AddComponent<UAkComponent>(SpawnActor());
	const int32 Music = Sounds->PostAkEventByName(TEXT("Play_Music"));
	const int32 Wind = Sounds->PostAkEventByName(TEXT("Play_Wind"));
	EXPECT_NE(Music, 0);
	EXPECT_NE(Wind, 0);
	EXPECT_NE(Music, Wind);

	UAkGameplayStatics::ExecuteActionOnPlayingID(EAkActionOnEventType::Pause, Music, 100, EAkCurveInterpolation::Sine);
	EXPECT_EQ(Sounds->GetPlayingIds().Num(), 2) << "a pause stops nothing";
	UAkGameplayStatics::ExecuteActionOnPlayingID(EAkActionOnEventType::Stop, Music, 500, EAkCurveInterpolation::Linear);
	// The stop names Music only, so Wind is the id that remains.
	EXPECT_EQ(Sounds->GetPlayingIds(), TArray<uint32>({uint32(Wind)}));
	EXPECT_TRUE(Sounds->HasActiveEvents());
	// The stop is the latest action, so the 100 ms pause before it is not the one read here.
	const FAkAudioDevice::FPlayingIdAction& Last = FAkAudioDevice::Get()->GetPlayingIdActions().Last();
	EXPECT_EQ(Last.PlayingId, uint32(Music));
	EXPECT_EQ(Last.TransitionDurationMs, 500);
	Sounds->Stop();
	EXPECT_FALSE(Sounds->HasActiveEvents());
	// Wind ended with the component's Stop above, so the device has nothing to act on and returns
	// false.
	EXPECT_FALSE(FAkAudioDevice::Get()->ExecuteActionOnPlayingId(EAkActionOnEventType::Stop, uint32(Wind), 0, EAkCurveInterpolation::Linear));

	// A component posting all through a run keeps its newest ids only.
	TArray<uint32> Posted;
	// Ten more posts than MaxPlayingIds push out entries 0 to 9 of Posted. Posted[10] is therefore
	// the oldest id still held, and Posted[9] can no longer be completed.
	for (int32 Post = 0; Post < UAkComponent::MaxPlayingIds + 10; ++Post)
	{
		Posted.Add(uint32(Sounds->PostAkEventByName(TEXT("Play_Step"))));
	}
	ASSERT_EQ(Sounds->GetPlayingIds().Num(), UAkComponent::MaxPlayingIds);
	EXPECT_EQ(Sounds->GetPlayingIds()[0], Posted[10]);
	EXPECT_EQ(Sounds->GetPlayingIds().Last(), Posted.Last());
	EXPECT_FALSE(FAkAudioDevice::Get()->CompleteEvent(Posted[9])) << "let go of";
	EXPECT_TRUE(FAkAudioDevice::Get()->CompleteEvent(Posted[10]));
	Sounds->Stop();
}

TEST_F(FAkAudioStandInTest, StatesCultureAttenuationAndTheOutputNotifications)
{
	FAkAudioDevice* Device = FAkAudioDevice::Get();
	UAkGameplayStatics::SetState(TEXT("Gameplay"), TEXT("Combat"));
	UAkGameplayStatics::SetState(TEXT("Gameplay"), TEXT("Explore"));
	EXPECT_EQ(*Device->FindState(TEXT("Gameplay")), TEXT("Explore"));
	Device->SetCurrentAudioCulture(TEXT("fr"));
	EXPECT_EQ(UAkGameplayStatics::GetCurrentAudioCulture(), TEXT("fr"));

	APresentationTestActor* Drone = SpawnActor();
	UAkComponent* Sounds = AddComponent<UAkComponent>(Drone);
	Sounds->AkAudioEvent = MakeEvent(TEXT("Play_Drone"));
	Sounds->AkAudioEvent->MaxAttenuationRadius = 2000.f;
	// The factor is set for the owning actor and scales the event's radius: 2000 x 1.5 = 3000.
	Device->SetAttenuationScalingFactor(Drone, 1.5f);
	EXPECT_FLOAT_EQ(Sounds->GetAttenuationRadius(), 3000.f);

	ZRNAudio::FAkZRNAudioDevice* Extension = Device->GetZRNDevice();
	TArray<int32> Heard;
	const FDelegateHandle Output = Extension->OnSystemAudioOutputChanged.AddLambda([&Heard](int32 System) { Heard.Add(System); });
	// Adding 100 keeps the two notifications apart in one list: an output of 3 gives 3, a channel
	// count of 7 gives 107.
	const FDelegateHandle Channels = Extension->OnChannelCountChanged.AddLambda([&Heard](int32 Count) { Heard.Add(100 + Count); });
	Extension->BroadcastSystemAudioOutput(3);
	Extension->BroadcastChannelCount(7);
	EXPECT_EQ(Heard, TArray<int32>({3, 107}));
	EXPECT_EQ(UAkZRNGameplayStatics::GetSystemAudioOutput(), 3);
	Extension->bUsing3DAudio = true;
	EXPECT_TRUE(UAkZRNGameplayStatics::GetIsUsing3DAudio());
	// Both lambdas write to the local Heard, so they must be removed before it goes out of scope,
	// or a later broadcast would write to a dead array.
	Extension->OnSystemAudioOutputChanged.Remove(Output);
	Extension->OnChannelCountChanged.Remove(Channels);
	Extension->BroadcastSystemAudioOutput(0);
	Extension->bUsing3DAudio = false;
	Device->ResetRecording();
}

TEST_F(FAkAudioStandInTest, TheGroupingPoolHandsOutFreeComponentsAndReusesThem)
{
	UAkZRNAudioEventGroupingManager* Grouping = UAkZRNAudioEventGroupingManager::Get(World);
	ASSERT_NE(Grouping, nullptr);
	EXPECT_EQ(Grouping->PostManagedEventAtLocation(nullptr, FVector::ZeroVector), nullptr);
	UAkAudioEvent* Impact = MakeEvent(TEXT("Play_Impact"));
	UAkComponent* First = Grouping->PostManagedEventAtLocation(Impact, FVector(10.f, 0.f, 0.f));
	ASSERT_NE(First, nullptr);
	EXPECT_EQ(First->GetComponentLocation(), FVector(10.f, 0.f, 0.f));
	UAkComponent* Second = Grouping->PostManagedEventAtLocation(Impact, FVector(20.f, 0.f, 0.f));
	EXPECT_NE(Second, First) << "the first still plays";
	First->Stop();
	// First was stopped and is free again, so it is handed out for a different event too.
	EXPECT_EQ(Grouping->PostManagedEventAtLocation(MakeEvent(TEXT("Play_Shot")), FVector::ZeroVector), First);
	UAkAudioEvent* Burst = MakeEvent(TEXT("Play_Burst"));
	// None of these is stopped, so once the pool is full a post can only take over a component in
	// use. Twice the maximum gets past that point, and the pool must not grow beyond it.
	for (int32 Post = 0; Post < UAkZRNAudioEventGroupingManager::MaxPooledComponents * 2; ++Post)
	{
		EXPECT_NE(Grouping->PostManagedEventAtLocation(Burst, FVector::ZeroVector), nullptr) << "the oldest use gives way";
	}
	EXPECT_EQ(Grouping->GetNumPooledComponents(), UAkZRNAudioEventGroupingManager::MaxPooledComponents);
}

TEST_F(FAkAudioStandInTest, WithTheSoundEngineOffEveryCallIsSkipped)
{
	APresentationTestActor* Actor = SpawnActor();
	UAkComponent* Sounds = AddComponent<UAkComponent>(Actor);
	UAkAudioEvent* Event = MakeEvent(TEXT("Play_Off"));
	// The component and the event are made first, with the engine on; from here Get() returns
	// null.
	FAkAudioDevice::SetSoundEngineRunning(false);
	EXPECT_EQ(FAkAudioDevice::Get(), nullptr);
	EXPECT_EQ(Sounds->PostAkEvent(Event), 0);
	EXPECT_EQ(Sounds->PostAkEventByName(TEXT("Play_Off")), 0);
	Sounds->AkAudioEvent = Event;
	EXPECT_EQ(Sounds->PostAssociatedAkEvent(), 0);
	// These calls return nothing to check here; they have to cope without a device and leave
	// nothing behind for the checks at the end.
	Sounds->SetRTPCValue(nullptr, 1.f, 0, TEXT("Off_RTPC"));
	Sounds->SetSwitch(nullptr, TEXT("Group"), TEXT("State"));
	Sounds->Stop();
	Sounds->UpdateGameObjectPosition();
	Sounds->EnsureRegisteredWithWwise();
	Sounds->UpdateSpatialAudioRoomImmediate();
	Sounds->UpdateAkLateReverbComponentList(FVector::ZeroVector);
	EXPECT_EQ(UAkGameplayStatics::PostEvent(Event, Actor), 0);
	EXPECT_EQ(UAkGameplayStatics::PostEventAtLocation(Event, FVector::ZeroVector, FRotator::ZeroRotator, FString(), World), 0);
	EXPECT_EQ(UAkGameplayStatics::PostManagedEventAtLocation(Event, FVector::ZeroVector, FRotator::ZeroRotator, FString(), World), 0);
	EXPECT_EQ(UAkGameplayStatics::PostEventAtLocationByName(TEXT("Play_Off"), FVector::ZeroVector, FRotator::ZeroRotator, World), 0);
	EXPECT_EQ(UAkGameplayStatics::SpawnAkComponentAtLocation(World, Event, FVector::ZeroVector, FRotator::ZeroRotator, true, FString()), nullptr);
	UAkGameplayStatics::SetRTPCValue(nullptr, 1.f, 0, nullptr, TEXT("Off_Global"));
	UAkGameplayStatics::SetRTPCValue(nullptr, 1.f, 0, Actor, TEXT("Off_RTPC"));
	UAkGameplayStatics::SetState(TEXT("Gameplay"), TEXT("Off"));
	UAkGameplayStatics::ExecuteActionOnPlayingID(EAkActionOnEventType::Stop, 1, 0);
	UAkGameplayStatics::StopAll();
	EXPECT_EQ(UAkGameplayStatics::GetCurrentAudioCulture(), FString());
	EXPECT_EQ(UAkZRNGameplayStatics::GetSystemAudioOutput(), 0);
	EXPECT_FALSE(UAkZRNGameplayStatics::GetIsUsing3DAudio());
	EXPECT_EQ(UAkZRNAudioEventGroupingManager::Get(World)->PostManagedEventAtLocation(Event, FVector::ZeroVector), nullptr);
	Step();
	// Back on before the last checks, because two of them call through Get(), and so that later
	// tests have a device.
	FAkAudioDevice::SetSoundEngineRunning(true);

	EXPECT_TRUE(Sounds->GetCalls().IsEmpty());
	EXPECT_FALSE(Sounds->IsRegisteredWithSoundEngine());
	EXPECT_EQ(Sounds->GetNumPositionUpdates(), 0);
	EXPECT_TRUE(UAkAudioRecorder::Get(World)->GetPostedEvents().IsEmpty());
	EXPECT_EQ(FAkAudioDevice::Get()->FindGlobalRTPCValue(TEXT("Off_Global")), nullptr);
	EXPECT_EQ(FAkAudioDevice::Get()->FindState(TEXT("Gameplay")), nullptr);
}

TEST_F(FAkAudioStandInTest, OverlongNamesAreRefusedWithOneWarningAndCallsLogOneLineEach)
{
	FLogLines Lines;
	UAkComponent* Sounds = AddComponent<UAkComponent>(SpawnActor());
	// One character over the limit; the 1,024-character name below is the longest accepted.
	const FString Overlong = FString::ChrN(1025, TEXT('x'));
	EXPECT_EQ(Sounds->PostAkEventByName(Overlong), 0);
	EXPECT_NE(Sounds->PostAkEventByName(FString::ChrN(1024, TEXT('y'))), 0) << "1,024 characters are still a name";
	FAkAudioDevice::Get()->SetState(Overlong, TEXT("State"));
	EXPECT_EQ(FAkAudioDevice::Get()->FindState(Overlong), nullptr);
	// One warning for the post and one for the state, although both were given the same name.
	EXPECT_EQ(Lines.Count(TEXT("LogAkAudio: Warning: refused a name of 1025 characters")), 2);

	// At Log each call is a line; parameters only at Verbose.
	LogAkAudio.SetVerbosity(ELogVerbosity::Log);
	const int32 PlayingId = Sounds->PostAkEventByName(TEXT("Play_Say_Arena_Intro"));
	Sounds->SetRTPCValue(nullptr, 2.f, 0, TEXT("Hidden_Parameter"));
	UAkGameplayStatics::SetState(TEXT("Music"), TEXT("Boss"));
	LogAkAudio.ResetToDefault();
	Sounds->Stop();
	EXPECT_EQ(Lines.Count(*FString::Printf(TEXT("LogAkAudio: post Play_Say_Arena_Intro on %s (playing id %d)"), *Sounds->GetOwner()->GetName(), PlayingId)), 1);
	EXPECT_EQ(Lines.Count(TEXT("LogAkAudio: state Music = Boss")), 1);
	EXPECT_EQ(Lines.Count(TEXT("Hidden_Parameter")), 0);
	EXPECT_EQ(Lines.Count(TEXT("LogAkAudio: stop")), 0) << "silent by default";
	FAkAudioDevice::Get()->ResetRecording();
}

TEST(AkZRNAudioDeviceTest, WorkersNeverReadAHalfWrittenListenerPosition)
{
	ZRNAudio::FAkZRNAudioDevice Device;
	std::atomic<bool> bStop{false};
	std::atomic<int32> NumTorn{0};
	std::atomic<int32> NumRead{0};
	TArray<std::thread> Readers;
	for (int32 Reader = 0; Reader < 2; ++Reader)
	{
		// The threads use the locals by reference, so they must be joined before the test leaves
		// this scope.
		Readers.Emplace([&]
		{
			FVector Position;
			while (!bStop.load())
			{
				// Returns false while no position is set, so rounds before the first write count
				// neither way.
				if (Device.GetListenerPosition(Position))
				{
					// The writer gives all three components the same number, so a read such as (7,
					// 7, 6) mixes two writes and counts as torn.
					NumTorn += Position.X == Position.Y && Position.Y == Position.Z ? 0 : 1;
					++NumRead;
				}
			}
		});
	}
	for (int32 Write = 1; Write <= 20000; ++Write)
	{
		Device.SetListenerPosition(FVector(float(Write)));
	}
	// Ends the readers' loops; joining before this store would wait forever.
	bStop = true;
	for (std::thread& Reader : Readers)
	{
		Reader.join();
	}
	EXPECT_EQ(NumTorn.load(), 0);
	FVector Last;
	ASSERT_TRUE(Device.GetListenerPosition(Last));
	// After the joins the last write, 20000 in each component, is still there; clearing then makes
	// the getter return false.
	EXPECT_EQ(Last, FVector(20000.f));
	Device.ClearListenerPosition();
	EXPECT_FALSE(Device.GetListenerPosition(Last));
}

TEST_F(FAkAudioStandInTest, AComponentsSoundComponentIsMadeOnceAndFoundAfterwards)
{
	AActor* Actor = SpawnActor();
	USceneComponent* Root = AddComponent<USceneComponent>(Actor);
	// Written by GetAkComponent: true when a component had to be made, false when one was found.
	bool bCreated = false;
	UAkComponent* First = UAkGameplayStatics::GetAkComponent(Root, bCreated);
	ASSERT_NE(First, nullptr);
	EXPECT_TRUE(bCreated);
	EXPECT_EQ(First->GetOwner(), Actor);
	EXPECT_EQ(First->GetAttachParent(), Root);
	EXPECT_EQ(UAkGameplayStatics::GetAkComponent(Root, bCreated), First);
	EXPECT_FALSE(bCreated) << "the attached one is found";
	// The attach point is part of the match, so asking for Muzzle does not return First although
	// the parent is the same.
	EXPECT_NE(UAkGameplayStatics::GetAkComponent(Root, bCreated, TEXT("Muzzle")), First) << "another socket, another component";
	// No parent to attach to gives null, and the flag must not claim that a component was made.
	EXPECT_EQ(UAkGameplayStatics::GetAkComponent(nullptr, bCreated), nullptr);
	EXPECT_FALSE(bCreated);
}

// An ambient sound can auto-post only with something to post; restricted to its active phase it
// needs no worker pass until it is active.
TEST(FAkReflectionServiceShaderTest, TheGlobalDataComesOutAsACopyOfWhatWasSet)
{
	ZRNAudio::AkZRNReflectionServiceShader Shader;
	EXPECT_FALSE(Shader.GetGlobalData().bActive);
	const FQuat Facing(FVector::UpVector, 0.5f);
	Shader.SetActive(true);
	Shader.SetListenerPos(FVector(1.f, 2.f, 3.f));
	Shader.SetListenerRot(Facing);
	// Taken by value: the two setters after it change the shader but not Copy.
	const ZRNAudio::FReflectionGlobalData Copy = Shader.GetGlobalData();
	Shader.SetActive(false);
	Shader.SetListenerPos(FVector::ZeroVector);
	EXPECT_TRUE(Copy.bActive);
	EXPECT_EQ(Copy.ListenerPosition, FVector(1.f, 2.f, 3.f));
	EXPECT_TRUE(Copy.ListenerRotation.Equals(Facing));
	EXPECT_FALSE(Shader.GetGlobalData().bActive);
}
