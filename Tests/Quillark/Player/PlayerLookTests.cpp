#include "PlayerWorldTest.h"
#include "Player/PlayerCharacterTestAccess.h"

#include "Camera/PlayerCameraManager.h"
#include "Components/InputComponent.h"
#include "Curves/CurveFloat.h"
#include "Game/Aiming/AimProfileData.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/PlayerInputTweakables.h"
#include "Game/Player/PlayerTweakables.h"
#include "Navigation/PathFollowingComponent.h"
#include "GameFramework/PlayerController.h"
#include "PlayerTestTypes.h"

namespace
{
	constexpr float LookFrame = 1.f / 60.f;

	// The host's character with an aim profile at its defaults (no curves: each answers its
	// input), the controller's sensitivities at 1 and its dead zones at (0.15, 1).
	class FPlayerLookTest : public FPlayerWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FPlayerWorldTest::SetUp();
			Character = HostCharacter();
			ASSERT_NE(Character, nullptr);
			Controller = Character->GetCachedController();
			ASSERT_NE(Controller, nullptr);
			Profile = NewObject<UAimProfileData>();
			Character->SetAimProfile(Profile);
			ASSERT_EQ(Character->GetCurrentAimProfile(), Profile);
			Controller->RightDeadzoneLimit = 0.15f;
			Controller->RightOuterDeadzoneLimit = 1.f;
			Controller->LeftDeadzoneLimit = 0.15f;
			Controller->LeftOuterDeadzoneLimit = 1.f;
		}

		FAimSettings& Normal() { return Profile->AimSettingsNormal; }

		void SetAxis(FName Name, float Value)
		{
			for (FInputAxisBinding& Binding : Character->InputComponent->AxisBindings)
			{
				if (Binding.AxisName == Name)
				{
					Binding.AxisValue = Value;
				}
			}
		}

		// One gamepad look step with the stick at (X, Y); the frame time is the last step's, 1/60 s.
		void Look(float X, float Y)
		{
			SetAxis(TEXT("TurnRate"), X);
			SetAxis(TEXT("LookUpRate"), Y);
			Character->HandleLookUpRateAxis(0.f);
		}

		// The stick let go, then held at (X, Y) long past the speed's ramp (0.1333 s, 8 frames).
		void HoldFromRest(float X, float Y)
		{
			Look(0.f, 0.f);
			for (int32 Step = 0; Step < 12; ++Step)
			{
				Look(X, Y);
			}
		}

		APlayerTestCharacter* Character = nullptr;
		ACorvainPlayerController* Controller = nullptr;
		UAimProfileData* Profile = nullptr;
	};
}

TEST_F(FPlayerLookTest, TheRadialDeadZoneHoldsADiagonalNudgeTheSeparateOneLetsAnAxisOut)
{
	Look(0.6f, 0.f);
	ASSERT_GT(Character->AimInputRotation.X, 0.f);
	Look(0.1f, 0.1f);
	EXPECT_EQ(Character->AimInput, FVector2D::ZeroVector);
	EXPECT_EQ(Character->AimInputRotation, FVector2D::ZeroVector);
	EXPECT_EQ(Character->AimEdgeAcceleratedTimer, 0.f);
	EXPECT_EQ(FPlayerCharacterTestAccess::GetSmoothedAimSpeed(*Character), 0.f);
	EXPECT_EQ(Character->AimInputRaw, FVector2D(0.1f, 0.1f));

	PlayerInputTweakables::AimingUseSeparateDeadZones.GetMutable() = true;
	Look(0.1f, 0.1f);
	EXPECT_EQ(Character->AimInputRotation, FVector2D::ZeroVector);
	Look(0.1f, 0.5f);
	EXPECT_EQ(Character->AimInput.X, 0.f) << "inside on its own axis";
	EXPECT_NEAR(Character->AimInput.Y, (0.5f - 0.15f) / (1.f - 0.15f), 1e-6f);
	// Out by 0.01/0.85 = 0.0118: through the dead zone, but the default axis helper snaps an axis
	// below 0.06 while the other rests.
	Look(0.1f, 0.16f);
	EXPECT_EQ(Character->AimInput, FVector2D::ZeroVector);
	Normal().bAimAxisHelperEnabled = false;
	Look(0.1f, 0.16f);
	EXPECT_EQ(Character->AimInput.X, 0.f);
	EXPECT_NEAR(Character->AimInput.Y, (0.16f - 0.15f) / (1.f - 0.15f), 1e-6f);
	PlayerInputTweakables::AimingUseSeparateDeadZones.GetMutable() = false;
}

TEST_F(FPlayerLookTest, TheAxisHelperSnapsTheSmallAxisAndTheInputIsAtMostOneLong)
{
	// Raw input: the shaping keeps it (no dead-zone rescaling), so the helper sees the stick as set.
	// An axis snaps below lower + |other axis| x (upper - lower), from the default (0.06, 0.125).
	PlayerInputTweakables::AimingUseRawInput.GetMutable() = true;
	const struct
	{
		FVector2D Stick;
		FVector2D Expected;
	} Rows[] = {
		{{0.1f, 0.9f}, {0.f, 0.9f}},   // 0.1 < 0.06 + 0.9 x 0.065 = 0.1185
		{{0.15f, 0.9f}, {0.15f, 0.9f}}, // above it; 0.9 is far above 0.06 + 0.15 x 0.065
		{{0.2f, 0.05f}, {0.2f, 0.f}},  // 0.05 < 0.06 + 0.2 x 0.065 = 0.073
	};
	for (const auto& Row : Rows)
	{
		Look(Row.Stick.X, Row.Stick.Y);
		EXPECT_TRUE(Character->AimInput.Equals(Row.Expected, 1e-6f)) << *Row.Stick.ToString() << " gave " << *Character->AimInput.ToString();
	}
	Normal().AimAxisHelperRange = FVector2D(0.1f, 0.3f);
	Look(0.2f, 0.9f);
	EXPECT_EQ(Character->AimInput.X, 0.f) << "0.2 < 0.1 + 0.9 x 0.2";
	EXPECT_NEAR(Character->AimInput.Y, 0.9f, 1e-6f);

	Normal().bAimAxisHelperEnabled = false;
	Look(1.2f, 0.f);
	EXPECT_NEAR(Character->AimInput.Size(), 1.f, 1e-6f);
	Look(0.96f, 0.72f);
	EXPECT_NEAR(Character->AimInput.Size(), 1.f, 1e-6f);
	PlayerInputTweakables::AimingUseRawInput.GetMutable() = false;
}

TEST_F(FPlayerLookTest, TheDefaultSpeedIsFullSidewaysLessUpAndCutOnTheDiagonal)
{
	// 185 sideways and 95 up at full deflection; the sideways share of a direction counts as its
	// 7.4th power times itself once more, and the diagonal factor is reached at 45 degrees.
	const float Half = FMath::Sqrt(0.5f);
	const float DiagonalShares = FMath::Pow(Half, 7.4f) * Half * 185.f + Half * 95.f;
	const struct
	{
		const TCHAR* Name;
		FVector2D Stick;
		float DiagonalMultiplierMax;
		float Speed;
	} Rows[] = {
		{TEXT("sideways"), {1.f, 0.f}, 0.81f, 185.f},
		{TEXT("up"), {0.f, 1.f}, 0.81f, 95.f},
		{TEXT("half deflection"), {0.5f, 0.f}, 0.81f, 185.f * (0.5f - 0.15f) / (1.f - 0.15f)},
		{TEXT("diagonal"), {Half, Half}, 0.81f, DiagonalShares * 0.81f},
		{TEXT("diagonal, factor 2"), {Half, Half}, 2.f, DiagonalShares * 2.f},
		{TEXT("sideways, factor 2"), {1.f, 0.f}, 2.f, 185.f},
		{TEXT("diagonal, factor off"), {Half, Half}, 0.f, DiagonalShares},
	};
	for (const auto& Row : Rows)
	{
		Normal().DiagonalMultiplierMax = Row.DiagonalMultiplierMax;
		HoldFromRest(Row.Stick.X, Row.Stick.Y);
		EXPECT_NEAR(FPlayerCharacterTestAccess::GetSmoothedAimSpeed(*Character), Row.Speed, 1e-2f) << Row.Name;
		EXPECT_NEAR(Character->AimInputRotation.Size(), Row.Speed * LookFrame, 1e-3f) << Row.Name;
	}
}

TEST_F(FPlayerLookTest, TheSpeedRampsUpOverTheSmoothingTimeAndDropsAtOnce)
{
	// From 0 to the sideways 185 in 0.1333 s: 1387.8 a second.
	const float RampPerFrame = 185.f / 0.1333f * LookFrame;
	Look(0.f, 0.f);
	for (int32 Step = 1; Step <= 7; ++Step)
	{
		Look(1.f, 0.f);
		EXPECT_NEAR(FPlayerCharacterTestAccess::GetSmoothedAimSpeed(*Character), RampPerFrame * Step, 1e-3f) << Step;
	}
	Look(1.f, 0.f);
	EXPECT_NEAR(FPlayerCharacterTestAccess::GetSmoothedAimSpeed(*Character), 185.f, 1e-3f) << "the eighth frame reaches it";
	Look(0.f, 1.f);
	EXPECT_NEAR(FPlayerCharacterTestAccess::GetSmoothedAimSpeed(*Character), 95.f, 1e-3f) << "a lower speed is taken at once";
	Look(1.f, 0.f);
	EXPECT_NEAR(FPlayerCharacterTestAccess::GetSmoothedAimSpeed(*Character), 95.f + RampPerFrame, 1e-3f) << "and ramps up from there";

	// Without smoothing, or with a ramp of no length (and no division by zero), at once.
	const struct
	{
		bool bSmoothing;
		float Duration;
	} Rows[] = {{false, 0.1333f}, {true, 0.f}, {true, -1.f}};
	for (const auto& Row : Rows)
	{
		Normal().bAimSmoothingEnabled = Row.bSmoothing;
		Normal().AimSmoothingDuration = Row.Duration;
		Look(0.f, 0.f);
		Look(1.f, 0.f);
		EXPECT_NEAR(FPlayerCharacterTestAccess::GetSmoothedAimSpeed(*Character), 185.f, 1e-3f) << Row.bSmoothing << " " << Row.Duration;
		EXPECT_TRUE(FMath::IsFinite(Character->AimInputRotation.X));
	}
}

TEST_F(FPlayerLookTest, TheEdgeTimerGrowsWhileHeldRunsDownWhileSweepingAndResetsInside)
{
	UCurveFloat* Acceleration = NewObject<UCurveFloat>();
	Acceleration->FloatCurve.AddKey(0.f, 1.f);
	Acceleration->FloatCurve.AddKey(2.f, 3.f);
	Normal().AimAccelerationCurve = Acceleration;
	for (int32 Step = 0; Step < 30; ++Step)
	{
		Look(1.f, 0.f);
	}
	// The first frame turns from the resting stick's 90 degrees: a sweep, so 29 frames count.
	EXPECT_NEAR(Character->AimEdgeAcceleratedTimer, 29.f * LookFrame, 1e-4f);
	const float Held = Character->AimEdgeAcceleratedTimer;
	// 10 degrees a frame is 600 degrees a second.
	for (int32 Step = 1; Step <= 10; ++Step)
	{
		const float Angle = FMath::DegreesToRadians(10.f * Step);
		Look(FMath::Cos(Angle), FMath::Sin(Angle));
	}
	EXPECT_NEAR(Character->AimEdgeAcceleratedTimer, FMath::Max(Held - 10.f * LookFrame, 0.f) + 0.f, 2.f * LookFrame);
	Look(0.9f, 0.f);
	EXPECT_EQ(Character->AimEdgeAcceleratedTimer, 0.f);
}

TEST_F(FPlayerLookTest, ThePlainModelGivesNoRotationWhenTheShapingLeavesNothing)
{
	PlayerInputTweakables::AimingUseRawInput.GetMutable() = true;
	Normal().bDynamicAimSpeedEnabled = false;
	Normal().AimAxisHelperRange = FVector2D(0.5f, 0.5f);
	Look(0.3f, 0.3f);
	EXPECT_EQ(Character->AimInput, FVector2D::ZeroVector);
	EXPECT_EQ(Character->AimInputRotation, FVector2D::ZeroVector);
	PlayerInputTweakables::AimingUseRawInput.GetMutable() = false;
}

TEST_F(FPlayerLookTest, MouseLookIsBoostedDampedWhileFocusAimingAndTakesTheAimingSensitivityOnlyWithTheSwitch)
{
	// The default settings: mouse look x 3, and x 0.375 more while focus-aiming. A character
	// without a profile takes the same defaults.
	Controller->MouseSensitivity = 2.f;
	Controller->ADSMouseSensitivity = 5.f;
	Controller->MouseInputXDir = 1.f;
	const struct
	{
		bool bProfile;
		bool bFocusAiming;
		bool bSeparate;
		float Scale;
	} Rows[] = {
		{true, true, true, 5.f * 0.375f * 3.f},
		{true, true, false, 2.f * 0.375f * 3.f},
		{true, false, true, 2.f * 3.f},
		{false, true, true, 5.f * 0.375f * 3.f},
		{false, false, true, 2.f * 3.f},
	};
	for (const auto& Row : Rows)
	{
		Character->SetAimProfile(Row.bProfile ? Profile : nullptr);
		Character->SetFocusAimingForTest(Row.bFocusAiming);
		PlayerInputTweakables::AimingUseSeparateSensitivityForAiming.GetMutable() = Row.bSeparate;
		Controller->RotationInput = FRotator::ZeroRotator;
		Character->HandleMouseTurn(1.f);
		EXPECT_NEAR(Controller->RotationInput.Yaw, Row.Scale * Controller->InputYawScale, 1e-4f) << Row.bProfile << Row.bFocusAiming << Row.bSeparate;
	}
	PlayerInputTweakables::AimingUseSeparateSensitivityForAiming.GetMutable() = true;
}

TEST_F(FPlayerLookTest, TheMoveStickFollowsTheCameraYaw)
{
	Controller->SetControlRotation(FRotator(0.f, 90.f, 0.f));
	ASSERT_NE(Controller->PlayerCameraManager, nullptr);
	SetAxis(TEXT("MoveRight"), 1.f);
	SetAxis(TEXT("MoveForward"), 0.f);
	Character->HandleMoveForwardAxis(0.f);
	// The camera's right at yaw 90 is world -X.
	EXPECT_TRUE(Character->MovementInputWorldSpace.Equals(FVector(-1.f, 0.f, 0.f), 1e-4f)) << *Character->MovementInputWorldSpace.ToString();

	SetAxis(TEXT("MoveRight"), 0.05f);
	Character->HandleMoveForwardAxis(0.f);
	EXPECT_EQ(Character->MovementInputWorldSpace, FVector::ZeroVector);
}

namespace
{
	// Sets a path-following component's status as a running request would. The protected member
	// is reached through a member pointer formed here: the component is no FLookTestPathStatus,
	// so casting it to one would be undefined.
	struct FLookTestPathStatus : UPathFollowingComponent
	{
		static void Set(UPathFollowingComponent* Component, EPathFollowingStatus::Type NewStatus)
		{
			constexpr EPathFollowingStatus::Type UPathFollowingComponent::*StatusMember = &FLookTestPathStatus::Status;
			Component->*StatusMember = NewStatus;
		}
	};
}

TEST_F(FPlayerLookTest, ALetGoStickKeepsTheAutoPilotsInputOnlyWhileItFollowsAPath)
{
	ASSERT_NE(Character->AIPathFollowingComponent, nullptr);
	SetAxis(TEXT("MoveRight"), 0.f);
	SetAxis(TEXT("MoveForward"), 0.f);
	const FVector AutoPilot(0.f, 0.6f, 0.f);
	const struct
	{
		bool bAiEnabled;
		EPathFollowingStatus::Type Status;
		bool bKept;
	} Rows[] = {
		{true, EPathFollowingStatus::Moving, true},
		{false, EPathFollowingStatus::Moving, false},
		{true, EPathFollowingStatus::Idle, false},
	};
	for (const auto& Row : Rows)
	{
		PlayerTweakables::AiEnabled.GetMutable() = Row.bAiEnabled;
		FLookTestPathStatus::Set(Character->AIPathFollowingComponent, Row.Status);
		Character->MovementInputWorldSpace = AutoPilot;
		Character->HandleMoveForwardAxis(0.f);
		EXPECT_EQ(Character->MovementInputWorldSpace, Row.bKept ? AutoPilot : FVector::ZeroVector) << Row.bAiEnabled << " " << static_cast<int32>(Row.Status);
	}
	FLookTestPathStatus::Set(Character->AIPathFollowingComponent, EPathFollowingStatus::Idle);
	PlayerTweakables::AiEnabled.GetMutable() = false;
}
