// A live bullet's change requests (aim, damage, attachment, tracking) and the Blueprint shape's
// spawn helpers.
#include "BulletWorldTest.h"

#include "Game/Bullets/BulletManager.h"
#include "Game/Bullets/SpawnerBulletInstance.h"
#include "GameFramework/Actor.h"

#include <gtest/gtest.h>

namespace
{
	// Inside the FBulletWorldTest tests below, the fixture's own MakeBullet, which returns spawn
	// data, hides this one.
	FBulletInstance MakeBullet(const FVector& Position, const FVector& Velocity)
	{
		FBulletInstance Bullet;
		Bullet.Position = Position;
		Bullet.Velocity = Velocity;
		Bullet.Direction = Velocity.GetSafeNormal();
		return Bullet;
	}

	// Plays in frames of 1/60 s with the count rounded, so 0.5 s is 30 frames and 0.6 s is 36.
	void Play(FBulletInstance& Bullet, float Seconds)
	{
		for (int32 Frame = 0; Frame < FMath::RoundToInt(Seconds * 60.f); ++Frame)
		{
			Bullet.UpdatePendingChanges(1.f / 60.f);
		}
	}
}

TEST(BulletChangeRequests, TimedRequestsPlayOverTheirTimeAndImmediateOnesApplyEvenWithAFullQueue)
{
	// One row per kind of request: Request issues it with a given duration, Read fetches the value
	// it affects, and Before and After are that value at either end. A new kind of timed change
	// can be covered by adding a row.
	struct FCase
	{
		const TCHAR* Name;
		TFunction<void(FBulletInstance&, float Duration)> Request;
		TFunction<float(const FBulletInstance&)> Read;
		float Before, After;
	};
	// In the aim row the bullet flies along X at 100 and the point lies on Y, so the Y velocity
	// goes from 0 to the full 100.
	const FCase Cases[] = {
		{TEXT("damage multiplier"), [](FBulletInstance& B, float D) { B.ChangeDamageMultiplier(3.f, D); },
			[](const FBulletInstance& B) { return B.SpawnData.DamageMultiplier; }, 1.f, 3.f},
		{TEXT("attach strength"), [](FBulletInstance& B, float D) { B.ChangeAttachStrength(0.5f, D, 0.f); }, [](const FBulletInstance& B) { return B.AttachStrength; },
			0.f, 0.5f},
		{TEXT("aim at a point to the side"), [](FBulletInstance& B, float D) { B.AimAt(FVector(0.f, 1000.f, 0.f), D); },
			[](const FBulletInstance& B) { return B.Velocity.Y; }, 0.f, 100.f},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		FBulletInstance Bullet = MakeBullet(FVector::ZeroVector, FVector(100.f, 0.f, 0.f));
		Case.Request(Bullet, 1.f);
		ASSERT_EQ(Bullet.PendingChanges.Num(), 1);
		EXPECT_FLOAT_EQ(Case.Read(Bullet), Case.Before) << "queued, not applied";
		Play(Bullet, 0.5f);
		EXPECT_GT(FMath::Abs(Case.Read(Bullet) - Case.Before), 0.01f) << "under way halfway";
		// Brings the total to 1.1 s, so that rounding in the summed frames cannot leave a
		// one-second change unfinished.
		Play(Bullet, 0.6f);
		EXPECT_NEAR(Case.Read(Bullet), Case.After, 1e-2f);
		EXPECT_EQ(Bullet.PendingChanges.Num(), 0);

		FBulletInstance Full = MakeBullet(FVector::ZeroVector, FVector(100.f, 0.f, 0.f));
		// One request more than the queue can hold, so the last must be refused.
		for (int32 Index = 0; Index < FBulletInstance::MaxPendingChanges + 1; ++Index)
		{
			Case.Request(Full, 1.f);
		}
		EXPECT_EQ(Full.PendingChanges.Num(), FBulletInstance::MaxPendingChanges) << "the fifth is dropped";
		// The queue is still full here. Zero duration bypasses it, and the value is reached
		// without any update.
		Case.Request(Full, 0.f);
		EXPECT_NEAR(Case.Read(Full), Case.After, 1e-2f) << "an immediate change applies all the same";
	}
}

TEST(BulletChangeRequests, AnAttachStrengthChangePlaysOverItsDurationAndTheExtraTime)
{
	FBulletInstance Bullet = MakeBullet(FVector::ZeroVector, FVector(100.f, 0.f, 0.f));
	// Duration and extra time add up to 2 s, so after 1 s the strength is halfway from 0 to 1.
	Bullet.ChangeAttachStrength(1.f, 1.f, 1.f);
	Play(Bullet, 1.f);
	EXPECT_NEAR(Bullet.AttachStrength, 0.5f, 1e-2f);
}

TEST(BulletChangeRequests, AimingAtItsOwnPositionSendsTheBulletAlongXAtItsSpeed)
{
	FBulletInstance Bullet = MakeBullet(FVector(10.f, 20.f, 30.f), FVector(0.f, 300.f, 400.f));
	// The offset to the target is zero and has no direction, so X is used instead. The speed is
	// kept: the root of 300 x 300 + 400 x 400 is 500.
	Bullet.AimAt(Bullet.Position, 0.f);
	EXPECT_TRUE(Bullet.Direction.Equals(FVector(1.f, 0.f, 0.f), 1e-5f));
	EXPECT_TRUE(Bullet.Velocity.Equals(FVector(500.f, 0.f, 0.f), 1e-3f));
}

TEST(BulletChangeRequests, TheTrackingWindowAndTargetSetTheModeTheyNeed)
{
	FBulletInstance Bullet;
	Bullet.Age = 1.f;
	// Without the absolute flag the start counts from the current age, 1 + 0.5 = 1.5. The second
	// argument is a length, so the end is 1.5 + 2 = 3.5.
	Bullet.SetTrackingWindow(0.5f, 2.f, false);
	EXPECT_FLOAT_EQ(Bullet.SpawnData.TargetTrackingStartTime, 1.5f);
	EXPECT_FLOAT_EQ(Bullet.SpawnData.TargetTrackingEndTime, 3.5f);
	EXPECT_EQ(Bullet.SpawnData.TargetTrackingMode, EBulletTargetTrackingMode::TrackPlayers);
	Bullet.SetTrackingWindow(0.5f, 2.f, true);
	EXPECT_FLOAT_EQ(Bullet.SpawnData.TargetTrackingStartTime, 0.5f) << "absolute time";
	// Setting a target changes the mode only when tracking is disabled, as the untracked bullet
	// below shows. Here the window's TrackPlayers mode must survive.
	Bullet.SetTrackingTarget(nullptr);
	EXPECT_EQ(Bullet.SpawnData.TargetTrackingMode, EBulletTargetTrackingMode::TrackPlayers) << "a window is kept";

	FBulletInstance Untracked;
	ASSERT_EQ(Untracked.SpawnData.TargetTrackingMode, EBulletTargetTrackingMode::Disabled);
	Untracked.SetTrackingTarget(nullptr);
	EXPECT_EQ(Untracked.SpawnData.TargetTrackingMode, EBulletTargetTrackingMode::TrackForever);
	Untracked.SetTrackingSpeed(10.f, 90.f, 0.25f);
	EXPECT_FLOAT_EQ(Untracked.SpawnData.TargetTrackingTurnSpeedMin, 10.f);
	EXPECT_FLOAT_EQ(Untracked.SpawnData.TargetTrackingTurnSpeed, 90.f);
	EXPECT_FLOAT_EQ(Untracked.SpawnData.TargetTrackingTurnSpeedLerpTime, 0.25f);
}

TEST_F(FBulletWorldTest, ABulletIsAttachedToTheObjectOrTheBulletItWasLastAttachedTo)
{
	AActor* Gun = World->SpawnActor<AActor>();
	FBulletInstance::FBulletID MainId;
	Fire(MakeBullet(), FVector::ZeroVector, FVector::ForwardVector, &MainId);
	FBulletInstance* Bullet = Fire(MakeBullet(), FVector(0.f, 100.f, 0.f), FVector::ForwardVector);
	ASSERT_NE(Bullet, nullptr);

	Bullet->AttachToObject(Gun, 0.5f);
	// A bullet follows one thing at a time: attaching to a bullet clears the object, and attaching
	// to an object again resets the bullet id to 0. The strength is taken from the latest call.
	Bullet->AttachToBullet(MainId, 0.75f);
	EXPECT_EQ(Bullet->AttachObject.Get(), nullptr);
	EXPECT_EQ(Bullet->AttachedBulletId.Get(), MainId.Get());
	EXPECT_FLOAT_EQ(Bullet->AttachStrength, 0.75f);

	Bullet->AttachToObject(Gun, 0.25f);
	EXPECT_EQ(Bullet->AttachObject.Get(), Gun);
	EXPECT_EQ(Bullet->AttachedBulletId.ID, 0);
	EXPECT_EQ(Bullet->AttachedBulletId.Get(), nullptr);
	EXPECT_FLOAT_EQ(Bullet->AttachStrength, 0.25f);
	EXPECT_NE(Manager->FindOrAddTrackedActor(Gun), nullptr) << "the manager tracks the object";
}

TEST_F(FBulletWorldTest, TheBlueprintShapesSpeedHoldsForTheRestOfItsEventAndNothingSpawnsOutsideOne)
{
	UBulletTestBlueprintSpawner* Spawner = NewObject<UBulletTestBlueprintSpawner>();
	TArray<FSpawnerBulletInstance> Spawned;
	// Stands in for the body of a Blueprint event. It is set on the class, not on this spawner,
	// and captures Spawned by reference, so it must be cleared before that array goes away.
	UBulletTestBlueprintSpawner::StaticClass()->SetScriptOverride(TEXT("SpawnBullet"), [&Spawned](UObject* Self, void*) {
		const UBulletTestBlueprintSpawner* Shape = CastChecked<UBulletTestBlueprintSpawner>(Self);
		// The order matters: this call sets the speed to 500, and the next one passes none and
		// must inherit it instead of the 1000 in the spawn data.
		Spawned.Add(Shape->CallDoSpawnEx(FVector::ZeroVector, 500.f));
		Spawned.Add(Shape->CallDoSpawn(FVector(0.f, 100.f, 0.f)));
	});
	// The spawn helpers work only while this call is running.
	Spawner->SpawnBullet(0, 1, 0, 1, MakeBullet(1000.f), FVector::ZeroVector, FRotator::ZeroRotator, FVector::ForwardVector, World);
	UBulletTestBlueprintSpawner::StaticClass()->ClearScriptOverride(TEXT("SpawnBullet"));
	ASSERT_EQ(Spawned.Num(), 2);
	for (const FSpawnerBulletInstance& Each : Spawned)
	{
		const FBulletInstance* Bullet = Each.Bullet.Get();
		ASSERT_NE(Bullet, nullptr);
		EXPECT_NEAR(Bullet->GetSpeed(), 500.f, 1e-2f);
	}
	// Outside the event the helper returns an empty handle, so callers have to check it before
	// use.
	EXPECT_EQ(Spawner->CallDoSpawn(FVector::ZeroVector).Bullet.Get(), nullptr) << "no event, no spawn";
}
