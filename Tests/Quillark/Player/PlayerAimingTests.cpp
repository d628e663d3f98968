#include "PlayerWorldTest.h"

#include "Game/Aiming/LockOnTweakables.h"

#include "Camera/PlayerCameraManager.h"
#include "Components/CapsuleComponent.h"
#include "Game/Camera/PlayerFollowCamera.h"
#include "Game/Components/LockOnComponent.h"
#include "Game/Components/LockOnTargetComponent.h"
#include "Game/Components/PlayerMovementTweakables.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "PlayerTestTypes.h"
#include "V3LookAtComponent.h"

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
	TGuardValue<bool> CameraLock(LockOnTweakables::UseCameraLock.GetMutable(), false);
	TGuardValue<float> ManualOffset(LockOnTweakables::ManualOffsetMax.GetMutable(), 0.f);
	Character->LockOnComponent->ChangeLockOnTo(Target, false);
	ASSERT_TRUE(Character->IsLockedOnToTarget());
	Step();
	EXPECT_EQ(Character->GetAimingTraceEndLocation(), FVector(800.f, 600.f, 200.f));

	LockOnTweakables::UseCameraLock.GetMutable() = true;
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

// Where the head looks: the aim while the last snapshot aimed, nothing pinned while standing,
// ahead along the stick at a head's height on the ground (the faster, the further, within the
// range), along the fall in the air, stopped where a line from the head meets the floor.
TEST_F(FPlayerAimingTest, TheHeadLooksAtTheAimAheadOfTheRunOrAlongTheFall)
{
	UV3LookAtComponent* LookAt = NewObject<UV3LookAtComponent>(Character);
	LookAt->SetupAttachment(Character->GetRootComponent());
	LookAt->RegisterComponent();
	Character->LookAtComponent = LookAt;
	const FVector Root = Character->GetActorLocation();
	UCapsuleComponent* Capsule = Character->GetCapsuleComponent();
	const float Half = Capsule->GetUnscaledCapsuleHalfHeight() * Capsule->GetComponentScale().Z;
	const FVector HeadHeight(0.f, 0.f, 150.f - Half);
	const FVector Aim(1000.f, 50.f, 200.f);
	const FVector Fall(0.f, 0.f, -1000.f);
	// Pitched down to the falling range's -70 degrees, 500 out (the range's end), a half height lower.
	const FVector FallEnd = Root + FRotator(-70.f, 0.f, 0.f).RotateVector(FVector(500.f, 0.f, 0.f)) - FVector(0.f, 0.f, Half);
	struct FCase
	{
		const TCHAR* Name;
		bool bWasAiming;
		bool bGrounded;
		EGroundMovementType Gait;
		FVector Input;
		FVector Velocity;
		float DistMult;
		FVector Expected;
	};
	const FCase Cases[] = {
		{TEXT("aiming"), true, true, EGroundMovementType::Running, FVector(0.f, 1.f, 0.f), FVector(0.f, 300.f, 0.f), 1.f, Aim},
		{TEXT("standing"), false, true, EGroundMovementType::Idle, FVector::ZeroVector, FVector::ZeroVector, 1.f, LookAt->GetComponentLocation() + LookAt->GetForwardVector() * LookAt->LookAheadDistance},
		{TEXT("running along the stick"), false, true, EGroundMovementType::Running, FVector(0.f, 1.f, 0.f), FVector(0.f, 300.f, 0.f), 1.f, Root + FVector(0.f, 300.f, 0.f) + HeadHeight},
		{TEXT("walking slowly: the range's start"), false, true, EGroundMovementType::Walking, FVector(1.f, 0.f, 0.f), FVector(50.f, 0.f, 0.f), 1.f, Root + FVector(150.f, 0.f, 0.f) + HeadHeight},
		{TEXT("a doubled distance: the range's end"), false, true, EGroundMovementType::Running, FVector(1.f, 0.f, 0.f), FVector(300.f, 0.f, 0.f), 2.f, Root + FVector(500.f, 0.f, 0.f) + HeadHeight},
		{TEXT("falling with nothing below"), false, false, EGroundMovementType::Idle, FVector::ZeroVector, Fall, 1.f, FallEnd},
	};
	TZRNTweakable<float>& DistMult = PlayerMovementTweakables::LookAtDistMult;
	for (const FCase& Case : Cases)
	{
		Character->CurrentPlayerStatus.bIsAiming = Case.bWasAiming;
		Character->AimingTraceHitLocation = Aim;
		Character->bIsGrounded = Case.bGrounded;
		Character->GroundMovementType = Case.Gait;
		Character->MovementInputWorldSpace = Case.Input;
		Capsule->ComponentVelocity = Case.bGrounded ? Case.Velocity : FVector::ZeroVector;
		Character->CharacterMovementVelocity = Case.Velocity;
		DistMult.GetMutable() = Case.DistMult;
		Character->UpdatePlayerStatus(1.f / 60.f);
		EXPECT_TRUE(Character->GetCurrentPlayerStatus().LookAtTarget.Equals(Case.Expected, 0.01f))
			<< Case.Name << ": " << *Character->GetCurrentPlayerStatus().LookAtTarget.ToString();
	}
	DistMult.GetMutable() = DistMult.GetDefault();

	// A floor under the fall stops the gaze on it.
	APlayerTestBlock::Spawn(World, FVector(0.f, 0.f, -50.f), FVector(2000.f, 2000.f, 50.f));
	Character->UpdatePlayerStatus(1.f / 60.f);
	EXPECT_NEAR(Character->GetCurrentPlayerStatus().LookAtTarget.Z, 0.f, 0.01f);
	EXPECT_GT(Character->GetCurrentPlayerStatus().LookAtTarget.X, Root.X);
	EXPECT_LT(Character->GetCurrentPlayerStatus().LookAtTarget.X, FallEnd.X);
}
