#include "CorvainSaveGame.h"
#include "World/AltFireTestAccess.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Weapons/FiringBehaviors/RapidFire.h"
#include "Game/Weapons/GunRecoilPhysical.h"
#include "Game/Weapons/GunRecoilSpring.h"
#include "Game/Weapons/WeaponTweakables.h"
#include "GameFramework/PlayerController.h"
#include "ModularGunWorldTest.h"
#include "Templates/UnrealTemplate.h"

namespace
{
	// A modular gun without a firing behaviour, held by a character that records its view input:
	// the test fires each shot itself and says whether the trigger is held.
	class FGunRecoilTest : public FModularGunWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FModularGunWorldTest::SetUp();
			Shooter = World->SpawnActor<ARecoilTestCharacter>(FVector(0.f, 0.f, 300.f), FRotator::ZeroRotator);
			ASSERT_NE(Shooter, nullptr);
			Gun = World->SpawnActor<AModularTestGun>();
			Gun->OnCollected(Shooter);
			Gun->TestFiring->DestroyComponent();
			Step();
			ASSERT_EQ(Gun->FiringBehavior, nullptr);
		}

		// A recoil part with its own settings in place before it begins play.
		template <typename RecoilType>
		RecoilType* AddRecoil(TFunctionRef<void(RecoilType&)> Configure)
		{
			RecoilType* Recoil = NewObject<RecoilType>(Gun);
			Configure(*Recoil);
			Gun->AddInstanceComponent(Recoil);
			Recoil->RegisterComponent();
			return Recoil;
		}

		// Lets the running sequence end, runs Prepare, then fires one shot and answers the upward
		// view steps of the next Frames ticks.
		TArray<float> ShotSteps(int32 Frames, TFunctionRef<void()> Prepare = [] {})
		{
			Step(600);
			Prepare();
			Shooter->PitchInputs.Reset();
			Gun->FireShot(FRotator::ZeroRotator);
			Step(Frames);
			TArray<float> Steps;
			for (const float Input : Shooter->PitchInputs)
			{
				Steps.Add(-Input);
			}
			return Steps;
		}

		static float Sum(const TArray<float>& Values)
		{
			float Total = 0.f;
			for (const float Value : Values)
			{
				Total += Value;
			}
			return Total;
		}

		// The shooter's alternate fire, in its mode and on cooldown, with Configure's settings.
		UAltFireComponent* AltFireOnCooldown(TFunctionRef<void(FAltFireSettings&)> Configure)
		{
			UAltFireComponent* AltFire = Shooter->FindComponentByClass<UAltFireComponent>();
			FAltFireSettings Settings = AltFire->GetCurrentSettings();
			Configure(Settings);
			AltFire->SetSettings(Settings);
			// Only the recoil's reading of the mode is tested: the mode's own upkeep, which would end
			// it for this shooter that is not in play, stays off.
			AltFire->SetComponentTickEnabled(false);
			// Held, not toggled: a toggled mode ends with its use.
			if (UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(World))
			{
				SaveGame->ToggleAltFire = false;
				SaveGame->OnSaveGameModified.Broadcast(SaveGame);
			}
			FAltFireTestAccess::EnterMode(*AltFire);
			EXPECT_TRUE(AltFire->TryUseAltFire());
			EXPECT_TRUE(AltFire->IsOnCooldown());
			return AltFire;
		}

		ARecoilTestCharacter* Shooter = nullptr;
		AModularTestGun* Gun = nullptr;
	};
}

TEST_F(FGunRecoilTest, ASpringShotDrivesTheViewAtItsKickWhileTheSpringPullsBackByItsConstant)
{
	TGuardValue<bool> Active(WeaponTweakables::RecoilSpringActive.GetMutable(), true);
	TGuardValue<bool> Overrides(WeaponTweakables::RecoilSpringOverridesEnabled.GetMutable(), false);
	TGuardValue<float> RecoveryOverride(WeaponTweakables::RecoilSpringOverridesSpringConstantRecovery.GetMutable(), 10.f);
	AddRecoil<UGunRecoilSpring>([](UGunRecoilSpring& Recoil) { Recoil.RecoilSettings.FixedHorizontalRecoilRange = FVector2D(0.f, 0.f); });
	const float Dt = 1.f / 60.f;
	struct FRow
	{
		const TCHAR* What;
		TFunction<void()> Setup;
		float Kick;
		float Spring;
	};
	const FRow Rows[] = {
		{TEXT("trigger up: the recovery constant"), [&] { Gun->bFiringRequested = false; }, 25.f, 5.f},
		{TEXT("trigger held: the shooting constant"), [&] { Gun->bFiringRequested = true; }, 25.f, 3.f},
		{TEXT("overrides on"), [&] {
			 WeaponTweakables::RecoilSpringOverridesEnabled.GetMutable() = true;
		 }, 25.f, 10.f},
		{TEXT("overrides off again: its own settings"), [&] { WeaponTweakables::RecoilSpringOverridesEnabled.GetMutable() = false; }, 25.f, 5.f},
		{TEXT("focus-aiming: the own kick at its focus factor"), [&] { Shooter->SetFocusAimingForTest(true); }, 12.5f, 5.f},
		{TEXT("alternate fire on cooldown: its settings, without the focus factor"), [&] {
			 AltFireOnCooldown([](FAltFireSettings& Settings) {
				 Settings.RecoilSettings.FixedVerticalRecoil = 40.f;
				 Settings.RecoilSettings.FixedHorizontalRecoilRange = FVector2D(0.f, 0.f);
				 Settings.RecoilSettings.SpringConstantRecovery = 2.f;
			 });
		 }, 40.f, 2.f},
	};
	for (const FRow& Row : Rows)
	{
		const TArray<float> Steps = ShotSteps(2, Row.Setup);
		ASSERT_EQ(Steps.Num(), 2) << Row.What;
		// No pull yet at the rest position; then the pull of the first step's distance.
		EXPECT_NEAR(Steps[0], Row.Kick * Dt, 1e-5f) << Row.What;
		EXPECT_NEAR(Steps[1], (Row.Kick - Row.Spring * Steps[0]) * Dt, 1e-5f) << Row.What;
		// A held trigger keeps the sequence going: release it so the next row starts at rest.
		Gun->bFiringRequested = false;
	}
	// Switched off in the middle of a sequence, its own constant pulls from the next tick on.
	const TArray<float> Two = ShotSteps(2, [&] {
		Shooter->SetFocusAimingForTest(false);
		WeaponTweakables::RecoilSpringOverridesEnabled.GetMutable() = true;
	});
	WeaponTweakables::RecoilSpringOverridesEnabled.GetMutable() = false;
	Shooter->PitchInputs.Reset();
	Step();
	ASSERT_EQ(Shooter->PitchInputs.Num(), 1);
	EXPECT_NEAR(-Shooter->PitchInputs[0], (25.f - 5.f * Sum(Two)) * Dt, 1e-5f);
}

TEST_F(FGunRecoilTest, ASpringShotKicksTwoAndAHalfAndTheViewComesBackExactlyToRestNeverSlowerThanTheFloor)
{
	TGuardValue<bool> Active(WeaponTweakables::RecoilSpringActive.GetMutable(), true);
	AddRecoil<UGunRecoilSpring>([](UGunRecoilSpring& Recoil) { Recoil.RecoilSettings.FixedHorizontalRecoilRange = FVector2D(0.f, 0.f); });
	const TArray<float> Steps = ShotSteps(300);
	ASSERT_GT(Steps.Num(), 6);
	ASSERT_LT(Steps.Num(), 300) << "the sequence never ended";
	// Six ticks of drive carry 25 a second for 0.1 s, less the pull.
	float Peak = 0.f;
	float Offset = 0.f;
	for (int32 Index = 0; Index < Steps.Num(); ++Index)
	{
		Offset += Steps[Index];
		Peak = FMath::Max(Peak, Offset);
		// Past the drive the pull is never slower than 0.75 a second, until the last step.
		if (Index >= 6 && Index + 1 < Steps.Num())
		{
			EXPECT_LE(Steps[Index], -0.75f / 60.f + 1e-6f) << Index;
		}
	}
	EXPECT_GT(Peak, 2.f);
	EXPECT_LT(Peak, 2.5f);
	EXPECT_NEAR(Offset, 0.f, 1e-5f);
}

TEST_F(FGunRecoilTest, ASpringPatternIsUsedInOrderAndRepeatsFromTheFirstAtTheFourthShot)
{
	TGuardValue<bool> Active(WeaponTweakables::RecoilSpringActive.GetMutable(), true);
	TGuardValue<float> NoFloor(WeaponTweakables::RecoilSpringMinSpringForce.GetMutable(), 0.f);
	AddRecoil<UGunRecoilSpring>([](UGunRecoilSpring& Recoil) {
		Recoil.RecoilSettings.bUseRecoilPattern = true;
		Recoil.RecoilSettings.RecoilPattern = {FVector2D(0.f, 10.f), FVector2D(0.f, 20.f), FVector2D(0.f, 30.f)};
		Recoil.RecoilSettings.SpringConstantShooting = 0.f;
	});
	// The trigger stays held, so no pull and one sequence for all four shots.
	Gun->bFiringRequested = true;
	Step(2);
	const float Wanted[] = {1.f, 2.f, 3.f, 1.f};
	for (int32 Shot = 0; Shot < 4; ++Shot)
	{
		Shooter->PitchInputs.Reset();
		Gun->FireShot(FRotator::ZeroRotator);
		Step(10);
		TArray<float> Steps;
		for (const float Input : Shooter->PitchInputs)
		{
			Steps.Add(-Input);
		}
		EXPECT_NEAR(Sum(Steps), Wanted[Shot], 1e-4f) << Shot;
	}
}

TEST_F(FGunRecoilTest, AimingAgainstTheSpringLowersItsRestSoItDoesNotPullTheViewBack)
{
	TGuardValue<bool> Active(WeaponTweakables::RecoilSpringActive.GetMutable(), true);
	AddRecoil<UGunRecoilSpring>([](UGunRecoilSpring& Recoil) { Recoil.RecoilSettings.FixedHorizontalRecoilRange = FVector2D(0.f, 0.f); });
	const float Raised = Sum(ShotSteps(2));
	ASSERT_GT(Raised, 0.5f);
	// While the shot still drives, the player pulls the view down by one more than the recoil
	// raised it, for one tick.
	Shooter->AimInputRotation.Y = Raised + 1.f;
	Shooter->PitchInputs.Reset();
	Step();
	Shooter->AimInputRotation.Y = 0.f;
	Step(300);
	// The rest of the drive goes up and the spring brings the view back to where the player
	// aimed, not to where the shot began.
	ASSERT_GT(Shooter->PitchInputs.Num(), 4);
	ASSERT_LT(Shooter->PitchInputs.Num(), 300) << "the sequence never ended";
	float Up = 0.f;
	for (const float Input : Shooter->PitchInputs)
	{
		Up = FMath::Max(Up, -Input);
	}
	EXPECT_GT(Up, 0.3f);
	EXPECT_NEAR(Sum(Shooter->PitchInputs), 0.f, 1e-4f);
}

TEST_F(FGunRecoilTest, APhysicalKickAboveTheRecoveryDistanceGivesBackOnlyThatDistance)
{
	TGuardValue<bool> Active(WeaponTweakables::RecoilPhysicalActive.GetMutable(), true);
	UGunRecoilPhysical* Physical = AddRecoil<UGunRecoilPhysical>([](UGunRecoilPhysical& Recoil) {
		Recoil.FixedHorizontalRecoilRange = FVector2D(0.f, 0.f);
		Recoil.FixedVerticalRecoil = 100.f;
	});
	struct FRow
	{
		float MaxRecoveryDistance;
		bool bKeepsSome;
	};
	const FRow Rows[] = {{15.f, true}, {1000.f, false}};
	for (const FRow& Row : Rows)
	{
		Physical->MaxRecoveryDistance = Row.MaxRecoveryDistance;
		const TArray<float> Steps = ShotSteps(400);
		float Offset = 0.f;
		float Peak = 0.f;
		for (const float Value : Steps)
		{
			Offset += Value;
			Peak = FMath::Max(Peak, Offset);
		}
		ASSERT_GT(Peak, 20.f) << Row.MaxRecoveryDistance;
		EXPECT_NEAR(Offset, Row.bKeepsSome ? Peak - Row.MaxRecoveryDistance : 0.f, 1e-3f) << Row.MaxRecoveryDistance;
	}
}

TEST_F(FGunRecoilTest, APhysicalKickTakesTheFocusFactorOrTheAlternateFiresOverrideWhileItsModeIsOnCooldown)
{
	TGuardValue<bool> Active(WeaponTweakables::RecoilPhysicalActive.GetMutable(), true);
	UGunRecoilPhysical* Physical = AddRecoil<UGunRecoilPhysical>([](UGunRecoilPhysical& Recoil) { Recoil.FixedHorizontalRecoilRange = FVector2D(0.f, 0.f); });
	const float Dt = 1.f / 60.f;
	EXPECT_NEAR(ShotSteps(1)[0], 8.f * Dt, 1e-5f);
	Physical->FocusAimMultiplier = FVector2D(1.f, 0.5f);
	EXPECT_NEAR(ShotSteps(1, [&] { Shooter->SetFocusAimingForTest(true); })[0], 4.f * Dt, 1e-5f);
	// The alternate fire's kick replaces the own one, focus factor and all.
	EXPECT_NEAR(ShotSteps(1, [&] { AltFireOnCooldown([](FAltFireSettings& Settings) { Settings.RecoilOverride = FVector2D(0.f, 30.f); }); })[0], 30.f * Dt, 1e-5f);
}

TEST_F(FModularGunWorldTest, ThePlayersViewRisesWithTheSpringRecoilAndSettlesBackWhereItWas)
{
	TGuardValue<bool> Active(WeaponTweakables::RecoilSpringActive.GetMutable(), true);
	AModularTestGun* Gun = SpawnHeldModularGun();
	NewObject<UGunRecoilSpring>(Gun, TEXT("Spring"))->RegisterComponent();
	Step();
	const float Before = FRotator::NormalizeAxis(Host->GetControlRotation().Pitch);
	Gun->FireShot(FRotator::ZeroRotator);
	float Highest = Before;
	for (int32 Frame = 0; Frame < 300; ++Frame)
	{
		Step();
		Highest = FMath::Max(Highest, FRotator::NormalizeAxis(Host->GetControlRotation().Pitch));
	}
	// The recoil's input reaches the view through the controller's look scale.
	EXPECT_GT(Highest - Before, 2.f * -Host->InputPitchScale);
	EXPECT_NEAR(FRotator::NormalizeAxis(Host->GetControlRotation().Pitch), Before, 1e-3f);
}
