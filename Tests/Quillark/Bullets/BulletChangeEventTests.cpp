/*
 * Change requests are exercised on a bare FBulletInstance, with no world or manager. A request
 * with a duration waits in PendingChanges and is advanced by UpdatePendingChanges, while one with
 * zero duration takes effect in the call itself. The tests read the bullet midway and at the end,
 * where the value must be reached and the entry removed. The last test compares the quick mesh
 * orientation with the engine's own.
 */
#include "Game/Bullets/BulletInstance.h"

#include <gtest/gtest.h>

namespace
{
	// Direction has to agree with Velocity, since requests read both. A zero velocity would give a
	// zero direction.
	FBulletInstance MakeFlyingBullet(const FVector& Velocity)
	{
		FBulletInstance Bullet;
		Bullet.Velocity = Velocity;
		Bullet.Direction = Velocity.GetSafeNormal();
		return Bullet;
	}

	void Advance(FBulletInstance& Bullet, float Seconds, float Step)
	{
		// The small tolerance absorbs float error: if ten additions of 0.1 fell just short of 1,
		// the loop would otherwise run an eleventh step.
		for (float Done = 0.f; Done < Seconds - 1e-5f; Done += Step)
		{
			Bullet.UpdatePendingChanges(Step);
		}
	}
}

TEST(BulletChangeEvents, AFifthTimedChangeIsIgnoredButAnImmediateOneStillApplies)
{
	FBulletInstance Bullet = MakeFlyingBullet(FVector(100.f, 0.f, 0.f));
	for (int32 Index = 0; Index < 4; ++Index)
	{
		Bullet.ChangeGravity(FVector(0.f, 0.f, -1.f), EBulletDirectionType::Absolute, 1.f);
	}
	// The queue holds four entries, so this timed request is dropped without changing the bullet.
	Bullet.ChangeDirection(FVector(0.f, 1.f, 0.f), EBulletDirectionType::Absolute, 1.f);
	EXPECT_EQ(Bullet.PendingChanges.Num(), 4);
	// Zero duration needs no queue slot. The velocity turns to Y and keeps its speed of 100.
	Bullet.ChangeDirection(FVector(0.f, 1.f, 0.f), EBulletDirectionType::Absolute, 0.f);
	EXPECT_EQ(Bullet.PendingChanges.Num(), 4);
	EXPECT_TRUE(Bullet.Velocity.Equals(FVector(0.f, 100.f, 0.f), 1e-3f));
}

TEST(BulletChangeEvents, ASpeedChangeEndsExactlyOnItsValueAndAStoppedBulletTakesItsDirection)
{
	FBulletInstance Bullet = MakeFlyingBullet(FVector(1000.f, 0.f, 0.f));
	Bullet.ChangeSpeed(0.f, 1.f);
	Advance(Bullet, 1.f, 0.1f);
	EXPECT_EQ(Bullet.PendingChanges.Num(), 0);
	// Compared exactly: the finished change must land on its value, not on a sum of rounded
	// increments.
	EXPECT_EQ(Bullet.Velocity.Size(), 0.f);
	// A stopped bullet has no heading in its velocity, so the speed change takes it from Direction
	// and ends at 500 along Y.
	Bullet.Direction = FVector(0.f, 1.f, 0.f);
	Bullet.ChangeSpeed(500.f, 0.5f);
	Advance(Bullet, 0.5f, 0.1f);
	EXPECT_TRUE(Bullet.Velocity.Equals(FVector(0.f, 500.f, 0.f), 1e-2f));
}

TEST(BulletChangeEvents, ARotationOverTimeTurnsAtItsAngleOverTheTime)
{
	FBulletInstance Bullet = MakeFlyingBullet(FVector(100.f, 0.f, 0.f));
	Bullet.RotateVelocity(90.f, FVector::UpVector, EBulletDirectionType::Absolute, 0.5f);
	Advance(Bullet, 0.25f, 0.05f);
	// 180 degrees a second for a quarter second.
	EXPECT_TRUE(Bullet.Velocity.Equals(FVector(0.f, 100.f, 0.f).RotateAngleAxis(-45.f, FVector::UpVector), 1e-2f)) << TCHAR_TO_UTF8(*Bullet.Velocity.ToString());
	// The second quarter second adds the other 45 degrees, which completes the turn from X to Y
	// and empties the queue.
	Advance(Bullet, 0.25f, 0.05f);
	EXPECT_TRUE(Bullet.Velocity.Equals(FVector(0.f, 100.f, 0.f), 1e-2f)) << TCHAR_TO_UTF8(*Bullet.Velocity.ToString());
	EXPECT_EQ(Bullet.PendingChanges.Num(), 0);
}

TEST(BulletChangeEvents, AReversalPassesThroughAStandstill)
{
	FBulletInstance Bullet = MakeFlyingBullet(FVector(100.f, 0.f, 0.f));
	Bullet.ChangeDirection(FVector(-1.f, 0.f, 0.f), EBulletDirectionType::Absolute, 1.f);
	// The velocity is blended in a straight line, not rotated: halfway is 0.5 x 100 + 0.5 x -100 =
	// 0.
	Bullet.UpdatePendingChanges(0.5f);
	EXPECT_EQ(Bullet.Velocity, FVector::ZeroVector);
}

TEST(BulletChangeEvents, TurningTheAccelerationOfABulletWithoutOneDoesNothing)
{
	FBulletInstance Bullet = MakeFlyingBullet(FVector(100.f, 0.f, 0.f));
	// A zero acceleration has no length to turn, so the timed request is not even queued and the
	// immediate one leaves it at zero.
	Bullet.ChangeAccelerationDirection(FVector(0.f, 1.f, 0.f), EBulletDirectionType::Absolute, 1.f);
	Bullet.ChangeAccelerationDirection(FVector(0.f, 1.f, 0.f), EBulletDirectionType::Absolute, 0.f);
	EXPECT_EQ(Bullet.PendingChanges.Num(), 0);
	EXPECT_EQ(Bullet.Acceleration, FVector::ZeroVector);
}

TEST(BulletChangeEvents, DirectionsConvertFromTheirSpace)
{
	// Flight along Y and a spawn yaw of 180 degrees give each space a different answer for the
	// same forward vector: Y when relative, -X from the spawn.
	FBulletInstance Bullet = MakeFlyingBullet(FVector(0.f, 100.f, 0.f));
	Bullet.SpawnRotation = FRotator(0.f, 180.f, 0.f);
	const FVector Forward(1.f, 0.f, 0.f);
	EXPECT_TRUE(Bullet.ConvertDirection(Forward, EBulletDirectionType::Absolute).Equals(Forward));
	EXPECT_TRUE(Bullet.ConvertDirection(Forward, EBulletDirectionType::Relative).Equals(FVector(0.f, 1.f, 0.f), 1e-4f));
	EXPECT_TRUE(Bullet.ConvertDirection(Forward, EBulletDirectionType::RelativeToSpawnDirection).Equals(FVector(-1.f, 0.f, 0.f), 1e-4f));
	// Without a stream the pattern's direction is the bullet's own; without an instigator, unchanged.
	EXPECT_TRUE(Bullet.ConvertDirection(Forward, EBulletDirectionType::RelativeToPatternDirection).Equals(FVector(0.f, 1.f, 0.f), 1e-4f));
	EXPECT_TRUE(Bullet.ConvertDirection(Forward, EBulletDirectionType::Instigator).Equals(Forward));
}

TEST(BulletOrientation, TheMeshOrientationIsTheDirectionsYawAndPitch)
{
	// Includes the awkward inputs: straight up and down, where yaw is undefined, a negative zero
	// that flips the sign of a 180 degree yaw, and the zero vector.
	const FVector Directions[] = {FVector(1.f, 0.f, 0.f), FVector(-1.f, 0.f, 0.f), FVector(-1.f, -0.f, 0.f), FVector(0.f, 1.f, 0.f), FVector(0.f, 0.f, 1.f),
		FVector(0.f, 0.f, -1.f), FVector(3.f, -4.f, 2.f), FVector(-0.2f, 0.7f, -0.9f), FVector(-5.f, -1.f, 0.3f), FVector::ZeroVector};
	for (const FVector& Direction : Directions)
	{
		const FQuat Expected = Direction.ToOrientationQuat();
		const FQuat Fast = FBulletInstance::OrientationOf(Direction);
		// A quaternion and its negative are the same rotation, so the absolute dot product is what
		// must be near 1.
		EXPECT_NEAR(FMath::Abs(Expected | Fast), 1.f, 1e-5f) << TCHAR_TO_UTF8(*Direction.ToString());
		EXPECT_TRUE(Expected.RotateVector(FVector(1.f, 2.f, 3.f)).Equals(Fast.RotateVector(FVector(1.f, 2.f, 3.f)), 1e-4f)) << TCHAR_TO_UTF8(*Direction.ToString());
	}
}
