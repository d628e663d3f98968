// The photo camera: where it starts, how it moves inside its leash, above the kill height and in
// front of generated walls, its turning and rolling, the blockers it builds round characters,
// and what its end hands back.
#include "ControllerWorldTest.h"

#include "Components/BoxComponent.h"
#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"
#include "Components/SphereComponent.h"
#include "Camera/CameraComponent.h"
#include "EngineUtils.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Framework/Application/SlateApplication.h"
#include "Game/Player/PlayerCharacter.h"
#include "HoudiniGeneratorActor.h"
#include "PhysicsEngine/PhysicsAsset.h"
#include "UI/PhotoMode/PhotoModeActor.h"
#include "UI/PhotoMode/PhotoModeBlockerActor.h"

namespace
{
	constexpr float Frame = 1.f / 60.f;

	// Each test opens its own camera in a world where the player is already possessed. That order
	// matters, because a camera opened while the controller has no pawn takes nothing over.
	class FPhotoModeCameraTest : public FControllerWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			StartWorld(true);
			Player = World->SpawnActor<APlayerCharacter>(FVector::ZeroVector, FRotator::ZeroRotator);
			Controller->Possess(Player);
			// Read back after possession, so expectations start from where the player really
			// stands.
			Anchor = Player->GetActorLocation();
		}

		// The collision setup is applied after the spawn, so whatever the camera decides about its
		// starting place has been decided before these lines run.
		APhotoModeActor* Open(const FVector& Location, const FRotator& Rotation = FRotator::ZeroRotator)
		{
			APhotoModeActor* Camera = World->SpawnActor<APhotoModeActor>(Location, Rotation);
			// The sphere meets blockers (and what blocks the vehicle channel), not plain level geometry.
			Camera->GetSphereComponent()->SetSphereRadius(10.f);
			Camera->GetSphereComponent()->SetCollisionEnabled(ECollisionEnabled::QueryOnly);
			Camera->GetSphereComponent()->SetCollisionObjectType(ECC_Vehicle);
			Camera->GetSphereComponent()->SetCollisionResponseToAllChannels(ECR_Ignore);
			// Channel 15 is the object type the camera's blockers carry. A sweep stops only when
			// both sides agree to block, so this answer and the blocker's answer to the vehicle
			// channel belong together.
			Camera->GetSphereComponent()->SetCollisionResponseToChannel(ECC_GameTraceChannel15, ECR_Block);
			return Camera;
		}

		// A world-static wall across X at WallX, of a generator or a plain actor.
		AActor* Wall(float WallX, bool bGenerated, ECollisionChannel Type = ECC_WorldStatic)
		{
			AActor* Owner = bGenerated ? World->SpawnActor<AHoudiniGeneratorActor>() : World->SpawnActor<AActor>();
			// Remembered so that RemoveWalls can clear it; a wall left standing would also count
			// in the next case of a table.
			Walls.Add(Owner);
			UBoxComponent* Box = NewObject<UBoxComponent>(Owner);
			Box->SetBoxExtent(FVector(5.f, 2000.f, 2000.f));
			Box->SetWorldLocation(FVector(WallX, 0.f, 0.f));
			Box->RegisterComponent();
			Box->SetCollisionEnabled(ECollisionEnabled::QueryOnly);
			// The type decides how the wall acts: a world-static one is there for the camera's own
			// check on generated walls, while one on channel 15 physically stops the sphere.
			Box->SetCollisionObjectType(Type);
			Box->SetCollisionResponseToAllChannels(ECR_Block);
			// Level geometry lets the camera's sphere through; only the blockers' channel stops it.
			if (Type == ECC_WorldStatic)
			{
				Box->SetCollisionResponseToChannel(ECC_Vehicle, ECR_Ignore);
			}
			return Owner;
		}

		void RemoveWalls()
		{
			for (AActor* Made : Walls)
			{
				Made->Destroy();
			}
			Walls.Reset();
		}

		TArray<AActor*> Walls;
		APlayerCharacter* Player = nullptr;
		FVector Anchor = FVector::ZeroVector;
	};
}

// The starting place is settled during the spawn, with no Tick before the check, so each case must
// put up its wall before it opens the camera.
TEST_F(FPhotoModeCameraTest, ACameraOutsideWhereItMayBeStartsFortyUnitsAlongXFromThePlayer)
{
	struct FCase
	{
		const TCHAR* Name;
		FVector Spawn;
		int32 WallKind; // 0 none, 1 generated at X = -100, 2 plain at X = -100
		bool bMoved;
	};
	const FCase Cases[] = {
		{TEXT("near the player"), FVector(-300.f, 0.f, 0.f), 0, false},
		{TEXT("beyond the leash"), FVector(-9100.f, 0.f, 0.f), 0, true},
		{TEXT("behind a generated wall"), FVector(-300.f, 0.f, 0.f), 1, true},
		{TEXT("behind another wall"), FVector(-300.f, 0.f, 0.f), 2, false},
	};
	for (const FCase& Case : Cases)
	{
		if (Case.WallKind != 0)
		{
			Wall(-100.f, Case.WallKind == 1);
		}
		APhotoModeActor* Camera = Open(Case.Spawn);
		// With the player at the origin, a moved camera is expected at X = 40 and an accepted one
		// exactly where it was spawned.
		const FVector Expected = Case.bMoved ? Anchor + FVector(40.f, 0.f, 0.f) : Case.Spawn;
		EXPECT_TRUE(Camera->GetActorLocation().Equals(Expected, 0.01f)) << Case.Name << ": " << *Camera->GetActorLocation().ToString();
		Camera->Destroy();
		RemoveWalls();
	}
}

// Every case runs a single Tick. The position before it is handed to the check, so results are
// measured as a change from there.
TEST_F(FPhotoModeCameraTest, MovesStayInsideTheLeashAboveTheKillHeightAndInFrontOfGeneratedWalls)
{
	struct FCase
	{
		const TCHAR* Name;
		FVector Start;
		FVector2D Input; // forward, right
		TFunction<void(APhotoModeActor&)> Prepare;
		TFunction<void(const APhotoModeActor&, const FVector& Start)> Check;
	};
	const float Step = 100.f * Frame * 60.f; // MoveSpeed 6000 for one frame: 100 units
	// The steps are long enough to break each limit if nothing held them. Pitched down 80 degrees,
	// 100 units forward would drop about 98, past the kill height of -50; 100 back from X = -150
	// would end at -250, beyond the wall at -200.
	const FCase Cases[] = {
		{TEXT("inside: a full step forward"), FVector(-500.f, 0.f, 0.f), FVector2D(1.f, 0.f), [](APhotoModeActor&) {},
			[Step](const APhotoModeActor& C, const FVector& S) { EXPECT_NEAR(C.GetActorLocation().X, S.X + Step, 0.01f); }},
		{TEXT("at the leash: glides round the player"), FVector(-8990.f, 0.f, 0.f), FVector2D(-1.f, 1.f), [](APhotoModeActor&) {},
			[](const APhotoModeActor& C, const FVector& S) {
				// The camera starts at -8990, just inside the leash, and the backward part of one
				// step would carry it out.
				EXPECT_LE(FVector::Dist(C.GetActorLocation(), C.GetAnchorLocation()), C.LeashDistance + 0.01f);
				EXPECT_NEAR(C.GetActorLocation().X, S.X, 0.01f) << "the part away from the player is dropped";
				EXPECT_GT(C.GetActorLocation().Y, 50.f) << "the sideways part is kept";
			}},
		{TEXT("below the kill height"), FVector(-500.f, 0.f, 0.f), FVector2D(1.f, 0.f),
			[](APhotoModeActor& C) { C.KillZChanged(-50.f); C.SetActorRotation(FRotator(-80.f, 0.f, 0.f)); },
			[](const APhotoModeActor& C, const FVector&) { EXPECT_GE(C.GetActorLocation().Z, -50.f); }},
		{TEXT("behind a generated wall"), FVector(-150.f, 0.f, 0.f), FVector2D(-1.f, 0.f), [this](APhotoModeActor&) { Wall(-200.f, true); },
			[](const APhotoModeActor& C, const FVector&) { EXPECT_GT(C.GetActorLocation().X, -200.f); }},
		{TEXT("another wall is not counted"), FVector(-150.f, 0.f, 0.f), FVector2D(-1.f, 0.f), [this](APhotoModeActor&) { Wall(-200.f, false); },
			[Step](const APhotoModeActor& C, const FVector& S) { EXPECT_NEAR(C.GetActorLocation().X, S.X - Step, 0.01f); }},
		{TEXT("a blocking hit slides"), FVector(-300.f, 0.f, 0.f), FVector2D(-1.f, 1.f), [this](APhotoModeActor&) { Wall(-350.f, false, ECC_GameTraceChannel15); },
			[](const APhotoModeActor& C, const FVector& S) {
				// The box is 5 thick on each side and the sphere's radius is 10, so the centre
				// comes to rest near -335. The bound of -340.5 leaves a little room.
				EXPECT_GT(C.GetActorLocation().X, -350.f + 10.f - 0.5f) << "stopped at the wall";
				EXPECT_GT(C.GetActorLocation().Y, S.Y + 50.f) << "slid along it";
			}},
	};
	for (const FCase& Case : Cases)
	{
		// Opened at a place known to be accepted and moved afterwards, so the rule for the
		// starting place cannot shift the camera first.
		APhotoModeActor* Camera = Open(FVector(-500.f, 0.f, 0.f));
		Camera->SetActorLocation(Case.Start);
		// Walls go up only now, once the camera stands in front of them.
		Case.Prepare(*Camera);
		Camera->SetNewSpeedValues(6000.f, 100.f, 5.f);
		// The axis handlers are called before the Tick, which turns their values into movement.
		Camera->HandleMoveForwardAxis(Case.Input.X);
		Camera->HandleMoveRightAxis(Case.Input.Y);
		const FVector Start = Camera->GetActorLocation();
		Camera->Tick(Frame);
		SCOPED_TRACE(Case.Name);
		Case.Check(*Camera, Start);
		Camera->Destroy();
		RemoveWalls();
	}
}

// A step that would reach the limit is refused whole, not cut to fit. From 87 it would give 88.67,
// so the pitch stays at 87 and does not go to 88; from 86 it gives 87.67 and is taken.
TEST_F(FPhotoModeCameraTest, APitchStepReachingEightyEightIsDroppedWhileTheYawStepStays)
{
	struct FCase
	{
		float Pitch;
		float LookUp;
		float ExpectedPitch;
	};
	// TurnSpeed 100 for one frame at full input: 1.666 degrees.
	const FCase Cases[] = {
		{87.f, -1.f, 87.f},
		{-87.f, 1.f, -87.f},
		{80.f, -1.f, 80.f + 100.f * Frame},
		{86.f, -1.f, 86.f + 100.f * Frame},
	};
	// With the controller in use the rate axes turn the camera without the mouse button being
	// held.
	SaveGame()->bIsControllerUsed = true;
	for (const FCase& Case : Cases)
	{
		APhotoModeActor* Camera = Open(FVector(-500.f, 0.f, 0.f), FRotator(Case.Pitch, 10.f, 0.f));
		// A negative look-up value raises the pitch, so -1 pushes at the upper limit and 1 at the
		// lower one.
		Camera->HandleLookUpRateAxis(Case.LookUp);
		Camera->HandleTurnRateAxis(1.f);
		Camera->Tick(Frame);
		EXPECT_NEAR(Camera->GetActorRotation().Pitch, Case.ExpectedPitch, 0.01f) << Case.Pitch;
		EXPECT_NEAR(Camera->GetActorRotation().Yaw, 10.f + 100.f * Frame, 0.01f) << Case.Pitch;
		Camera->Destroy();
	}
}

// The same mouse input is given before, during and after the hold, and the total turn must be that
// of one frame, 100 / 60 = 1.67 degrees.
TEST_F(FPhotoModeCameraTest, WithKeyboardAndMouseTheCameraTurnsOnlyWhileMouseRotateIsHeld)
{
	SaveGame()->bIsControllerUsed = false;
	APhotoModeActor* Camera = Open(FVector(-500.f, 0.f, 0.f));
	Camera->HandleTurnRateAxis(1.f);
	Camera->HandleMouseXAxis(1.f);
	Camera->Tick(Frame);
	EXPECT_NEAR(Camera->GetActorRotation().Yaw, 0.f, 1e-3f) << "not held: neither the turn rate nor the mouse turns";
	Camera->OnMouseRotatePressed();
	// The axis is fed again for this Tick, so the turn measured next comes from input given during
	// the hold.
	Camera->HandleMouseXAxis(1.f);
	Camera->Tick(Frame);
	EXPECT_NEAR(Camera->GetActorRotation().Yaw, 100.f * Frame, 1e-3f);
	Camera->OnMouseRotateReleased();
	Camera->HandleMouseXAxis(1.f);
	Camera->Tick(Frame);
	EXPECT_NEAR(Camera->GetActorRotation().Yaw, 100.f * Frame, 1e-3f);
}

TEST_F(FPhotoModeCameraTest, AnInactiveWindowStopsTheCameraAndEndsARollWhereItIs)
{
	APhotoModeActor* Camera = Open(FVector(-500.f, 0.f, 0.f));
	Camera->SetRollValue(60.f);
	Camera->Tick(Frame);
	// Taken after one frame, when the roll is still under way. The later check wants this partial
	// angle kept, neither finished to 60 nor reset to 0.
	const FRotator Rolled = Camera->GetActorRotation();
	ASSERT_TRUE(Camera->IsRolling());
	Controller->HandleApplicationWillDeactivate();
	// Input keeps arriving while the window is inactive, so an unmoved camera shows that it was
	// ignored.
	Camera->HandleMoveForwardAxis(1.f);
	Camera->HandleTurnRateAxis(1.f);
	Camera->Tick(Frame);
	EXPECT_FALSE(Camera->IsRolling());
	EXPECT_NEAR(Camera->GetActorRotation().Roll, Rolled.Roll, 0.01f);
	EXPECT_TRUE(Camera->GetActorLocation().Equals(FVector(-500.f, 0.f, 0.f), 0.01f));
	Controller->HandleApplicationHasReactivated();
}

TEST_F(FPhotoModeCameraTest, ARollEndsWithinAFifthOfADegreeOfItsTarget)
{
	APhotoModeActor* Camera = Open(FVector(-500.f, 0.f, 0.f), FRotator(10.f, 30.f, 0.f));
	Camera->SetRollValue(-45.f);
	int32 Frames = 0;
	// The limit of 600 frames, ten seconds, turns a roll that does not settle into a failed check
	// instead of an endless loop.
	for (; Camera->IsRolling() && Frames < 600; ++Frames)
	{
		Camera->Tick(Frame);
	}
	EXPECT_FALSE(Camera->IsRolling());
	EXPECT_GT(Frames, 10) << "a roll at 5 a second takes more than a few frames";
	EXPECT_NEAR(Camera->GetActorRotation().Roll, -45.f, 0.2f);
	// Pitch started at 10 and has to come through the roll unchanged.
	EXPECT_NEAR(Camera->GetActorRotation().Pitch, 10.f, 0.05f);
}

TEST_F(FPhotoModeCameraTest, AscendAndDescendAreInvertedOnlyForSchemaTwoWithAltFireOnSwappedTriggers)
{
	struct FCase
	{
		int32 Schema;
		bool bAltFire;
		bool bSwapped;
		float Direction;
	};
	// The first case meets all three conditions, and each of the others breaks exactly one, so no
	// single setting can be what inverts the axis.
	const FCase Cases[] = {{2, true, true, -1.f}, {2, true, false, 1.f}, {2, false, true, 1.f}, {1, true, true, 1.f}};
	for (const FCase& Case : Cases)
	{
		// The settings are written before the camera opens, so they hold from its first moment.
		SaveGame()->ControllerSchemaIndex = Case.Schema;
		SaveGame()->bAltFireInTrigger = Case.bAltFire;
		SaveGame()->bTriggersSwapped = Case.bSwapped;
		APhotoModeActor* Camera = Open(FVector(-500.f, 0.f, 0.f));
		EXPECT_EQ(Camera->GetVerticalDirection(), Case.Direction) << Case.Schema << Case.bAltFire << Case.bSwapped;
		Camera->HandleAscendAxis(1.f);
		Camera->Tick(Frame);
		// The camera keeps its default speed here: 100 a second over one frame is 1.67 units, up
		// or down.
		EXPECT_NEAR(Camera->GetActorLocation().Z, Case.Direction * 100.f * Frame, 0.01f);
		Camera->Destroy();
	}
}

// The queue is filled when the camera opens and worked off by Tick. Everything the blockers depend
// on therefore has to be in place before Open.
TEST_F(FPhotoModeCameraTest, BlockersAreBuiltOneCharacterAFrameWithACapsuleAShape)
{
	UPhysicsAsset* Asset = NewObject<UPhysicsAsset>();
	const auto Body = [](EPhysicsAssetShape Shape, float Radius, float Length, FVector Box) {
		FPhysicsAssetBody Made;
		Made.Shape = Shape;
		Made.Radius = Radius;
		Made.Length = Length;
		Made.BoxExtent = Box;
		return Made;
	};
	struct FCase
	{
		FPhysicsAssetBody Body;
		float Radius;
		float HalfHeight;
	};
	// Radius and length grow by 2.5: a sphere of 10 gives 25 for both values, a capsule of 8 and
	// 30 gives 20 and 75, and a tapered one of 6 and 12 gives 15 and 30. The convex body does not
	// follow that scale; despite its sizes of 100 it is expected at 20 by 20.
	const FCase Cases[] = {
		{Body(EPhysicsAssetShape::Sphere, 10.f, 0.f, FVector::ZeroVector), 25.f, 25.f},
		{Body(EPhysicsAssetShape::Box, 0.f, 0.f, FVector(4.f, 6.f, 8.f)), 20.f, 40.f},
		{Body(EPhysicsAssetShape::Capsule, 8.f, 30.f, FVector::ZeroVector), 20.f, 75.f},
		{Body(EPhysicsAssetShape::Convex, 100.f, 100.f, FVector(50.f)), 20.f, 20.f},
		{Body(EPhysicsAssetShape::TaperedCapsule, 6.f, 12.f, FVector::ZeroVector), 15.f, 30.f},
	};
	for (const FCase& Case : Cases)
	{
		// Added in table order, so that capsule number Index can be compared with case Index
		// below.
		Asset->Bodies.Add(Case.Body);
	}
	ACharacter* Shaped = World->SpawnActor<APlayerCharacter>(FVector(300.f, 0.f, 0.f), FRotator::ZeroRotator);
	Shaped->GetMesh()->PhysicsAssetOverride = Asset;
	ACharacter* Doomed = World->SpawnActor<APlayerCharacter>(FVector(600.f, 0.f, 0.f), FRotator::ZeroRotator);
	APhotoModeActor* Camera = Open(FVector(-500.f, 0.f, 0.f));
	const int32 Queued = Camera->GetQueuedCharacterCount();
	// At least the possessed player, Shaped and Doomed are waiting.
	ASSERT_GE(Queued, 3);
	// Destroyed after it was queued but before its turn, so the camera meets an entry whose
	// character is gone.
	Doomed->Destroy();
	// As many ticks as entries must empty the queue, so even the lost character may take up no
	// more than one frame.
	for (int32 Frames = 0; Frames < Queued; ++Frames)
	{
		const int32 Before = Camera->GetSpawnedBlockerCount();
		Camera->Tick(Frame);
		EXPECT_LE(Camera->GetSpawnedBlockerCount(), Before + 1) << "one blocker a frame";
	}
	EXPECT_EQ(Camera->GetQueuedCharacterCount(), 0) << "a destroyed character does not hold the queue";
	// The destroyed character gets no blocker, which makes the count one less than the queue was
	// long.
	EXPECT_EQ(Camera->GetSpawnedBlockerCount(), Queued - 1);
	const APhotoModeBlockerActor* Blocker = nullptr;
	for (TActorIterator<APhotoModeBlockerActor> It(World); It; ++It)
	{
		// Blockers are told apart by place: the wanted one stands where Shaped stands, 300 from
		// the player.
		Blocker = It->GetActorLocation().Equals(Shaped->GetActorLocation(), 0.1f) ? *It : Blocker;
	}
	ASSERT_NE(Blocker, nullptr);
	ASSERT_EQ(Blocker->GetCapsules().Num(), UE_ARRAY_COUNT(Cases));
	for (int32 Index = 0; Index < Blocker->GetCapsules().Num(); ++Index)
	{
		const UCapsuleComponent* Capsule = Blocker->GetCapsules()[Index];
		EXPECT_NEAR(Capsule->GetUnscaledCapsuleRadius(), Cases[Index].Radius, 1e-3f) << Index;
		EXPECT_NEAR(Capsule->GetUnscaledCapsuleHalfHeight(), Cases[Index].HalfHeight, 1e-3f) << Index;
		EXPECT_EQ(Capsule->GetCollisionObjectType(), ECC_GameTraceChannel15);
		// Blocks the camera's sphere, which is of the vehicle type, while pawns pass through.
		EXPECT_EQ(Capsule->GetCollisionResponseToChannel(ECC_Vehicle), ECR_Block);
		EXPECT_EQ(Capsule->GetCollisionResponseToChannel(ECC_Pawn), ECR_Ignore);
	}
	// FName takes the 1 as its number part and does no formatting, so the %d is a literal piece of
	// the expected name.
	EXPECT_EQ(Blocker->GetCapsules()[1]->GetFName(), FName(TEXT("CapsuleComponent_%d"), 1));
	Camera->Destroy();
	// Passes when no blocker is left to visit as well as when those visited are being destroyed.
	for (TActorIterator<APhotoModeBlockerActor> It(World); It; ++It)
	{
		EXPECT_TRUE(It->IsPendingKillPending()) << "the camera's end destroys its blockers";
	}
}

// The first half opens and ends a camera with a pawn possessed, the second without one.
TEST_F(FPhotoModeCameraTest, EndPlayHandsBackWhatBeginPlayTookAndNothingElse)
{
	// A reference to the live rules that the whole Slate application shares, so changes made by
	// the camera show here at once. Original is a separate copy.
	TMap<FKey, EUINavigation>& Rules = FSlateApplication::Get().GetNavigationConfig()->KeyEventRules;
	const TMap<FKey, EUINavigation> Original = Rules;
	// With no rules to begin with, the check that the camera empties them would prove nothing.
	ASSERT_GT(Original.Num(), 0);
	AActor* ViewBefore = Controller->GetViewTarget();

	APhotoModeActor* Camera = Open(FVector(-500.f, 0.f, 0.f));
	EXPECT_EQ(Controller->GetViewTarget(), Camera);
	EXPECT_EQ(Rules.Num(), 0) << "no key moves the UI's focus in photo mode";
	// Hidden before the end, so that a visible player afterwards must come from the camera's
	// clean-up.
	Camera->SetPlayerModelEnabled(false);
	Camera->Destroy();
	EXPECT_EQ(Controller->GetViewTarget(), ViewBefore);
	EXPECT_EQ(Rules.Num(), Original.Num());
	EXPECT_TRUE(Player->IsVisible()) << "the model shows again as it was at entry";

	// Without a pawn the camera takes nothing over, so its end must give nothing back.
	Controller->UnPossess();
	// Read again because giving up the pawn can change the view target.
	AActor* ViewUnpossessed = Controller->GetViewTarget();
	APhotoModeActor* Early = Open(FVector(-500.f, 0.f, 0.f));
	EXPECT_NE(Controller->GetViewTarget(), Early);
	// The extra rule marks the live map. Writing back a copy that was not taken would leave 0
	// rules, not one more than Original.
	Rules.Add(FKey(TEXT("F12")), EUINavigation::Next);
	Early->Destroy();
	EXPECT_EQ(Rules.Num(), Original.Num() + 1) << "the rules are not written back from an empty copy";
	EXPECT_EQ(Controller->GetViewTarget(), ViewUnpossessed);
	// The rules outlive this world, so they are put back for the tests that run later.
	Rules = Original;
}
