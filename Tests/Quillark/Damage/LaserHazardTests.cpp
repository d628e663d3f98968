/*
 * Checks lasers that travel between two points, carry a beam hazard or rotate, and how triggers,
 * delays and saving act on them. Some cases call Motion by hand with a fixed frame, while others
 * step the world and let a player entering or leaving the trigger switch the laser. Where a
 * setting matters at begin play, the actor is spawned deferred, given its values and only then
 * finished. The restore cases pass the record from Despawn to Respawn and compare the new actor
 * with values noted or set before.
 */
#include "Components/CapsuleComponent.h"
#include "Damage/DamageTestTypes.h"
#include "Damage/LaserTestTypes.h"
#include "DamageWorldTest.h"
#include "Game/Components/DespawnableActorComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Weapons/GunBase.h"
#include "GameFramework/PlayerController.h"
#include "AkAudioEvent.h"

#include <gtest/gtest.h>

namespace
{
	class FLaserHazardTest : public FDamageWorldTest
	{
	protected:
		static void SetUpTestSuite() { LoadDamageTestConfig(); }

		void SetUp() override
		{
			FDamageWorldTest::SetUp();
			SpawnFloor();
		}

		// A laser from Start to End (in its Scene's space) at Location, begun play.
		template <typename T>
		T* SpawnLaser(const FVector& Start, const FVector& End, const FTransform& Transform = FTransform(FVector(0.f, 0.f, 100.f)), float Delay = 0.f)
		{
			// Deferred because begin play turns Start and End from local to world space: points
			// written after FinishSpawning would be taken as world positions already.
			T* Laser = World->SpawnActorDeferred<T>(T::StaticClass(), Transform);
			Laser->Start() = Start;
			Laser->End() = End;
			Laser->Delay() = Delay;
			Laser->FinishSpawning(Transform);
			return Laser;
		}

		// Possessed far away, then moved: its overlaps begin as a player's would.
		APlayerCharacter* SpawnPlayer(const FVector& Location)
		{
			// 3000 units to the side is outside the trigger, so possession and the first step
			// happen with no overlap.
			APlayerCharacter* Player = World->SpawnActor<APlayerCharacter>(Location + FVector(0.f, 3000.f, 0.f), FRotator::ZeroRotator);
			World->SpawnActor<APlayerController>()->Possess(Player);
			Step();
			// Set before the move, so that the player already has its proper collision profile
			// when it arrives in the trigger.
			Player->GetCapsuleComponent()->SetCollisionProfileName(TEXT("Player"));
			Player->SetActorLocation(Location);
			return Player;
		}

		// The length of one world step: 60 of them make a second, so hand-driven motion and
		// stepped motion use the same time.
		static constexpr float Frame = 1.f / 60.f;
	};
}

TEST_F(FLaserHazardTest, PointsBecomeWorldSpaceScaledAfterTheirRotation)
{
	// FTransform's own order scales first: (100, 0, 0) would become (200, 0, 0), then (0, 200, 0),
	// and Start would land at Y 200. The expected Y of 100 tells the two orders apart.
	FTransform Transform(FRotator(0.f, 90.f, 0.f), FVector(500.f, 0.f, 100.f), FVector(2.f, 1.f, 1.f));
	ADamageTestMovingLaser* Laser = SpawnLaser<ADamageTestMovingLaser>(FVector(100.f, 0.f, 0.f), FVector(0.f, 0.f, 50.f), Transform);
	// Rotated to (0, 100, 0) first, then scaled: X is 0 by then, so the 2 leaves it alone.
	EXPECT_TRUE(Laser->Start().Equals(FVector(500.f, 100.f, 100.f), 1e-3f)) << *Laser->Start().ToString();
	// This point lies on the yaw axis and Z has a scale of 1, so only the location is added: 100 +
	// 50 = 150.
	EXPECT_TRUE(Laser->End().Equals(FVector(500.f, 0.f, 150.f), 1e-3f)) << *Laser->End().ToString();
	EXPECT_TRUE(Laser->Mover()->GetComponentLocation().Equals(Laser->Start(), 1e-3f)) << "held at the start";
}

TEST_F(FLaserHazardTest, MotionBrakesNearTheEndsAndTurnsExactlyOnThem)
{
	struct FCase
	{
		const char* Name;
		float Length;
		float DefaultSpeed;
		float MinimumSpeed;
		float Interpolation;
		int32 Frames;
		float Speed;	 // expected afterwards (< 0: not checked)
		float Position;	 // expected X afterwards
		int32 Turns;
	};
	// In the first row 60 frames at 10 units a second cover at most 10 of the 50 units, so no end
	// is reached. In the third, one frame at 10000 would cover about 167 units where only 10 are
	// left, so the position must be clamped to 10.
	const FCase Cases[] = {
		// Inside the braking distance the slower of the two is the target, even the default.
		{"a slow default speed is kept while braking", 50.f, 10.f, 20.f, 10.f, 60, 10.f, -1.f, 0},
		{"braking towards the minimum", 1000.f, 100.f, 20.f, 1000.f, 1, 100.f, 100.f / 60.f, 0},
		// A step longer than the way left ends on the end itself, at rest, turned round.
		{"an overshoot ends on the target", 10.f, 10000.f, 10000.f, 0.f, 1, 0.f, 10.f, 1},
		// Coinciding ends neither move it nor turn it, nor tell the clients every tick.
		{"coinciding ends hold still", 0.f, 100.f, 20.f, 0.f, 30, 0.f, 0.f, 0},
	};
	for (const FCase& Case : Cases)
	{
		// Spawned without deferring, so begin play is over before the points are written and they
		// stay as given, in world space.
		ADamageTestMovingLaser* Laser = World->SpawnActor<ADamageTestMovingLaser>(FVector::ZeroVector, FRotator::ZeroRotator);
		Laser->Start() = FVector::ZeroVector;
		Laser->End() = FVector(Case.Length, 0.f, 0.f);
		Laser->DefaultSpeed() = Case.DefaultSpeed;
		Laser->MinimumSpeed() = Case.MinimumSpeed;
		Laser->Interpolation() = Case.Interpolation;
		for (int32 Index = 0; Index < Case.Frames; ++Index)
		{
			// The world is not stepped in this test, so these calls are the only movement and the
			// frame count is exact.
			Laser->Motion(Frame);
		}
		if (Case.Speed >= 0.f)
		{
			EXPECT_NEAR(Laser->Speed(), Case.Speed, 0.05f) << Case.Name;
		}
		if (Case.Position >= 0.f)
		{
			EXPECT_NEAR(Laser->Current().X, Case.Position, 1e-3f) << Case.Name;
			EXPECT_NEAR(Laser->Mover()->GetComponentLocation().X, Case.Position, 1e-3f) << Case.Name;
		}
		EXPECT_EQ(Laser->Turns, Case.Turns) << Case.Name;
		// Each turn flips the direction, so after an even number of turns the laser is heading for
		// End again.
		EXPECT_EQ(Laser->MovingUp(), Case.Turns % 2 == 0) << Case.Name;
		Laser->Destroy();
	}
}

TEST_F(FLaserHazardTest, ThePlayerInTheTriggerRunsItAndTheStartDelayIsWaitedOutOnce)
{
	ADamageTestMovingLaser* Laser = SpawnLaser<ADamageTestMovingLaser>(FVector::ZeroVector, FVector(2000.f, 0.f, 0.f), FTransform(FVector(0.f, 0.f, 100.f)), 2.f);
	Step(10);
	EXPECT_FALSE(Laser->IsActorTickEnabled());
	EXPECT_FALSE(Laser->IsHazardActive());

	APlayerCharacter* Player = SpawnPlayer(FVector(0.f, 100.f, 100.f));
	// 100 frames are about 1.7 s, still inside the 2 s delay; the 30 after them bring it to about
	// 2.2 s.
	Step(100);
	EXPECT_TRUE(Laser->IsHazardActive());
	EXPECT_FLOAT_EQ(Laser->Current().X, 0.f) << "waiting out the delay";
	Step(30);
	EXPECT_GT(Laser->Current().X, 0.f) << "moving after 2 s";

	Player->SetActorLocation(FVector(0.f, 3000.f, 100.f));
	Step();
	EXPECT_FALSE(Laser->IsHazardActive());
	EXPECT_FALSE(Laser->IsActorTickEnabled());
	const float Stopped = Laser->Current().X;
	Step(10);
	EXPECT_FLOAT_EQ(Laser->Current().X, Stopped) << "holds its place while off";
	Player->SetActorLocation(FVector(0.f, 100.f, 100.f));
	// Five frames are less than 0.1 s, so any movement here means that the 2 s delay was not
	// started again.
	Step(5);
	EXPECT_GT(Laser->Current().X, Stopped) << "no second wait";
}

TEST_F(FLaserHazardTest, ARoomSwitchedLaserIgnoresItsTrigger)
{
	FTransform Transform(FVector(0.f, 0.f, 100.f));
	ADamageTestMovingLaser* Laser = World->SpawnActorDeferred<ADamageTestMovingLaser>(ADamageTestMovingLaser::StaticClass(), Transform);
	Laser->End() = FVector(2000.f, 0.f, 0.f);
	// Has to be in place before FinishSpawning, which SpawnLaser gives no chance to do. The player
	// then stands where the trigger test's player starts its laser, so the flag is what keeps this
	// one off.
	Laser->UseRoomVolume() = true;
	Laser->FinishSpawning(Transform);
	SpawnPlayer(FVector(0.f, 100.f, 100.f));
	Step(10);
	EXPECT_FALSE(Laser->IsHazardActive());
	EXPECT_FALSE(Laser->IsActorTickEnabled());
	EXPECT_FLOAT_EQ(Laser->Current().X, 0.f);
}

TEST_F(FLaserHazardTest, ARestoredLaserCarriesOnFromWhereItWasSaved)
{
	// Away from the origin on purpose: Start becomes (100, 0, 100) in world space, and a second
	// conversion on restoring would move it to (200, 0, 200).
	ADamageTestMovingLaser* Laser = SpawnLaser<ADamageTestMovingLaser>(FVector::ZeroVector, FVector(300.f, 0.f, 0.f), FTransform(FVector(100.f, 0.f, 100.f)));
	Laser->DefaultSpeed() = 600.f;
	Laser->MinimumSpeed() = 600.f;
	Laser->Interpolation() = 0.f;
	// At a steady 600 units a second a frame covers 10, so the far end, 300 away, is reached after
	// about 30 frames. Forty leave the laser on its way back, well before a second turn at the
	// start.
	for (int32 Index = 0; Index < 40; ++Index)
	{
		Laser->Motion(Frame);
	}
	ASSERT_EQ(Laser->Turns, 1) << "on its way back";
	// Copies, taken before Despawn, so that the comparisons below do not read from the despawned
	// laser.
	const FVector Saved = Laser->Current();
	const float SavedSpeed = Laser->Speed();
	const FVector Start = Laser->Start();
	FDespawnedActorInfo Record = Laser->FindComponentByClass<UDespawnableActorComponent>()->Despawn();
	ASSERT_TRUE(Record.HasActorClass());
	ADamageTestMovingLaser* Restored = Cast<ADamageTestMovingLaser>(UDespawnableActorComponent::Respawn(World, Record));
	ASSERT_NE(Restored, nullptr);
	EXPECT_TRUE(Restored->Current().Equals(Saved, 1e-3f)) << *Restored->Current().ToString();
	EXPECT_TRUE(Restored->Mover()->GetComponentLocation().Equals(Saved, 1e-3f));
	EXPECT_FALSE(Restored->MovingUp());
	EXPECT_FLOAT_EQ(Restored->Speed(), SavedSpeed);
	EXPECT_TRUE(Restored->Start().Equals(Start, 1e-3f)) << "world-space points are not converted again";
}

TEST_F(FLaserHazardTest, TheBeamHazardRidesTheLaserAsAPartOfIt)
{
	ADamageTestBeamLaser* Laser = SpawnLaser<ADamageTestBeamLaser>(FVector::ZeroVector, FVector(500.f, 0.f, 0.f));
	ABeamHazardBase* Beam = Laser->SpawnedBeam();
	ASSERT_NE(Beam, nullptr);
	EXPECT_EQ(Beam->GetAttachParentActor(), Laser);
	EXPECT_EQ(Beam->GetOwner(), Laser);
	EXPECT_EQ(Beam->FindComponentByClass<UDespawnableActorComponent>(), nullptr) << "saved with the laser";
	EXPECT_TRUE(Beam->bRemoveDespawnableComponent);
	EXPECT_EQ(Beam->GetBeamGun(), nullptr) << "no weapon component, no gun";
	// No player has been spawned yet, so there is nobody to be in the way of a beam.
	EXPECT_FALSE(ABeamHazardBase::IsLocalPlayerInWayOfAnyBeamHazard(Laser, 1000.f));

	SpawnPlayer(FVector(0.f, 100.f, 100.f));
	Step();
	EXPECT_TRUE(Beam->IsHazardActive()) << "switched with the laser";
	// The beam is a separate actor, owned by and attached to the laser, so its removal has to be
	// checked for itself; otherwise a hazard could be left behind.
	Laser->Destroy();
	Step();
	EXPECT_FALSE(IsValid(Beam));
}

TEST_F(FLaserHazardTest, ARotatingLaserTurnsWhileAPlayerIsNearAndItsYawWraps)
{
	ADamageTestRotatingLaser* Laser = World->SpawnActorDeferred<ADamageTestRotatingLaser>(ADamageTestRotatingLaser::StaticClass(), FTransform(FVector(0.f, 0.f, 100.f)));
	Laser->StartSound() = NewObject<UAkAudioEvent>(GetTransientPackage(), TEXT("Play_LaserTurn"));
	Laser->FinishSpawning(FTransform(FVector(0.f, 0.f, 100.f)));
	Step(5);
	EXPECT_FALSE(Laser->IsActorTickEnabled());
	APlayerCharacter* Player = SpawnPlayer(FVector(0.f, 100.f, 100.f));
	Step();
	EXPECT_TRUE(Laser->IsHazardActive());
	EXPECT_NE(Laser->Sound(), nullptr) << "made for the rotation sound";
	// With the single step before it this makes 210 frames, or 3.5 s; 210 degrees wraps to 210 -
	// 360 = -150.
	Step(209);
	// 60 degrees a second for 3.5 s: past 180, wrapped.
	EXPECT_NEAR(Laser->Rotation().Yaw, -150.f, 1.f);
	// Half a second more adds 30 degrees. A laser that turned back at the wrap would read about
	// 180 instead.
	Step(30);
	EXPECT_NEAR(Laser->Rotation().Yaw, -120.f, 1.f) << "on in the same direction";
	Player->SetActorLocation(FVector(0.f, 3000.f, 100.f));
	Step();
	EXPECT_FALSE(Laser->IsHazardActive());
	const float Stopped = Laser->Rotation().Yaw;
	Step(10);
	EXPECT_FLOAT_EQ(Laser->Rotation().Yaw, Stopped);
}

TEST_F(FLaserHazardTest, TheRotatingLasersGunSitsOnItsTurningMountWhereverTheLaserStands)
{
	// Both moved and turned, because at the origin with no rotation an offset applied twice would
	// be zero and go unnoticed.
	const FTransform Transform(FRotator(0.f, 30.f, 0.f), FVector(500.f, 300.f, 100.f));
	ADamageTestRotatingLaser* Laser = World->SpawnActorDeferred<ADamageTestRotatingLaser>(ADamageTestRotatingLaser::StaticClass(), Transform);
	Laser->Weapon()->WeaponClass = ADamageTestHeavyRifle::StaticClass();
	Laser->FinishSpawning(Transform);
	AGunBase* Gun = Laser->Weapon()->GetWeapon();
	ASSERT_NE(Gun, nullptr);
	// Spawned where the laser stands, it would keep that place as an offset if attached as it was.
	EXPECT_TRUE(Gun->GetActorLocation().Equals(Laser->Mount()->GetComponentLocation(), 1e-2f)) << *Gun->GetActorLocation().ToString();
	SpawnPlayer(FVector(500.f, 400.f, 100.f));
	Step(90);
	// Normalized because the two yaws can wrap at different moments: a raw difference of 359.95 is
	// really -0.05.
	EXPECT_NEAR(FRotator::NormalizeAxis(Gun->GetActorRotation().Yaw - Laser->Mount()->GetComponentRotation().Yaw), 0.f, 0.1f) << "turning with it";
	// Without this, a gun and a mount that both stood still would pass the check above.
	EXPECT_GT(FMath::Abs(Laser->Rotation().Yaw), 10.f);
}

TEST_F(FLaserHazardTest, ARotatingLaserRestoresItsSpeedButNotItsAngle)
{
	ADamageTestRotatingLaser* Laser = World->SpawnActor<ADamageTestRotatingLaser>(FVector(0.f, 0.f, 100.f), FRotator::ZeroRotator);
	SpawnPlayer(FVector(0.f, 100.f, 100.f));
	// Twice the 60 degrees a second that the rotating test sees by default, so a restored laser
	// that fell back to its default would be noticed.
	Laser->Speed() = 120.f;
	Step(30);
	// The angle must have left 0 first, or the yaw of 0 expected after restoring would prove
	// nothing.
	ASSERT_GT(FMath::Abs(Laser->Rotation().Yaw), 1.f);
	FDespawnedActorInfo Record = Laser->FindComponentByClass<UDespawnableActorComponent>()->Despawn();
	ADamageTestRotatingLaser* Restored = Cast<ADamageTestRotatingLaser>(UDespawnableActorComponent::Respawn(World, Record));
	ASSERT_NE(Restored, nullptr);
	EXPECT_FLOAT_EQ(Restored->Speed(), 120.f);
	EXPECT_FLOAT_EQ(Restored->Rotation().Yaw, 0.f);
}

TEST_F(FLaserHazardTest, ADualLaserBeginsOffWithAPlayerInsideAndTurnsSilently)
{
	// The player is in place before the laser exists, so the overlap is there from the start
	// instead of beginning by a move into the trigger.
	SpawnPlayer(FVector(0.f, 100.f, 100.f));
	FTransform Transform(FVector(0.f, 0.f, 100.f));
	ADamageTestDualLaser* Laser = World->SpawnActorDeferred<ADamageTestDualLaser>(ADamageTestDualLaser::StaticClass(), Transform);
	Laser->bUseRoomVolumeToActivate = false;
	// A sound is given although none is expected, so that the null check at the end shows the
	// laser's own silence and not merely a lack of an event.
	Laser->StartSound() = NewObject<UAkAudioEvent>(GetTransientPackage(), TEXT("Play_LaserTurn"));
	Laser->FinishSpawning(Transform);
	Step(5);
	EXPECT_FALSE(Laser->IsHazardActive()) << "the player has to come in again";

	APlayerCharacter* Player = Cast<APlayerCharacter>(World->GetFirstPlayerController()->GetPawn());
	Player->SetActorLocation(FVector(0.f, 3000.f, 100.f));
	// The step between the two moves lets the trigger see the player outside, so that coming back
	// counts as a new entry.
	Step();
	Player->SetActorLocation(FVector(0.f, 100.f, 100.f));
	Step(30);
	EXPECT_TRUE(Laser->IsHazardActive());
	EXPECT_TRUE(Laser->IsActorTickEnabled());
	EXPECT_EQ(Laser->Sound(), nullptr) << "no rotation sound";
}
