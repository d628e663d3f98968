/*
 * Moves small shapes through a test world and checks where they stop, which hit and overlap events
 * their actors record, and when asynchronous queries can be read. The test actors append a string
 * to Events for what they are told, and a test compares that list, joined in order or counted by
 * entry, with what it expects. The fixture's two helpers fix numbers that several tests lean on: a
 * sphere of radius 10 and a wall whose near face stands at X 290, so a sweep along X stops with
 * the centre just short of 280. A swept move sends its events within the call, unless an open
 * FScopedMovementUpdate keeps them until the outermost scope closes. Asynchronous requests are
 * answered by a world tick or by RunAsyncCollisionQueries, and are read through their handles
 * afterwards.
 */
#include "CollisionTestWorld.h"

#include "Components/PrimitiveComponent.h"
#include "Components/SceneComponent.h"
#include "Components/SphereComponent.h"
#include "Engine/TriggerVolume.h"
#include "Engine/WorldCollisionStats.h"
#include "GameFramework/Character.h"
#include "GameFramework/MovementComponent.h"
#include "GameFramework/ProjectileMovementComponent.h"
#include "WorldCollision.h"

namespace
{
	// Counts entries equal to the whole string, so a test can demand exactly one of an event
	// without fixing what else was recorded or in which order.
	int32 CountOf(const TArray<FString>& Events, const FString& Entry)
	{
		int32 Count = 0;
		for (const FString& Event : Events)
		{
			Count += Event == Entry ? 1 : 0;
		}
		return Count;
	}

	// Puts the events in one line in the order they were recorded, so a single comparison catches
	// a missing, extra, repeated or misplaced event. An empty list gives an empty string, and
	// there is no space at either end.
	FString Joined(const TArray<FString>& Events)
	{
		FString Out;
		for (const FString& Event : Events)
		{
			Out += (Out.IsEmpty() ? TEXT("") : TEXT(" ")) + Event;
		}
		return Out;
	}
}

class FCollisionMoveTest : public FCollisionWorldTest
{
protected:
	// The label becomes the prefix in the recorded events, so the expected strings below depend on
	// the name "Sphere" as well as on the radius of 10.
	ACollisionTestActor* SpawnMover(const FVector& Location)
	{
		return SpawnSphere(World, TEXT("Sphere"), Location, 10.f, TEXT("Pawn"));
	}

	// Centre plus and minus half extents: the wall fills X 290 to 310, Y -500 to 500 and Z 0 to
	// 400. Changing either vector shifts the limits of 280, 290 and 256 used in the tests.
	ACollisionTestActor* SpawnWall()
	{
		return SpawnBox(World, TEXT("Wall"), FVector(300.f, 0.f, 200.f), FVector(10.f, 500.f, 200.f));
	}
};

TEST_F(FCollisionMoveTest, SweptMoveStopsShortOfAWallAndNotifiesBothActors)
{
	ACollisionTestActor* Wall = SpawnWall();
	ACollisionTestActor* Sphere = SpawnMover(FVector(0.f, 0.f, 100.f));
	FHitResult Hit;
	// The sphere touches when its centre is at 290 - 10 = 280, about 0.7 of the way from 0 to 400.
	// The limits below want it strictly short of contact, by less than half a unit, so that the
	// following move doesn't start in the wall.
	Sphere->SetActorLocation(FVector(400.f, 0.f, 100.f), true, &Hit);

	EXPECT_TRUE(Hit.bBlockingHit);
	EXPECT_LT(Hit.Time, 1.f);
	EXPECT_EQ(Hit.GetActor(), Wall);
	EXPECT_LT(Sphere->GetActorLocation().X, 280.f);
	EXPECT_GT(Sphere->GetActorLocation().X, 279.5f);
	EXPECT_EQ(Joined(Sphere->Events), TEXT("Sphere.BeginPlay Sphere.NotifyHit:Wall Sphere.ComponentHit:Wall"));
	EXPECT_EQ(Joined(Wall->Events), TEXT("Wall.BeginPlay Wall.NotifyHit:Sphere Wall.ComponentHit:Sphere"));
	// The flag tells who was moving: both actors hear of the same hit, the sphere as the mover and
	// the wall as the one run into.
	EXPECT_EQ(Sphere->HitSelfMoved, TArray<bool>({true}));
	EXPECT_EQ(Wall->HitSelfMoved, TArray<bool>({false}));

	// The next move along the wall starts outside it.
	Sphere->AddActorWorldOffset(FVector(0.f, 100.f, 0.f), true, &Hit);
	EXPECT_FALSE(Hit.bBlockingHit);
	EXPECT_NEAR(Sphere->GetActorLocation().Y, 100.f, 0.01f);
}

// Each listener hears a hit if it is bound when its event's turn comes: one bound by NotifyHit
// hears that very hit, one unbound by an earlier handler does not; without listeners only
// NotifyHit runs. The events keep their order: NotifyHit, the actor's, the component's.
TEST_F(FCollisionMoveTest, HitListenersHearAHitWhenBoundAtTheirEventsTurn)
{
	// Must be cleared before the spawns below, as it decides what is bound at spawn; from here on
	// the listeners are just those this test binds by hand.
	bBindEventsOnSpawn = false;
	ACollisionTestActor* Wall = SpawnWall();
	ACollisionTestActor* Sphere = SpawnMover(FVector(0.f, 0.f, 100.f));
	// Binds both listeners while NotifyHit is still running for the wall. If the listeners were
	// gathered before NotifyHit, the wall would record neither ActorHit nor ComponentHit for this
	// hit.
	Wall->OnNotifyHitHook = [](ACollisionTestActor& Self)
	{
		Self.OnActorHit.AddUniqueDynamic(&Self, &ACollisionTestActor::HandleActorHit);
		RootOf(&Self)->OnComponentHit.AddUniqueDynamic(&Self, &ACollisionTestActor::HandleComponentHit);
	};
	Sphere->OnActorHit.AddDynamic(Sphere, &ACollisionTestActor::HandleActorHit);
	Sphere->BindComponentEvents(RootOf(Sphere));
	// The opposite case: the component's listener is bound when the hit happens and is taken off
	// by the actor's handler, one turn before its own, so ComponentHit is missing from the
	// sphere's events.
	Sphere->OnActorHitHook = [](ACollisionTestActor& Self) { RootOf(&Self)->OnComponentHit.RemoveDynamic(&Self, &ACollisionTestActor::HandleComponentHit); };
	Sphere->AddActorWorldOffset(FVector(400.f, 0.f, 0.f), true);
	EXPECT_EQ(Joined(Sphere->Events), TEXT("Sphere.BeginPlay Sphere.NotifyHit:Wall Sphere.ActorHit:Wall"));
	EXPECT_EQ(Joined(Wall->Events), TEXT("Wall.BeginPlay Wall.NotifyHit:Sphere Wall.ActorHit:Sphere Wall.ComponentHit:Sphere"));

	// Hits kept by a scope are sent the same way when it closes.
	ACollisionTestActor* Bare = SpawnSphere(World, TEXT("Bare"), FVector(0.f, 300.f, 100.f), 10.f, TEXT("Pawn"));
	// Drops the events of the sphere's hit, so that what the wall holds afterwards comes from Bare
	// alone.
	Wall->Events.Reset();
	{
		FScopedMovementUpdate Scope(Bare->GetRootComponent());
		Bare->AddActorWorldOffset(FVector(400.f, 0.f, 0.f), true);
		// This second move slides along the wall from where the first one stopped. It must add no
		// hit of its own: one NotifyHit is expected at the close.
		Bare->AddActorWorldOffset(FVector(0.f, 20.f, 0.f), true);
		EXPECT_EQ(Joined(Wall->Events), TEXT("")) << "a scope's hits wait for its close";
	}
	EXPECT_EQ(Joined(Bare->Events), TEXT("Bare.BeginPlay Bare.NotifyHit:Wall"));
	EXPECT_EQ(Joined(Wall->Events), TEXT("Wall.NotifyHit:Bare Wall.ActorHit:Bare Wall.ComponentHit:Bare"));
}

TEST_F(FCollisionMoveTest, AMoveOutOfPenetrationGoesThroughOneIntoItStops)
{
	SpawnWall();
	// At X 295 the centre itself is inside the wall, 5 past the near face at 290. The shortest way
	// out is therefore towards lower X, which makes +X a move deeper in and -X a move out.
	ACollisionTestActor* Sphere = SpawnMover(FVector(295.f, 0.f, 100.f));
	FHitResult Hit;
	Sphere->AddActorWorldOffset(FVector(20.f, 0.f, 0.f), true, &Hit);
	EXPECT_TRUE(Hit.bBlockingHit);
	EXPECT_TRUE(Hit.bStartPenetrating);
	EXPECT_EQ(Hit.Time, 0.f);
	EXPECT_NEAR(Sphere->GetActorLocation().X, 295.f, 0.001f);

	// Starts in the same penetration, yet must not be blocked: 295 - 50 = 245 is reached in full.
	// Were it stopped like the move before, a component stuck in a wall could never leave it by
	// sweeping.
	Sphere->AddActorWorldOffset(FVector(-50.f, 0.f, 0.f), true, &Hit);
	EXPECT_FALSE(Hit.bBlockingHit);
	EXPECT_NEAR(Sphere->GetActorLocation().X, 245.f, 0.001f);
}

// A movement component moves its owner's root unless it was given another component first.
TEST_F(FCollisionMoveTest, AMovementComponentTakesItsOwnersRootUnlessGivenAnother)
{
	ACollisionTestActor* Sphere = SpawnMover(FVector(0.f, 0.f, 100.f));
	UMovementComponent* Movement = NewObject<UMovementComponent>(Sphere, TEXT("Movement"));
	// No component was given beforehand, so registering is what fills UpdatedComponent with the
	// root.
	Movement->RegisterComponent();
	EXPECT_EQ(Movement->UpdatedComponent, Sphere->GetRootComponent());

	USceneComponent* Part = NewObject<USceneComponent>(Sphere, TEXT("Part"));
	Part->SetupAttachment(Sphere->GetRootComponent());
	Part->RegisterComponent();
	UMovementComponent* PartMovement = NewObject<UMovementComponent>(Sphere, TEXT("PartMovement"));
	// Has to come before RegisterComponent: the point is that registering leaves a component
	// already chosen as it is instead of replacing it with the root.
	PartMovement->SetUpdatedComponent(Part);
	PartMovement->RegisterComponent();
	EXPECT_EQ(PartMovement->UpdatedComponent, Part);
}

TEST_F(FCollisionMoveTest, SafeMoveFreesAComponentStartedInsideAWall)
{
	SpawnWall();
	ACollisionTestActor* Sphere = SpawnMover(FVector(295.f, 0.f, 100.f));
	UMovementComponent* Movement = NewObject<UMovementComponent>(Sphere, TEXT("Movement"));
	Movement->SetUpdatedComponent(Sphere->GetRootComponent());
	Movement->RegisterComponent();

	FHitResult Hit;
	// The move asked for leads further into the wall, so a plain sweep would stay at 295. The
	// sphere must instead come out of the near face, with its centre under 290 - 10 = 280, and the
	// lower limit of 279 keeps it from being thrown further than needed.
	Movement->SafeMoveUpdatedComponent(FVector(10.f, 0.f, 0.f), FQuat::Identity, true, Hit);
	const FVector Location = Sphere->GetActorLocation();
	EXPECT_LT(Location.X, 280.f);
	EXPECT_GT(Location.X, 279.f);
	// The sphere is passed as ignored, since its own body stands at the tested place and would
	// otherwise be found.
	EXPECT_FALSE(World->OverlapBlockingTestByChannel(Location, FQuat::Identity, ECC_Pawn, FCollisionShape::MakeSphere(10.f), FCollisionQueryParams(TEXT("Check"), false, Sphere)));
}

TEST_F(FCollisionMoveTest, ASphereMovedThroughAVolumeBeginsAndEndsOnceOnEachSide)
{
	struct FCase
	{
		const TCHAR* Name;
		bool bSphereEvents;
		bool bVolumeEvents;
		const TCHAR* SphereEvents;
		const TCHAR* VolumeEvents;
	};
	// Overlap events need both sides to generate them: with either flag off, neither actor records
	// anything beyond BeginPlay, not even the one whose flag is on.
	const FCase Cases[] = {
		{TEXT("both generate overlap events"), true, true,
			TEXT("Sphere.BeginPlay Sphere.BeginOverlapFromSweep:Volume Sphere.ActorBeginOverlap:Volume Sphere.EndOverlap:Volume Sphere.ActorEndOverlap:Volume"),
			TEXT("Volume.BeginPlay Volume.BeginOverlapFromSweep:Sphere Volume.ActorBeginOverlap:Sphere Volume.EndOverlap:Sphere Volume.ActorEndOverlap:Sphere")},
		{TEXT("sphere without overlap events"), false, true, TEXT("Sphere.BeginPlay"), TEXT("Volume.BeginPlay")},
		{TEXT("volume without overlap events"), true, false, TEXT("Sphere.BeginPlay"), TEXT("Volume.BeginPlay")},
	};
	for (const FCase& Case : Cases)
	{
		ACollisionTestActor* Volume = SpawnBox(World, TEXT("Volume"), FVector(150.f, 0.f, 100.f), FVector(50.f), TEXT("BlockAll"), [&](UPrimitiveComponent& C)
		{
			MakeVolume(C);
			C.SetGenerateOverlapEvents(Case.bVolumeEvents);
		});
		ACollisionTestActor* Sphere = SpawnSphere(World, TEXT("Sphere"), FVector(0.f, 0.f, 100.f), 10.f, TEXT("Pawn"), [&](UPrimitiveComponent& C)
		{
			C.SetGenerateOverlapEvents(Case.bSphereEvents);
		});
		// A single sweep from 0 to 400 crosses the volume, which fills X 100 to 200, and ends
		// beyond it. Begin and end both have to come out of this one call, though the sphere is
		// outside at its start and at its finish.
		Sphere->SetActorLocation(FVector(400.f, 0.f, 100.f), true);
		EXPECT_EQ(Joined(Sphere->Events), FString(Case.SphereEvents)) << Case.Name;
		EXPECT_EQ(Joined(Volume->Events), FString(Case.VolumeEvents)) << Case.Name;
		if (Case.bSphereEvents && Case.bVolumeEvents)
		{
			ASSERT_EQ(Sphere->SweepResults.Num(), 1);
			// The contact lies on the volume's near face, 150 - 50 = 100, while the sphere's
			// centre is then at about 90. The sweep result thus carries the point of entry, not
			// the end of the move.
			EXPECT_NEAR(Sphere->SweepResults[0].ImpactPoint.X, 100.f, 0.2f);
		}
		// The next case spawns under the same names at the same places, so both actors must be
		// gone first or they would overlap the new ones.
		Volume->Destroy();
		Sphere->Destroy();
	}
}

TEST_F(FCollisionMoveTest, ATriggerVolumeReportsWhatPassesThroughAndBlocksNothing)
{
	ATriggerVolume* Trigger = World->SpawnActor<ATriggerVolume>(ATriggerVolume::StaticClass(), FTransform(FRotator::ZeroRotator, FVector(150.f, 0.f, 100.f), FVector(0.5f)));
	ACollisionTestActor* Sphere = SpawnMover(FVector(0.f, 0.f, 100.f));
	Sphere->SetActorLocation(FVector(150.f, 0.f, 100.f), true);
	// Compared without tolerance: a move that nothing blocks must end exactly where it was asked
	// to, with no pull-back as before a wall.
	EXPECT_EQ(Sphere->GetActorLocation(), FVector(150.f, 0.f, 100.f));
	EXPECT_TRUE(Sphere->IsOverlappingActor(Trigger));
	Sphere->SetActorLocation(FVector(400.f, 0.f, 100.f), true);
	EXPECT_EQ(Sphere->GetActorLocation(), FVector(400.f, 0.f, 100.f)) << "nothing blocks the move";
	EXPECT_FALSE(Sphere->IsOverlappingActor(Trigger));
	EXPECT_EQ(CountOf(Sphere->Events, FString(TEXT("Sphere.ActorBeginOverlap:")) + Trigger->GetName()), 1) << *Joined(Sphere->Events);
	EXPECT_EQ(CountOf(Sphere->Events, FString(TEXT("Sphere.ActorEndOverlap:")) + Trigger->GetName()), 1) << *Joined(Sphere->Events);
	FHitResult Hit;
	// The sphere stands at 400, past the line's end at 300, so the trigger is what this trace
	// could meet, and it must not count as a hit.
	EXPECT_FALSE(World->LineTraceSingleByChannel(Hit, FVector(0.f, 0.f, 100.f), FVector(300.f, 0.f, 100.f), ECC_Visibility));
}

TEST_F(FCollisionMoveTest, ADeferredScopeSendsOverlapsOnceWhenTheOutermostCloses)
{
	ACollisionTestActor* Volume = SpawnBox(World, TEXT("Volume"), FVector(150.f, 0.f, 100.f), FVector(50.f), TEXT("BlockAll"), MakeVolume);
	ACollisionTestActor* Sphere = SpawnMover(FVector(0.f, 0.f, 100.f));
	USceneComponent* Root = Sphere->GetRootComponent();
	{
		FScopedMovementUpdate Outer(Root);
		{
			// Opened on the same component as the outer scope. Its close hands its moves on rather
			// than sending anything, which the check before the outer scope closes confirms.
			FScopedMovementUpdate Inner(Root);
			Root->AddWorldOffset(FVector(150.f, 0.f, 0.f), true);
		}
		// Goes from 150 to 160, still inside the volume's 100 to 200, so the second move must not
		// cause a second begin.
		Root->AddWorldOffset(FVector(10.f, 0.f, 0.f), true);
		EXPECT_EQ(Joined(Sphere->Events), TEXT("Sphere.BeginPlay"));
	}
	EXPECT_EQ(Joined(Sphere->Events), TEXT("Sphere.BeginPlay Sphere.BeginOverlapFromSweep:Volume Sphere.ActorBeginOverlap:Volume"));
	EXPECT_TRUE(Sphere->IsOverlappingActor(Volume));

	// Out and back inside one scope: no net motion, yet the passage is reported at the close.
	Sphere->SetActorLocation(FVector(-100.f, 0.f, 100.f));
	// The move away has no sweep and leaves the volume; clearing here keeps its events out of the
	// comparison below.
	Sphere->Events.Reset();
	{
		FScopedMovementUpdate Scope(Root);
		// From -100 to 150, the volume's centre, and back again. Comparing the overlaps at the
		// start with those at the end would find no change, so the scope has to remember what its
		// sweeps met on the way.
		Root->AddWorldOffset(FVector(250.f, 0.f, 0.f), true);
		Root->AddWorldOffset(FVector(-250.f, 0.f, 0.f), true);
	}
	EXPECT_EQ(Joined(Sphere->Events), TEXT("Sphere.BeginOverlapFromSweep:Volume Sphere.ActorBeginOverlap:Volume Sphere.EndOverlap:Volume Sphere.ActorEndOverlap:Volume"));
}

// A scope that holds back the children: they stay where they were while their parent moves
// inside it (a plain scope nested in it too), and follow once when it closes, their overlaps
// measured where they end; without it they follow every move.
TEST_F(FCollisionMoveTest, AScopeThatHoldsBackChildrenMovesThemOnceWhenItCloses)
{
	// Set off to Y 200, where the hand hangs beside the root. The sphere itself passes at Y 0,
	// clear of the volume's Y 150 to 250, so the hand alone can overlap it.
	ACollisionTestActor* Volume = SpawnBox(World, TEXT("Volume"), FVector(150.f, 200.f, 100.f), FVector(50.f), TEXT("BlockAll"), MakeVolume);
	ACollisionTestActor* Sphere = SpawnMover(FVector(0.f, 0.f, 100.f));
	USceneComponent* Root = Sphere->GetRootComponent();
	USphereComponent* Hand = NewObject<USphereComponent>(Sphere, TEXT("Hand"));
	Hand->InitSphereRadius(5.f);
	Hand->SetCollisionProfileName(TEXT("Pawn"));
	Hand->SetGenerateOverlapEvents(true);
	Hand->SetupAttachment(Root);
	Hand->SetRelativeLocation(FVector(0.f, 200.f, 0.f));
	Hand->RegisterComponent();
	const UPrimitiveComponent* VolumeShape = RootOf(Volume);
	{
		FScopedMovementUpdate Pushes(Root);
		// Called before the first move inside the scope, as the hand must not follow that one
		// either. The root then goes to 100, 140 and 150 while the hand stays at X 0.
		Pushes.DeferChildTransformUpdates();
		Root->AddWorldOffset(FVector(100.f, 0.f, 0.f), true);
		{
			FScopedMovementUpdate Step(Root);
			Root->AddWorldOffset(FVector(40.f, 0.f, 0.f), true);
		}
		// An unswept teleport is held back from the children just like the swept moves, and its
		// end, X 150, is where the hand must be found after the close.
		Sphere->SetActorLocation(FVector(150.f, 0.f, 100.f), false, nullptr, ETeleportType::TeleportPhysics);
		EXPECT_EQ(Hand->GetComponentLocation(), FVector(0.f, 200.f, 100.f));
		EXPECT_FALSE(Hand->IsOverlappingComponent(VolumeShape));
	}
	EXPECT_EQ(Hand->GetComponentLocation(), FVector(150.f, 200.f, 100.f));
	EXPECT_TRUE(Hand->IsOverlappingComponent(VolumeShape));
	TArray<FOverlapResult> Found;
	// Asks the scene instead of the component: a hand whose transform was updated while its body
	// stayed behind would pass the checks above and fail this one.
	World->OverlapMultiByChannel(Found, FVector(150.f, 200.f, 100.f), FQuat::Identity, ECC_Pawn, FCollisionShape::MakeSphere(1.f));
	EXPECT_TRUE(Found.ContainsByPredicate([Hand](const FOverlapResult& Each) { return Each.GetComponent() == Hand; })) << "the hand's body moved with it";

	{
		// No deferral is asked for here, so the hand follows at once, from X 150 to 0, inside the
		// open scope. Its overlap with the volume is checked after the close.
		FScopedMovementUpdate Plain(Root);
		Root->AddWorldOffset(FVector(-150.f, 0.f, 0.f), true);
		EXPECT_EQ(Hand->GetComponentLocation(), FVector(0.f, 200.f, 100.f));
	}
	EXPECT_FALSE(Hand->IsOverlappingComponent(VolumeShape));
}

TEST_F(FCollisionMoveTest, AVolumeSpawnedOverACapsuleWithItsHandlerBoundInBeginPlayRunsItOnce)
{
	SpawnCapsule(World, TEXT("Capsule"), FVector(0.f, 0.f, 100.f), 34.f, 88.f);
	// Cleared after the capsule and before the volume: the volume's handler must not be bound
	// until its own BeginPlay.
	bBindEventsOnSpawn = false;
	ACollisionTestActor* Volume = SpawnSphere(World, TEXT("Volume"), FVector(0.f, 0.f, 100.f), 200.f, TEXT("BlockAll"), [](UPrimitiveComponent& C)
	{
		MakeVolume(C);
		ACollisionTestActor* Owner = CastChecked<ACollisionTestActor>(C.GetOwner());
		// A common pattern for volumes: bind the handler, then call it by hand for those already
		// inside. If the spawn also sent a begin event for the capsule once the handler was bound,
		// the capsule would be counted twice.
		Owner->OnBeginPlayHook = [](ACollisionTestActor& Self)
		{
			UPrimitiveComponent* Root = RootOf(&Self);
			Self.BindComponentEvents(Root);
			TArray<AActor*> Waiting;
			Root->GetOverlappingActors(Waiting);
			for (AActor* Other : Waiting)
			{
				Self.HandleBeginOverlap(Root, Other, RootOf(Other), -1, false, FHitResult());
			}
		};
	});
	// Lets a few frames pass before counting, so that a begin event sent late would show as a
	// second one.
	Step(0.1f, 3);
	EXPECT_EQ(CountOf(Volume->Events, TEXT("Volume.BeginOverlap:Capsule")), 1) << *Joined(Volume->Events);
}

TEST_F(FCollisionMoveTest, HandlersThatDestroyDuringDispatchAreSafe)
{
	ACollisionTestActor* Volume = SpawnBox(World, TEXT("Volume"), FVector(150.f, 0.f, 100.f), FVector(50.f), TEXT("BlockAll"), MakeVolume);
	ACollisionTestActor* Wall = SpawnWall();
	ACollisionTestActor* Sphere = SpawnMover(FVector(0.f, 0.f, 100.f));
	// Destroys the moving actor and the volume itself from within the handler, while the sphere's
	// move is still sending its events. What remains of the move may no longer rely on either of
	// them.
	Volume->OnBeginOverlapHook = [](ACollisionTestActor& Self, AActor* Other) { Other->Destroy(); Self.Destroy(); };
	FHitResult Hit;
	Sphere->SetActorLocation(FVector(400.f, 0.f, 100.f), true, &Hit);
	EXPECT_FALSE(IsValid(Sphere));
	EXPECT_FALSE(IsValid(Volume));
	// The sweep would also have met the wall at 280, but the sphere is destroyed before that hit's
	// turn, so the wall must hear nothing.
	EXPECT_EQ(CountOf(Wall->Events, TEXT("Wall.NotifyHit:Sphere")), 0);
	// Collects the destroyed actors and then runs frames, so that a reference to them kept by the
	// scene or by the pending updates would show up in the test.
	CollectGarbage(RF_NoFlags);
	Step(0.1f, 2);
}

TEST_F(FCollisionMoveTest, AsyncSweepIsReadableInTheNextFrameOnlyOnTheSceneAsAtTheEndOfItsFrame)
{
	ACollisionTestActor* Wall = SpawnWall();
	ACollisionTestActor* Far = SpawnBox(World, TEXT("Far"), FVector(800.f, 0.f, 200.f), FVector(10.f, 500.f, 200.f));
	FTraceHandle Handle;
	TArray<FString> Seen;
	int32 Frame = 0;
	SpawnTestActor(TEXT("Asker"), [&](ATestTickActor& Asker)
	{
		Asker.OnTickHook = [&](ATestTickActor&)
		{
			FTraceDatum Datum;
			++Frame;
			if (Frame == 1)
			{
				// Asked while the wall still stands across the path at X 300, with the far box
				// behind it at X 800. An answer worked out on the spot would name the wall; the
				// expected one names Far.
				Handle = World->AsyncSweepByChannel(EAsyncTraceType::Multi, FVector(0.f, 0.f, 100.f), FVector(1000.f, 0.f, 100.f), FQuat::Identity, ECC_WorldStatic, FCollisionShape::MakeSphere(10.f));
				// Later in the same frame the wall goes away: the sweep sees the frame's end.
				Wall->SetActorLocation(FVector(300.f, 5000.f, 200.f));
			}
			const bool bRead = World->QueryTraceData(Handle, Datum);
			// Read in place, the same record answers.
			const FTraceDatum* Found = World->FindTraceData(Handle);
			// Both ways of reading must agree in each of the three frames, including the two in
			// which there is nothing to read.
			EXPECT_EQ(Found != nullptr, bRead) << Frame;
			EXPECT_EQ(Found != nullptr ? Describe(Found->OutHits) : FString(), bRead ? Describe(Datum.OutHits) : FString()) << Frame;
			Seen.Add(FString::Printf(TEXT("%d:%s:%s:%s"), Frame, World->IsTraceHandleValid(Handle, false) ? TEXT("valid") : TEXT("invalid"),
				bRead ? TEXT("read") : TEXT("unread"), bRead ? *Describe(Datum.OutHits) : TEXT("")));
		};
	});
	Step(0.1f, 3);
	// The life of a handle: valid but without an answer in the frame that asks, readable in the
	// next, and no longer valid in the third. Whoever asks has one frame to fetch the result.
	EXPECT_EQ(Seen, TArray<FString>({TEXT("1:valid:unread:"), TEXT("2:valid:read:Far!"), TEXT("3:invalid:unread:")}));

	FTraceDatum Datum;
	// A handle that was never given out must be refused by all three calls.
	EXPECT_FALSE(World->QueryTraceData(FTraceHandle(), Datum));
	EXPECT_EQ(World->FindTraceData(FTraceHandle()), nullptr);
	EXPECT_FALSE(World->IsTraceHandleValid(FTraceHandle(), false));
	(void)Far;
}

// The queue's records are rewritten by the requests two frames on: each must read as asked,
// nothing of the record's last request left (its delegate, profile, object types or hits).
TEST_F(FCollisionMoveTest, ARewrittenTraceRecordReadsAsANewOne)
{
	// Camera traces pass the wall and stop at the pawn; the pawn's profile stops at the wall.
	SpawnBox(World, TEXT("Wall"), FVector(300.f, 0.f, 200.f), FVector(10.f, 500.f, 200.f), TEXT("BlockAll"),
		[](UPrimitiveComponent& C) { C.SetCollisionResponseToChannel(ECC_Camera, ECR_Ignore); });
	SpawnSphere(World, TEXT("Pawn"), FVector(600.f, 0.f, 100.f), 30.f, TEXT("Pawn"), [](UPrimitiveComponent& C) { C.SetCollisionResponseToChannel(ECC_Camera, ECR_Block); });
	const FVector Start(0.f, 0.f, 100.f);
	const FVector End(1000.f, 0.f, 100.f);
	int32 NumAnswered = 0;
	FTraceDelegate Answered;
	// Counts over both rounds and isn't reset between them, so a delegate left in a rewritten
	// record would raise the second total.
	Answered.BindLambda([&NumAnswered](const FTraceHandle&, FTraceDatum&) { ++NumAnswered; });
	enum class EAsk { Channel, ChannelAnswered, Profile, PawnObjects, NoSuchProfile };
	const auto Ask = [&](EAsk How)
	{
		const FCollisionShape Shape = FCollisionShape::MakeSphere(5.f);
		switch (How)
		{
		case EAsk::ChannelAnswered:
			return World->AsyncSweepByChannel(EAsyncTraceType::Multi, Start, End, FQuat::Identity, ECC_Camera, Shape, FCollisionQueryParams::DefaultQueryParam,
				FCollisionResponseParams::DefaultResponseParam, &Answered, 7);
		case EAsk::Profile: return World->AsyncSweepByProfile(EAsyncTraceType::Multi, Start, End, FQuat::Identity, TEXT("Pawn"), Shape);
		case EAsk::PawnObjects: return World->AsyncSweepByObjectType(EAsyncTraceType::Multi, Start, End, FQuat::Identity, FCollisionObjectQueryParams(ECC_Pawn), Shape);
		case EAsk::NoSuchProfile: return World->AsyncSweepByProfile(EAsyncTraceType::Multi, Start, End, FQuat::Identity, TEXT("NoSuchProfile"), Shape);
		default: return World->AsyncSweepByChannel(EAsyncTraceType::Multi, Start, End, FQuat::Identity, ECC_Camera, Shape);
		}
	};
	// Works out the answer with the matching synchronous query. A profile that doesn't exist
	// leaves the list empty, which is what its trace record must hold too.
	const auto Expected = [&](EAsk How)
	{
		TArray<FHitResult> Hits;
		const FCollisionShape Shape = FCollisionShape::MakeSphere(5.f);
		switch (How)
		{
		case EAsk::Profile: World->SweepMultiByProfile(Hits, Start, End, FQuat::Identity, TEXT("Pawn"), Shape); break;
		case EAsk::PawnObjects: World->SweepMultiByObjectType(Hits, Start, End, FQuat::Identity, FCollisionObjectQueryParams(ECC_Pawn), Shape); break;
		case EAsk::NoSuchProfile: break;
		default: World->SweepMultiByChannel(Hits, Start, End, FQuat::Identity, ECC_Camera, Shape); break;
		}
		return Describe(Hits);
	};
	// Each slot's first request, then the one that rewrites it; the answers differ between them.
	const TArray<TPair<EAsk, EAsk>> Slots = {{EAsk::ChannelAnswered, EAsk::Channel}, {EAsk::Profile, EAsk::Channel}, {EAsk::PawnObjects, EAsk::Channel},
		{EAsk::Channel, EAsk::NoSuchProfile}, {EAsk::NoSuchProfile, EAsk::Profile}, {EAsk::ChannelAnswered, EAsk::ChannelAnswered}};
	// The first round asks the keys and the second the values. ChannelAnswered stands at slots 0
	// and 5 in the first and at slot 5 in the second, so the delegate has run 2 times, then 2 + 1
	// = 3.
	for (const bool bRewrite : {false, true})
	{
		TArray<FTraceHandle> Handles;
		// The order of asking matters: the request at a given index in the second round must land
		// in the record that the same index filled in the first.
		for (const TPair<EAsk, EAsk>& Slot : Slots)
		{
			Handles.Add(Ask(bRewrite ? Slot.Value : Slot.Key));
		}
		// Taken right before the run, and the difference is checked before Expected is called,
		// because that runs queries of its own. With six slots and one unknown profile in each
		// round, five queries are due.
		const uint64 QueriesBefore = GetWorldCollisionQueryCount();
		World->RunAsyncCollisionQueries();
		// A query by a profile that does not exist never runs.
		EXPECT_EQ(GetWorldCollisionQueryCount() - QueriesBefore, (uint64)Slots.Num() - 1) << bRewrite;
		for (int32 Index = 0; Index < Slots.Num(); ++Index)
		{
			const EAsk How = bRewrite ? Slots[Index].Value : Slots[Index].Key;
			const FTraceDatum* Datum = World->FindTraceData(Handles[Index]);
			ASSERT_NE(Datum, nullptr);
			EXPECT_EQ(Describe(Datum->OutHits), Expected(How)) << bRewrite << " slot " << Index;
			// A plain request carries user data 0 and no delegate; a 7 or a bound delegate here
			// would be left over from the request that used the record before.
			EXPECT_EQ(Datum->UserData, How == EAsk::ChannelAnswered ? 7u : 0u);
			EXPECT_EQ(Datum->Delegate.IsBound(), How == EAsk::ChannelAnswered);
		}
		// Each asked delegate once: none of the last requests' delegates again.
		EXPECT_EQ(NumAnswered, bRewrite ? 3 : 2);
		// A frame without requests: the next one's requests land in this one's records.
		World->RunAsyncCollisionQueries();
	}
	// Fixes the answers themselves, so that the comparisons above mean something: if the ways of
	// asking all found the same hits, a record that kept its old ones would go unnoticed.
	EXPECT_EQ(Expected(EAsk::Channel), TEXT("Pawn!"));
	EXPECT_EQ(Expected(EAsk::Profile), TEXT("Wall!"));
	EXPECT_EQ(Expected(EAsk::PawnObjects), TEXT("Pawn"));
}

TEST_F(FCollisionMoveTest, WorldsOfOneProcessKeepTheirOwnScenesAndHandles)
{
	UWorld* Client = UWorld::CreateWorld(EWorldType::Game, false, TEXT("CollisionClient"));
	Client->InitializeActorsForPlay(FURL());
	Client->BeginPlay();
	SpawnWall();
	FHitResult Hit;
	EXPECT_TRUE(World->LineTraceSingleByChannel(Hit, FVector(0.f, 0.f, 100.f), FVector(1000.f, 0.f, 100.f), ECC_WorldStatic));
	// The wall was spawned in World alone, so the same line through the client's scene must find
	// nothing.
	EXPECT_FALSE(Client->LineTraceSingleByChannel(Hit, FVector(0.f, 0.f, 100.f), FVector(1000.f, 0.f, 100.f), ECC_WorldStatic));

	const FTraceHandle HostHandle = World->AsyncLineTraceByChannel(EAsyncTraceType::Single, FVector(0.f, 0.f, 100.f), FVector(1000.f, 0.f, 100.f), ECC_WorldStatic);
	// Gives the client a request of its own, asked as the host's first one was, so that a record
	// exists there which the host's handle could be mistaken for. The client must still refuse
	// that handle after both worlds have ticked.
	Client->AsyncLineTraceByChannel(EAsyncTraceType::Single, FVector(0.f, 0.f, 100.f), FVector(1000.f, 0.f, 100.f), ECC_WorldStatic);
	World->Tick(LEVELTICK_All, 0.1f);
	Client->Tick(LEVELTICK_All, 0.1f);
	FTraceDatum Datum;
	EXPECT_TRUE(World->QueryTraceData(HostHandle, Datum));
	EXPECT_FALSE(Client->QueryTraceData(HostHandle, Datum));
	EXPECT_NE(World->FindTraceData(HostHandle), nullptr);
	EXPECT_EQ(Client->FindTraceData(HostHandle), nullptr);
	EXPECT_FALSE(Client->IsTraceHandleValid(HostHandle, false));
	Client->DestroyWorld(false);
}

TEST_F(FCollisionMoveTest, ASimulatingSphereDroppedOntoTheFloorHitsOnceAndRests)
{
	// The floor's top lies at -10 + 10 = 0, so a ball of radius 10 rests with its centre at Z 10.
	ACollisionTestActor* Floor = SpawnBox(World, TEXT("Floor"), FVector(0.f, 0.f, -10.f), FVector(1000.f, 1000.f, 10.f));
	ACollisionTestActor* Ball = SpawnSphere(World, TEXT("Ball"), FVector(0.f, 0.f, 200.f), 10.f, TEXT("BlockAll"), [](UPrimitiveComponent& C)
	{
		C.SetSimulatePhysics(true);
		C.SetNotifyRigidBodyCollision(true);
	});
	EXPECT_TRUE(Ball->IsAnySimulatingPhysics());
	// Two seconds in all, covering the fall and a stretch of rest. A ball that kept touching down
	// again would record more than one hit.
	Step(1.f / 30.f, 60);
	EXPECT_EQ(CountOf(Ball->Events, TEXT("Ball.ComponentHit:Floor")), 1) << *Joined(Ball->Events);
	EXPECT_EQ(CountOf(Floor->Events, TEXT("Floor.ComponentHit:Ball")), 1);
	EXPECT_NEAR(Ball->GetActorLocation().Z, 10.f, 0.2f);
	EXPECT_TRUE(RootOf(Ball)->GetPhysicsLinearVelocity().IsZero());

	UPrimitiveComponent* Root = RootOf(Ball);
	Root->SetPhysicsLinearVelocity(FVector(0.f, 0.f, 300.f));
	// The velocity of 300 set just before must be gone after this move: ResetPhysics clears it, so
	// a ball put elsewhere this way starts from rest.
	Root->SetWorldLocation(FVector(0.f, 0.f, 500.f), false, nullptr, ETeleportType::ResetPhysics);
	EXPECT_TRUE(Root->GetPhysicsLinearVelocity().IsZero());
}

TEST_F(FCollisionMoveTest, SpawnCollisionHandling)
{
	SpawnWall();
	struct FCase
	{
		ESpawnActorCollisionHandlingMethod Method;
		bool bSpawns;
		bool bFreed;
	};
	// bFreed tells whether the character ends up clear of the wall. AlwaysSpawn leaves it stuck,
	// the two adjusting methods find it a free place, and DontSpawnIfColliding returns null.
	const FCase Cases[] = {
		{ESpawnActorCollisionHandlingMethod::AlwaysSpawn, true, false},
		{ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButAlwaysSpawn, true, true},
		{ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButDontSpawnIfColliding, true, true},
		{ESpawnActorCollisionHandlingMethod::DontSpawnIfColliding, false, false},
	};
	for (const FCase& Case : Cases)
	{
		FActorSpawnParameters Params;
		Params.SpawnCollisionHandlingOverride = Case.Method;
		// Half inside the wall's near face.
		ACharacter* Character = World->SpawnActor<ACharacter>(FVector(290.f, 0.f, 200.f), FRotator::ZeroRotator, Params);
		ASSERT_EQ(Character != nullptr, Case.bSpawns) << (int32)Case.Method;
		if (Character == nullptr)
		{
			continue;
		}
		const bool bFree = !World->EncroachingBlockingGeometry(Character, Character->GetActorLocation(), Character->GetActorRotation());
		EXPECT_EQ(bFree, Case.bFreed) << (int32)Case.Method;
		if (Case.bFreed)
		{
			// 256 is 34 short of the near face at 290, the room that a capsule of radius 34 needs;
			// the character must be moved back to the side its centre was nearest to.
			EXPECT_LE(Character->GetActorLocation().X, 256.f);
		}
		// Clears the place before the next method is tried, which would otherwise meet this
		// character as well as the wall.
		Character->Destroy();
	}
}

TEST_F(FCollisionMoveTest, AProjectileBouncesOffAWallOrStopsAtIt)
{
	struct FCase
	{
		bool bShouldBounce;
		float Bounciness;
		float Friction;
		FVector Expected;
	};
	// Towards the wall at 1000 (with a sideways 200) for one 0.5 s tick without gravity.
	const FCase Cases[] = {{true, 0.5f, 0.25f, FVector(-500.f, 150.f, 0.f)}, {true, 1.f, 0.f, FVector(-1000.f, 200.f, 0.f)}, {false, 1.f, 0.f, FVector::ZeroVector}};
	// Bounciness scales the speed into the wall and turns it round, friction takes its share of
	// the speed along it: in the first case 1000 * 0.5 gives -500 and 200 * (1 - 0.25) gives 150.
	// Without bouncing the velocity ends at zero.
	for (const FCase& Case : Cases)
	{
		ACollisionTestActor* Wall = SpawnWall();
		ACollisionTestActor* Sphere = SpawnMover(FVector(0.f, 0.f, 100.f));
		UProjectileMovementComponent* Movement = NewObject<UProjectileMovementComponent>(Sphere);
		Movement->bShouldBounce = Case.bShouldBounce;
		Movement->Bounciness = Case.Bounciness;
		Movement->Friction = Case.Friction;
		Movement->ProjectileGravityScale = 0.f;
		Movement->RegisterComponent();
		Movement->SetUpdatedComponent(Sphere->GetRootComponent());
		Movement->Velocity = FVector(1000.f, 200.f, 0.f);
		// Half a second at 1000 would carry the sphere 500, but contact comes at 280, so the hit
		// falls inside this one tick.
		Movement->TickComponent(0.5f, LEVELTICK_All, nullptr);
		EXPECT_TRUE(Movement->Velocity.Equals(Case.Expected, 0.01f)) << *Movement->Velocity.ToString();
		EXPECT_EQ(CountOf(Sphere->Events, TEXT("Sphere.ComponentHit:Wall")), 1) << "the hit events go out as for any move";
		// Holds for the bounce and for the stop alike: the centre must not get past the wall's
		// near face.
		EXPECT_LT(Sphere->GetActorLocation().X, 290.f);
		Sphere->Destroy();
		Wall->Destroy();
	}
}

// Turning a shape in place: a capsule turned about its own axis or a sphere fills the same space
// and keeps its overlaps without a new look-up; a tilted capsule or a turned box fills other
// space, and its overlaps follow.
TEST_F(FCollisionMoveTest, TurningInPlaceBeginsAndKeepsOverlapsAsTheTurnedShapeFillsSpace)
{
	struct FCase
	{
		const TCHAR* Name;
		bool bCapsule;
		FVector VolumeAt;
		FRotator Turn;
		bool bOverlapsBefore;
		bool bOverlapsAfter;
	};
	// The upright capsule fills Z 40 to 160 and X -20 to 20; tilted, it reaches X 60 but just Z 80
	// to 120. It thus gains the volume at X 45 to 55 and loses the one at Z 145 to 155. The box
	// reaches Y 5 before its turn and Y 40 after, and the volume beside it starts at Y 25.
	const FCase Cases[] = {
		{TEXT("capsule turned about its axis keeps an overlap"), true, FVector(0.f, 0.f, 150.f), FRotator(0.f, 90.f, 0.f), true, true},
		{TEXT("capsule turned about its axis finds none new"), true, FVector(50.f, 0.f, 100.f), FRotator(0.f, 90.f, 0.f), false, false},
		{TEXT("capsule tilted onto its side reaches a volume"), true, FVector(50.f, 0.f, 100.f), FRotator(90.f, 0.f, 0.f), false, true},
		{TEXT("capsule tilted leaves a volume above it"), true, FVector(0.f, 0.f, 150.f), FRotator(90.f, 0.f, 0.f), true, false},
		{TEXT("long box turned reaches a volume beside it"), false, FVector(0.f, 30.f, 100.f), FRotator(0.f, 90.f, 0.f), false, true},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		ACollisionTestActor* Volume = SpawnBox(World, TEXT("Volume"), Case.VolumeAt, FVector(5.f), TEXT("BlockAll"), MakeVolume);
		ACollisionTestActor* Turner = Case.bCapsule ? SpawnCapsule(World, TEXT("Turner"), FVector(0.f, 0.f, 100.f), 20.f, 60.f, TEXT("Pawn"))
													: SpawnBox(World, TEXT("Turner"), FVector(0.f, 0.f, 100.f), FVector(40.f, 5.f, 5.f), TEXT("Pawn"));
		// Checks the overlap made by spawning, so that the result after the turn is known to be a
		// change, or a kept state, rather than a first look-up.
		EXPECT_EQ(Turner->IsOverlappingActor(Volume), Case.bOverlapsBefore);
		Turner->SetActorRotation(Case.Turn);
		EXPECT_EQ(Turner->IsOverlappingActor(Volume), Case.bOverlapsAfter);
		// The volume did not move, yet its own list must follow the turn too: an overlap is kept
		// on both sides or on neither.
		EXPECT_EQ(Volume->IsOverlappingActor(Turner), Case.bOverlapsAfter);
		Turner->Destroy();
		Volume->Destroy();
	}
}
