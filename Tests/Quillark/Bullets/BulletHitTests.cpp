/*
 * Fires single bullets into a small test world and checks how each flight ends or goes on: by age,
 * distance, wall, ricochet, slide, pierce or damage. The fixture makes sweeps synchronous, steps
 * the world by hand and counts the one-shots, sounds and effect actors that were recorded. A test
 * reads the outcome from the bullet record itself, which keeps its kill reason, age and location
 * after the kill. Where several cases share one world, counts are taken as differences from a
 * baseline.
 */
#include "AkAudioEvent.h"
#include "AkAudioRecorder.h"
#include "BulletWorldTest.h"
#include "Components/SceneComponent.h"
#include "EffectContainer.h"
#include "EngineUtils.h"
#include "Game/Bullets/BulletManager.h"
#include "Game/Components/HealthComponent.h"
#include "KZWParticleEventStream.h"

class FBulletHitTest : public FBulletWorldTest
{
protected:
	virtual void SetUp() override
	{
		FBulletWorldTest::SetUp();
		// With synchronous sweeps a hit takes effect in the step that sweeps it. Asynchronous ones
		// answer a frame later, which would shift the frames the tests here count on.
		SetConsoleValue(TEXT("Corvain.BulletManager.AsyncRaycasts"), TEXT("0"));
	}

	// Steps until the bullet is dying (or MaxFrames pass); the bullet's age at its kill.
	float StepUntilDying(FBulletInstance* Bullet, int32 MaxFrames, float DeltaSeconds = 1.f / 60.f)
	{
		for (int32 Frame = 0; Frame < MaxFrames && !Bullet->IsDying(); ++Frame)
		{
			Step(1, DeltaSeconds);
		}
		// A bullet that outlives MaxFrames gives -1, which no expected age comes near, so the
		// caller's age check fails instead of passing on a stale value.
		return Bullet->IsDying() ? Bullet->Age : -1.f;
	}

	int32 CountOneshots(FName Effect) const
	{
		int32 Count = 0;
		for (const FKZWRecordedOneshot& Oneshot : FKZWParticleEventStream::GetGlobal(World)->GetOneshots())
		{
			Count += Oneshot.EffectName == Effect ? 1 : 0;
		}
		return Count;
	}

	int32 CountPosted(const UAkAudioEvent* Event) const
	{
		int32 Count = 0;
		for (const FAkPostedEvent& Posted : UAkAudioRecorder::Get(World)->GetPostedEvents().ToArray())
		{
			Count += Posted.EventName == Event->GetEventName() ? 1 : 0;
		}
		return Count;
	}

	int32 CountEffects() const
	{
		int32 Count = 0;
		for (TActorIterator<AEffectContainer> It(World); It; ++It)
		{
			++Count;
		}
		return Count;
	}
};

TEST_F(FBulletHitTest, LifetimeDistanceAndExplosionDecideWhenABulletEnds)
{
	struct FCase
	{
		const char* Name;
		float MaxLifeTime;
		float MaxDistance;
		float Shrink;
		bool bExplodeOnExpire;
		bool bExplodeOnDeath;
		float ExpectedAge;
		int32 ExpectedBooms;
	};
	// Expected ages add the shrink-out to whatever ended the flight: 0.5 + 0.15 = 0.65 s, or 100
	// units at 600 a second plus 0.15, about 0.317 s. Either explode flag drops the shrink-out,
	// but on expiry only bExplodeOnExpire yields a boom. The last row has a 60 s lifetime and
	// still ends at 30 s, while the row above it, with a shrink-out, reaches 60.15 s.
	const FCase Cases[] = {
		{"lifetime with shrink-out", 0.5f, 0.f, 0.15f, false, false, 0.65f, 0},
		{"lifetime without shrink-out", 0.5f, 0.f, 0.f, false, false, 0.5f, 0},
		{"distance then shrink-out", 20.f, 100.f, 0.15f, false, false, 100.f / 600.f + 0.15f, 0},
		{"explodes on expiry at once", 0.5f, 0.f, 0.15f, true, false, 0.5f, 1},
		{"explosive on death ends at once, unexploded", 0.5f, 0.f, 0.15f, false, true, 0.5f, 0},
		{"no lifetime flies a minute", 0.f, 0.f, 0.15f, false, false, 60.15f, 0},
		{"no bullet flies past 30 s without a shrink-out", 60.f, 0.f, 0.f, false, false, 30.f, 0},
	};
	for (const FCase& Case : Cases)
	{
		FBulletSpawnData Data = MakeBullet(600.f);
		Data.MaxLifeTime = Case.MaxLifeTime;
		Data.MaxDistance = Case.MaxDistance;
		Data.bScaleOnExpireDuration = Case.Shrink;
		Data.bExplodeOnExpire = Case.bExplodeOnExpire;
		Data.bExplodeOnDeath = Case.bExplodeOnDeath;
		Data.DamageRadius = 200.f;
		Data.ExplodeVfx = TEXT("Boom");
		// One-shots from earlier cases stay in the stream, so only the difference belongs to this
		// case.
		const int32 BoomsBefore = CountOneshots(TEXT("Boom"));
		FBulletInstance* Bullet = Fire(Data, FVector::ZeroVector, FVector::ForwardVector);
		// Long flights use coarse steps: 60.15 s takes about 241 steps of 0.25 s instead of some
		// 3600. The age can only be as exact as one step, so the tolerance below follows Delta.
		const float Delta = Case.ExpectedAge > 10.f ? 0.25f : 1.f / 60.f;
		const float Age = StepUntilDying(Bullet, 4000, Delta);
		EXPECT_NEAR(Age, Case.ExpectedAge, Delta + 1e-4f) << Case.Name;
		EXPECT_EQ(Bullet->KillReason, static_cast<uint8>(EBulletKillReason::Expire)) << Case.Name;
		EXPECT_EQ(CountOneshots(TEXT("Boom")) - BoomsBefore, Case.ExpectedBooms) << Case.Name;
		Step(2);
		EXPECT_FALSE(Bullet->IsAlive()) << Case.Name;
	}
}

TEST_F(FBulletHitTest, ALockedOnBulletOutlivesItsLifetimeWhileItsTargetStaysAhead)
{
	// The component is created inside a spawned actor so that it has an owner in the world to
	// register with. At 100 units a second the bullet covers 3000 units in 30 s, so a target a
	// million units away stays ahead of it throughout.
	USceneComponent* Target = NewObject<USceneComponent>(World->SpawnActor<ABulletTestWall>(FVector(1e6f, 0.f, 0.f), FRotator::ZeroRotator));
	Target->RegisterComponent();
	Target->SetWorldLocation(FVector(1e6f, 0.f, 0.f));
	FBulletSpawnData Data = MakeBullet(100.f);
	Data.MaxLifeTime = 5.f;
	Data.bIsLockedOn = true;
	Data.TrackingTarget = Target;
	FBulletInstance* Bullet = Fire(Data, FVector::ZeroVector, FVector::ForwardVector);
	// 400 steps of 0.1 s make 40 s, enough to pass both the 5 s lifetime and the 30 s cap.
	const float Age = StepUntilDying(Bullet, 400, 0.1f);
	// Long past its lifetime, it ends at once when the 30 s cap comes.
	EXPECT_NEAR(Age, 30.f, 0.11f);
	EXPECT_EQ(Bullet->KillReason, static_cast<uint8>(EBulletKillReason::Expire));
}

TEST_F(FBulletHitTest, BouncesAreSpentBeforeAWallStopsTheBullet)
{
	// The walls' inner faces lie at X = 95 and X = -95. The flight is 95 + 190 + 190 = 475 units,
	// about 24 moves of 20 units, well within the 60 frames allowed below.
	SpawnWall(FVector(100.f, 0.f, 0.f), FVector(5.f, 500.f, 500.f));
	SpawnWall(FVector(-100.f, 0.f, 0.f), FVector(5.f, 500.f, 500.f));
	FBulletSpawnData Data = MakeBullet(1200.f);
	Data.Bounce = 2;
	FBulletInstance* Bullet = Fire(Data, FVector::ZeroVector, FVector::ForwardVector);
	int32 Turns = 0;
	float LastX = 1.f;
	for (int32 Frame = 0; Frame < 60 && !Bullet->IsDying(); ++Frame)
	{
		Step();
		const float Heading = Bullet->Direction.X;
		// Headings of opposite sign in two successive frames give a negative product, which counts
		// as one turn. LastX starts positive because the bullet is fired along +X.
		Turns += Heading * LastX < 0.f ? 1 : 0;
		LastX = Heading;
	}
	EXPECT_EQ(Turns, 2);
	ASSERT_TRUE(Bullet->IsDying());
	EXPECT_EQ(Bullet->KillReason, 68);
	EXPECT_NEAR(Bullet->KillLocation.X, 95.f, 0.5f);
	// After two turns the bullet flies along +X again, so the kill direction points back from the
	// wall, against the heading.
	EXPECT_EQ(Bullet->KillDirection, FVector(-1.f, 0.f, 0.f));
}

TEST_F(FBulletHitTest, AWallThatIsNotWorldStaticEndsTheBulletAsAnotherCollision)
{
	SpawnWall(FVector(60.f, 0.f, 0.f), FVector(5.f, 500.f, 500.f), ECC_WorldDynamic);
	FBulletInstance* Bullet = Fire(MakeBullet(1200.f), FVector::ZeroVector, FVector::ForwardVector);
	StepUntilDying(Bullet, 20);
	EXPECT_EQ(Bullet->KillReason, 132);
}

TEST_F(FBulletHitTest, ARicochetSurfaceBouncesABulletWithoutBounces)
{
	SpawnWall(FVector(60.f, 0.f, 0.f), FVector(5.f, 500.f, 500.f));
	FBulletSpawnData Data = MakeBullet(1200.f);
	Data.PerMaterialData.Add(static_cast<uint8>(SurfaceType_Default)).bRicochet = true;
	FBulletInstance* Bullet = Fire(Data, FVector::ZeroVector, FVector::ForwardVector);
	// One step in the spawn frame and five moves of 20 units make 100 units of path, beyond the
	// wall's face at X = 55.
	Step(6);
	EXPECT_FALSE(Bullet->IsDying());
	EXPECT_LT(Bullet->Direction.X, 0.f);
	// The material entry alone causes this bounce; the bullet's own count is neither needed nor
	// driven below zero.
	EXPECT_EQ(Bullet->SpawnData.Bounce, 0);
}

TEST_F(FBulletHitTest, ABulletSlidesAlongAGlancingWall)
{
	UAkAudioEvent* BounceSound = NewObject<UAkAudioEvent>(GetTransientPackage(), TEXT("Bullet_Scrape"));
	struct FCase
	{
		float Degrees;
		bool bLoud;
	};
	// Degrees is the angle between heading and wall. The cosine of 10 degrees, 0.98, is above the
	// 0.9 threshold and the slide is silent; that of 60 degrees, 0.5, is below it and the contact
	// gives one sound and one effect.
	for (const FCase Case : {FCase{10.f, false}, FCase{60.f, true}})
	{
		ABulletTestWall* Wall = SpawnWall(FVector(60.f, 0.f, 0.f), FVector(5.f, 2000.f, 2000.f));
		FBulletSpawnData Data = MakeBullet(1200.f);
		Data.Slide = true;
		Data.SlideCosThreshold = 0.9f;
		Data.BounceSfx = BounceSound;
		Data.CollisionEffect = AEffectContainer::StaticClass();
		const int32 SoundsBefore = CountPosted(BounceSound);
		const int32 EffectsBefore = CountEffects();
		const FVector Heading = FVector::ForwardVector.RotateAngleAxis(90.f - Case.Degrees, FVector::UpVector);
		FBulletInstance* Bullet = Fire(Data, FVector::ZeroVector, Heading);
		Step(30);
		EXPECT_FALSE(Bullet->IsDying()) << Case.Degrees;
		EXPECT_NEAR(Bullet->Direction.X, 0.f, 0.01f) << Case.Degrees << " degrees: along the wall";
		EXPECT_GT(Bullet->Direction.Y, 0.9f) << Case.Degrees;
		EXPECT_EQ(CountPosted(BounceSound) - SoundsBefore, Case.bLoud ? 1 : 0) << Case.Degrees;
		EXPECT_EQ(CountEffects() - EffectsBefore, Case.bLoud ? 1 : 0) << Case.Degrees;
		// The bullet and the wall both have to go before the next case, whose wall stands in the
		// same place.
		Manager->ExpireAllBulletsWithDamageMask(255, true);
		Wall->Destroy();
		Step(20);
	}
}

TEST_F(FBulletHitTest, APiercingBulletDamagesAndFliesOnAsADamageKill)
{
	ABulletTestTarget* Target = SpawnTarget(FVector(100.f, 0.f, 0.f), 100.f, true);
	FBulletSpawnData Data = MakeBullet(1200.f, 10.f);
	Data.Piercing = 1;
	FBulletInstance* Bullet = Fire(Data, FVector::ZeroVector, FVector::ForwardVector);
	Step(10);
	EXPECT_FLOAT_EQ(Target->GetHealthComponent()->GetHealth(), 90.f);
	EXPECT_FALSE(Bullet->IsDying());
	EXPECT_GT(Bullet->Position.X, 150.f);
	// The reason is written at the hit even though the bullet flies on, so a set KillReason does
	// not mean that a bullet is dead; IsDying tells that.
	EXPECT_EQ(Bullet->KillReason, static_cast<uint8>(EBulletKillReason::Damage));
	EXPECT_EQ(Bullet->PierceCount, 1);
}

TEST_F(FBulletHitTest, ADamageHitStopsTheBulletAndAnExplosiveOneExplodes)
{
	ABulletTestTarget* Target = SpawnTarget(FVector(100.f, 0.f, 0.f));
	FBulletSpawnData Data = MakeBullet(1200.f, 10.f);
	Data.bExplodeOnDeath = true;
	Data.DamageRadius = 50.f;
	Data.ExplodeVfx = TEXT("Boom");
	FBulletInstance* Bullet = Fire(Data, FVector::ZeroVector, FVector::ForwardVector);
	StepUntilDying(Bullet, 20);
	EXPECT_EQ(Bullet->KillReason, static_cast<uint8>(EBulletKillReason::Damage));
	EXPECT_EQ(CountOneshots(TEXT("Boom")), 1);
	// The hit and the explosion each took 10.
	EXPECT_FLOAT_EQ(Target->GetHealthComponent()->GetHealth(), 80.f);
	// Being listed as already damaged did not spare the target from the explosion that followed.
	EXPECT_TRUE(Bullet->DamagedActors.Contains(Target));
}
