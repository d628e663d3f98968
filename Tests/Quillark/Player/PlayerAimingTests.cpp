#include "PlayerWorldTest.h"

#include "Camera/PlayerCameraManager.h"
#include "Game/Camera/PlayerFollowCamera.h"
#include "Game/Components/LockOnComponent.h"
#include "Game/Components/LockOnTargetComponent.h"
#include "GameFramework/PlayerController.h"
#include "PlayerTestTypes.h"

namespace
{
	constexpr float TraceLength = 10000.f;

	// The host's character at the origin looking along +X; its camera sits where the fixture
	// puts the camera's view target.
	class FPlayerAimingTest : public FPlayerWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FPlayerWorldTest::SetUp();
			Character = HostCharacter();
			ASSERT_NE(Character, nullptr);
			ASSERT_NE(Host->PlayerCameraManager, nullptr);
			Character->SetActorLocation(FVector(0.f, 0.f, 200.f));
			Character->SetActorRotation(FRotator::ZeroRotator);
			Host->SetControlRotation(FRotator::ZeroRotator);
			PlaceCamera(FVector(-400.f, 0.f, 200.f));
		}

		// The camera moves to Location (its rotation stays the control rotation).
		void PlaceCamera(const FVector& Location)
		{
			AActor* CameraSpot = APlayerTestBlock::Spawn(World, Location, FVector(1.f));
			CameraSpot->SetActorEnableCollision(false);
			Host->PlayerCameraManager->SetViewTarget(CameraSpot);
		}

		APlayerTestCharacter* Character = nullptr;
	};
}

// The trace starts where the view line passes the character, so a wall between the camera and
// the character is not what the player aims at; the first wall beyond is.
TEST_F(FPlayerAimingTest, TheTraceStartsAtTheCharactersPlaneAndHitsTheWallBeyondIt)
{
	APlayerTestBlock::Spawn(World, FVector(-200.f, 0.f, 200.f), FVector(20.f, 300.f, 300.f));
	APlayerTestBlock::Spawn(World, FVector(1000.f, 0.f, 200.f), FVector(20.f, 300.f, 300.f));
	Step();
	EXPECT_NEAR(Character->GetAimingTraceStartLocation().X, 0.f, 0.01f);
	EXPECT_NEAR(Character->GetAimingTraceEndLocation().X, -400.f + TraceLength, 0.01f);
	EXPECT_NEAR(Character->GetAimingTraceHitLocation().X, 980.f, 0.5f);
	EXPECT_TRUE(Character->AimingTraceHit.bBlockingHit);
	// The hit lies on the aiming line: the upper body aims straight at it.
	EXPECT_NEAR(Character->UpperBodyAimingRotation.Yaw, 0.f, 0.01f);
}

// A controller that views through itself (a host without a camera of its own) sees from its
// character's eyes: turning swings the trace about the character, not about the world's origin.
TEST_F(FPlayerAimingTest, WithoutACameraTheTraceLeavesFromTheCharactersEyes)
{
	Host->PlayerCameraManager->SetViewTarget(Host);
	APlayerTestBlock::Spawn(World, FVector(0.f, 1000.f, 200.f), FVector(300.f, 20.f, 300.f));
	Host->SetControlRotation(FRotator(0.f, 90.f, 0.f));
	Step();
	const FVector Eyes = Character->GetPawnViewLocation();
	EXPECT_EQ(Host->PlayerCameraManager->GetCameraLocation(), Eyes);
	EXPECT_NEAR(Character->GetAimingTraceStartLocation().X, Eyes.X, 0.01f);
	EXPECT_NEAR(Character->GetAimingTraceStartLocation().Z, Eyes.Z, 1.f) << "traced before the character's fall of this frame";
	EXPECT_NEAR(Character->GetAimingTraceHitLocation().Y, 980.f, 0.5f) << "the wall the character faces";
	EXPECT_NEAR(Character->GetAimingTraceHitLocation().X, Eyes.X, 0.01f);

	// Without a pawn the controller's view stays where the controller is.
	Host->UnPossess();
	EXPECT_EQ(Host->PlayerCameraManager->GetCameraLocation(), Host->GetActorLocation());
}

TEST_F(FPlayerAimingTest, AGunThatIgnoresWallsAimsAtTheTraceEnd)
{
	Character->CollectWeaponClass(APlayerTestGun::StaticClass(), true);
	APlayerTestGun* Gun = Cast<APlayerTestGun>(Character->GetSelectedGun());
	ASSERT_NE(Gun, nullptr);
	APlayerTestBlock::Spawn(World, FVector(1000.f, 0.f, 200.f), FVector(20.f, 300.f, 300.f));
	Step();
	EXPECT_NEAR(Character->GetAimingTraceHitLocation().X, 980.f, 0.5f);

	Gun->bIgnoresWalls = true;
	Step();
	EXPECT_EQ(Character->GetAimingTraceHitLocation(), Character->GetAimingTraceEndLocation());
	EXPECT_TRUE(Character->AimingTraceHit.bBlockingHit);
}

// A lock that does not steer the camera bends the aim onto the locked target.
TEST_F(FPlayerAimingTest, ALockOnTargetBecomesTheTraceEnd)
{
	APlayerTestBlock* Enemy = APlayerTestBlock::Spawn(World, FVector(800.f, 600.f, 200.f), FVector(10.f));
	ULockOnTargetComponent* Target = NewObject<ULockOnTargetComponent>(Enemy);
	Target->SetupAttachment(Enemy->GetRootComponent());
	Target->RegisterComponent();
	Character->LockOnComponent->SetLockOnTarget(Target);
	ASSERT_TRUE(Character->IsLockedOnToTarget());
	Step();
	EXPECT_EQ(Character->GetAimingTraceEndLocation(), FVector(800.f, 600.f, 200.f));

	Character->LockOnComponent->bUseCameraLock = true;
	Step();
	EXPECT_NEAR(Character->GetAimingTraceEndLocation().X, -400.f + TraceLength, 1.f);
}

TEST_F(FPlayerAimingTest, WhilePhotoModeChangesTheAimKeepsItsOldValuesForTwoFrames)
{
	Step();
	const FVector OldEnd = Character->GetAimingTraceEndLocation();
	const FRotator OldUpperBody = Character->UpperBodyAimingRotation;
	Character->StartPhotoModeCountdown();
	Host->SetControlRotation(FRotator(0.f, 90.f, 0.f));
	Step(2);
	EXPECT_EQ(Character->GetAimingTraceEndLocation(), OldEnd);
	EXPECT_EQ(Character->UpperBodyAimingRotation, OldUpperBody);
	Step();
	EXPECT_NEAR(Character->GetAimingTraceEndLocation().Y, TraceLength, 1.f);
	EXPECT_GT(Character->UpperBodyAimingRotation.Yaw, 85.f);
}

// From a muzzle, the gun aims at the trace's hit unless that point lies off the aiming line as
// seen from the muzzle (straight below it, say): then along the line to its end.
TEST_F(FPlayerAimingTest, TheAimDirectionFromAMuzzleFallsBackToTheTraceEndWhenTheHitLiesOffIt)
{
	Character->AimingTraceStartLocation = FVector::ZeroVector;
	Character->AimingTraceHitLocation = FVector(1000.f, 0.f, 0.f);
	Character->AimingTraceEndLocation = FVector(TraceLength, 0.f, 0.f);
	const struct
	{
		const char* Name;
		FVector Muzzle;
		float Pitch;
	} Cases[] = {
		{"beside the line", FVector(0.f, 50.f, 0.f), 0.f},
		{"straight above the hit", FVector(1000.f, 0.f, 500.f), (FVector(TraceLength, 0.f, 0.f) - FVector(1000.f, 0.f, 500.f)).Rotation().Pitch},
	};
	for (const auto& Case : Cases)
	{
		EXPECT_NEAR(Character->GetAimDirRotAtPosition(Case.Muzzle).Pitch, Case.Pitch, 0.01f) << Case.Name;
	}
	EXPECT_NEAR(Character->GetAimDirRotAtPosition(FVector(0.f, 50.f, 0.f)).Yaw, (FVector(1000.f, -50.f, 0.f)).Rotation().Yaw, 0.01f);
}

TEST_F(FPlayerAimingTest, TheCameraFieldOfViewComesFromTheViewOrIsMinusOneWithoutAController)
{
	EXPECT_FLOAT_EQ(Character->GetCameraFOV(), 90.f);
	Host->PlayerCameraManager->DefaultFOV = 70.f;
	EXPECT_FLOAT_EQ(Character->GetCameraFOV(), 70.f);
	EXPECT_FLOAT_EQ(SpawnCharacter(FVector(500.f, 0.f, 0.f))->GetCameraFOV(), -1.f);
}

TEST_F(FPlayerAimingTest, TheStatusSnapshotCarriesTheRaiseAndTheSelectedGun)
{
	Step();
	EXPECT_FALSE(Character->GetCurrentPlayerStatus().bIsAiming);
	EXPECT_EQ(Character->GetCurrentPlayerStatus().CurrentGunType, EGunType::UNKNOWN);
	Character->CollectWeaponClass(APlayerTestGun::StaticClass(), true);
	Cast<APlayerTestGun>(Character->GetSelectedGun())->bReloading = true;
	Character->SetWantsToFire(true);
	Step(2);
	const FCurrentPlayerStatus Status = Character->GetCurrentPlayerStatus();
	EXPECT_TRUE(Status.bIsAiming);
	EXPECT_GT(Status.AimAlpha, 0.f);
	EXPECT_LT(Status.AimAlpha, 1.f);
	EXPECT_TRUE(Status.bIsReloading);
	EXPECT_TRUE(Status.bRotateTowardsAimDir);
	EXPECT_EQ(Status.CurrentGunStockType, EGunStockType::Medium);
}

// A jump start is in exactly one snapshot, even though the jump leaves the flag set.
TEST_F(FPlayerAimingTest, TheStatusSnapshotReportsAJumpStartOnce)
{
	APlayerTestBlock::Spawn(World, FVector(0.f, 0.f, -50.f), FVector(2000.f, 2000.f, 50.f));
	Character->SetActorLocation(FVector(0.f, 0.f, 100.f));
	Character->GetCharacterMovement()->SetMovementMode(MOVE_Falling);
	Step(40);
	ASSERT_TRUE(Character->GetCharacterMovement()->IsMovingOnGround());
	EXPECT_TRUE(Character->GetCurrentPlayerStatus().bIsAlive);
	EXPECT_TRUE(Character->GetCurrentPlayerStatus().bMovementAllowed);

	Character->RequestJump();
	Step();
	EXPECT_TRUE(Character->GetCurrentPlayerStatus().bJumpStarted);
	Step();
	EXPECT_FALSE(Character->GetCurrentPlayerStatus().bJumpStarted);
	Step();
	EXPECT_FALSE(Character->GetCurrentPlayerStatus().bJumpStarted);
}
