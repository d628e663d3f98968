/*
 * Checks how bullets steer towards a target and how they follow the actor that fired them. Targets
 * and parents are plain actors with a bare scene root, which the tests move, turn or destroy
 * between steps. The tests then read the direction, position and tracking state of the same live
 * bullet, so the number of frames stepped decides what it should have reached.
 */
#include "BulletWorldTest.h"
#include "Components/SceneComponent.h"
#include "Game/Bullets/BulletManager.h"

class FBulletTrackingTest : public FBulletWorldTest
{
protected:
	// Tracking aims at a scene component, so the root is returned. It has no collision, and a
	// bullet can fly through the marker without hitting it.
	USceneComponent* SpawnMarker(const FVector& Location)
	{
		ABulletTestReceiver* Actor = World->SpawnActor<ABulletTestReceiver>(Location, FRotator::ZeroRotator);
		return Actor->GetRootComponent();
	}
};

TEST_F(FBulletTrackingTest, AHomingConeIgnoresATargetBehindUntilItIsInside)
{
	USceneComponent* Target = SpawnMarker(FVector(-500.f, 0.f, 0.f));
	FBulletSpawnData Data = MakeBullet(600.f);
	Data.TargetTrackingMode = EBulletTargetTrackingMode::TrackForever;
	Data.TargetTrackingTurnSpeed = 5.f;
	Data.TargetTrackingConeAngle = 30.f;
	Data.TargetTrackingConeDist = 2000.f;
	Data.TrackingTarget = Target;
	FBulletInstance* Bullet = Fire(Data, FVector::ZeroVector, FVector::ForwardVector);
	Step(10);
	EXPECT_TRUE(Bullet->Direction.Equals(FVector::ForwardVector, 1e-4f)) << "the target is behind";
	// The flag marks a bullet that still waits for its target to enter the cone.
	EXPECT_NE(Bullet->SecondFlags & FBulletInstance::Second_ConeWait, 0);
	// After ten frames at 600 units a second the bullet is about 100 units out. The target is then
	// 1400 ahead and 200 aside, about 8 degrees off the heading and some 1414 away, well within
	// the cone's 30 degrees and 2000 units.
	Target->SetWorldLocation(FVector(1500.f, 200.f, 0.f));
	Step(3);
	EXPECT_EQ(Bullet->SecondFlags & FBulletInstance::Second_ConeWait, 0);
	EXPECT_GT(Bullet->Direction.Y, 0.01f);
	EXPECT_GT(Bullet->SpawnData.TargetTrackingStartTime, 0.f);
}

TEST_F(FBulletTrackingTest, WithoutBackTrackingHomingEndsForGoodOncePast)
{
	USceneComponent* Target = SpawnMarker(FVector(300.f, 50.f, 0.f));
	FBulletSpawnData Data = MakeBullet(1200.f);
	Data.TargetTrackingMode = EBulletTargetTrackingMode::TrackForever;
	Data.TargetTrackingTurnSpeed = 0.5f;
	Data.bAllowBackTracking = false;
	Data.TrackingTarget = Target;
	FBulletInstance* Bullet = Fire(Data, FVector::ZeroVector, FVector::ForwardVector);
	// At 1200 units a second the bullet covers 20 a frame: about 200 after ten frames, short of
	// the target at 300, and about 400 after twenty, past it. The low turn speed keeps it from
	// circling back in between.
	Step(10);
	EXPECT_EQ(Bullet->SpawnData.TargetTrackingMode, EBulletTargetTrackingMode::TrackForever) << "still short of the target";
	EXPECT_GT(Bullet->Direction.Y, 0.f);
	Step(10);
	ASSERT_GT(Bullet->Position.X, 300.f);
	// Passing the target changes the mode in the bullet's own copy of the spawn data, which is why
	// homing cannot resume later.
	EXPECT_EQ(Bullet->SpawnData.TargetTrackingMode, EBulletTargetTrackingMode::Disabled);
	// A target ahead again does not bring it back.
	Target->SetWorldLocation(FVector(2000.f, 800.f, 0.f));
	const FVector Heading = Bullet->Direction;
	Step(5);
	EXPECT_EQ(Bullet->SpawnData.TargetTrackingMode, EBulletTargetTrackingMode::Disabled);
	EXPECT_TRUE(Bullet->Direction.Equals(Heading, 1e-4f));
}

TEST_F(FBulletTrackingTest, TheAxisMultiplierKeepsHomingInItsPlane)
{
	USceneComponent* Target = SpawnMarker(FVector(1000.f, 500.f, 800.f));
	FBulletSpawnData Data = MakeBullet(600.f);
	Data.TargetTrackingMode = EBulletTargetTrackingMode::TrackForever;
	Data.TargetTrackingTurnSpeed = 3.f;
	// A zero on Z removes the height from the steering, so the bullet turns towards Y but stays
	// level although the target is 800 units up.
	Data.TrackingAxisMultiplier = FVector(1.f, 1.f, 0.f);
	Data.TrackingTarget = Target;
	FBulletInstance* Bullet = Fire(Data, FVector::ZeroVector, FVector::ForwardVector);
	Step(20);
	EXPECT_GT(Bullet->Direction.Y, 0.05f);
	EXPECT_NEAR(Bullet->Position.Z, 0.f, 1e-3f);
}

TEST_F(FBulletTrackingTest, BulletsFollowTheTurnOfTheActorThatFiredThem)
{
	ABulletTestReceiver* Parent = World->SpawnActor<ABulletTestReceiver>(FVector::ZeroVector, FRotator::ZeroRotator);
	// With no speed of its own, any movement of the bullet comes from its parent.
	FBulletSpawnData Data = MakeBullet(0.f);
	Data.Source = Parent;
	Data.AttachedToParentStrength = 1.f;
	Data.AttachedToParentFadeTime = 1.f;
	FBulletInstance* Bullet = Fire(Data, FVector(100.f, 0.f, 0.f), FVector::ForwardVector);
	// A fresh entry has no motion yet: the first frame carries the bullet nowhere.
	Step();
	EXPECT_TRUE(Bullet->Position.Equals(FVector(100.f, 0.f, 0.f), 1e-3f));
	Parent->SetActorRotation(FRotator(0.f, 90.f, 0.f));
	Step();
	// A quarter turn of the parent about the origin carries the bullet from the X axis to the Y
	// axis, and its direction turns along with it.
	EXPECT_TRUE(Bullet->Position.Equals(FVector(0.f, 100.f, 0.f), 1.f)) << TCHAR_TO_UTF8(*Bullet->Position.ToString());
	EXPECT_TRUE(Bullet->Direction.Equals(FVector(0.f, 1.f, 0.f), 1e-3f));
	// Half a second on, the strength has fallen by half: half a turn back is followed.
	Step(28);
	// Read before the next step because it goes on falling. One more frame costs a sixtieth, 1.5
	// degrees of a 90 degree turn, which the tolerance of 3 covers.
	const float Strength = Bullet->AttachStrength;
	EXPECT_NEAR(Strength, 0.5f, 0.03f);
	Parent->SetActorRotation(FRotator::ZeroRotator);
	const FVector Before = Bullet->Position;
	Step();
	// The parent stands at the origin, so the angle between the two positions is the turn that was
	// followed: about 45 degrees at a strength of 0.5.
	const float Turned = FMath::RadiansToDegrees(FMath::Acos(Before.GetSafeNormal() | Bullet->Position.GetSafeNormal()));
	EXPECT_NEAR(Turned, 90.f * Strength, 3.f);
}

TEST_F(FBulletTrackingTest, AnActorThatLeavesPlayIsNoLongerFollowed)
{
	ABulletTestReceiver* Parent = World->SpawnActor<ABulletTestReceiver>(FVector::ZeroVector, FRotator::ZeroRotator);
	FBulletSpawnData Data = MakeBullet(0.f);
	Data.Source = Parent;
	Data.AttachedToParentStrength = 1.f;
	// A long fade leaves the strength almost full when the parent goes, so a bullet that stays put
	// cannot be explained by the fade.
	Data.AttachedToParentFadeTime = 5.f;
	FBulletInstance* Bullet = Fire(Data, FVector(100.f, 0.f, 0.f), FVector::ForwardVector);
	Step();
	EXPECT_TRUE(Manager->AttachedActorsData.Contains(Parent));
	Parent->Destroy();
	// Checked without a step in between: the entry must go as the actor leaves play, not on a
	// later tick that could still reach for it.
	EXPECT_FALSE(Manager->AttachedActorsData.Contains(Parent));
	Step(3);
	EXPECT_TRUE(Bullet->Position.Equals(FVector(100.f, 0.f, 0.f), 1e-3f));
}
