// The player's finding aids: a point of interest telling the player's proximity sensor it came
// near, and the controller's off-screen pointers waiting for the HUD's overlay.
#include "ControllerWorldTest.h"

#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Game/Components/OffscreenPointerManagerComponent.h"
#include "Game/Components/POIProximityInvokerComponent.h"
#include "Game/Components/POIProximitySensorComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "UI/CorvainHUD.h"
#include "UI/OnScreenThingPointer.h"
#include "UI/OverlayHUD_Base.h"

#include "World/HUDWidgetTestLayout.h"

#include <gtest/gtest.h>

namespace
{
	// Checks two aids with a fixture each: overlaps that become enter and exit events on the
	// player's sensor, and actors that become pointers on the HUD's overlay. In the first, an
	// invoker picks a component of its owner to watch, and the tests broadcast that component's
	// overlap delegates by hand and read what a recorder on the sensor noted. In the second,
	// actors are registered with the controller's pointer manager, which queues them until a
	// stepped frame finds an overlay and a pointer class. When a name, class or overlay is set,
	// relative to registering or stepping, is therefore part of what is tested.
	class FPOIProximityTest : public FControllerWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			StartWorld(false);
			Player = World->SpawnActor<APlayerCharacter>();
			Sensor = Player->FindComponentByClass<UPOIProximitySensorComponent>();
			ASSERT_NE(Sensor, nullptr) << "every player character senses points of interest";
			Recorder = NewObject<UPOIProximityRecorder>(GetTransientPackage());
			// Nothing else keeps the recorder alive, since a dynamic delegate does not hold its
			// object, so it is rooted against garbage collection until TearDown.
			Recorder->AddToRoot();
			Sensor->OnEnter.AddDynamic(Recorder, &UPOIProximityRecorder::OnEnter);
			Sensor->OnExit.AddDynamic(Recorder, &UPOIProximityRecorder::OnExit);
		}

		virtual void TearDown() override
		{
			Recorder->RemoveFromRoot();
			FControllerWorldTest::TearDown();
		}

		UBoxComponent* AddBox(AActor* Owner, const TCHAR* Name, bool bRoot)
		{
			// The object name given here is the one an invoker's component name is compared with.
			UBoxComponent* Box = NewObject<UBoxComponent>(Owner, FName(Name));
			if (bRoot)
			{
				Owner->SetRootComponent(Box);
			}
			Box->RegisterComponent();
			return Box;
		}

		UPOIProximityInvokerComponent* AddInvoker(AActor* Owner, const TCHAR* ComponentName)
		{
			UPOIProximityInvokerComponent* Invoker = NewObject<UPOIProximityInvokerComponent>(Owner);
			Invoker->OverlapComponentName = FName(ComponentName);
			Invoker->ProximityParams.bShowHealth = true;
			// The component name is set before registering, because the watched component is
			// already resolved when this method returns.
			Invoker->RegisterComponent();
			return Invoker;
		}

		void Begin(UPrimitiveComponent* Watched, AActor* Other, UPrimitiveComponent* OtherBody)
		{
			// Calls the bound handlers directly with no physics involved, so a test decides which
			// body overlaps and in what order.
			Watched->OnComponentBeginOverlap.Broadcast(Watched, Other, OtherBody, 0, false, FHitResult());
		}

		void End(UPrimitiveComponent* Watched, AActor* Other, UPrimitiveComponent* OtherBody)
		{
			Watched->OnComponentEndOverlap.Broadcast(Watched, Other, OtherBody, 0);
		}

		APlayerCharacter* Player = nullptr;
		UPOIProximitySensorComponent* Sensor = nullptr;
		UPOIProximityRecorder* Recorder = nullptr;
	};
}

TEST_F(FPOIProximityTest, AnActorWithTwoBodiesEntersOnceAndLeavesWithTheFirstEnd)
{
	AActor* Point = World->SpawnActor<AActor>();
	AddBox(Point, TEXT("Root"), true);
	UBoxComponent* Trigger = AddBox(Point, TEXT("Trigger"), false);
	UPOIProximityInvokerComponent* Invoker = AddInvoker(Point, TEXT("Trigger"));
	EXPECT_EQ(Invoker->OverlapComponent, Trigger) << "the primitive of that name";

	Begin(Trigger, Player, Player->GetCapsuleComponent());
	// A second body of an actor already inside adds no event.
	Begin(Trigger, Player, Player->GetMesh());
	EXPECT_EQ(Recorder->Events, TArray<FString>({TEXT("enter true")}));
	// The first body to end takes the actor out, although the capsule has not ended yet; the
	// capsule's own end then finds nothing to leave.
	End(Trigger, Player, Player->GetMesh());
	End(Trigger, Player, Player->GetCapsuleComponent());
	EXPECT_EQ(Recorder->Events, TArray<FString>({TEXT("enter true"), TEXT("exit true")}));

	// An actor without a sensor is not recorded.
	AActor* Crate = World->SpawnActor<AActor>();
	Begin(Trigger, Crate, nullptr);
	EXPECT_FALSE(Invoker->OverlappedActors.Contains(Crate));

	// Unbound at the end of play.
	Invoker->EndPlay(EEndPlayReason::Destroyed);
	// The same overlap that gave an enter at the start now reaches no handler, so the count stays
	// at the two events from before.
	Begin(Trigger, Player, Player->GetCapsuleComponent());
	EXPECT_EQ(Recorder->Events.Num(), 2);
}

TEST_F(FPOIProximityTest, TheWatchedComponentIsTheOwnersPropertyElseItsNamedPrimitiveElseItsRoot)
{
	APOITestActor* Held = World->SpawnActor<APOITestActor>();
	// The property's name is tried before the names of the components, so a member called Sensor
	// is found even if the component it holds is named otherwise.
	EXPECT_EQ(AddInvoker(Held, TEXT("Sensor"))->OverlapComponent, Held->Sensor) << "the property of that name, whatever the component's own name";

	AActor* Plain = World->SpawnActor<AActor>();
	UBoxComponent* Root = AddBox(Plain, TEXT("Root"), true);
	EXPECT_EQ(AddInvoker(Plain, TEXT("Missing"))->OverlapComponent, Root) << "no primitive of that name";
	// Shows that the root taken as a fallback is really listened to, not merely stored.
	Begin(Root, Player, Player->GetCapsuleComponent());
	EXPECT_EQ(Recorder->Events, TArray<FString>({TEXT("enter true")}));

	AActor* Bare = World->SpawnActor<AActor>();
	// An actor with no root and no match leaves the invoker with null, and registering it must
	// cope with that.
	EXPECT_EQ(AddInvoker(Bare, TEXT("Missing"))->OverlapComponent, nullptr) << "nothing to watch";
}

namespace
{
	// The host's controller with its pointer manager, and an overlay the HUD gets when a test says.
	class FOffscreenPointerTest : public FControllerWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			StartWorld(false);
			Manager = Controller->FindComponentByClass<UOffscreenPointerManagerComponent>();
			ASSERT_NE(Manager, nullptr) << "every game controller has one";
			Controller->ClientSetHUD(ACorvainHUD::StaticClass());
			HUD = Controller->GetHUD<ACorvainHUD>();
			ASSERT_NE(HUD, nullptr);
			// Takes away any overlay the HUD came with, so registrations have something to wait
			// for until a test calls GiveOverlay.
			HUD->OverlayWidget = nullptr;
		}

		UOverlayHUD_Base* GiveOverlay()
		{
			HUD->OverlayWidget = HUDWidgetTestLayout::MakeOverlayWidget(Controller);
			return HUD->OverlayWidget;
		}

		UOffscreenPointerManagerComponent* Manager = nullptr;
		ACorvainHUD* HUD = nullptr;
	};
}

TEST_F(FOffscreenPointerTest, ActorsRegisteredBeforeTheOverlayGetOnePointerEachInItsFirstFrame)
{
	Manager->OnScreenThingPointerClass = UOnScreenThingPointer::StaticClass();
	AActor* Chest = World->SpawnActor<AActor>();
	AActor* Door = World->SpawnActor<AActor>();
	Manager->RegisterInteractable(Chest);
	Manager->RegisterInteractable(Door);
	// Registered a second time while still queued; the queue must keep one entry and the first
	// order.
	Manager->RegisterInteractable(Chest);
	Step(2);
	EXPECT_EQ(Manager->QueuedRegisters, TArray<AActor*>({Chest, Door})) << "each once, waiting";

	UOverlayHUD_Base* Overlay = GiveOverlay();
	// A single frame is enough to work off the whole queue.
	Step();
	EXPECT_TRUE(Manager->QueuedRegisters.IsEmpty());
	// The pointers stand on the canvas in the order of registration, which is why index 0 is the
	// chest and index 1 the door.
	const TArray<UOnScreenThingPointer*> Pointers = HUDWidgetTestLayout::PointersOn(Overlay->IndicatorCanvas);
	ASSERT_EQ(Pointers.Num(), 2);
	EXPECT_EQ(Manager->GetRegisteredActorThingPointer(Chest), Pointers[0]);
	EXPECT_EQ(Pointers[0]->TargetActor, Chest);
	EXPECT_EQ(Pointers[1]->TargetActor, Door);
	Step();
	EXPECT_FALSE(Manager->IsComponentTickEnabled()) << "done with the overlay, the component stops ticking";

	// Fetched before unregistering, because afterwards the manager no longer finds a pointer for
	// the door.
	UOnScreenThingPointer* Pointer = Manager->GetRegisteredActorThingPointer(Door);
	Manager->SetInteractableVisibility(Door, ESlateVisibility::Collapsed);
	EXPECT_EQ(Pointer->GetVisibility(), ESlateVisibility::Collapsed);
	EXPECT_EQ(Pointers[0]->GetVisibility(), ESlateVisibility::Visible) << "only the actor's own pointer";
	// Unregistering clears the pointer's target but leaves the widget's visibility as it was,
	// collapsed from the call before.
	Manager->UnregisterInteractable(Door);
	EXPECT_EQ(Pointer->TargetActor, nullptr) << "the pointer loses its target";
	EXPECT_EQ(Manager->GetRegisteredActorThingPointer(Door), nullptr);
	Manager->SetInteractableVisibility(Door, ESlateVisibility::Visible);
	EXPECT_EQ(Pointer->GetVisibility(), ESlateVisibility::Collapsed) << "a forgotten actor's pointer is left alone";
}

TEST_F(FOffscreenPointerTest, WithoutAPointerClassTheQueueIsKept)
{
	AActor* Chest = World->SpawnActor<AActor>();
	Manager->RegisterInteractable(Chest);
	UOverlayHUD_Base* Overlay = GiveOverlay();
	Step(2);
	EXPECT_EQ(Manager->QueuedRegisters, TArray<AActor*>({Chest}));
	EXPECT_FALSE(Overlay->IndicatorCanvas->HasAnyChildren());
	// Registers with the overlay already there, where no waiting is needed, and still expects no
	// pointer without a class.
	Manager->RegisterInteractable(World->SpawnActor<AActor>());
	EXPECT_FALSE(Overlay->IndicatorCanvas->HasAnyChildren()) << "a ready overlay and no class make nothing";
}
