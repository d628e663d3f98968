#include "PlayerAnimTestTypes.h"
#include "PlayerTestTypes.h"
#include "PlayerWorldTest.h"

#include "AbilitySystemComponent.h"
#include "Animation/MontageNotifies.h"
#include "Components/SkeletalMeshComponent.h"
#include "Game/Abilities/CorvainAbilityBlueprintLibrary.h"
#include "Game/Animation/PlayerAnimInstance.h"

namespace
{
	class FPlayerAnimInstanceTest : public FPlayerWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FPlayerWorldTest::SetUp();
			Character = HostCharacter();
			ASSERT_NE(Character, nullptr);
			Character->GetMesh()->SetAnimInstanceClass(UPlayerAnimInstance::StaticClass());
			Anim = Cast<UPlayerAnimInstance>(Character->GetMesh()->GetAnimInstance());
			ASSERT_NE(Anim, nullptr);
			Anim->RegisterOwner(Character, Character->GetAnimationMessagingComponent());
			// 2 s, early ending allowed from 0.5 s.
			Montage = NewObject<UAnimMontage>(Character);
			Montage->SequenceLength = 2.f;
			AddNamedMontageNotify(Montage, TEXT("AllowBlendOut"), 0.5f, 0.f);
		}

		float Play(UAnimMontage* InMontage, EThresholdType Input, bool bJump, bool bAim, EGameplayEffectStackType Stack = EGameplayEffectStackType::DefaultStack)
		{
			return Anim->PlayMontageWithGameplayEffect(InMontage, UPlayerAnimTestHoldEffect::StaticClass(), 1.f, 0.f, EMontagePlayReturnType::MontageLength, true, false,
				TEXT("AllowBlendOut"), Input, 0.5f, 0.f, bJump, bAim, false, NAME_None, Stack);
		}

		int32 Held() const { return Character->GetAbilitySystemComponent()->GetNumActiveGameplayEffects(); }

		APlayerTestCharacter* Character = nullptr;
		UPlayerAnimInstance* Anim = nullptr;
		UAnimMontage* Montage = nullptr;
	};
}

TEST_F(FPlayerAnimInstanceTest, AMontageThatDoesNotPlayAppliesNothingAndKeepsTheTrackedOne)
{
	ASSERT_GT(Play(Montage, EThresholdType::None, false, false), 0.f);
	EXPECT_EQ(Held(), 1);
	EXPECT_EQ(Play(nullptr, EThresholdType::None, false, false), 0.f);
	EXPECT_EQ(Held(), 1) << "nothing more applied, nothing taken off";
	Step(150);
	EXPECT_FALSE(Anim->Montage_IsPlaying(Montage));
	EXPECT_EQ(Held(), 0) << "the tracked montage's end took its effect off";
}

TEST_F(FPlayerAnimInstanceTest, EndsEarlyOnInputJumpOrAimOnlyOnceTheAllowBlendOutNotifyFired)
{
	struct FCase
	{
		const TCHAR* Name;
		EThresholdType Input;
		bool bJumpEnds;
		bool bAimEnds;
		bool bAiming;
		bool bEndsEarly;
	};
	const FCase Cases[] = {
		{TEXT("input None, no jump or aim: plays to its end"), EThresholdType::None, false, false, true, false},
		{TEXT("input None, aiming ends it"), EThresholdType::None, false, true, true, true},
		{TEXT("no movement intention below the threshold ends it"), EThresholdType::Below, false, false, false, true},
		{TEXT("no movement intention: AboveOrEqual waits"), EThresholdType::AboveOrEqual, false, false, false, false},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		ASSERT_GT(Play(Montage, Case.Input, Case.bJumpEnds, Case.bAimEnds), 0.f);
		const auto StepHolding = [&](int32 Frames) {
			for (int32 Frame = 0; Frame < Frames; ++Frame)
			{
				Character->AimState = Case.bAiming ? EAimState::Aiming : EAimState::NONE;
				Step();
			}
		};
		StepHolding(20);
		EXPECT_TRUE(Anim->Montage_IsPlaying(Montage)) << "before the notify nothing ends it";
		StepHolding(20);
		EXPECT_EQ(Anim->Montage_IsPlaying(Montage), !Case.bEndsEarly);
		Character->AimState = EAimState::NONE;
		Step(90);
		EXPECT_EQ(Held(), 0);
	}
}

TEST_F(FPlayerAnimInstanceTest, TheStackTypeDecidesWhetherAClassAnotherHolderAppliedIsAppliedAgain)
{
	struct FCase
	{
		EGameplayEffectStackType Stack;
		int32 HeldWhilePlaying;
		int32 HeldAfterTheMontage;
	};
	// A holder count above 0 keeps the class's effects: the montage's pop after a second
	// application leaves both until the other holder lets go.
	const FCase Cases[] = {{EGameplayEffectStackType::DefaultStack, 2, 2}, {EGameplayEffectStackType::StackButApplyOnce, 1, 1}, {EGameplayEffectStackType::NoStacking, 1, 1}};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(static_cast<int32>(Case.Stack));
		FCorvainGameplayEffectHandle Other = UCorvainAbilityBlueprintLibrary::PushGameplayEffect(Character, UPlayerAnimTestHoldEffect::StaticClass(), EGameplayEffectStackType::DefaultStack);
		ASSERT_EQ(Held(), 1);
		ASSERT_GT(Play(Montage, EThresholdType::None, false, false, Case.Stack), 0.f);
		EXPECT_EQ(Held(), Case.HeldWhilePlaying);
		Step(150);
		EXPECT_EQ(Held(), Case.HeldAfterTheMontage) << "the other holder keeps its effect";
		UCorvainAbilityBlueprintLibrary::PopGameplayEffects(Other);
		EXPECT_EQ(Held(), 0);
	}
}

TEST_F(FPlayerAnimInstanceTest, TurnsAVelocityIntoADashCardinalAndItsBlendAngles)
{
	struct FCase
	{
		float Yaw;
		ECardinalDirection Direction;
	};
	const FCase Cases[] = {{0.f, ECardinalDirection::Forward}, {44.9f, ECardinalDirection::Forward}, {45.f, ECardinalDirection::Right}, {135.f, ECardinalDirection::Right},
		{135.1f, ECardinalDirection::Backward}, {-90.f, ECardinalDirection::Left}};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Yaw);
		float Smoothed = 0.f;
		float RotYaw = 0.f;
		uint8 Aim = 7;
		uint8 Dash = 7;
		FVector4 AimAngles(1.f, 2.f, 3.f, 4.f);
		FVector4 DashAngles;
		const FVector Velocity = FRotator(0.f, Case.Yaw, 0.f).Vector() * 300.f;
		Anim->UpdateCardinalValues(0.1f, false, true, 0.f, 10.f, 0.f, 0.f, Smoothed, Velocity, FRotator::ZeroRotator, AimAngles, Aim, RotYaw, DashAngles, Dash, 60.f, 120.f);
		EXPECT_EQ(Dash, static_cast<uint8>(Case.Direction));
		EXPECT_EQ(Aim, 7) << "no aim update asked";
		if (Case.Direction == ECardinalDirection::Right)
		{
			// Right: (F, d, B - 180, d) with d the yaw from the right, -N(90 - Y).
			const float D = Case.Yaw - 90.f;
			EXPECT_NEAR(DashAngles.X, 45.f, 1e-3f);
			EXPECT_NEAR(DashAngles.Y, D, 1e-3f);
			EXPECT_NEAR(DashAngles.Z, -45.f, 1e-3f);
			EXPECT_NEAR(DashAngles.W, D, 1e-3f);
		}
		float Offset = 0.f;
		ECardinalDirection Direction = ECardinalDirection::Forward;
		UPlayerAnimInstance::WorldVectorAndForwardToCardinal(Velocity, FRotator::ZeroRotator, Offset, Direction, 45.f, 135.f);
		EXPECT_EQ(Direction, Case.Direction);
		EXPECT_NEAR(Offset, Case.Yaw, 1e-3f);
	}
}

TEST_F(FPlayerAnimInstanceTest, WithoutAimOrDashTheRootYawStillSmoothsTowardsItsCurve)
{
	float Smoothed = 10.f;
	float RotYaw = 0.f;
	uint8 Aim = 7;
	uint8 Dash = 7;
	FVector4 AimAngles(1.f, 2.f, 3.f, 4.f);
	FVector4 DashAngles(1.f, 2.f, 3.f, 4.f);
	Anim->UpdateCardinalValues(0.1f, false, false, 5.f, 60.f, 0.f, 0.f, Smoothed, FVector(100.f, 0.f, 0.f), FRotator::ZeroRotator, AimAngles, Aim, RotYaw, DashAngles, Dash, 60.f, 120.f);
	EXPECT_NEAR(Smoothed, 4.f, 1e-4f) << "10 towards the curve's 0 at 60 a second";
	EXPECT_NEAR(RotYaw, 9.f, 1e-4f) << "the smoothed yaw plus the offset";
	EXPECT_EQ(Aim, 7);
	EXPECT_EQ(Dash, 7);
	EXPECT_EQ(AimAngles, FVector4(1.f, 2.f, 3.f, 4.f));
}

TEST_F(FPlayerAnimInstanceTest, AimCardinalsFollowTheAreaAnglesAndTheTwistReduction)
{
	struct FCase
	{
		float Yaw;
		float YawOffset;
		float TwistForwardBack;
		ECardinalDirection Direction;
		FVector4 Angles;
	};
	// F = 60, B = 120: Forward (d, -30, d, 30), Backward (d, 30, d, -30).
	const FCase Cases[] = {
		{20.f, 0.f, 0.f, ECardinalDirection::Forward, FVector4(20.f, -30.f, 20.f, 30.f)},
		{50.f, 0.f, 20.f, ECardinalDirection::Forward, FVector4(40.f, -30.f, 40.f, 30.f)},
		{170.f, 0.f, 0.f, ECardinalDirection::Backward, FVector4(-10.f, 30.f, -10.f, -30.f)},
		{100.f, 0.f, 0.f, ECardinalDirection::Right, FVector4(60.f, 10.f, -60.f, 10.f)},
		{100.f, 60.f, 0.f, ECardinalDirection::Forward, FVector4(40.f, -30.f, 40.f, 30.f)},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Yaw);
		float Smoothed = 0.f;
		float RotYaw = 0.f;
		uint8 Aim = 7;
		uint8 Dash = 7;
		FVector4 Angles;
		FVector4 DashAngles;
		const FVector Velocity = FRotator(0.f, Case.Yaw, 0.f).Vector() * 300.f;
		Anim->UpdateCardinalValues(0.1f, true, false, Case.YawOffset, 10.f, Case.TwistForwardBack, 0.f, Smoothed, Velocity, FRotator::ZeroRotator, Angles, Aim, RotYaw, DashAngles, Dash,
			60.f, 120.f);
		EXPECT_EQ(Aim, static_cast<uint8>(Case.Direction));
		for (int32 Component = 0; Component < 4; ++Component)
		{
			EXPECT_NEAR(Angles[Component], Case.Angles[Component], 1e-3f) << Component;
		}
	}
}
