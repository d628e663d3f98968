#include "AkAudioDevice.h"
#include "AkCallbackRecorder.h"
#include "AkAudioEvent.h"
#include "AkAudioRecorder.h"
#include "AkComponent.h"
#include "AkGameplayStatics.h"
#include "Support/PresentationTestWorld.h"

class FAkAudioStandInTest : public FPresentationWorldTest
{
protected:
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
	EXPECT_EQ(Sounds->PostAkEvent(nullptr), 0);
	EXPECT_EQ(Sounds->PostAssociatedAkEvent(), 0);
	Sounds->EventName = TEXT("Play_Idle");
	EXPECT_NE(Sounds->PostAssociatedAkEvent(), 0);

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
	UAkGameplayStatics::SetRTPCValue(nullptr, 300.f, 0, Enemy, TEXT("Enemy_Velocity"));
	Sounds->SetSwitch(nullptr, TEXT("Character"), TEXT("Enemy_Light"));

	EXPECT_EQ(*Sounds->FindRTPCValue(TEXT("Enemy_Velocity")), 300.f);
	EXPECT_EQ(*Sounds->FindSwitchState(TEXT("Character")), TEXT("Enemy_Light"));
	EXPECT_EQ(Sounds->GetCalls()[1].InterpolationTimeMs, 150);
	EXPECT_EQ(FAkAudioDevice::Get()->FindGlobalRTPCValue(TEXT("Enemy_Velocity")), nullptr);

	Sounds->ResetCachedValues();
	EXPECT_EQ(Sounds->FindRTPCValue(TEXT("Enemy_Velocity")), nullptr);
	EXPECT_EQ(Sounds->FindSwitchState(TEXT("Character")), nullptr);
}

TEST_F(FAkAudioStandInTest, StopsWhenItsOwnerIsDestroyedOnlyWhenAskedTo)
{
	struct FCase
	{
		bool bStopWhenOwnerDestroyed;
		int32 ExpectedStops;
	};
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

TEST_F(FAkAudioStandInTest, EventsPostedAtALocationOrOnAnActorAreKeptPerWorld)
{
	UWorld* Other = MakeWorld(TEXT("OtherMap"));
	APresentationTestActor* Controller = SpawnActor(Other);
	const int32 AtLocation = UAkGameplayStatics::PostEventAtLocation(MakeEvent(TEXT("Play_Explosion")), FVector(1.f, 2.f, 3.f), FRotator(-90.f, 0.f, 0.f), FString(), World);
	UAkGameplayStatics::PostManagedEventAtLocation(nullptr, FVector::ZeroVector, FRotator::ZeroRotator, TEXT("Play_Impact"), World);
	EXPECT_EQ(UAkGameplayStatics::PostEventAtLocation(nullptr, FVector::ZeroVector, FRotator::ZeroRotator, FString(), World), 0);
	EXPECT_EQ(UAkGameplayStatics::PostEventAtLocation(MakeEvent(TEXT("Play_Lost")), FVector::ZeroVector, FRotator::ZeroRotator, FString(), nullptr), 0);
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

	const uint32 WithEnd = uint32(Sounds->PostAkEvent(MakeEvent(TEXT("Play_Line")), AkCallbackMaskOf(EAkCallbackType::EndOfEvent), Callback));
	const uint32 MarkersOnly = uint32(Sounds->PostAkEvent(MakeEvent(TEXT("Play_Other")), AkCallbackMaskOf(EAkCallbackType::Marker), Callback));
	const uint32 Plain = uint32(Sounds->PostAkEvent(MakeEvent(TEXT("Play_Plain"))));

	EXPECT_TRUE(Device->CompleteEvent(WithEnd));
	EXPECT_FALSE(Device->CompleteEvent(WithEnd)) << "an ended event ends once";
	EXPECT_TRUE(Device->CompleteEvent(MarkersOnly));
	ASSERT_EQ(Recorder->Received.Num(), 1);
	EXPECT_EQ(Recorder->Received[0].Key, EAkCallbackType::EndOfEvent);
	EXPECT_EQ(Recorder->Received[0].Value, int32(WithEnd));
	EXPECT_EQ(Sounds->GetPlayingIds(), TArray<uint32>({Plain})) << "only the events not ended still play";

	// Stopping a component drops the callbacks of what it played.
	const uint32 Stopped = uint32(Sounds->PostAkEvent(MakeEvent(TEXT("Play_Stopped")), AkCallbackMaskOf(EAkCallbackType::EndOfEvent), Callback));
	Device->SetAudioLevel(Stopped, 0.7f);
	EXPECT_FLOAT_EQ(Device->GetLoudestAudioLevel(), 0.7f);
	Sounds->Stop();
	EXPECT_FALSE(Device->CompleteEvent(Stopped));
	EXPECT_EQ(Recorder->Received.Num(), 1);
	EXPECT_FLOAT_EQ(Device->GetAudioLevel(Stopped), 0.f);
}
