#include "Game/Player/PlayerCharacter.h"
#include "AkAudioEvent.h"
#include "AkComponent.h"
#include "Game/Weapons/ReloadingClip.h"
#include "Game/Weapons/FiringBehaviors/RapidFire.h"
#include "ModularGunTestTypes.h"
#include "Subsystems/NoiseEventRecorder.h"
#include "UObject/Package.h"
#include "WeaponWorldTest.h"

namespace
{
	class FModularGunWorldTest : public FWeaponWorldTest
	{
	protected:
		AModularTestGun* SpawnHeldModularGun()
		{
			AModularTestGun* Gun = World->SpawnActor<AModularTestGun>();
			Gun->ShootStartEvent = NewObject<UAkAudioEvent>(Gun, TEXT("LoopStart"));
			Gun->ShootStopEvent = NewObject<UAkAudioEvent>(Gun, TEXT("LoopStop"));
			Gun->OnCollected(HostCharacter());
			Step();
			return Gun;
		}

		static int32 CountPosts(const UAkComponent* Sounds, const TCHAR* EventName)
		{
			int32 Count = 0;
			const TRecordedCalls<FAkComponentCall>& Calls = Sounds->GetCalls();
			for (int32 Index = 0; Index < Calls.Num(); ++Index)
			{
				Count += Calls[Index].Kind == EAkComponentCallKind::PostEvent && Calls[Index].Name == EventName ? 1 : 0;
			}
			return Count;
		}
	};
}

TEST_F(FModularGunWorldTest, TheGunIsAssembledFromItsPartsAtBeginPlay)
{
	AModularTestGun* Gun = SpawnHeldModularGun();
	ASSERT_NE(Gun, nullptr);
	EXPECT_EQ(Gun->FiringBehavior, Gun->TestFiring);
	EXPECT_EQ(Gun->Clip, Gun->TestClip);
	EXPECT_EQ(Gun->Barrel, Gun->TestBarrel);
	// No upgrade has swapped the barrel yet.
	EXPECT_EQ(Gun->OriginalBarrelType.Get(), nullptr);
	EXPECT_EQ(Gun->TestFiring->GetAverageFireRate(), 10.f);
}

TEST_F(FModularGunWorldTest, RapidFireEmptiesAThirtyRoundClipInThirtyFiveBulletShotsAndAsksForOneReload)
{
	AModularTestGun* Gun = SpawnHeldModularGun();
	UNoiseEventRecorder* Noises = UNoiseEventRecorder::Get(World);
	ASSERT_NE(Noises, nullptr);
	const int32 NoisesBefore = Noises->GetEvents().Num();

	Gun->RequestStartFiring();
	Step(240);
	Gun->RequestStopFiring();
	Step();

	EXPECT_EQ(Gun->ShotsAnnounced, 30);
	EXPECT_EQ(Gun->TestBarrel->BulletsSpawned, 150);
	EXPECT_TRUE(Gun->TestClip->IsReloading());
	ASSERT_EQ(Gun->ReloadTimes.Num(), 1);
	EXPECT_FLOAT_EQ(Gun->ReloadTimes[0], 2.2f);
	EXPECT_EQ(CountPosts(Gun->BarrelSounds, TEXT("LoopStart")), 1);
	EXPECT_EQ(CountPosts(Gun->BarrelSounds, TEXT("LoopStop")), 1);
	// The host's shots make one noise each, at the shooter.
	EXPECT_EQ(Noises->GetEvents().Num() - NoisesBefore, 30);
	// Every bullet leaves inside the cone around the aim.
	const FVector Aim = Gun->GetAimDir().Vector();
	for (const FVector& Direction : Gun->TestBarrel->Directions)
	{
		EXPECT_GE(FVector::DotProduct(Direction.GetSafeNormal(), Aim), FMath::Cos(FMath::DegreesToRadians(10.f + 0.5f)));
	}
}

TEST_F(FModularGunWorldTest, ARapidFireShotComesEveryTenthOfASecond)
{
	AModularTestGun* Gun = SpawnHeldModularGun();
	Gun->RequestStartFiring();
	TArray<int32> Frames;
	for (int32 Frame = 1; Frame <= 62; ++Frame)
	{
		const int32 Before = Gun->ShotsAnnounced;
		Step();
		if (Gun->ShotsAnnounced != Before)
		{
			Frames.Add(Frame);
		}
	}
	const int32 ShotsWhileHeld = Gun->ShotsAnnounced;
	Gun->RequestStopFiring();
	Step(60);
	// Each interval is at least a tenth of a second and shorter than a tenth plus one frame: the
	// cooldown starts afresh at each shot, without carrying the frame's remainder.
	ASSERT_GE(Frames.Num(), 9);
	for (int32 Index = 1; Index < Frames.Num(); ++Index)
	{
		const int32 Interval = Frames[Index] - Frames[Index - 1];
		EXPECT_TRUE(Interval == 6 || Interval == 7) << Interval;
	}
	// Nothing leaves after the release.
	EXPECT_EQ(Gun->ShotsAnnounced, ShotsWhileHeld);
}

TEST(ModularGunDeathTests, AnUnimplementedFiringOperationIsFatal)
{
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	UUnimplementedFiringBehavior* Behavior = NewObject<UUnimplementedFiringBehavior>(GetTransientPackage());
	EXPECT_DEATH(Behavior->StartFiring(), "Pure virtual not implemented \\(UGunFiringBehavior::StartFiring\\)");
	EXPECT_DEATH(Behavior->GetAverageFireRate(), "Pure virtual not implemented \\(UGunFiringBehavior::GetAverageFireRate\\)");
}

TEST_F(FModularGunWorldTest, AMeleeWeaponReloadsSilently)
{
	AModularTestGun* Gun = SpawnHeldModularGun();
	Gun->WeaponCategory = EWeaponCategory::MeleeWeapon;
	Gun->StartReloadSound = NewObject<UAkAudioEvent>(Gun, TEXT("ReloadStart"));
	Gun->TestClip->CurrentBullets = 3.f;
	Gun->RequestStartReloading(false, 1.f);
	Step();
	EXPECT_TRUE(Gun->TestClip->IsReloading());
	EXPECT_TRUE(Gun->ReloadTimes.IsEmpty());
	EXPECT_EQ(CountPosts(Gun->MechanicalSounds, TEXT("ReloadStart")), 0);
}
