/*
 * Steps the bullet manager frame by frame and checks how a frame is cut into sub-steps, how
 * bullets move in them and which bullets get a collision sweep. A bullet stays in place during its
 * spawn frame, so most tests spend one step before movement or sweeps count. The sweep tests read
 * LastRaycastFrame, which changes only when a bullet sweeps, to see who was served and who was
 * refused. Tests that need a hit or sweep in a known frame turn asynchronous sweeps off; the last
 * two leave them on.
 */
#include "BulletWorldTest.h"

#include "CommandScriptManager.h"
#include "Game/Bullets/BulletManager.h"
#include "Game/Components/HealthComponent.h"

namespace
{
	struct FSubStepCase
	{
		const TCHAR* Name;
		bool bFixed;
		const TCHAR* Cap;
		float Delta;
		TArray<float> Expected;
	};
}

TEST_F(FBulletWorldTest, SubStepsFollowTheModeTheCapAndTheDelta)
{
	const float Sixtieth = 1.f / 60.f;
	// Fixed steps are 1/60 s plus a shorter remainder: 0.025 s gives 0.0167 and 0.0083. A cap of
	// 0.0333 cuts 0.05 s to two steps, but does not touch the variable mode's 0.1 s. Without a
	// cap, 1 s would be 60 steps and stops at ten. Uncapped time left over is carried into later
	// frames, so that row has to stay last.
	const FSubStepCase Cases[] = {
		{TEXT("variable 0.1"), false, TEXT("0.0333333"), 0.1f, {0.1f}},
		{TEXT("fixed 0.025"), true, TEXT("0.0333333"), 0.025f, {Sixtieth, 0.025f - Sixtieth}},
		{TEXT("fixed 1/60"), true, TEXT("0.0333333"), Sixtieth, {Sixtieth}},
		{TEXT("fixed 0.05 capped"), true, TEXT("0.0333333"), 0.05f, {Sixtieth, Sixtieth}},
		{TEXT("fixed 0.1 no cap"), true, TEXT("0"), 0.1f, {Sixtieth, Sixtieth, Sixtieth, Sixtieth, Sixtieth, Sixtieth}},
		{TEXT("fixed 1 no cap"), true, TEXT("0"), 1.f, {Sixtieth, Sixtieth, Sixtieth, Sixtieth, Sixtieth, Sixtieth, Sixtieth, Sixtieth, Sixtieth, Sixtieth}},
	};
	for (const FSubStepCase& Case : Cases)
	{
		SetConsoleValue(TEXT("Corvain.BulletManager.UseFixedStep"), Case.bFixed ? TEXT("1") : TEXT("0"));
		SetConsoleValue(TEXT("Corvain.BulletManager.DeltaTimeCap"), Case.Cap);
		Step(1, Case.Delta);
		const TArray<float>& SubSteps = Manager->GetLastSubSteps();
		ASSERT_EQ(SubSteps.Num(), Case.Expected.Num()) << TCHAR_TO_UTF8(Case.Name);
		for (int32 Index = 0; Index < SubSteps.Num(); ++Index)
		{
			EXPECT_NEAR(SubSteps[Index], Case.Expected[Index], 1e-5f) << TCHAR_TO_UTF8(Case.Name) << " sub-step " << Index;
		}
	}
}

TEST_F(FBulletWorldTest, AHitchWithoutACapIsCaughtUpInLaterFramesTenSubStepsAtMost)
{
	SetConsoleValue(TEXT("Corvain.BulletManager.UseFixedStep"), TEXT("1"));
	SetConsoleValue(TEXT("Corvain.BulletManager.DeltaTimeCap"), TEXT("0"));
	FBulletSpawnData Data = MakeBullet(1000.f);
	Data.Gravity = FVector(0.f, 0.f, -600.f);
	FBulletInstance* Bullet = Fire(Data, FVector::ZeroVector, FVector::ForwardVector);
	// Placed in its spawn frame; then a 0.4 s hitch (24 sub-steps of flight) and normal frames.
	Step();
	const float Frames[] = {0.4f, 1.f / 60.f, 1.f / 60.f, 1.f / 60.f};
	TArray<int32> SubStepsPerFrame;
	for (const float Frame : Frames)
	{
		Step(1, Frame);
		SubStepsPerFrame.Add(Manager->GetLastSubSteps().Num());
	}
	// 0.4 s is 24 sub-steps: 10 run and 14 wait. The next frame adds one, runs 10 and leaves 5;
	// the third runs 5 + 1 = 6, and the fourth is back to 1. Together they make 27.
	EXPECT_EQ(SubStepsPerFrame, (TArray<int32>{10, 10, 6, 1}));

	// Uninterrupted flight: the same 27 sub-steps of 1/60 s (the step squares the acceleration term).
	FVector Position = FVector::ZeroVector;
	FVector Velocity(1000.f, 0.f, 0.f);
	for (int32 SubStep = 0; SubStep < 27; ++SubStep)
	{
		const float Dt = 1.f / 60.f;
		// The position uses the velocity from before this sub-step's gravity. Swapping the two
		// lines would add 600 / 3600 = 0.17 units of fall per sub-step, about 4.5 over 27, far
		// beyond the tolerance.
		Position += Data.Gravity * Dt * Dt + Velocity * Dt;
		Velocity += Data.Gravity * Dt;
	}
	EXPECT_NEAR(Bullet->Position.X, Position.X, 0.05f);
	EXPECT_NEAR(Bullet->Position.Z, Position.Z, 0.05f);
	// The spawn frame counts towards the age although the bullet does not move in it, hence 28 and
	// not 27.
	EXPECT_NEAR(Bullet->Age, 28.f / 60.f, 1e-4f);
}

TEST_F(FBulletWorldTest, WithoutTheCommandScriptManagerNothingMoves)
{
	FBulletInstance* Bullet = Fire(MakeBullet(), FVector::ZeroVector, FVector::ForwardVector);
	// Uses up the spawn frame, in which the bullet would stay at the origin anyway; from here on
	// only the missing manager can hold it there.
	Step();
	Scripts->Destroy();
	Step(3);
	EXPECT_EQ(Bullet->Position, FVector::ZeroVector);
	EXPECT_EQ(Manager->GetLastSubSteps().Num(), 0);
}

TEST_F(FBulletWorldTest, ABulletDoesNotMoveInItsSpawnFrameAndSweepsFirstInTheNext)
{
	SetConsoleValue(TEXT("Corvain.BulletManager.AsyncRaycasts"), TEXT("0"));
	FBulletInstance* Bullet = Fire(MakeBullet(600.f), FVector::ZeroVector, FVector::ForwardVector);
	// The stamp a new bullet starts with. As long as it is unchanged, the bullet has not swept.
	const uint32 SpawnFrame = Bullet->LastRaycastFrame;
	Step();
	EXPECT_EQ(Bullet->Position, FVector::ZeroVector);
	EXPECT_EQ(Bullet->LastRaycastFrame, SpawnFrame);
	Step();
	EXPECT_NEAR(Bullet->Position.X, 10.f, 1e-3f);
	EXPECT_NE(Bullet->LastRaycastFrame, SpawnFrame);
	EXPECT_EQ(Bullet->LastRaycastPosition, Bullet->Position);
}

TEST_F(FBulletWorldTest, TheActorsASweepHitOrKilledAreForgottenAtTheBulletsNextUpdate)
{
	FBulletInstance* Bullet = Fire(MakeBullet(), FVector::ZeroVector, FVector::ForwardVector);
	AActor* Hit = World->SpawnActor<AActor>();
	// Walks over two members of the same type by pointer-to-member. Each list gets the same actor
	// twice, so removing a single entry would not be enough to pass.
	for (TArray<AActor*> FBulletInstance::*List : {&FBulletInstance::KilledCharacters, &FBulletInstance::UpdateHitActors})
	{
		(Bullet->*List) = {Hit, Hit};
		Step();
		EXPECT_EQ((Bullet->*List).Num(), 0);
		Step();
		EXPECT_EQ((Bullet->*List).Num(), 0) << "an empty list stays empty";
	}
}

namespace
{
	// Fires Count slow bullets in a row and returns them.
	TArray<FBulletInstance*> FireVolley(FBulletWorldTest& Test, TFunctionRef<FBulletInstance*(const FVector&)> Fire, int32 Count)
	{
		TArray<FBulletInstance*> Bullets;
		for (int32 Index = 0; Index < Count; ++Index)
		{
			Bullets.Add(Fire(FVector(0.f, Index * 20.f, 0.f)));
		}
		return Bullets;
	}
}

TEST_F(FBulletWorldTest, RefusedBulletsSweepFirstInTheNextSubStep)
{
	SetConsoleValue(TEXT("Corvain.BulletManager.AsyncRaycasts"), TEXT("0"));
	const FBulletSpawnData Data = MakeBullet(10.f);
	TArray<FBulletInstance*> Bullets = FireVolley(*this, [&](const FVector& At) { return Fire(Data, At, FVector::ForwardVector); }, 300);
	const uint32 SpawnFrame = Bullets[0]->LastRaycastFrame;
	Step(2);
	TArray<FBulletInstance*> Waited;
	for (FBulletInstance* Bullet : Bullets)
	{
		if (Bullet->LastRaycastFrame == SpawnFrame)
		{
			Waited.Add(Bullet);
		}
	}
	// The first step is the spawn frame. In the second, 200 of the 300 bullets sweep and 100 are
	// refused.
	ASSERT_EQ(Waited.Num(), 100);
	Step();
	for (FBulletInstance* Bullet : Waited)
	{
		EXPECT_NE(Bullet->LastRaycastFrame, SpawnFrame);
	}
}

TEST_F(FBulletWorldTest, NoBulletWaitsLongerThanItsShareOfTheSweeps)
{
	SetConsoleValue(TEXT("Corvain.BulletManager.AsyncRaycasts"), TEXT("0"));
	const FBulletSpawnData Data = MakeBullet(10.f);
	for (const int32 Count : {300, 1000, 2048})
	{
		TArray<FBulletInstance*> Bullets = FireVolley(*this, [&](const FVector& At) { return Fire(Data, At, FVector::ForwardVector); }, Count);
		ASSERT_EQ(Manager->GetActiveBullets().Num(), Count);
		TArray<uint32> LastSwept;
		TArray<int32> LongestWait;
		LastSwept.Init(Bullets[0]->LastRaycastFrame, Count);
		LongestWait.Init(0, Count);
		// At 200 sweeps a frame, 300 bullets need 2 frames for a full round, 1000 need 5 and 2048
		// need 11. The loop below runs for about three such rounds.
		const int32 Share = FMath::DivideAndRoundUp(Count, 200);
		for (int32 Frame = 0; Frame < 3 * Share + 2; ++Frame)
		{
			Step();
			for (int32 Index = 0; Index < Count; ++Index)
			{
				const uint32 Swept = Bullets[Index]->LastRaycastFrame;
				// While a bullet waits its stamp stands still and the difference is 0; on its next
				// sweep the difference is the whole gap in frames.
				LongestWait[Index] = FMath::Max(LongestWait[Index], static_cast<int32>(Swept - LastSwept[Index]));
				LastSwept[Index] = Swept;
			}
		}
		int32 Longest = 0;
		for (const int32 Wait : LongestWait)
		{
			Longest = FMath::Max(Longest, Wait);
		}
		EXPECT_LE(Longest, Share) << Count << " bullets";
		Manager->ExpireAllBulletsWithDamageMask(255, true);
		// The pool must be empty again before the next volley, since the last one needs all 2048
		// records.
		Step(20);
		ASSERT_EQ(Manager->GetActiveBullets().Num(), 0);
	}
}

TEST_F(FBulletWorldTest, WithoutTheSweepLimitEveryBulletSweepsEveryStep)
{
	SetConsoleValue(TEXT("Corvain.BulletManager.AsyncRaycasts"), TEXT("0"));
	SetConsoleValue(TEXT("Corvain.BulletManager.LimitRaycasts"), TEXT("0"));
	const FBulletSpawnData Data = MakeBullet(10.f);
	TArray<FBulletInstance*> Bullets = FireVolley(*this, [&](const FVector& At) { return Fire(Data, At, FVector::ForwardVector); }, 500);
	Step(2);
	// With 500 bullets, more than one frame's 200 sweeps, a shared stamp is only possible if the
	// limit is off.
	const uint32 Frame = Bullets[0]->LastRaycastFrame;
	for (FBulletInstance* Bullet : Bullets)
	{
		EXPECT_EQ(Bullet->LastRaycastFrame, Frame);
	}
}

TEST_F(FBulletWorldTest, ARefusedBulletsNextSweepCoversItsWholePathSince)
{
	SetConsoleValue(TEXT("Corvain.BulletManager.AsyncRaycasts"), TEXT("0"));
	SpawnWall(FVector(60.f, 0.f, 0.f), FVector(2.f, 200.f, 200.f));
	FBulletInstance* Bullet = Fire(MakeBullet(1200.f), FVector::ZeroVector, FVector::ForwardVector);
	SetConsoleValue(TEXT("Corvain.BulletManager.MaxRaycastsPerFrame"), TEXT("0"));
	// Seven moves of 20 units bring the bullet to X = 140, past the wall between 58 and 62.
	Step(8);
	// Refused every sweep, it flew through the wall unseen.
	EXPECT_GT(Bullet->Position.X, 100.f);
	// The position of the last sweep stays where the bullet started, which is where its next sweep
	// must begin to find the wall behind it.
	EXPECT_EQ(Bullet->LastRaycastPosition, FVector::ZeroVector);
	SetConsoleValue(TEXT("Corvain.BulletManager.MaxRaycastsPerFrame"), TEXT("200"));
	Step();
	EXPECT_TRUE(Bullet->IsDying());
	EXPECT_EQ(Bullet->KillReason, 68);
	EXPECT_NEAR(Bullet->KillLocation.X, 58.f, 0.5f);
}

TEST_F(FBulletWorldTest, AsynchronousSweepsHitOneFrameLater)
{
	SpawnWall(FVector(15.f, 0.f, 0.f), FVector(2.f, 200.f, 200.f));
	FBulletInstance* Bullet = Fire(MakeBullet(1200.f), FVector::ZeroVector, FVector::ForwardVector);
	Step(2);
	// The sweep through the wall was only asked for in this frame.
	EXPECT_FALSE(Bullet->IsDying());
	// The wall's near face is at X = 13, so the bullet is already beyond it when the result
	// arrives.
	EXPECT_NEAR(Bullet->Position.X, 20.f, 1e-3f);
	Step();
	EXPECT_TRUE(Bullet->IsDying());
	EXPECT_EQ(Bullet->KillReason, 68);
	// The late hit moves the bullet back from beyond the wall to a point in front of its near
	// face.
	EXPECT_NEAR(Bullet->Position.X, 8.f, 0.5f);
}

// An asynchronous sweep that meets nothing leaves the bullet inside nothing: a pierced target is
// hit once while the bullet passes through it and forgotten once the bullet is out in the open.
TEST_F(FBulletWorldTest, AnAsynchronousPiercingBulletHitsATargetOnceAndForgetsItBeyond)
{
	ABulletTestTarget* Target = SpawnTarget(FVector(100.f, 0.f, 0.f), 100.f, true);
	FBulletSpawnData Data = MakeBullet(1200.f, 10.f);
	Data.Piercing = 1;
	FBulletInstance* Bullet = Fire(Data, FVector::ZeroVector, FVector::ForwardVector);
	// Waits for the hit itself instead of a fixed number of steps, because the answer to an
	// asynchronous sweep comes later than the contact.
	for (int32 Frame = 0; Frame < 40 && !Bullet->DamagedActors.Contains(Target); ++Frame)
	{
		Step();
	}
	ASSERT_TRUE(Bullet->DamagedActors.Contains(Target)) << "the bullet reached the target";
	Step(40);
	EXPECT_FALSE(Bullet->IsDying());
	EXPECT_GT(Bullet->Position.X, 300.f);
	// One hit of 10 was taken from 100, although the bullet needs several steps to cross and leave
	// the target.
	EXPECT_FLOAT_EQ(Target->GetHealthComponent()->GetHealth(), 90.f);
	EXPECT_TRUE(Bullet->DamagedActors.IsEmpty());
}
