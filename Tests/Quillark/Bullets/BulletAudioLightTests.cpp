/*
 * Slow bullets that carry a travel sound and a light preset are fired at chosen distances from the
 * listener, and the tests check which of them receive a sound or a light. Both come from free
 * lists on the manager, so lending one shrinks a list and a dying bullet makes it grow again. Step
 * does the sharing out, which is why results are read after stepping and settings are changed
 * before it.
 */
#include "AkAudioEvent.h"
#include "AkComponent.h"
#include "BulletWorldTest.h"
#include "Components/PointLightComponent.h"
#include "Game/Bullets/BulletConsoleVariables.h"
#include "Game/Bullets/BulletManager.h"

class FBulletPresentationTest : public FBulletWorldTest
{
protected:
	virtual void SetUp() override
	{
		FBulletWorldTest::SetUp();
		Travel = NewObject<UAkAudioEvent>(GetTransientPackage(), TEXT("Bullet_Travel"));
		// Covers the farthest bullet fired here, at 6000, so this radius is not what denies a
		// light in the bucket test.
		Manager->LightCapsuleRadius = 10000.f;
	}

	// A slow bullet that sounds, lights with Preset, at Location (the listener is at the origin).
	FBulletInstance* FireHeard(const FVector& Location, EBulletLightPreset Preset = EBulletLightPreset::STRONG_LIGHT)
	{
		FBulletSpawnData Data = MakeBullet(1.f);
		Data.TravelStartSfx = Travel;
		Data.LightPreset = Preset;
		return Fire(Data, Location, FVector::ForwardVector);
	}

	static bool IsSounding(const FBulletInstance* Bullet) { return (Bullet->AudioFlags & FBulletInstance::Audio_Playing) != 0; }

	UAkAudioEvent* Travel = nullptr;
};

TEST_F(FBulletPresentationTest, OfTwoCloseBulletsOfOneEventOnlyTheNearerSounds)
{
	// The first two are 100 units apart and compete for one sound. The third is 1000 from the
	// nearest and sounds on its own.
	FBulletInstance* Nearer = FireHeard(FVector(500.f, 10.f, 10.f));
	FBulletInstance* Farther = FireHeard(FVector(600.f, 10.f, 10.f));
	FBulletInstance* Apart = FireHeard(FVector(1500.f, 10.f, 10.f));
	Step(3);
	EXPECT_TRUE(IsSounding(Nearer));
	EXPECT_FALSE(IsSounding(Farther));
	EXPECT_TRUE(IsSounding(Apart)) << "far enough from the nearer leader";
	ASSERT_TRUE(Nearer->TravelSound.IsValid());
	EXPECT_FALSE(Farther->TravelSound.IsValid());
	EXPECT_EQ(Nearer->TravelSound->GetPlayingIds().Num(), 1);
	EXPECT_EQ(Manager->GetLeaderCount(Travel->GetFName()), 0) << "counted per sub-step, emptied after it";
}

TEST_F(FBulletPresentationTest, AFullLightPoolLendsFromFartherBuckets)
{
	// The culling keeps the listener distances the buckets go by.
	Manager->AudioSphereRadius = 10000.f;
	// Two lights are left, which Middle and Far use up, so a later bullet can be lit only by
	// taking one back.
	while (Manager->FreeBulletsLight.Num() > 2)
	{
		Manager->FreeBulletsLight.Pop();
	}
	FBulletInstance* Middle = FireHeard(FVector(1500.f, 0.f, 0.f));
	FBulletInstance* Far = FireHeard(FVector(3000.f, 0.f, 0.f));
	Step(2);
	ASSERT_TRUE(Middle->Light.IsValid());
	ASSERT_TRUE(Far->Light.IsValid());
	// The distances fall into buckets as 500 in 0, 1500 in 1 and 3000 in 2, while 6000 lies past
	// the last threshold.
	EXPECT_EQ(Middle->DistanceBucket, 1);
	EXPECT_EQ(Far->DistanceBucket, 2);
	FBulletInstance* Beyond = FireHeard(FVector(6000.f, 0.f, 0.f));
	Step(2);
	EXPECT_FALSE(Beyond->Light.IsValid()) << "beyond every threshold nothing is taken";
	FBulletInstance* Near = FireHeard(FVector(500.f, 0.f, 0.f));
	Step();
	EXPECT_TRUE(Near->Light.IsValid());
	EXPECT_FALSE(Middle->Light.IsValid());
	EXPECT_FALSE(Far->Light.IsValid());
	// The pool was empty: 0 + 2 reclaimed - 1 lent to Near = 1. Both farther bullets go dark
	// although one light would have been enough.
	EXPECT_EQ(Manager->FreeBulletsLight.Num(), 1) << "one light from each farther bucket, one of them used";
	EXPECT_EQ(Manager->GetDistanceBuckets()[0].Num(), 1);
}

TEST_F(FBulletPresentationTest, PresetsPastTheLastLightAsTheBossAndAForcedPresetWins)
{
	// The value 9 is outside the presets and must not be used as an index; such values fall back
	// to the TTBOSS_LIGHT entry.
	FBulletInstance* Boss = FireHeard(FVector(500.f, 0.f, 0.f), static_cast<EBulletLightPreset>(9));
	Step();
	ASSERT_TRUE(Boss->Light.IsValid());
	const FBulletLightSettings& BossPreset = Manager->LightsPreset[static_cast<int32>(EBulletLightPreset::TTBOSS_LIGHT)];
	EXPECT_EQ(Boss->Light->AttenuationRadius, BossPreset.AttenuationRadius);
	EXPECT_EQ(Boss->LightSettings.Intesity, BossPreset.Intesity);
	// The forced preset replaces the STRONG_LIGHT that FireHeard asks for, but applies when a
	// light is being lent, so Boss keeps its own.
	SetConsoleValue(TEXT("Corvain.BulletManager.ForceLightPreset"), TEXT("0"));
	FBulletInstance* Dark = FireHeard(FVector(600.f, 0.f, 0.f));
	Step();
	EXPECT_FALSE(Dark->Light.IsValid());
	EXPECT_TRUE(Boss->Light.IsValid()) << "lights already lent stay";
}

TEST_F(FBulletPresentationTest, ALightQuotaOverrideHoldsForOneTick)
{
	FBulletInstance* Bullet = FireHeard(FVector(500.f, 0.f, 0.f));
	Manager->OverrideLightsQuotasForThisFrame(0);
	Step();
	EXPECT_FALSE(Bullet->Light.IsValid());
	// The tick consumes the override and puts back -1, meaning none. A caller that wants the quota
	// held must set it before each tick.
	EXPECT_EQ(Manager->GetLightsQuotaOverride(), -1);
	Step();
	EXPECT_TRUE(Bullet->Light.IsValid());
}

TEST_F(FBulletPresentationTest, ADyingBulletGivesItsSoundAndLightBack)
{
	Manager->TravelSoundsWaitTimeUntilFreed = 0.1f;
	FBulletInstance* Bullet = FireHeard(FVector(500.f, 10.f, 10.f));
	Step(3);
	ASSERT_TRUE(Bullet->Light.IsValid());
	ASSERT_TRUE(Bullet->TravelSound.IsValid());
	// Counted while the bullet still holds both, so each return shows as one more.
	const int32 FreeLights = Manager->FreeBulletsLight.Num();
	const int32 FreeSounds = Manager->FreeBulletsTravelSound.Num();
	Bullet->SpawnData.bScaleOnExpireDuration = 0.f;
	Manager->ExpireAllBulletsWithDamageMask(255, true);
	Step(3);
	EXPECT_FALSE(Bullet->IsAlive());
	EXPECT_EQ(Manager->FreeBulletsLight.Num(), FreeLights + 1);
	EXPECT_EQ(Manager->FreeBulletsTravelSound.Num(), FreeSounds) << "the sound waits before it is lent again";
	// The light came back with the bullet's death, but the sound is held for the 0.1 s set above,
	// which these steps outlast.
	Step(10);
	EXPECT_EQ(Manager->FreeBulletsTravelSound.Num(), FreeSounds + 1);
}
