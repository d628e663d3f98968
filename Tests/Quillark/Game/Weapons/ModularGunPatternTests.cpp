/*
 * Checks the geometry of barrel patterns and the timing of the older firing rules and clips
 * without a world. Objects are created in the transient package, so nothing ticks them or begins
 * play: the tests set their fields and advance them by hand. Firing rules go through RunRule,
 * which plays the trigger, ticks the rule in fixed steps and turns its fire requests into a list
 * of times. A rule keeps its state between such runs, and the windup and charge tests build on
 * that. Time tolerances are mostly a little over one step, since a shot can only be placed to the
 * step.
 */
#include "Game/Weapons/ConeBarrel.h"
#include "Game/Weapons/FanBarrel.h"
#include "Game/Weapons/FiringBehaviors/RocketLauncherSalvoFiringBeahviour.h"
#include "Game/Weapons/SideBySideBarrel.h"
#include "Game/Weapons/WeaponClip.h"
#include "Game/Weapons/WeaponFiringBehavior.h"
#include "Game/Weapons/WeaponFiringCharge.h"
#include "Kismet/KismetMathLibrary.h"
#include "Logging/CapturedLog.h"
#include "Math/RotationMatrix.h"
#include "ModularGunTestTypes.h"
#include "WeaponTestTypes.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

// The outer bullets lie on the edges of the angle, so the gaps number one fewer than the bullets:
// three over 30 degrees are 15 apart, two over 40 degrees are 40 apart.
TEST(BarrelPatternTests, AFanSpreadsItsBulletsEvenlyOverTheFiringAngle)
{
	EXPECT_FLOAT_EQ(UFanBarrel::FanAngle(0, 3, 30.f), -15.f);
	EXPECT_FLOAT_EQ(UFanBarrel::FanAngle(1, 3, 30.f), 0.f);
	EXPECT_FLOAT_EQ(UFanBarrel::FanAngle(2, 3, 30.f), 15.f);
	EXPECT_FLOAT_EQ(UFanBarrel::FanAngle(0, 2, 40.f), -20.f);
	EXPECT_FLOAT_EQ(UFanBarrel::FanAngle(1, 2, 40.f), 20.f);
}

TEST(BarrelPatternTests, SideBySideBarrelsAlternateAroundTheCentre)
{
	// An odd count puts index 0 in the centre and then goes one full distance to the positive side
	// before the negative.
	const float Three[] = {0.f, 50.f, -50.f};
	for (int32 Index = 0; Index < 3; ++Index)
	{
		EXPECT_FLOAT_EQ(USideBySideBarrel::LateralOffset(Index, 3, 50.f), Three[Index]) << Index;
	}
	// An even count leaves the centre free: the inner pair sits half a distance out, the next a
	// full distance further, and here the negative side comes first.
	const float Four[] = {-25.f, 25.f, -75.f, 75.f};
	for (int32 Index = 0; Index < 4; ++Index)
	{
		EXPECT_FLOAT_EQ(USideBySideBarrel::LateralOffset(Index, 4, 50.f), Four[Index]) << Index;
	}

	// The positions lie along the firing rotation's right axis.
	const FRotator Rot(0.f, 90.f, 0.f);
	TArray<FVector> Positions;
	USideBySideBarrel::ForEachBarrelPosition(FVector(10.f, 0.f, 0.f), Rot, 3, 50.f, [&](const FVector& P) { Positions.Add(P); });
	ASSERT_EQ(Positions.Num(), 3);
	// At a yaw of 90 degrees the right axis points along negative X, so the second position is
	// near X = -40 and the third near X = 60. An offset along world Y would fail here.
	const FVector Right = FRotationMatrix(Rot).GetScaledAxis(EAxis::Y);
	EXPECT_TRUE(Positions[1].Equals(FVector(10.f, 0.f, 0.f) + Right * 50.f, 1e-3f));
	EXPECT_TRUE(Positions[2].Equals(FVector(10.f, 0.f, 0.f) - Right * 50.f, 1e-3f));
}

TEST(BarrelPatternTests, MergedSideBySideBarrelsAddBarrelsAndAverageTheirDistance)
{
	USideBySideBarrel* Mine = NewObject<USideBySideBarrel>(GetTransientPackage());
	USideBySideBarrel* Other = NewObject<USideBySideBarrel>(GetTransientPackage());
	Mine->BulletCount = 2;
	Mine->BarrelDistance = 50.f;
	Other->BulletCount = 3;
	Other->BarrelDistance = 100.f;
	Mine->MergeBarrels(Other);
	// Merging 2 and 3 gives 4, one less than the sum. The distance is the plain mean, (50 + 100) /
	// 2 = 75; weighting by barrel count would give 80.
	EXPECT_EQ(Mine->BulletCount, 4);
	EXPECT_FLOAT_EQ(Mine->BarrelDistance, 75.f);
}

TEST(BarrelPatternTests, ConeDirectionsStayInsideTheirConeAndDrawTheGeneratorInOrder)
{
	const FRotator FiringRot(10.f, 40.f, 0.f);
	const FVector Aim = FiringRot.Vector();
	// A fixed seed makes the 200 draws the same on each run, so a failure can be repeated.
	FMath::RandInit(77);
	for (int32 Draw = 0; Draw < 200; ++Draw)
	{
		const FVector Direction = UConeBarrel::DrawConeDirection(FiringRot, Aim, 30.f, 1.f);
		EXPECT_NEAR(Direction.Size(), 1.f, 1e-3f);
		// Rounding can bring the dot product of two unit vectors slightly above 1, outside the arc
		// cosine's domain, hence the clamp.
		const float Angle = FMath::RadiansToDegrees(FMath::Acos(FMath::Clamp(FVector::DotProduct(Direction, Aim), -1.f, 1.f)));
		EXPECT_LE(Angle, 30.f + 1e-2f);
	}
	// The same seed repeats the same directions: the draw depends on the generator alone.
	FMath::RandInit(5);
	const FVector First = UConeBarrel::DrawConeDirection(FiringRot, Aim, 30.f, 1.f);
	FMath::RandInit(5);
	EXPECT_TRUE(UConeBarrel::DrawConeDirection(FiringRot, Aim, 30.f, 1.f).Equals(First, 1e-6f));
	// A zero multiplier fires straight.
	EXPECT_TRUE(UConeBarrel::DrawConeDirection(FiringRot, Aim, 30.f, 0.f).Equals(Aim, 1e-4f));
}

TEST(BarrelPatternTests, AConeReportsItsSpreadOnlyWhenItFiresMoreThanOneBullet)
{
	UConeBarrel* Cone = NewObject<UConeBarrel>(GetTransientPackage());
	Cone->MaxFiringAngle = 20.f;
	Cone->AccurateSpreadMultiplier = 0.5f;
	Cone->BulletCount = 1;
	// With a single bullet the 20 degree angle is set but not reported. With five it is, and
	// accurate fire scales it to 20 * 0.5 = 10.
	EXPECT_EQ(Cone->GetCurrentSpread(false), FVector2D::ZeroVector);
	Cone->BulletCount = 5;
	EXPECT_FLOAT_EQ(Cone->GetCurrentSpread(false).X, 20.f);
	EXPECT_FLOAT_EQ(Cone->GetCurrentSpread(true).X, 10.f);
}

// --- Legacy firing rules and clips -----------------------------------------------------------------

namespace
{
	// Ticks a rule by hand in steps of Dt while Held says the trigger is down; returns the times
	// (end of the tick) of its fire requests.
	TArray<float> RunRule(UWeaponFiringBehavior* Rule, float Seconds, float Dt, TFunctionRef<bool(float)> Held)
	{
		// A dynamic delegate binds to a UObject's reflected function, not to a lambda, so a
		// counter object receives the requests and the loop reads its count before and after each
		// call.
		ULegacyEventCounter* Counter = NewObject<ULegacyEventCounter>(GetTransientPackage());
		Rule->OnRequestFire.AddDynamic(Counter, &ULegacyEventCounter::RuleFired);
		TArray<float> Times;
		// Rounded because the float quotient may fall just short of a whole number, and truncation
		// would then lose a step.
		const int32 Steps = FMath::RoundToInt(Seconds / Dt);
		for (int32 Step = 0; Step < Steps; ++Step)
		{
			const float Time = Step * Dt;
			int32 Before = Counter->Count;
			if (Held(Time))
			{
				// Called in every held step, not just at the press, so a rule has to accept
				// repeated starts without beginning anew. StopFiring is likewise repeated while
				// released.
				Rule->StartFiring();
			}
			else
			{
				Rule->StopFiring(false);
			}
			// A shot of the release itself counts at the step's start.
			for (int32 Shot = Before; Shot < Counter->Count; ++Shot)
			{
				Times.Add(Time);
			}
			// Taken afresh so that shots already listed for the release are not listed again for
			// the tick.
			Before = Counter->Count;
			Rule->TickComponent(Dt, LEVELTICK_All, nullptr);
			for (int32 Shot = Before; Shot < Counter->Count; ++Shot)
			{
				Times.Add(Time + Dt);
			}
		}
		// Some tests run one rule several times; unbinding keeps this run's counter from hearing
		// the later ones.
		Rule->OnRequestFire.RemoveAll(Counter);
		return Times;
	}
}

TEST(LegacyFiringRuleTests, TheDefaultRuleRequestsAShotEveryFifthOfASecondOrOnceInSingleFire)
{
	FMath::RandInit(1);
	UWeaponFiringDefault* Rule = NewObject<UWeaponFiringDefault>(GetTransientPackage());
	const TArray<float> Auto = RunRule(Rule, 1.f, 0.01f, [](float) { return true; });
	ASSERT_EQ(Auto.Num(), 5);
	for (int32 Index = 1; Index < Auto.Num(); ++Index)
	{
		EXPECT_NEAR(Auto[Index] - Auto[Index - 1], 0.2f, 0.011f);
	}
	EXPECT_FLOAT_EQ(Rule->GetCurrentFireRate(), 5.f);

	UWeaponFiringDefault* Single = NewObject<UWeaponFiringDefault>(GetTransientPackage());
	Single->bFullAuto = false;
	// The trigger stays down for the whole second, so holding it does not request a second shot in
	// single fire.
	EXPECT_EQ(RunRule(Single, 1.f, 0.01f, [](float) { return true; }).Num(), 1);
}

TEST(LegacyFiringRuleTests, WindupIsSpentWhileFiringAndRegainedWhileIdle)
{
	UWeaponFiringDefault* Rule = NewObject<UWeaponFiringDefault>(GetTransientPackage());
	Rule->WindupTime = 0.5f;
	// Right after creation no windup is left: the first start fires at once.
	TArray<float> Shots = RunRule(Rule, 0.05f, 0.01f, [](float) { return true; });
	ASSERT_EQ(Shots.Num(), 1);
	// The time is the end of the first tick, not 0: the request comes from the tick, not from
	// StartFiring.
	EXPECT_NEAR(Shots[0], 0.01f, 1e-4f);
	// Released for 0.2 s, then held: 0.2 s of windup before the next shot.
	RunRule(Rule, 0.2f, 0.01f, [](float) { return false; });
	// Idling regains windup second for second: 20 steps of 0.01 s give 0.2 s.
	EXPECT_NEAR(Rule->WindupTimeLeft, 0.2f, 1e-3f);
	Shots = RunRule(Rule, 0.5f, 0.01f, [](float) { return true; });
	ASSERT_FALSE(Shots.IsEmpty());
	EXPECT_NEAR(Shots[0], 0.2f, 0.011f);
	// Idle for 0.5 s or more: the full windup.
	RunRule(Rule, 1.f, 0.01f, [](float) { return false; });
	// A full second of idling regains no more than WindupTime, so the wait is 0.5 s and not 1 s.
	Shots = RunRule(Rule, 1.f, 0.01f, [](float) { return true; });
	ASSERT_FALSE(Shots.IsEmpty());
	EXPECT_NEAR(Shots[0], 0.5f, 0.011f);
}

TEST(LegacyFiringRuleTests, ABurstFiresThreeBulletsFourHundredthsApartThenPauses)
{
	UWeaponFiringBurst* Rule = NewObject<UWeaponFiringBurst>(GetTransientPackage());
	// Steps of 0.005 s divide the 0.04 s gap into eight. Shots fall near 0.005, 0.045 and 0.085 s,
	// and the pause counts from the third, so the next burst begins near 0.485 s, within the 0.6 s
	// run.
	const TArray<float> Shots = RunRule(Rule, 0.6f, 0.005f, [](float) { return true; });
	ASSERT_GE(Shots.Num(), 4);
	EXPECT_NEAR(Shots[0], 0.005f, 1e-4f);
	EXPECT_NEAR(Shots[1] - Shots[0], 0.04f, 0.006f);
	EXPECT_NEAR(Shots[2] - Shots[1], 0.04f, 0.006f);
	EXPECT_NEAR(Shots[3] - Shots[2], 0.4f, 0.011f);
}

TEST(LegacyFiringRuleTests, AStopDuringABurstWaitsForItsLastBullet)
{
	UWeaponFiringBurst* Rule = NewObject<UWeaponFiringBurst>(GetTransientPackage());
	// The trigger is down for two steps, long enough for the first bullet; the release arrives
	// with two still to come.
	const TArray<float> Shots = RunRule(Rule, 0.3f, 0.005f, [](float Time) { return Time < 0.01f; });
	EXPECT_EQ(Shots.Num(), 3);
	// Even a held trigger would not start the next burst within 0.3 s, so it is these flags, not
	// the count of three, that show the stop took effect.
	EXPECT_FALSE(Rule->bIsFiring);
	EXPECT_FALSE(Rule->bStopPending);
}

// A clip class without its own count, reload time or speed answers as an empty clip that is not
// reloading, at normal speed, and is reported once for the class, not at every call.
TEST(LegacyClipTests, AClipClassWithoutItsOwnAnswersIsNeutralAndReportedOnce)
{
	FCapturedLog Log(TEXT("LogWeaponClip"));
	for (int32 Clip = 0; Clip < 2; ++Clip)
	{
		// A second object of the same class shows that the report is kept per class and not per
		// clip.
		UWeaponClip* Bare = NewObject<UWeaponTestBareClip>(GetTransientPackage());
		EXPECT_EQ(Bare->GetNumBullets(), 0.f);
		EXPECT_FALSE(Bare->IsReloading());
		EXPECT_EQ(Bare->GetReloadSpeedMultplier(), 1.f);
		EXPECT_EQ(Bare->GetReloadTimeRemaining(), 0.f);
		EXPECT_FALSE(Bare->CheckIfReadyToFire());
	}
	EXPECT_EQ(Log.CountLinesWith("WeaponTestBareClip does not implement UWeaponClip::GetNumBullets_Implementation"), 1);
	// Counts every line captured, so the other unanswered calls must add none of their own.
	EXPECT_EQ(Log.Lines.size(), 1u);
}

TEST(LegacyClipTests, AnOverheatingClipEmptiesAfterTenShotsAndIsFullThreeSecondsLater)
{
	UWeaponOverheatingClip* Clip = NewObject<UWeaponOverheatingClip>(GetTransientPackage());
	// Without BeginPlay the test fills the clip itself.
	Clip->CurrentBullets = static_cast<float>(Clip->GetMaxBullets());
	EXPECT_EQ(Clip->GetMaxBullets(), 10);
	for (int32 Shot = 0; Shot < 10; ++Shot)
	{
		EXPECT_TRUE(Clip->ConsumeBullets(1)) << Shot;
	}
	// The tenth shot empties the clip and itself starts the reload, during which further shots are
	// refused.
	EXPECT_TRUE(Clip->IsReloading());
	EXPECT_FALSE(Clip->ConsumeBullets(1));
	EXPECT_FALSE(Clip->CheckIfReadyToFire());
	// 299 ticks make 2.99 s, just short of the reload's end. The last tick is slightly longer than
	// 0.01 s so that summed rounding errors cannot leave it short of 3 s.
	for (int32 Step = 0; Step < 299; ++Step)
	{
		Clip->TickComponent(0.01f, LEVELTICK_All, nullptr);
	}
	EXPECT_TRUE(Clip->IsReloading());
	Clip->TickComponent(0.0101f, LEVELTICK_All, nullptr);
	EXPECT_FALSE(Clip->IsReloading());
	EXPECT_FLOAT_EQ(Clip->GetNumBullets(), 10.f);
	EXPECT_FLOAT_EQ(Clip->GetClipPercentage(), 1.f);
}

TEST(LegacyClipTests, AShotThatLeavesHeatDelaysThePassiveRefillByTenSeconds)
{
	UWeaponOverheatingClip* Clip = NewObject<UWeaponOverheatingClip>(GetTransientPackage());
	Clip->CurrentBullets = 10.f;
	ASSERT_TRUE(Clip->ConsumeBullets(1));
	// Nine bullets remain, so no reload starts; the shot sets the passive delay instead.
	// HasBullets includes the exact count: 9 passes, 10 does not.
	EXPECT_FLOAT_EQ(Clip->CurrentReloadDelayPassive, 10.f);
	EXPECT_FALSE(Clip->IsReloading());
	EXPECT_TRUE(Clip->HasBullets(9));
	EXPECT_FALSE(Clip->HasBullets(10));
}

TEST(LegacyFiringRuleTests, ASalvoFiresFourRocketsAHundredthApartThenWaitsForTheRocketRate)
{
	URocketLauncherSalvoFiringBeahviour* Rule = NewObject<URocketLauncherSalvoFiringBeahviour>(GetTransientPackage());
	Rule->bRocketFullAuto = true;
	// Five steps of 0.002 s make up one gap within the salvo. The long wait counts from the fourth
	// rocket, so 1.1 s is enough to reach the fifth.
	const TArray<float> Shots = RunRule(Rule, 1.1f, 0.002f, [](float) { return true; });
	ASSERT_GE(Shots.Num(), 5);
	for (int32 Index = 1; Index < 4; ++Index)
	{
		EXPECT_NEAR(Shots[Index] - Shots[Index - 1], 0.01f, 0.0025f) << Index;
	}
	EXPECT_NEAR(Shots[4] - Shots[3], 1.f, 0.0025f);
	EXPECT_TRUE(Rule->IsRocketShot());
	EXPECT_FALSE(Rule->IsBeaconShot());
}

TEST(LegacyFiringRuleTests, AChargeReleasedEarlyFiresANormalShotAndAfterTwoSecondsAChargedOne)
{
	UWeaponFiringCharge* Rule = NewObject<UWeaponFiringCharge>(GetTransientPackage());
	TArray<float> Shots = RunRule(Rule, 0.6f, 0.01f, [](float Time) { return Time < 0.5f; });
	ASSERT_EQ(Shots.Num(), 1);
	EXPECT_NEAR(Shots[0], 0.5f, 0.011f);
	// The release at 0.5 s fires and starts a 0.2 s cooldown, of which the remaining 0.1 s of the
	// run uses half.
	EXPECT_NEAR(Rule->Cooldown, 0.2f - 0.1f, 0.011f);
	EXPECT_FLOAT_EQ(Rule->GetChargePercent(), 0.f);

	// Lets the last 0.1 s of cooldown run out, so the next hold charges from its first step.
	RunRule(Rule, 0.5f, 0.01f, [](float) { return false; });
	Shots = RunRule(Rule, 2.05f, 0.01f, [](float Time) { return Time < 2.f; });
	ASSERT_EQ(Shots.Num(), 1);
	EXPECT_NEAR(Rule->GetChargePercent(), 0.5f, 0.01f);
	// A charged shot costs a 3 s cooldown instead of 0.2 s; 0.05 s of it has passed since the
	// release at 2 s. The charge still reads 0.5 here, whereas after the early release it read 0.
	EXPECT_NEAR(Rule->Cooldown, 3.f - 0.05f, 0.011f);
	EXPECT_FALSE(Rule->IsCharging());
}
