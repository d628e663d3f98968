/*
 * Fires a held test gun in a running world and checks what reaches the barrel, the spawned bullets
 * and the gun's shot counter. The first fixture swaps in a recording barrel and two turning
 * modifiers, so a shot can be read at two points: what the barrel was given, and the bullet's
 * heading after the later modifier. The second fixture swaps in an overheating clip. Parts are
 * added at run time, so the world is stepped once before a test relies on the gun using them.
 */
#include "EffectContainer.h"
#include "EngineUtils.h"
#include "Game/Bullets/BulletManager.h"
#include "Game/Debug/DebugTweakables.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Weapons/BPBarrel.h"
#include "Game/Weapons/FiringBehaviors/ChargeShot.h"
#include "Game/Weapons/FiringBehaviors/PatternFire.h"
#include "Game/Weapons/OverheatingClip.h"
#include "Misc/AssertionMacros.h"
#include "ModularGunWorldTest.h"
#include "Templates/UnrealTemplate.h"

namespace
{
	// A held modular gun whose shots go through a recording one-bullet barrel into a real
	// bullet manager, with a yaw-turning modifier before and another after the barrel.
	class FModularGunShotTest : public FModularGunWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FModularGunWorldTest::SetUp();
			Manager = World->SpawnActor<ABulletManager>();
			Gun = SpawnHeldModularGun();
			ASSERT_NE(Gun, nullptr);
			Gun->Bullet = UBulletType::StaticClass();
			Barrel = AddGunPart<URecordingBarrel>(Gun, TEXT("Recording"));
			Before = AddGunPart<UTestTurnModifier>(Gun, TEXT("Before"));
			Before->Turn = 20.f;
			After = AddGunPart<UTestTurnModifier>(Gun, TEXT("After"));
			// Before is left at its default side, which the tests show to be ahead of the barrel;
			// this one has to be moved behind it.
			After->SetBeforeBarrel(false);
			After->Turn = 5.f;
			Step();
			ASSERT_EQ(Gun->Barrel, Barrel);
			ASSERT_EQ(Gun->FiringRotModifiers.Num(), 2);
			// The aim comes from the gun's own rotation, level and straight ahead of its owner.
			Gun->bUseRawAimDirForShooting = false;
			OwnerYaw = HostCharacter()->GetActorRotation().Yaw;
			Gun->GetRootComponent()->SetWorldRotation(FRotator(0.f, OwnerYaw, 0.f));
		}

		// The newest bullet's heading relative to the owner, in degrees of yaw.
		float NewestBulletYaw() const
		{
			const TArray<ABulletManager::FBulletRef>& Bullets = Manager->GetActiveBullets();
			check(!Bullets.IsEmpty());
			// The difference is wrapped into half a turn either way: with the owner at 170, a
			// bullet turned by 25 reports -165, and -165 - 170 = -335 wraps back to 25.
			return FRotator::NormalizeAxis(Bullets.Last()->Direction.Rotation().Yaw - OwnerYaw);
		}

		float RelativeYaw(const FRotator& Rot) const { return FRotator::NormalizeAxis(Rot.Yaw - OwnerYaw); }

		ABulletManager* Manager = nullptr;
		AModularTestGun* Gun = nullptr;
		URecordingBarrel* Barrel = nullptr;
		UTestTurnModifier* Before = nullptr;
		UTestTurnModifier* After = nullptr;
		// Taken once in SetUp and subtracted by both yaw helpers; a test that turns the character
		// later would have to take it again.
		float OwnerYaw = 0.f;
	};
}

TEST_F(FModularGunShotTest, AFlatBarrelGetsTheAimLevelledWhileTheModifiersAndTheShotEffectKeepItRaised)
{
	Gun->bBarrelUsesAimingSpace = false;
	Gun->FireBulletEffect = AEffectContainer::StaticClass();
	Gun->GetRootComponent()->SetWorldRotation(FRotator(30.f, OwnerYaw, 0.f));
	Gun->FireShot(FRotator::ZeroRotator);

	ASSERT_EQ(Barrel->Rotations.Num(), 1);
	EXPECT_NEAR(Barrel->Rotations[0].Pitch, 0.f, 1e-3f);
	// The modifier's 20 degrees are missing from the barrel's rotation; they show up in the aim
	// direction below.
	EXPECT_NEAR(RelativeYaw(Barrel->Rotations[0]), 0.f, 1e-3f);
	// The shot's own direction stays raised, and the modifier turned it.
	EXPECT_NEAR(Barrel->Directions[0].Rotation().Pitch, 30.f, 1e-3f);
	EXPECT_NEAR(RelativeYaw(Barrel->Directions[0].Rotation()), 20.f, 1e-3f);
	ASSERT_EQ(Before->Seen.Num(), 1);
	EXPECT_NEAR(Before->Seen[0].Pitch, 30.f, 1e-3f);

	const AEffectContainer* Effect = nullptr;
	for (TActorIterator<AEffectContainer> It(World); It; ++It)
	{
		Effect = *It;
	}
	ASSERT_NE(Effect, nullptr);
	EXPECT_NEAR(Effect->GetActorRotation().Pitch, 30.f, 1e-3f);
	EXPECT_NEAR(RelativeYaw(Effect->GetActorRotation()), 20.f, 1e-3f);

	// In aiming space the barrel gets the raised rotation too.
	Gun->bBarrelUsesAimingSpace = true;
	Gun->FireShot(FRotator::ZeroRotator);
	ASSERT_EQ(Barrel->Rotations.Num(), 2);
	EXPECT_NEAR(Barrel->Rotations[1].Pitch, 30.f, 1e-3f);
}

TEST_F(FModularGunShotTest, TheDebugSwitchSkipsOnlyTheModifiersBeforeTheBarrel)
{
	struct FRow
	{
		bool bIgnore;
		int32 BeforeCalls;
		float ShotYaw;
		float BulletYaw;
	};
	// With both modifiers on, 20 before the barrel and 5 after it give a bullet at 25; with the
	// first skipped, 0 + 5 = 5.
	const FRow Rows[] = {
		{false, 1, 20.f, 25.f},
		{true, 0, 0.f, 5.f},
	};
	for (const FRow& Row : Rows)
	{
		// The switch is global, so the guard puts the old value back after each row, even when an
		// assertion leaves the test early.
		TGuardValue<bool> Switch(DebugTweakables::IgnoreFiringRotMods.GetMutable(), Row.bIgnore);
		Before->Seen.Reset();
		After->Seen.Reset();
		Barrel->Directions.Reset();
		Gun->FireShot(FRotator::ZeroRotator);
		EXPECT_EQ(Before->Seen.Num(), Row.BeforeCalls) << Row.bIgnore;
		ASSERT_EQ(Barrel->Directions.Num(), 1) << Row.bIgnore;
		EXPECT_NEAR(RelativeYaw(Barrel->Directions[0].Rotation()), Row.ShotYaw, 1e-3f) << Row.bIgnore;
		EXPECT_EQ(After->Seen.Num(), 1) << Row.bIgnore;
		EXPECT_NEAR(NewestBulletYaw(), Row.BulletYaw, 1e-3f) << Row.bIgnore;
	}
}

TEST_F(FModularGunShotTest, PatternFireGivesEachShotItsElementsDelayAndBulletClass)
{
	UPatternFire* Pattern = AddGunPart<UPatternFire>(Gun, TEXT("Pattern"));
	const float Delays[] = {0.1f, 0.1f, 0.5f};
	UClass* const Bullets[] = {UTestBulletTypeA::StaticClass(), UTestBulletTypeB::StaticClass(), nullptr};
	for (int32 Index = 0; Index < 3; ++Index)
	{
		FPatternFireElement& Element = Pattern->Patterns.AddDefaulted_GetRef();
		Element.DelayBefore = Delays[Index];
		Element.Bullet = Bullets[Index];
	}
	Step();
	ASSERT_EQ(Gun->FiringBehavior, Pattern);
	EXPECT_FLOAT_EQ(Pattern->GetAverageFireRate(), 3.f / 0.7f);

	Gun->RequestStartFiring();
	TArray<int32> Frames;
	// 54 frames are 0.9 s, a whole pass of 0.7 s and the first shot of the next.
	for (int32 Frame = 1; Frame <= 54; ++Frame)
	{
		const int32 Before = Gun->ShotsAnnounced;
		Step();
		if (Gun->ShotsAnnounced != Before)
		{
			Frames.Add(Frame);
		}
	}
	Gun->RequestStopFiring();
	// Two quick shots, a slow one and the pattern again.
	ASSERT_EQ(Frames.Num(), 4);
	// The gap before a shot is the delay of that shot's element: 0.1 s is 6 frames, 0.5 s is 30,
	// and the wrap to the first element is 6 again. One more frame is allowed, since a delay can
	// run out just after a tick.
	const int32 Wanted[] = {6, 30, 6};
	for (int32 Index = 1; Index < Frames.Num(); ++Index)
	{
		const int32 Interval = Frames[Index] - Frames[Index - 1];
		EXPECT_TRUE(Interval == Wanted[Index - 1] || Interval == Wanted[Index - 1] + 1) << Index << ": " << Interval;
	}
	// An element without a bullet class leaves the gun's class as it was.
	const UClass* Fired[] = {UTestBulletTypeA::StaticClass(), UTestBulletTypeB::StaticClass(), UTestBulletTypeB::StaticClass(), UTestBulletTypeA::StaticClass()};
	// CountShot notes the gun's bullet class at each announcement, so the third entry still shows
	// type B, set by the second element.
	ASSERT_EQ(Gun->ShotBullets.Num(), 4);
	for (int32 Index = 0; Index < 4; ++Index)
	{
		EXPECT_EQ(Gun->ShotBullets[Index], Fired[Index]) << Index;
	}
}

TEST_F(FModularGunShotTest, AChargeReleasedHalfwayAddsHalfTheDamageAndSpeedToThatShotOnly)
{
	UChargeShot* Charge = AddGunPart<UChargeShot>(Gun, TEXT("Charge"));
	// Released at 1.0 s, the charge is (1.0 - 0.5) / (1.5 - 0.5) = 0.5. That gives half of the 40
	// damage and of the 2 s, and a speed factor halfway from 1 to 3, so 100 becomes 200.
	Charge->MinChargeTime = 0.5f;
	Charge->MaxChargeTime = 1.5f;
	Charge->ChargedBulletDamage.Damage = 40.f;
	Charge->ChargedBulletDamage.DamageDuration = 2.f;
	Charge->ChargedBulletSpeedMultiplier = 3.f;
	Step();
	ASSERT_EQ(Gun->FiringBehavior, Charge);

	// Ticks of an eighth of a second add up exactly: the release tick charges to 1.0 s.
	const float Tick = 0.125f;
	Gun->RequestStartFiring();
	for (int32 Frame = 0; Frame < 20 && Charge->ChargeTime < 0.875f; ++Frame)
	{
		Step(1, Tick);
	}
	ASSERT_FLOAT_EQ(Charge->ChargeTime, 0.875f);
	EXPECT_EQ(Gun->ShotsAnnounced, 0);
	Gun->RequestStopFiring();
	// Stopping the behaviour directly as well makes the release independent of when the gun passes
	// its request on.
	Charge->StopFiring();
	Step(1, Tick);
	ASSERT_EQ(Barrel->Descriptions.Num(), 1);
	EXPECT_FLOAT_EQ(Charge->GetChargePercent(), 0.5f);
	// This refers into the array, so it must not be used after the second shot below, which adds
	// an entry and may move the storage.
	const FBulletSpawnData& Charged = Barrel->Descriptions[0];
	EXPECT_FLOAT_EQ(Charged.Speed, 200.f);
	ASSERT_EQ(Charged.Damage.Num(), 2);
	EXPECT_FLOAT_EQ(Charged.Damage[1].Damage, 20.f * Charged.DamageMultiplier);
	EXPECT_FLOAT_EQ(Charged.Damage[1].DamageDuration, 1.f);
	// Nothing of the charge stays on the gun.
	EXPECT_TRUE(Gun->AdditionalBulletDamage.IsEmpty());
	EXPECT_FLOAT_EQ(Gun->ActiveUpgrades.BulletSpeedModifier, 1.f);

	// A tap below the minimum fires a plain shot.
	Gun->RequestStartFiring();
	// One tick of 0.125 s, and another at the release, stay under the 0.5 s minimum, so neither
	// speed nor a damage entry is added.
	Step(1, Tick);
	Gun->RequestStopFiring();
	Charge->StopFiring();
	Step(1, Tick);
	ASSERT_EQ(Barrel->Descriptions.Num(), 2);
	EXPECT_FLOAT_EQ(Barrel->Descriptions[1].Speed, 100.f);
	EXPECT_EQ(Barrel->Descriptions[1].Damage.Num(), 1);
}

namespace
{
	// A held test gun with its reloading clip replaced by an overheating one; the rapid fire and
	// the cone barrel stay as the gun made them.
	class FModularGunOverheatingTest : public FModularGunWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FModularGunWorldTest::SetUp();
			Gun = SpawnHeldModularGun();
			ASSERT_NE(Gun, nullptr);
			Clip = AddGunPart<UOverheatingClip>(Gun, TEXT("Heat"));
			Step();
			ASSERT_EQ(Gun->Clip, Clip);
			ASSERT_FLOAT_EQ(Clip->CurrentBullets, 10.f);
		}

		AModularTestGun* Gun = nullptr;
		UOverheatingClip* Clip = nullptr;
	};
}

TEST_F(FModularGunOverheatingTest, HeatRecoversAnEighthOfTheCapacityASecondAfterThePauseOfEachShot)
{
	struct FRow
	{
		float PauseTime;
		float AfterOneSecond;
	};
	// Capacity 10 over 8 s: 1.25 a second.
	const FRow Rows[] = {{0.f, 6.25f}, {0.5f, 5.625f}};
	for (const FRow& Row : Rows)
	{
		Clip->PassiveReloadPauseTime = Row.PauseTime;
		Clip->CurrentBullets = 10.f;
		// The result tells whether the clip ran empty: false here with 5 left, true in the last
		// overheating test, where 0.4 is used up.
		EXPECT_FALSE(Clip->ConsumeBullets(5));
		EXPECT_FLOAT_EQ(Clip->CurrentBullets, 5.f);
		Step(60);
		// 5 + 1.25 = 6.25 without a pause, 5 + 0.5 * 1.25 = 5.625 with half a second of it. The
		// margin covers one tick of recovery, 1.25 / 60 = 0.021.
		EXPECT_NEAR(Clip->CurrentBullets, Row.AfterOneSecond, 0.03f) << Row.PauseTime;
		EXPECT_FALSE(Clip->IsReloading());
	}
}

TEST_F(FModularGunOverheatingTest, AnEmptiedClipBlocksFiringUntilItHasCooledDownFully)
{
	Gun->RequestStartFiring();
	TArray<int32> Frames;
	int32 EmptiedAfterShots = INDEX_NONE;
	for (int32 Frame = 1; Frame <= 300; ++Frame)
	{
		const int32 Before = Gun->ShotsAnnounced;
		Step();
		if (Gun->ShotsAnnounced != Before)
		{
			Frames.Add(Frame);
		}
		if (EmptiedAfterShots == INDEX_NONE && Clip->IsReloading())
		{
			EmptiedAfterShots = Frames.Num();
			EXPECT_FLOAT_EQ(Clip->CurrentBullets, 0.f);
		}
	}
	Gun->RequestStopFiring();
	// The heat ran out a little after ten shots (it recovers between them); then three seconds
	// pass without a shot, and firing resumes on a full clip.
	ASSERT_GE(EmptiedAfterShots, 10);
	ASSERT_GT(Frames.Num(), EmptiedAfterShots);
	// The count includes the shot that emptied the clip, so used as an index it points at the
	// first shot after the cooldown.
	const int32 Pause = Frames[EmptiedAfterShots] - Frames[EmptiedAfterShots - 1];
	EXPECT_GE(Pause, 180);
	EXPECT_LE(Pause, 188);
	ASSERT_EQ(Gun->ReloadTimes.Num(), 1);
	EXPECT_FLOAT_EQ(Gun->ReloadTimes[0], 3.f);
}

TEST_F(FModularGunOverheatingTest, AnyCapacityLeftAllowsOneMoreShotAndOnlyACooldownClipThenCoolsDown)
{
	struct FRow
	{
		bool bUseCooldown;
		bool bCoolingAfter;
	};
	const FRow Rows[] = {{true, true}, {false, false}};
	for (const FRow& Row : Rows)
	{
		Clip->bUseCooldown = Row.bUseCooldown;
		// The first row leaves the clip cooling, which would block the next. The capacity is set
		// afterwards so that it overrides whatever ending the reload left.
		Clip->EndReloading(1.f);
		Clip->CurrentBullets = 0.4f;
		EXPECT_TRUE(Clip->HasEnoughAmmoToFire(1)) << Row.bUseCooldown;
		EXPECT_FALSE(Clip->HasEnoughAmmoToFire(2)) << Row.bUseCooldown;
		EXPECT_TRUE(Clip->ConsumeBullets(1)) << Row.bUseCooldown;
		EXPECT_FLOAT_EQ(Clip->CurrentBullets, 0.f);
		EXPECT_EQ(Clip->IsReloading(), Row.bCoolingAfter) << Row.bUseCooldown;
		EXPECT_FALSE(Clip->HasEnoughAmmoToFire(1)) << Row.bUseCooldown;
	}
}

namespace
{
	// What content's events on the Blueprint barrel received.
	struct FBlueprintBarrelEvents
	{
		TArray<float> ShotFrameTimes;
		int32 Streaks = 0;
	};
	// Global because the overrides are lambdas without captures; the test resets it before use.
	FBlueprintBarrelEvents GBlueprintBarrelEvents;
}

TEST_F(FModularGunShotTest, ABlueprintBarrelHandsContentOnlyShotsAfterAFiringTickAndFiresEveryFiringTick)
{
	GBlueprintBarrelEvents = FBlueprintBarrelEvents();
	UClass* Class = UBPBarrel::StaticClass();
	// The frame time leads the event's arguments.
	Class->SetScriptOverride(TEXT("FireBullets"), [](UObject*, void* Parms) { GBlueprintBarrelEvents.ShotFrameTimes.Add(*static_cast<const float*>(Parms)); });
	Class->SetScriptOverride(TEXT("FireStarting"), [](UObject*, void*) { ++GBlueprintBarrelEvents.Streaks; });
	UBPBarrel* Blueprint = AddGunPart<UBPBarrel>(Gun, TEXT("Blueprint"));
	Step();
	ASSERT_EQ(Gun->Barrel, Blueprint);
	EXPECT_EQ(Blueprint->GetBulletSpawnCount(), 1);

	// Before its first firing tick a shot reaches content not at all.
	Gun->FireShot(FRotator::ZeroRotator);
	EXPECT_TRUE(GBlueprintBarrelEvents.ShotFrameTimes.IsEmpty());

	Gun->RequestStartFiring();
	// Ten firing ticks give ten shots of the barrel's own, and the rapid fire adds at least one.
	Step(10);
	Gun->RequestStopFiring();
	Step(5);
	const int32 ShotsOfFirstStreak = Gun->ShotsAnnounced - 1;
	// One shot of its own each firing tick, besides the rapid fire's.
	EXPECT_GE(ShotsOfFirstStreak, 11);
	EXPECT_EQ(GBlueprintBarrelEvents.Streaks, 1);
	EXPECT_EQ(GBlueprintBarrelEvents.ShotFrameTimes.Num(), ShotsOfFirstStreak);
	for (const float FrameTime : GBlueprintBarrelEvents.ShotFrameTimes)
	{
		EXPECT_FLOAT_EQ(FrameTime, 1.f / 60.f);
	}

	Gun->RequestStartFiring();
	Step(3);
	Gun->RequestStopFiring();
	Step();
	EXPECT_EQ(GBlueprintBarrelEvents.Streaks, 2);
	// The overrides sit on the class, so they would outlive this barrel and reach later tests.
	Class->SetScriptOverride(TEXT("FireBullets"), nullptr);
	Class->SetScriptOverride(TEXT("FireStarting"), nullptr);
}
