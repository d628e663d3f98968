#include "PlayerWorldTest.h"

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

	// The host's character with an aim profile whose curves answer their input, the controller's
	// sensitivities at 1 and its inner dead zones at 0.15.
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
			Profile->AimSettingsNormal.MaxAimSpeedHorizontal = 300.f;
			Profile->AimSettingsNormal.MaxAimSpeedVertical = 200.f;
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
	EXPECT_EQ(Character->GetSmoothedAimSpeed(), 0.f);
	EXPECT_EQ(Character->AimInputRaw, FVector2D(0.1f, 0.1f));

	PlayerInputTweakables::AimingUseSeparateDeadZones.GetMutable() = true;
	Look(0.1f, 0.1f);
	EXPECT_EQ(Character->AimInputRotation, FVector2D::ZeroVector);
	Look(0.1f, 0.16f);
	EXPECT_EQ(Character->AimInput.X, 0.f) << "inside on its own axis";
	EXPECT_GT(Character->AimInput.Y, 0.f);
	PlayerInputTweakables::AimingUseSeparateDeadZones.GetMutable() = false;
}

TEST_F(FPlayerLookTest, TheAxisHelperSnapsTheSmallAxisAndTheInputIsAtMostOneLong)
{
	// Raw input: the shaping keeps it (no dead-zone rescaling), so the helper sees (0.2, 0.9).
	PlayerInputTweakables::AimingUseRawInput.GetMutable() = true;
	Normal().bAimAxisHelperEnabled = true;
	Normal().AimAxisHelperRange = FVector2D(0.1f, 0.3f);
	Look(0.2f, 0.9f);
	EXPECT_EQ(Character->AimInput.X, 0.f);
	EXPECT_NEAR(Character->AimInput.Y, 0.9f, 1e-6f);

	Normal().bAimAxisHelperEnabled = false;
	Look(1.2f, 0.f);
	EXPECT_NEAR(Character->AimInput.Size(), 1.f, 1e-6f);
	Look(0.96f, 0.72f);
	EXPECT_NEAR(Character->AimInput.Size(), 1.f, 1e-6f);
	PlayerInputTweakables::AimingUseRawInput.GetMutable() = false;
}

TEST_F(FPlayerLookTest, TheDynamicSpeedDoublesAtTheDiagonalRampsUpAndDropsAtOnce)
{
	Normal().bDynamicAimSpeedEnabled = true;
	Normal().DiagonalMultiplierMax = 2.f;
	Normal().MaxAimSpeedVertical = 300.f;
	Look(1.f, 0.f);
	const float Straight = Character->AimInputRotation.Size();
	EXPECT_NEAR(Straight, 300.f * LookFrame, 1e-3f);
	const float Half = FMath::Sqrt(0.5f);
	Look(Half, Half);
	// Shares (0.707, 0.707) sum to 1.414 × 300, doubled at 45 degrees.
	EXPECT_NEAR(Character->AimInputRotation.Size(), 2.f * 2.f * Half * 300.f * LookFrame, 0.05f);

	// The ramp: 300 over 0.5 s is at most 600 a second.
	Normal().DiagonalMultiplierMax = 0.f;
	Normal().bAimSmoothingEnabled = true;
	Normal().AimSmoothingDuration = 0.5f;
	Look(0.f, 0.f);
	for (int32 Step = 1; Step <= 3; ++Step)
	{
		Look(1.f, 0.f);
		EXPECT_NEAR(Character->GetSmoothedAimSpeed(), 600.f * LookFrame * Step, 1e-3f) << Step;
	}
	for (int32 Step = 4; Step <= 40; ++Step)
	{
		Look(1.f, 0.f);
	}
	ASSERT_NEAR(Character->GetSmoothedAimSpeed(), 300.f, 1e-3f);
	// Half a deflection is a lower target, taken at once rather than ramped down by 10 a frame.
	Look(0.5f, 0.f);
	EXPECT_LT(Character->GetSmoothedAimSpeed(), 200.f);

	// A ramp of no length is no ramp (and no division by zero).
	for (const float Duration : {0.f, -1.f})
	{
		Normal().AimSmoothingDuration = Duration;
		Look(0.f, 0.f);
		Look(1.f, 0.f);
		EXPECT_NEAR(Character->GetSmoothedAimSpeed(), 300.f, 1e-3f) << Duration;
		EXPECT_TRUE(FMath::IsFinite(Character->AimInputRotation.X));
	}
}

TEST_F(FPlayerLookTest, TheEdgeTimerGrowsWhileHeldRunsDownWhileSweepingAndResetsInside)
{
	Normal().bDynamicAimSpeedEnabled = true;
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
	Normal().bAimAxisHelperEnabled = true;
	Normal().AimAxisHelperRange = FVector2D(0.5f, 0.5f);
	Look(0.3f, 0.3f);
	EXPECT_EQ(Character->AimInput, FVector2D::ZeroVector);
	EXPECT_EQ(Character->AimInputRotation, FVector2D::ZeroVector);
	PlayerInputTweakables::AimingUseRawInput.GetMutable() = false;
}

TEST_F(FPlayerLookTest, MouseLookWhileFocusAimingUsesTheAimingSensitivityOnlyWithTheSwitch)
{
	Profile->AimSettingsFocusAim.MouseADSDampening = 0.5f;
	Profile->AimSettingsFocusAim.MouseSpeedBoost = 1.f;
	Controller->MouseSensitivity = 2.f;
	Controller->ADSMouseSensitivity = 3.f;
	Controller->MouseInputXDir = 1.f;
	Character->SetFocusAimingForTest(true);
	for (const bool bSeparate : {true, false})
	{
		PlayerInputTweakables::AimingUseSeparateSensitivityForAiming.GetMutable() = bSeparate;
		Controller->RotationInput = FRotator::ZeroRotator;
		Character->HandleMouseTurn(1.f);
		EXPECT_NEAR(Controller->RotationInput.Yaw, (bSeparate ? 3.f : 2.f) * 0.5f * Controller->InputYawScale, 1e-4f) << bSeparate;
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
