#include "PlayerWorldTest.h"

#include "CorvainHelperLibrary.h"
#include "Game/Components/PlayerAbilitySystemComponent.h"
#include "Game/Components/PlayerAttributeSet.h"
#include "Game/Components/PlayerMovementTweakables.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PlayerController.h"
#include "Player/PlayerCharacterTestAccess.h"
#include "PlayerTestTypes.h"

namespace
{
	// The host's character standing at yaw 0 with its gun up; each frame is the rotation step
	// alone, the camera's rotation being the control rotation.
	class FPlayerRotationTest : public FPlayerWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FPlayerWorldTest::SetUp();
			Character = HostCharacter();
			ASSERT_NE(Character, nullptr);
			Attributes = const_cast<UPlayerAttributeSet*>(Character->AbilitySystemComponent->GetSet<UPlayerAttributeSet>());
			ASSERT_NE(Attributes, nullptr);
			Movement = Character->GetCharacterMovement();
			Character->SetActorRotation(FRotator::ZeroRotator);
			Character->bIsGrounded = true;
			Character->bHasGroundMovementInput = false;
			Character->AimState = EAimState::Aiming;
		}

		void AimAt(float Yaw) { Host->SetControlRotation(FRotator(0.f, Yaw, 0.f)); }

		void Turn(int32 Frames, float DeltaTime)
		{
			for (int32 Frame = 0; Frame < Frames; ++Frame)
			{
				FPlayerCharacterTestAccess::UpdateLocalCamera(*Character);
				Character->UpdateCharacterRotation(DeltaTime);
			}
		}

		float Yaw() const { return Character->GetActorRotation().Yaw; }

		APlayerTestCharacter* Character = nullptr;
		UPlayerAttributeSet* Attributes = nullptr;
		UCharacterMovementComponent* Movement = nullptr;
	};
}

// Standing, the body turns only for an aim past the turn-on-spot threshold, and then at the aim
// speed in the aim's direction until it faces it.
TEST_F(FPlayerRotationTest, AStandingAimTurnsTheBodyOnlyPastTheThreshold)
{
	struct FCase
	{
		float AimYaw;
		float YawAfterOneFrame;
		bool bTurning;
		bool bClockwise;
	};
	const FCase Cases[] = {
		{60.f, 0.f, false, false},
		{-60.f, 0.f, false, false},
		{100.f, 33.5f, true, true},
		{-100.f, -33.5f, true, false},
	};
	for (const FCase& Case : Cases)
	{
		Character->SetActorRotation(FRotator::ZeroRotator);
		AimAt(Case.AimYaw);
		Turn(1, 0.1f);
		EXPECT_NEAR(Yaw(), Case.YawAfterOneFrame, 0.01f) << Case.AimYaw;
		Character->UpdatePlayerStatus(0.1f);
		EXPECT_EQ(Character->GetCurrentPlayerStatus().bTurnOnSpot, Case.bTurning) << Case.AimYaw;
		EXPECT_EQ(Character->GetCurrentPlayerStatus().bTurnOnSpotCW, Case.bClockwise) << Case.AimYaw;
		Turn(10, 0.1f);
		EXPECT_NEAR(Yaw(), Case.bTurning ? Case.AimYaw : 0.f, 0.01f) << Case.AimYaw;
		Character->UpdatePlayerStatus(0.1f);
		EXPECT_FALSE(Character->GetCurrentPlayerStatus().bTurnOnSpot) << "the turn ends facing the aim";
	}
}

// An aim far round is never more than the aim offset away from the body, even while the turn on
// the spot still runs; when the gun is raised while walking, the cap pulls the body over the draw.
TEST_F(FPlayerRotationTest, TheBodyNeverLagsTheAimByMoreThanTheOffset)
{
	AimAt(170.f);
	Turn(1, 0.1f);
	EXPECT_NEAR(Yaw(), 170.f - 89.999f, 0.01f);

	Character->SetActorRotation(FRotator::ZeroRotator);
	Character->bHasGroundMovementInput = true;
	PlayerMovementTweakables::RotInterpAimSpeed.GetMutable() = 0.f;
	Turn(1, 0.04f);
	EXPECT_NEAR(Yaw(), (170.f - 89.999f) * 2.f / 3.f, 0.01f) << "two thirds of the draw time: two thirds of the way to the cap";
	Turn(1, 0.04f);
	EXPECT_NEAR(Yaw(), 170.f - 89.999f, 0.01f) << "past the draw time the body stops at the cap instead of swinging on";
	PlayerMovementTweakables::RotInterpAimSpeed.GetMutable() = PlayerMovementTweakables::RotInterpAimSpeed.GetDefault();
}

// Walking towards the movement target at the dynamic rate: in proportion up to the slow speed,
// clamped to the range's top when fast.
TEST_F(FPlayerRotationTest, TheMovementTurnRateFollowsTheSpeed)
{
	struct FCase
	{
		float Speed;
		float Rate;
	};
	const FCase Cases[] = {{100.f, 6.f * 100.f / 190.f}, {190.f, 6.f}, {540.f, 6.f + 6.5f * 0.5f}, {1500.f, 12.5f}};
	Character->AimState = EAimState::NONE;
	Character->MovementTargetRotation = FRotator(0.f, 90.f, 0.f);
	constexpr float DeltaTime = 0.05f;
	for (const FCase& Case : Cases)
	{
		Character->SetActorRotation(FRotator::ZeroRotator);
		Movement->Velocity = FVector(Case.Speed, 0.f, 0.f);
		Turn(1, DeltaTime);
		EXPECT_NEAR(Yaw(), 90.f * FMath::Min(Case.Rate * DeltaTime, 1.f), 0.01f) << Case.Speed;
	}
}

// What leaves the body where it is: a rotation scale of 0 while walking (an aim still holds the
// body within its reach), a movement component that orients the character itself, and frame
// times or aims that are not numbers.
TEST_F(FPlayerRotationTest, NothingTurnsTheBodyThatMayNotOrCannotBeTurned)
{
	struct FCase
	{
		const TCHAR* Name;
		TFunction<void()> Arrange;
		float DeltaTime;
		bool bAiming;
		bool bWalking;
	};
	const float NaN = std::numeric_limits<float>::quiet_NaN();
	const FCase Cases[] = {
		{TEXT("rotation scale 0"), [this] { Attributes->InitRotationScale(0.f); }, 0.1f, false, true},
		{TEXT("orient to movement"), [this] { Movement->bOrientRotationToMovement = true; }, 0.1f, true, true},
		{TEXT("non-finite frame time"), [] {}, NaN, true, true},
		{TEXT("non-finite aim"), [this, NaN] { AimAt(NaN); }, 0.1f, true, false},
	};
	for (const bool bAiming : {true, false})
	{
		for (const FCase& Case : Cases)
		{
			if (!(bAiming ? Case.bAiming : Case.bWalking))
			{
				continue;
			}
			Attributes->InitRotationScale(1.f);
			Movement->bOrientRotationToMovement = false;
			Character->SetActorRotation(FRotator(0.f, 10.f, 0.f));
			Character->AimState = bAiming ? EAimState::Aiming : EAimState::NONE;
			Character->MovementTargetRotation = FRotator(0.f, 120.f, 0.f);
			Movement->Velocity = FVector(400.f, 0.f, 0.f);
			AimAt(120.f);
			Case.Arrange();
			Turn(3, Case.DeltaTime);
			EXPECT_NEAR(Yaw(), 10.f, 1e-3f) << Case.Name << (bAiming ? " aiming" : " walking");
		}
	}
	Attributes->InitRotationScale(1.f);
	Movement->bOrientRotationToMovement = false;
}

// A hard turn goes the way it was started, even where the other way round is shorter.
TEST(CorvainHelperLibraryTest, AnAngleMovesTowardsItsTargetTheGivenWayRound)
{
	struct FCase
	{
		float Current;
		float Target;
		bool bClockwise;
		float Expected;
	};
	const FCase Cases[] = {
		{350.f, 10.f, true, 0.f},
		{10.f, 350.f, true, 180.f},
		{10.f, 350.f, false, 0.f},
		{-170.f, 170.f, false, 180.f},
		{0.f, 90.f, true, 45.f},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_NEAR(FRotator::NormalizeAxis(UCorvainHelperLibrary::FInterpAngleWithWay(Case.Current, Case.Target, 0.5f, 1.f, Case.bClockwise)),
			FRotator::NormalizeAxis(Case.Expected), 0.01f)
			<< Case.Current << " to " << Case.Target;
	}
}
