/*
 * Runs the gun's parts in a running world and compares shot counts, clip contents and rotations
 * with figures worked out by hand. The usual course is to spawn a held gun, swap in a part, step
 * the world so that the gun takes it up, and then hold the trigger for a number of frames or call
 * the part directly. A step without arguments is one frame of 1/60 s. The test gun's counters
 * carry the results: ShotsAnnounced for shots, ReloadTimes for announced reloads. Two tests need
 * no world and create their object in the transient package.
 */
#include "Game/Player/PlayerCharacter.h"
#include "Animation/AnimInstance.h"
#include "Animation/AnimMontage.h"
#include "Components/SkeletalMeshComponent.h"
#include "Game/Bullets/BulletSpawnData.h"
#include "Game/Components/LockOnComponent.h"
#include "Game/Components/LockOnTargetComponent.h"
#include "Game/Weapons/AdvancedSpread.h"
#include "Game/Weapons/FixedClip.h"
#include "Game/Weapons/ForceWorldDirection.h"
#include "Game/Weapons/GunRecoilPhysical.h"
#include "Game/Weapons/GunRecoilSpring.h"
#include "Game/Weapons/SimpleSpread.h"
#include "Game/Weapons/ReloadingClip.h"
#include "Game/Weapons/FiringBehaviors/BurstFire.h"
#include "Game/Weapons/FiringBehaviors/ChargeShot.h"
#include "Game/Weapons/FiringBehaviors/RapidFire.h"
#include "Game/Weapons/FiringBehaviors/SingleShot.h"
#include "GameFramework/PlayerController.h"
#include "ModularGunWorldTest.h"
#include "Subsystems/NoiseEventRecorder.h"
#include "UObject/Package.h"

TEST_F(FModularGunWorldTest, TheGunIsAssembledFromItsPartsAtBeginPlay)
{
	AModularTestGun* Gun = SpawnHeldModularGun();
	ASSERT_NE(Gun, nullptr);
	// The gun's constructor creates the parts but assigns none of these three, so the gun has to
	// have found them itself.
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
	UAnimMontage* ReloadMontage = NewObject<UAnimMontage>(Gun, TEXT("Reload"));
	ReloadMontage->SequenceLength = 1.1f;
	Gun->ReloadMontage = ReloadMontage;
	Gun->GunMesh->SetAnimInstanceClass(UAnimInstance::StaticClass());

	Gun->RequestStartFiring();
	// Thirty shots 6 or 7 frames apart take at most 3.5 s of these 4 s. The reload of 2.2 s that
	// follows is then still running, which the checks below depend on.
	Step(240);
	Gun->RequestStopFiring();
	Step();

	EXPECT_EQ(Gun->ShotsAnnounced, 30);
	EXPECT_EQ(Gun->TestBarrel->BulletsSpawned, 150);
	EXPECT_TRUE(Gun->TestClip->IsReloading());
	ASSERT_EQ(Gun->ReloadTimes.Num(), 1);
	EXPECT_FLOAT_EQ(Gun->ReloadTimes[0], 2.2f);
	// The reload montage lasts exactly the reload.
	const UAnimInstance* GunAnimation = Gun->GunMesh->GetAnimInstance();
	ASSERT_NE(GunAnimation, nullptr);
	EXPECT_TRUE(GunAnimation->Montage_IsPlaying(ReloadMontage));
	EXPECT_FLOAT_EQ(GunAnimation->Montage_GetPlayRate(ReloadMontage), 1.1f / 2.2f);
	EXPECT_EQ(CountPosts(Gun->BarrelSounds, TEXT("LoopStart")), 1);
	EXPECT_EQ(CountPosts(Gun->BarrelSounds, TEXT("LoopStop")), 1);
	// The host's shots make one noise each, at the shooter.
	EXPECT_EQ(Noises->GetEvents().Num() - NoisesBefore, 30);
	// Every bullet leaves inside the cone around the aim.
	const FVector Aim = Gun->GetAimDir().Vector();
	for (const FVector& Direction : Gun->TestBarrel->Directions)
	{
		// A larger dot product means a smaller angle, so the bound is cos(10.5 degrees), about
		// 0.983; the half degree is slack.
		EXPECT_GE(FVector::DotProduct(Direction.GetSafeNormal(), Aim), FMath::Cos(FMath::DegreesToRadians(10.f + 0.5f)));
	}
}

TEST_F(FModularGunWorldTest, ARapidFireShotComesEveryTenthOfASecond)
{
	AModularTestGun* Gun = SpawnHeldModularGun();
	Gun->RequestStartFiring();
	TArray<int32> Frames;
	// Nine shots 7 frames apart span 56 frames, so 62 leave room for the first one to come late.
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
	// The threadsafe style runs each death test in a freshly started process, which does not
	// inherit the state of threads already running here.
	GTEST_FLAG_SET(death_test_style, "threadsafe");
	UUnimplementedFiringBehavior* Behavior = NewObject<UUnimplementedFiringBehavior>(GetTransientPackage());
	// The expected text is a regular expression, hence the escaped parentheses.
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
	// The reload runs, but OnReloadStarted stays quiet, so CountReload has noted nothing.
	EXPECT_TRUE(Gun->ReloadTimes.IsEmpty());
	EXPECT_EQ(CountPosts(Gun->MechanicalSounds, TEXT("ReloadStart")), 0);
}

TEST_F(FModularGunWorldTest, BulletsTakeTheGunsUpgradesWithTheirFloors)
{
	AModularTestGun* Gun = SpawnHeldModularGun();
	FGunUpgrades Harsh;
	Harsh.BulletSpeedModifier = 0.f;
	Harsh.BulletSpeedDelta = -100.f;
	Harsh.BulletSizeModifier = 0.f;
	Harsh.BulletSizeDelta = -5.f;
	Harsh.Piercing = -3;
	Harsh.DamageModifier = 1.5f;
	Harsh.DamageDelta = -1000.f;
	// Calling the implementation directly applies the upgrade here and now, with no remote call in
	// between.
	Gun->ServerAddGunUpgrade_Implementation(Harsh, 0.f, FText::GetEmpty(), EGunUpgradeType::StatBlock);
	UTestSpawnDataBarrel* Plain = NewObject<UTestSpawnDataBarrel>(Gun, TEXT("Plain"));
	Gun->AddInstanceComponent(Plain);
	Plain->RegisterComponent();
	Step(2);
	ASSERT_EQ(Gun->Barrel, Plain);

	FBulletSpawnData Data;
	Data.Piercing = 1;
	FBulletDamage& Entry = Data.Damage.AddDefaulted_GetRef();
	Entry.Damage = 10.f;
	int32 Proficiency = -1;
	// The call changes Data in place. Damage multiplier: 2 * 1.5 = 3. Piercing: 1 - 3 = -2, raised
	// to 0. The damage entry: 10 with a delta of -1000, raised to 0. Speed and radius end at tiny
	// positive floors rather than 0.
	Plain->BuildBulletSpawnData(Data, 2.f, false, Proficiency);
	EXPECT_FLOAT_EQ(Data.Speed, 1e-8f);
	EXPECT_FLOAT_EQ(Data.CollisionRadius, 1e-4f);
	EXPECT_GE(Data.MeshScale.X, 0.f);
	EXPECT_EQ(Data.Piercing, 0);
	EXPECT_FLOAT_EQ(Data.DamageMultiplier, 3.f);
	ASSERT_EQ(Data.Damage.Num(), 1);
	EXPECT_FLOAT_EQ(Data.Damage[0].Damage, 0.f);
	// A player's gun fires bullets of priority 1.
	EXPECT_EQ(Data.Priority, 1);
	EXPECT_EQ(Data.Source.Get(), Gun);
	EXPECT_EQ(Data.InstigatorActor.Get(), HostCharacter());
}

// Adds a reload helper for the tests of the reloading clip and its minigame.
class FModularGunClipTest : public FModularGunWorldTest
{
protected:
	// Starts a reload and steps until the reload bar has reached Fraction.
	void ReloadUntil(AModularTestGun* Gun, float Fraction)
	{
		Gun->RequestStartReloading(false, 1.f);
		// A failed assertion leaves this helper but not the test that called it.
		ASSERT_TRUE(Gun->TestClip->IsReloading());
		// Ten seconds of frames at most, against a reload of 2.2 s, so a bar that stalls cannot
		// hang the test.
		for (int32 Frame = 0; Frame < 600 && Gun->TestClip->GetHudDisplayPercent() < Fraction; ++Frame)
		{
			Step();
		}
	}
};

TEST_F(FModularGunClipTest, AnUpgradedReloadingClipRefillsToFortyAndASuccessfulMinigameOverchargesItToFortyEight)
{
	AModularTestGun* Gun = SpawnHeldModularGun();
	FGunUpgrades Bigger;
	Bigger.ClipUpgrades.MaxBullets = 10.f;
	Gun->ServerAddGunUpgrade_Implementation(Bigger, 0.f, FText::GetEmpty(), EGunUpgradeType::StatBlock);
	Step(2);
	// 35 is above the plain capacity of 30 and below the upgraded 30 + 10 = 40, so a reload can
	// start only if the upgrade counts.
	Gun->TestClip->CurrentBullets = 35.f;
	EXPECT_TRUE(Gun->TestClip->CanStartReloading());

	ReloadUntil(Gun, 0.4f);
	EXPECT_EQ(Gun->TestClip->ReloadMinigameState, EReloadMinigameState::Active);
	Gun->PlayReloadMinigame();
	EXPECT_EQ(Gun->TestClip->ReloadMinigameState, EReloadMinigameState::Success);
	// The win fills the clip at once, with the bar still near 0.4, to 40 * 1.2 = 48.
	EXPECT_FLOAT_EQ(Gun->TestClip->CurrentBullets, 48.f);
	EXPECT_TRUE(Gun->TestClip->IsOvercharged());
	// Granted once per reload: a second success call changes nothing.
	Gun->TestClip->ServerMinigameSuccess_Implementation();
	EXPECT_FLOAT_EQ(Gun->TestClip->CurrentBullets, 48.f);
}

TEST_F(FModularGunClipTest, AReloadWithoutAMinigameRefillsToTheUpgradedCapacity)
{
	AModularTestGun* Gun = SpawnHeldModularGun();
	FGunUpgrades Bigger;
	Bigger.ClipUpgrades.MaxBullets = 10.f;
	Gun->ServerAddGunUpgrade_Implementation(Bigger, 0.f, FText::GetEmpty(), EGunUpgradeType::StatBlock);
	Step(2);
	Gun->TestClip->CurrentBullets = 35.f;
	ReloadUntil(Gun, 1.f);
	Step(3);
	EXPECT_FALSE(Gun->TestClip->IsReloading());
	EXPECT_FLOAT_EQ(Gun->TestClip->CurrentBullets, 40.f);
	EXPECT_FALSE(Gun->TestClip->IsOvercharged());
}

TEST_F(FModularGunClipTest, APressInTheGracePeriodIsIgnoredBeforeTheWindowItFails)
{
	AModularTestGun* Gun = SpawnHeldModularGun();
	Gun->TestClip->ReloadMinigameGracePeriod = 0.15f;
	Gun->TestClip->CurrentBullets = 3.f;
	// 0.1 lies in the grace period of 0.15, where a press leaves the minigame active; 0.2 further
	// down lies past it but ahead of the success window, where a press fails.
	ReloadUntil(Gun, 0.1f);
	Gun->PlayReloadMinigame();
	EXPECT_EQ(Gun->TestClip->ReloadMinigameState, EReloadMinigameState::Active);
	for (int32 Frame = 0; Frame < 600 && Gun->TestClip->GetHudDisplayPercent() < 0.2f; ++Frame)
	{
		Step();
	}
	Gun->PlayReloadMinigame();
	EXPECT_EQ(Gun->TestClip->ReloadMinigameState, EReloadMinigameState::Fail);
	EXPECT_TRUE(Gun->TestClip->IsReloading());
	// A failed press outside the window grants nothing more this reload.
	Gun->TestClip->ServerMinigameSuccess_Implementation();
	EXPECT_EQ(Gun->TestClip->ReloadMinigameState, EReloadMinigameState::Fail);
	EXPECT_FLOAT_EQ(Gun->TestClip->CurrentBullets, 3.f);
}

TEST(ModularGunClipCases, AFixedClipThatIsBehindTheHostsCountStillFires)
{
	UFixedClip* Clip = NewObject<UFixedClip>(GetTransientPackage());
	Clip->CurrentBullets = 0;
	// The clip holds nothing, but its own count of 3 shots differs from the replicated 5, and that
	// difference is enough to allow a shot. Once both are 5, the empty clip refuses.
	Clip->BulletsFired_Local = 3;
	Clip->BulletsFired_Replicated = 5;
	EXPECT_TRUE(Clip->HasAmmoDiscrepency());
	EXPECT_TRUE(Clip->HasEnoughAmmoToFire(1));
	Clip->BulletsFired_Local = 5;
	EXPECT_FALSE(Clip->HasAmmoDiscrepency());
	EXPECT_FALSE(Clip->HasEnoughAmmoToFire(1));
}

TEST_F(FModularGunWorldTest, ASimpleSpreadDeviatesWithinItsAnglesAndNotAtAllWhenLockedOnWithAZeroMultiplier)
{
	AModularTestGun* Gun = SpawnHeldModularGun();
	USimpleSpread* Spread = AddGunPart<USimpleSpread>(Gun, TEXT("Spread"));
	Step();
	EXPECT_TRUE(Gun->FiringRotModifiers.Contains(Spread));
	float MaxPitch = 0.f;
	float MaxYaw = 0.f;
	// The draws are random. If they spread evenly over 10 degrees either way, the chance that 400
	// of them all stay within 8 is 0.8 to the 400th, practically nil.
	for (int32 Draw = 0; Draw < 400; ++Draw)
	{
		FRotator Rot = FRotator::ZeroRotator;
		Spread->ModifyShootingRot(Rot);
		EXPECT_LE(FMath::Abs(Rot.Pitch), 10.f + 1e-3f);
		EXPECT_LE(FMath::Abs(Rot.Yaw), 10.f + 1e-3f);
		MaxPitch = FMath::Max(MaxPitch, FMath::Abs(Rot.Pitch));
		MaxYaw = FMath::Max(MaxYaw, FMath::Abs(Rot.Yaw));
	}
	EXPECT_GT(MaxPitch, 8.f);
	EXPECT_GT(MaxYaw, 8.f);

	// Locked on with an accuracy factor of 0: exactly straight, and a reported spread of 0.
	Spread->AccurateSpreadMultiplier = 0.f;
	AActor* Target = World->SpawnActor<AActor>();
	ULockOnTargetComponent* Lockable = NewObject<ULockOnTargetComponent>(Target, TEXT("Lockable"));
	Lockable->RegisterComponent();
	HostCharacter()->FindComponentByClass<ULockOnComponent>()->ChangeLockOnTo(Lockable, false);
	for (int32 Draw = 0; Draw < 20; ++Draw)
	{
		FRotator Rot = FRotator::ZeroRotator;
		Spread->ModifyShootingRot(Rot);
		EXPECT_EQ(Rot, FRotator::ZeroRotator);
	}
	EXPECT_EQ(Spread->GetCurrentSpread(true), FVector2D::ZeroVector);

	// Upgrades that make the pitch negative: no pitch deviation, the negative sum reported.
	HostCharacter()->FindComponentByClass<ULockOnComponent>()->EndLockOn();
	// 10 - 15 = -5: the getter reports the sum as it is, while the modifier treats it as no pitch
	// spread. The yaw is not checked, since this upgrade does not touch it.
	FGunUpgrades Narrower;
	Narrower.FiringRotModifierUpgrades.SimpleSpreadPitch = -15.f;
	Gun->ServerAddGunUpgrade_Implementation(Narrower, 0.f, FText::GetEmpty(), EGunUpgradeType::StatBlock);
	Step(2);
	EXPECT_FLOAT_EQ(Spread->GetCurrentSpread(false).X, -5.f);
	for (int32 Draw = 0; Draw < 20; ++Draw)
	{
		FRotator Rot = FRotator::ZeroRotator;
		Spread->ModifyShootingRot(Rot);
		EXPECT_EQ(Rot.Pitch, 0.f);
	}
	// An ended modifier leaves the gun's list.
	Spread->DestroyComponent();
	// Checked without a step in between, so the removal has to happen during the destruction
	// itself.
	EXPECT_FALSE(Gun->FiringRotModifiers.Contains(Spread));
}

TEST_F(FModularGunWorldTest, ATappedBurstFiresOneShotAndTheNextPressAFreshBurstOfThree)
{
	AModularTestGun* Gun = SpawnHeldModularGun();
	UBurstFire* Burst = AddGunPart<UBurstFire>(Gun, TEXT("Burst"));
	Step();
	ASSERT_EQ(Gun->FiringBehavior, Burst);
	Gun->RequestStartFiring();
	// Steps until the first shot and no further, so the release below falls between the first and
	// second shot of the burst.
	ASSERT_TRUE([&] {
		for (int32 Frame = 0; Frame < 30 && Gun->ShotsAnnounced == 0; ++Frame)
		{
			Step();
		}
		return Gun->ShotsAnnounced == 1;
	}());
	Gun->RequestStopFiring();
	Step(60);
	EXPECT_EQ(Gun->ShotsAnnounced, 1);

	Gun->RequestStartFiring();
	// Two seconds of holding bring one burst: 1 + 3 = 4 shots, and no second burst follows while
	// the trigger stays down.
	Step(120);
	EXPECT_EQ(Gun->ShotsAnnounced, 4);
	Gun->RequestStopFiring();
	Step(10);
	EXPECT_EQ(Gun->ShotsAnnounced, 4);
}

TEST_F(FModularGunWorldTest, AHeldSingleShotFiresOnceAndAgainOnlyAfterARelease)
{
	AModularTestGun* Gun = SpawnHeldModularGun();
	USingleShot* Single = AddGunPart<USingleShot>(Gun, TEXT("Single"));
	Step();
	ASSERT_EQ(Gun->FiringBehavior, Single);
	Gun->RequestStartFiring();
	Step(120);
	EXPECT_EQ(Gun->ShotsAnnounced, 1);
	Gun->RequestStopFiring();
	Step(30);
	Gun->RequestStartFiring();
	Step(30);
	EXPECT_EQ(Gun->ShotsAnnounced, 2);
}

TEST_F(FModularGunWorldTest, RapidFireWindupHoldsTheFirstShotBack)
{
	AModularTestGun* Gun = SpawnHeldModularGun();
	Gun->TestFiring->WindupTime = 0.5f;
	// The time left is a value of its own and is set along with the length.
	Gun->TestFiring->WindupTimeLeft = 0.5f;
	Gun->RequestStartFiring();
	Step(18);
	EXPECT_EQ(Gun->ShotsAnnounced, 0);
	Gun->RequestStopFiring();
	Step(6);
	Gun->RequestStartFiring();
	// The first 18 frames wound off 0.3 of the 0.5 s. If the pause of 6 frames gives 0.1 s back,
	// 0.3 s or 18 frames are left, between the 15 and 23 tested. Keeping the full progress would
	// fire after 12 frames, losing it all after 30.
	Step(15);
	EXPECT_EQ(Gun->ShotsAnnounced, 0);
	Step(8);
	EXPECT_EQ(Gun->ShotsAnnounced, 1);
}

TEST_F(FModularGunWorldTest, AChargeShotWithoutRegularShotsReleasedEarlyFiresNothing)
{
	AModularTestGun* Gun = SpawnHeldModularGun();
	UChargeShot* Charge = AddGunPart<UChargeShot>(Gun, TEXT("Charge"));
	Charge->MinChargeTime = 1.f;
	Charge->bAllowRegularShots = false;
	Step();
	ASSERT_EQ(Gun->FiringBehavior, Charge);
	Gun->RequestStartFiring();
	Step(30);
	Gun->RequestStopFiring();
	Step(30);
	EXPECT_EQ(Gun->ShotsAnnounced, 0);
	EXPECT_FLOAT_EQ(Charge->GetChargePercent(), 0.f);
}

TEST_F(FModularGunWorldTest, AnAdvancedSpreadGrowsHalfADegreeAShotTickUpToTwoAndRecoversInTwoSeconds)
{
	AModularTestGun* Gun = SpawnHeldModularGun();
	UAdvancedSpread* Spread = AddGunPart<UAdvancedSpread>(Gun, TEXT("Advanced"));
	Step();
	// Six shot ticks of 0.5 would make 3; the spread stops at 2, reached with the fourth.
	for (int32 Tick = 0; Tick < 6; ++Tick)
	{
		Gun->FireShot(FRotator::ZeroRotator);
		Step();
	}
	EXPECT_FLOAT_EQ(Spread->SpreadFromShooting, 2.f);
	// Recovery from 2 to 0 takes 120 frames; one more is stepped as slack.
	Step(121);
	EXPECT_FLOAT_EQ(Spread->SpreadFromShooting, 0.f);

	// Two shots within one tick grow it by one step only.
	Gun->FireShot(FRotator::ZeroRotator);
	Gun->FireShot(FRotator::ZeroRotator);
	Step();
	EXPECT_FLOAT_EQ(Spread->SpreadFromShooting, 0.5f);
}

TEST_F(FModularGunWorldTest, AForcedWorldDirectionOverridesTheAimUntilItIsLifted)
{
	AModularTestGun* Gun = SpawnHeldModularGun();
	UForceWorldDirection* Force = AddGunPart<UForceWorldDirection>(Gun, TEXT("Force"));
	Step();
	Force->OverrideDir(FRotator(0.f, 90.f, 0.f));
	FRotator Rot(25.f, -40.f, 0.f);
	Force->ModifyShootingRot(Rot);
	// The forced rotation replaces pitch and yaw alike; nothing of the 25 and -40 is left.
	EXPECT_TRUE(Rot.Equals(FRotator(0.f, 90.f, 0.f), 1e-3f)) << *Rot.ToString();
	Force->UnOverrideDir();
	Rot = FRotator(25.f, -40.f, 0.f);
	Force->ModifyShootingRot(Rot);
	EXPECT_TRUE(Rot.Equals(FRotator(25.f, -40.f, 0.f), 1e-3f)) << *Rot.ToString();
}

TEST_F(FModularGunWorldTest, BothRecoilModelsAreOffByDefault)
{
	AModularTestGun* Gun = SpawnHeldModularGun();
	AddGunPart<UGunRecoilSpring>(Gun, TEXT("Spring"));
	AddGunPart<UGunRecoilPhysical>(Gun, TEXT("Physical"));
	Step();
	// Recoil would show as a change of the host's view, so that is compared before and after.
	const FRotator Before = Host->GetControlRotation();
	for (int32 Shot = 0; Shot < 5; ++Shot)
	{
		Gun->FireShot(FRotator::ZeroRotator);
		Step();
	}
	// Half a second more gives a delayed kick the time to appear.
	Step(30);
	EXPECT_TRUE(Host->GetControlRotation().Equals(Before, 1e-4f)) << *Host->GetControlRotation().ToString();
}
