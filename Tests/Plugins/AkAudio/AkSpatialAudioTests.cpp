/*
 * Checks how a point in the world decides the listener's room, the late reverbs in force and the
 * rooms a portal joins. The fixture builds the same two nested rooms for each test, and the tests
 * then change priorities, flags or positions and look at the outcome. Results are mostly
 * recomputed on a frame step or an explicit update, so a test has to move, then step or update,
 * then read. Hall and Booth overlap at the origin, which makes priority decide there.
 */
#include "AkAcousticPortal.h"
#include "AkAudioDevice.h"
#include "AkAudioEvent.h"
#include "AkAuxBus.h"
#include "AkComponent.h"
#include "AkLateReverbComponent.h"
#include "AkRoomComponent.h"
#include "AkTestRoomVolume.h"
#include "Support/PresentationTestWorld.h"

// One world with two overlapping rooms: a large hall of low priority round a small booth of
// high priority at its centre, a listener, and one portal.
class FAkSpatialAudioTest : public FPresentationWorldTest
{
protected:
	virtual void SetUp() override
	{
		// Must come first: MakeRoom and SpawnActor need the world it prepares.
		FPresentationWorldTest::SetUp();
		// Scale 10 gives 2000 units, so the hall spans -1000 to 1000 in X and Y; the booth below
		// spans -100 to 100.
		Hall = MakeRoom(FVector::ZeroVector, FVector(10.f, 10.f, 3.f), 1.f);
		Booth = MakeRoom(FVector::ZeroVector, FVector(1.f, 1.f, 1.f), 5.f);
		Listener = AddComponent<UAkComponent>(SpawnActor());
		FAkAudioDevice::Get()->SetSpatialAudioListener(Listener);
	}

	virtual void TearDown() override
	{
		// The device is reached through a static getter, not through the world, so it drops the
		// listener before the world holding that component is torn down.
		FAkAudioDevice::Get()->SetSpatialAudioListener(nullptr);
		FPresentationWorldTest::TearDown();
	}

	// A brush is 200 units across at scale 1.
	AAkTestRoomVolume* MakeRoom(const FVector& Location, const FVector& Scale, float Priority)
	{
		AAkTestRoomVolume* Volume = World->SpawnActor<AAkTestRoomVolume>(Location, FRotator::ZeroRotator);
		Volume->SetActorScale3D(Scale);
		Volume->Room->Priority = Priority;
		return Volume;
	}

	// Steps one frame after the move, because a new location alone leaves GetCurrentRoom at its
	// old answer.
	UAkRoomComponent* ListenerRoomAt(const FVector& Point)
	{
		Listener->SetWorldLocation(Point);
		Step();
		return Listener->GetCurrentRoom();
	}

	AAkTestRoomVolume* Hall = nullptr;
	AAkTestRoomVolume* Booth = nullptr;
	UAkComponent* Listener = nullptr;
};

TEST_F(FAkSpatialAudioTest, TheListenersRoomIsTheHighestPriorityRoomThatHoldsItEachFrame)
{
	struct FCase
	{
		const TCHAR* Where;
		FVector Point;
		bool bRefuseBooth;
		// Null stands for no room at all.
		UAkRoomComponent* Expected;
	};
	// Along X, 50 is within both half-widths (100 and 1000), 500 only within the hall's, and 5000
	// within neither.
	const FCase Cases[] = {
		{TEXT("in both rooms"), FVector(50.f, 0.f, 0.f), false, Booth->Room},
		{TEXT("in the hall only"), FVector(500.f, 0.f, 0.f), false, Hall->Room},
		{TEXT("outside both"), FVector(5000.f, 0.f, 0.f), false, nullptr},
		{TEXT("in both, the booth's own test refusing"), FVector(50.f, 0.f, 0.f), true, Hall->Room},
	};
	for (const FCase& Case : Cases)
	{
		// Set for every case, so that one case's refusal cannot carry over into the next.
		Booth->bRefuse = Case.bRefuseBooth;
		EXPECT_EQ(ListenerRoomAt(Case.Point), Case.Expected) << Case.Where;
	}
	// Without a frame in between, only the immediate update moves the listener's room.
	Booth->bRefuse = false;
	// The last case left the listener in the hall, so the hall is the stale answer expected until
	// the update.
	Listener->SetWorldLocation(FVector(5000.f, 0.f, 0.f));
	EXPECT_EQ(Listener->GetCurrentRoom(), Hall->Room);
	Listener->UpdateSpatialAudioRoomImmediate();
	EXPECT_EQ(Listener->GetCurrentRoom(), nullptr);
	// A room gone with its volume holds nobody.
	ListenerRoomAt(FVector(50.f, 0.f, 0.f));
	// The listener stands in the booth at this moment, so its current room is the one destroyed;
	// the same point must then fall back to the hall.
	Booth->Destroy();
	EXPECT_EQ(ListenerRoomAt(FVector(50.f, 0.f, 0.f)), Hall->Room);
}

TEST_F(FAkSpatialAudioTest, TheRoomTestsGetTheNewestLocationProviderThatKnowsThePoint)
{
	ZRNAudio::FAkZRNAudioDevice* Device = FAkAudioDevice::Get()->GetZRNDevice();
	const auto Provider = [](int32 Room, bool bKnows)
	{
		// Adds its index even when it reports itself invalid, so a leaked answer would show up as
		// 9.
		return FAkZRNLocationProvider::CreateLambda([Room, bKnows](const FVector&, FAkLocationAccelerationData& Data)
		{
			Data.bValid = bKnows;
			Data.RoomIndexes.Add(Room);
		});
	};
	const int32 Knows = Device->AddLocationProvider(Provider(7, true), 3);
	// Added last, hence the newest; its invalid answer must give way to the older provider's 7.
	const int32 Ignorant = Device->AddLocationProvider(Provider(9, false), 3);
	ListenerRoomAt(FVector(50.f, 0.f, 0.f));
	EXPECT_EQ(Booth->LastRoomIndexes, TArray<int32>({7})) << "an invalid answer is not passed on";
	Device->RemoveLocationProvider(Knows);
	Device->RemoveLocationProvider(Ignorant);
	// LastRoomIndexes still holds 7 from the previous step, so finding it empty proves that the
	// room test ran again with no provider.
	ListenerRoomAt(FVector(60.f, 0.f, 0.f));
	EXPECT_TRUE(Booth->LastRoomIndexes.IsEmpty());
	EXPECT_EQ(Device->GetNumLocationProviders(), 0);
}

TEST_F(FAkSpatialAudioTest, RoomsHaveUniqueIdsTheirVolumesNamesAndTheirReverbs)
{
	EXPECT_NE(Hall->Room->GetRoomID(), Booth->Room->GetRoomID());
	for (const AAkTestRoomVolume* Volume : {Hall, Booth})
	{
		EXPECT_GT(Volume->Room->GetRoomID(), 0) << "never a reserved identifier";
		EXPECT_EQ(Volume->Room->GetName(), Volume->GetName());
	}
	EXPECT_EQ(Hall->Room->GetAuxBusName(), FString());
	// The object's name is what GetAuxBusName must return, so the room reads it from its volume's
	// reverb.
	Hall->LateReverb->AuxBus = NewObject<UAkAuxBus>(GetTransientPackage(), TEXT("Reverb_Hall"));
	EXPECT_EQ(Hall->Room->GetAuxBusName(), TEXT("Reverb_Hall"));

	Hall->Room->BecameActiveListenerEvent = NewObject<UAkAudioEvent>(GetTransientPackage(), TEXT("Play_Hall_Tone"));
	Hall->Room->InvokeBecameActiveListenerEnvironment();
	Booth->Room->InvokeBecameActiveListenerEnvironment();
	ASSERT_EQ(Hall->Room->GetCalls().Num(), 1);
	EXPECT_EQ(Hall->Room->GetCalls()[0].Name, TEXT("Play_Hall_Tone"));
	EXPECT_TRUE(Booth->Room->GetCalls().IsEmpty()) << "a room without the event posts nothing";

	// Late reverbs of the rooms holding a point, enabled ones only, by priority.
	Hall->LateReverb->Priority = 1.f;
	// A reverb's priority is its own, apart from the room's: 3 puts the booth's ahead of the
	// hall's 1.
	Booth->LateReverb->Priority = 3.f;
	Listener->UpdateAkLateReverbComponentList(FVector(10.f, 0.f, 0.f));
	ASSERT_EQ(Listener->GetLateReverbComponents().Num(), 2);
	EXPECT_EQ(Listener->GetLateReverbComponents()[0].Get(), Booth->LateReverb);
	Booth->LateReverb->bEnable = false;
	// The list is rebuilt by this call, which is when the disabled reverb drops out.
	Listener->UpdateAkLateReverbComponentList(FVector(10.f, 0.f, 0.f));
	ASSERT_EQ(Listener->GetLateReverbComponents().Num(), 1);
	EXPECT_EQ(Listener->GetLateReverbComponents()[0].Get(), Hall->LateReverb);
}

TEST_F(FAkSpatialAudioTest, APortalFindsTheRoomsAtItsSidesAndOpensAndCloses)
{
	// The booth's +Y wall: the booth behind it, the hall in front.
	AAkAcousticPortal* Portal = World->SpawnActor<AAkAcousticPortal>(FVector(0.f, 100.f, 0.f), FRotator::ZeroRotator);
	Portal->SetActorScale3D(FVector(0.5f, 0.1f, 0.5f));
	EXPECT_EQ(Portal->GetFrontRoomID(), AkRoomId::None);
	// Just beyond Y = 100 only the hall holds a point; just short of it both rooms do, and the
	// booth wins with priority 5 against 1.
	Portal->FindConnectedRooms();
	EXPECT_EQ(Portal->GetFrontRoomID(), Hall->Room->GetRoomID());
	EXPECT_EQ(Portal->GetBackRoomID(), Booth->Room->GetRoomID());
	EXPECT_TRUE(Portal->SetPortalAndCheckValid());

	Portal->SetFrontAndBackRooms(Hall->Room, Hall->Room);
	EXPECT_FALSE(Portal->SetPortalAndCheckValid()) << "one room on both sides";
	// With this flag set the search leaves both sides alone; otherwise it would put the booth at
	// the back again.
	Portal->bRoomsGiven = true;
	Portal->FindConnectedRooms();
	EXPECT_EQ(Portal->GetBackRoomID(), Hall->Room->GetRoomID()) << "given rooms are kept";
	// A null room is accepted and leaves that side with no room ID.
	Portal->SetFrontAndBackRooms(nullptr, Booth->Room);
	EXPECT_EQ(Portal->GetFrontRoomID(), AkRoomId::None);

	struct FStep
	{
		void (AAkAcousticPortal::*Call)();
		EAkAcousticPortalState Expected;
	};
	EXPECT_EQ(Portal->GetCurrentState(), EAkAcousticPortalState::Open);
	// Closing twice shows that the call sets a state and does not toggle it; ending on open sets
	// up the door check below.
	for (const FStep& Step : {FStep{&AAkAcousticPortal::ClosePortal, EAkAcousticPortalState::Closed}, FStep{&AAkAcousticPortal::ClosePortal, EAkAcousticPortalState::Closed},
			 FStep{&AAkAcousticPortal::OpenPortal, EAkAcousticPortalState::Open}})
	{
		(Portal->*Step.Call)();
		EXPECT_EQ(Portal->GetCurrentState(), Step.Expected);
	}
	Portal->SetPortalDoorClosedState(true);
	EXPECT_TRUE(Portal->IsPortalDoorClosed());
	EXPECT_EQ(Portal->GetCurrentState(), EAkAcousticPortalState::Open) << "the door's state is the caller's to match";
}
