/*
 * Checks two kinds of placed ambience: a volume component that moves its playback component as the
 * player moves, and an ambient sound actor that starts by the listener's distance. The fixture
 * puts the player at (0, 0, 100) and builds volumes through Volume, which registers the component
 * last. Updates are driven by hand through Tick, Overlap and the aggregate tick manager's
 * RunTickGroup, so a position has to be set before the call that reads it.
 */
#include "AggregateTick/ZRNAggregateTickManager.h"
#include "AkAudioDevice.h"
#include "AkAudioEvent.h"
#include "AkComponent.h"
#include "AkZRNAudioDevice.h"
#include "AudioManagerTest.h"
#include "Components/BoxComponent.h"
#include "Game/Audio/AkAmbientSoundComponent.h"
#include "Game/Audio/AmbientSoundVolume.h"
#include "Game/Audio/AmbientSoundVolumeComponent.h"
#include "Game/Audio/CorvainAmbientSound.h"
#include "GameFramework/Actor.h"
#include "UObject/UnrealType.h"
#include "ZRNTriggerComponent.h"

// Placed ambience beside the local player: volumes whose component follows the player, and
// ambient sound actors.
class FAmbientSoundVolumeTest : public FAudioManagerTest
{
protected:
	virtual void SetUp() override
	{
		Start();
		PlayerAt(FVector(0.f, 0.f, 100.f));
	}

	// Keeps the character and the listener at the same spot, so a test's distances hold whichever
	// of the two the audio code measures from.
	void PlayerAt(const FVector& Location)
	{
		Character->SetActorLocation(Location);
		FAkAudioDevice::Get()->GetZRNDevice()->SetListenerPosition(Location);
	}

	UAkAudioEvent* Sound(float Radius, const TCHAR* Name = TEXT("Play_Ambience_Wind"))
	{
		UAkAudioEvent* Made = Event(Name);
		Made->MaxAttenuationRadius = Radius;
		return Made;
	}

	// Content sets the component's protected settings; the test does it by name as content does.
	template <typename PropertyType, typename ValueType>
	static void Set(UObject* Object, const TCHAR* Name, const ValueType& Value)
	{
		// The lookup fails on an unknown name and also on a property of another type. The
		// assertion returns from Set alone, so Volume would carry on with that setting at its
		// default.
		PropertyType* Property = FindFProperty<PropertyType>(Object->GetClass(), Name);
		ASSERT_NE(Property, nullptr) << Name;
		Property->SetPropertyValue_InContainer(Object, Value);
	}

	// A box of level geometry (the volume's shape) 1,000 units from the player, with a smaller
	// box beside it; the volume component is added once the settings are in.
	UAmbientSoundVolumeComponent* Volume(TFunctionRef<void(UAmbientSoundVolumeComponent&)> Configure, bool bMeasurable = true)
	{
		AActor* Owner = World->SpawnActor<AActor>();
		UBoxComponent* Shape = NewObject<UBoxComponent>(Owner, TEXT("Shape"));
		// The shape must be the root before SetActorLocation, because an actor without a root
		// component has no transform to move.
		Owner->SetRootComponent(Shape);
		// Extents are half sizes: centred on (1500, 0, 100), the box spans 1000 to 2000 in X. A
		// player at (0, 0, 100) is therefore nearest to (1000, 0, 100).
		Shape->SetBoxExtent(FVector(500.f, 500.f, 500.f));
		Shape->SetCollisionEnabled(bMeasurable ? ECollisionEnabled::QueryOnly : ECollisionEnabled::NoCollision);
		Shape->RegisterComponent();
		Owner->SetActorLocation(FVector(1500.f, 0.f, 100.f));
		// Made after Shape, so that Shape stays the first primitive when neither name finds a box.
		UBoxComponent* Side = NewObject<UBoxComponent>(Owner, TEXT("Side"));
		Side->SetupAttachment(Shape);
		Side->SetBoxExtent(FVector(10.f, 10.f, 10.f));
		Side->RegisterComponent();
		UAmbientSoundVolumeComponent* Made = NewObject<UAmbientSoundVolumeComponent>(Owner);
		Set<FObjectProperty>(Made, TEXT("Sound"), Sound(3000.f));
		Set<FObjectProperty>(Made, TEXT("EnterAudioEvent"), Event(TEXT("Play_Enter_Cave")));
		Set<FObjectProperty>(Made, TEXT("ExitAudioEvent"), Event(TEXT("Play_Exit_Cave")));
		Set<FFloatProperty>(Made, TEXT("OcclusionRefreshInterval"), 0.5f);
		// Runs after the defaults and before registration, so a test can replace a default, such
		// as Sound, or add a trigger to the owner in time.
		Configure(*Made);
		Made->RegisterComponent();
		return Made;
	}

	// Calls the update directly, so it runs whether or not the component's tick is enabled.
	static void Tick(UAmbientSoundVolumeComponent* Made) { Made->TickComponent(1.f / 30.f, LEVELTICK_All, nullptr); }

	// Raises the shape's delegates without moving anyone; a test calls PlayerAt separately where
	// the position matters.
	static void Overlap(UAmbientSoundVolumeComponent* Made, AActor* Other, bool bBegin)
	{
		if (bBegin)
		{
			Made->VolumeShape->OnComponentBeginOverlap.Broadcast(Made->VolumeShape, Other, nullptr, 0, false, FHitResult());
		}
		else
		{
			Made->VolumeShape->OnComponentEndOverlap.Broadcast(Made->VolumeShape, Other, nullptr, 0);
		}
	}
};

TEST_F(FAmbientSoundVolumeTest, TheShapeComesByNameThenByTheTriggerThenTheFirstPrimitive)
{
	struct FCase
	{
		const TCHAR* Name;
		const TCHAR* ShapeName;
		const TCHAR* TriggerShapeName;
		const TCHAR* Expected;
	};
	// Null leaves a setting untouched. In the third row "Missing" matches neither box, so the
	// trigger's "Side" decides; in the fourth both names fail.
	const FCase Cases[] = {
		{TEXT("by its name"), TEXT("Side"), nullptr, TEXT("Side")},
		{TEXT("by the trigger's name"), nullptr, TEXT("Side"), TEXT("Side")},
		{TEXT("a missing name falls back to the trigger's"), TEXT("Missing"), TEXT("Side"), TEXT("Side")},
		{TEXT("and then to the first primitive"), TEXT("Missing"), TEXT("Missing"), TEXT("Shape")},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		UAmbientSoundVolumeComponent* Made = Volume([&](UAmbientSoundVolumeComponent& Made) {
			if (Case.ShapeName != nullptr)
			{
				Set<FNameProperty>(&Made, TEXT("OverlapShapeName"), FName(Case.ShapeName));
			}
			if (Case.TriggerShapeName != nullptr)
			{
				UZRNTriggerComponent* Trigger = NewObject<UZRNTriggerComponent>(Made.GetOwner());
				Trigger->ShapeName = Case.TriggerShapeName;
				Trigger->RegisterComponent();
			}
		});
		ASSERT_NE(Made->VolumeShape, nullptr);
		EXPECT_EQ(Made->VolumeShape->GetName(), Case.Expected);
	}
	AAmbientSoundVolume* Placed = World->SpawnActor<AAmbientSoundVolume>();
	ASSERT_NE(Placed->AmbientSoundVolume, nullptr);
	EXPECT_EQ(Placed->AmbientSoundVolume->GetName(), TEXT("AmbientSoundVolume"));
}

TEST_F(FAmbientSoundVolumeTest, TheAmbienceFollowsTheNearestPointOutsideAndThePlayerInside)
{
	UAmbientSoundVolumeComponent* Made = Volume([](UAmbientSoundVolumeComponent&) {});
	UAkAmbientSoundComponent* Playback = Made->GetExternalSoundPlayback();
	ASSERT_NE(Playback, nullptr);
	EXPECT_EQ(ComponentCalls(Playback, EAkComponentCallKind::PostEvent, TEXT("Play_Ambience_Wind")), 1);
	EXPECT_TRUE(Playback->GetComponentLocation().Equals(FVector(1500.f, 0.f, 100.f))) << "at the owner until the player is known";
	Tick(Made);
	EXPECT_TRUE(Playback->GetComponentLocation().Equals(FVector(1000.f, 0.f, 100.f), 0.5f)) << "the shape's point nearest the player";
	EXPECT_EQ(Playback->OcclusionRefreshInterval, 0.5f);

	AActor* Stranger = World->SpawnActor<AActor>();
	Overlap(Made, Stranger, true);
	EXPECT_FALSE(Made->bIsPlayerInside) << "only the local player counts";
	// Inside the box, 400 units past its near face and off the axis in Y, so neither the owner's
	// centre nor the near face can pass for the player's position.
	PlayerAt(FVector(1400.f, 50.f, 100.f));
	Overlap(Made, Character, true);
	EXPECT_TRUE(Made->bIsPlayerInside);
	// The enter and exit events go through InternalSoundPlayback, apart from the component that
	// carries the ambience.
	EXPECT_EQ(ComponentCalls(Made->InternalSoundPlayback, EAkComponentCallKind::PostEvent, TEXT("Play_Enter_Cave")), 1);
	Tick(Made);
	EXPECT_TRUE(Playback->GetComponentLocation().Equals(FVector(1400.f, 50.f, 100.f), 0.5f)) << "on the player";
	EXPECT_EQ(Playback->OcclusionRefreshInterval, 0.f) << "no occlusion inside";

	PlayerAt(FVector(0.f, 0.f, 100.f));
	Overlap(Made, Character, false);
	EXPECT_EQ(ComponentCalls(Made->InternalSoundPlayback, EAkComponentCallKind::PostEvent, TEXT("Play_Exit_Cave")), 1);
	Tick(Made);
	EXPECT_TRUE(Playback->GetComponentLocation().Equals(FVector(1000.f, 0.f, 100.f), 0.5f));
	EXPECT_EQ(Playback->OcclusionRefreshInterval, 0.5f);

	// The raw pointer can still be tested after this: destroying marks the component as garbage,
	// and its memory stays until a collection runs.
	Made->GetOwner()->Destroy();
	EXPECT_FALSE(IsValid(Playback)) << "its playback goes at end of play";
}

TEST_F(FAmbientSoundVolumeTest, AShapeWithNothingToMeasureKeepsTheAmbienceWhereItWas)
{
	UAmbientSoundVolumeComponent* Made = Volume([](UAmbientSoundVolumeComponent&) {}, false);
	Tick(Made);
	EXPECT_TRUE(Made->GetExternalSoundPlayback()->GetComponentLocation().Equals(FVector(1500.f, 0.f, 100.f), 0.5f));

	UAmbientSoundVolumeComponent* Silent = Volume([](UAmbientSoundVolumeComponent& Made) { Set<FObjectProperty>(&Made, TEXT("Sound"), static_cast<UObject*>(nullptr)); });
	EXPECT_EQ(Silent->GetExternalSoundPlayback(), nullptr);
	EXPECT_FALSE(Silent->IsComponentTickEnabled()) << "no ambience: no tick";
	Overlap(Silent, Character, true);
	EXPECT_EQ(ComponentCalls(Silent->InternalSoundPlayback, EAkComponentCallKind::PostEvent, TEXT("Play_Enter_Cave")), 1) << "its enter event still plays";
}

TEST_F(FAmbientSoundVolumeTest, AnAmbientSoundActorStartsAtBeginPlayOrByTheListenersDistance)
{
	struct FCase
	{
		const TCHAR* Name;
		bool bAutoPost;
		bool bEvent;
		float Radius;
		bool bPlaysAtBeginPlay;
		bool bPlaysNear;
	};
	// The actor stands at x = 3000. The listener starts 3000 units away, outside the radius of
	// 1000, and then moves to x = 2500, which is 500 away and inside it.
	const FCase Cases[] = {
		{TEXT("by distance"), true, true, 1000.f, false, true},
		{TEXT("an event of no reach starts at once"), true, true, 0.f, true, true},
		{TEXT("auto-post off"), false, true, 1000.f, false, false},
		{TEXT("no event"), true, false, 1000.f, false, false},
	};
	UZRNAggregateTickManager* Ticks = UZRNAggregateTickManager::Get(World);
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		PlayerAt(FVector(0.f, 0.f, 100.f));
		// Spawning is deferred because AutoPost and the event are read at begin play, which
		// FinishSpawning triggers.
		ACorvainAmbientSound* Placed = World->SpawnActorDeferred<ACorvainAmbientSound>(ACorvainAmbientSound::StaticClass(), FTransform(FVector(3000.f, 0.f, 100.f)));
		Placed->AutoPost = Case.bAutoPost;
		Placed->AkComponent->AkAudioEvent = Case.bEvent ? Sound(Case.Radius) : nullptr;
		Placed->FinishSpawning(FTransform(FVector(3000.f, 0.f, 100.f)));
		UAkAmbientSoundComponent* Ambience = Placed->AkComponent;
		EXPECT_EQ(Ambience->IsCurrentlyPlaying(), Case.bPlaysAtBeginPlay);
		Ticks->RunTickGroup(TG_DuringPhysics, 0.1f);
		EXPECT_EQ(Ambience->IsCurrentlyPlaying(), Case.bPlaysAtBeginPlay) << "far away";
		PlayerAt(FVector(2500.f, 0.f, 100.f));
		Ticks->RunTickGroup(TG_DuringPhysics, 0.1f);
		EXPECT_EQ(Ambience->IsCurrentlyPlaying(), Case.bPlaysNear);
		Placed->Destroy();
	}

	// The last row left the listener at x = 2500, so this actor is 100 units away and well within
	// reach. AutoPost is not set here, so the class default has to allow the start.
	ACorvainAmbientSound* Placed = World->SpawnActorDeferred<ACorvainAmbientSound>(ACorvainAmbientSound::StaticClass(), FTransform(FVector(2600.f, 0.f, 100.f)));
	Placed->AkComponent->AkAudioEvent = Sound(1000.f);
	Placed->FinishSpawning(FTransform(FVector(2600.f, 0.f, 100.f)));
	Ticks->RunTickGroup(TG_DuringPhysics, 0.1f);
	ASSERT_TRUE(Placed->AkComponent->IsCurrentlyPlaying());
	Placed->StopAmbientSound();
	EXPECT_FALSE(Placed->AkComponent->IsCurrentlyPlaying());
	// The listener has not moved and is still in range, so this update would restart the sound if
	// distance alone decided.
	Ticks->RunTickGroup(TG_DuringPhysics, 0.1f);
	EXPECT_FALSE(Placed->AkComponent->IsCurrentlyPlaying()) << "stopped and inactive: the distance does not restart it";
	Placed->StartAmbientSound();
	Ticks->RunTickGroup(TG_DuringPhysics, 0.1f);
	EXPECT_TRUE(Placed->AkComponent->IsCurrentlyPlaying());
}
