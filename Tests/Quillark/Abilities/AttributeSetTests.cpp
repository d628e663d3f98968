/*
 * Checks how gameplay effects change the player's attributes: the limits on the scales, smoothing
 * over updates and replication settings. The fixture takes the attribute set from the ability
 * component of FAbilityWorldTest and builds effects with a single modifier at run time. Tests
 * apply them through Abilities and read the outcome through Set or the component. Instant effects
 * rewrite the base value, while infinite ones alter the current value until removed, and the
 * expected limits differ between the two.
 */
#include "PlayerAbilityTestTypes.h"
#include "AbilityWorldTest.h"
#include "Game/Components/PlayerAbilitySystemComponent.h"
#include "Game/Components/PlayerAttributeSet.h"
#include "Net/UnrealNetwork.h"

namespace
{
	class FPlayerAttributeTest : public FAbilityWorldTest
	{
	protected:
		void SetUp() override
		{
			FAbilityWorldTest::SetUp();
			// GetSet hands out a const pointer, but TickInterpolatedAttributes changes the set.
			Set = const_cast<UPlayerAttributeSet*>(Abilities->GetSet<UPlayerAttributeSet>());
			// A fatal failure in SetUp makes gtest skip the test body, so no test dereferences a
			// null Set.
			ASSERT_NE(Set, nullptr);
		}

		void ApplyInstant(const FGameplayAttribute& Attribute, EGameplayModOp::Type Op, float Magnitude)
		{
			Apply(EGameplayEffectDurationType::Instant, Attribute, Op, Magnitude);
		}

		FActiveGameplayEffectHandle Apply(EGameplayEffectDurationType Policy, const FGameplayAttribute& Attribute, EGameplayModOp::Type Op, float Magnitude)
		{
			// The class serves as a blank effect: policy and modifier are filled in per call, so
			// one class covers instant and infinite cases.
			UGameplayEffect* Effect = NewObject<UAbilityTestInstant>(GetTransientPackage());
			Effect->DurationPolicy = Policy;
			FGameplayModifierInfo Modifier;
			Modifier.Attribute = Attribute;
			Modifier.ModifierOp = Op;
			Modifier.ModifierMagnitude = FScalableFloat(Magnitude);
			Effect->Modifiers.Add(Modifier);
			return Abilities->ApplyGameplayEffectToSelf(Effect, 1.f, Abilities->MakeEffectContext());
		}

		UPlayerAttributeSet* Set = nullptr;
	};

	struct FClampRow
	{
		const TCHAR* Name;
		FGameplayAttribute (*Attribute)();
		float Set;
		float Expected;
	};
}

TEST_F(FPlayerAttributeTest, InstantChangesOfTheScalesStayWithinZeroAndOne)
{
	const FClampRow Rows[] = {
		{TEXT("movement 1.5"), &UPlayerAttributeSet::GetMovementScaleAttribute, 1.5f, 1.f},
		{TEXT("movement -0.2"), &UPlayerAttributeSet::GetMovementScaleAttribute, -0.2f, 0.f},
		{TEXT("aim 3"), &UPlayerAttributeSet::GetAimScaleAttribute, 3.f, 1.f},
		{TEXT("gravity -1"), &UPlayerAttributeSet::GetGravityScaleAttribute, -1.f, 0.f},
		{TEXT("gravity 2"), &UPlayerAttributeSet::GetGravityScaleAttribute, 2.f, 1.f},
		{TEXT("walk speed is free"), &UPlayerAttributeSet::GetWalkMaxSpeedAttribute, 5000.f, 5000.f},
	};
	for (const FClampRow& Row : Rows)
	{
		// Override replaces the base, so no row depends on the one before. 1.5 is stored as 1 and
		// -0.2 as 0, while walk speed keeps 5000 because the limit belongs to the scales.
		ApplyInstant(Row.Attribute(), EGameplayModOp::Override, Row.Set);
		EXPECT_FLOAT_EQ(Abilities->GetNumericAttributeBase(Row.Attribute()), Row.Expected) << Row.Name;
		EXPECT_FLOAT_EQ(Abilities->GetNumericAttribute(Row.Attribute()), Row.Expected) << Row.Name;
	}
}

TEST_F(FPlayerAttributeTest, ADurationEffectMayRaiseGravityAboveOneButNeverBelowZero)
{
	const FActiveGameplayEffectHandle Doubled = Apply(EGameplayEffectDurationType::Infinite, UPlayerAttributeSet::GetGravityScaleAttribute(), EGameplayModOp::Multiplicitive, 2.f);
	EXPECT_FLOAT_EQ(Set->GetGravityScale(), 2.f);
	Abilities->RemoveActiveGameplayEffect(Doubled);
	// From a base of 1, adding -3 gives -2, which must read as 0.
	Apply(EGameplayEffectDurationType::Infinite, UPlayerAttributeSet::GetGravityScaleAttribute(), EGameplayModOp::Additive, -3.f);
	EXPECT_FLOAT_EQ(Set->GetGravityScale(), 0.f);
}

TEST_F(FPlayerAttributeTest, SmoothedValuesEaseAtTheirSpeedOrFollowAtOnceAtSpeedZero)
{
	Apply(EGameplayEffectDurationType::Infinite, UPlayerAttributeSet::GetMovementScaleAttribute(), EGameplayModOp::Multiplicitive, 0.5f);
	Apply(EGameplayEffectDurationType::Infinite, UPlayerAttributeSet::GetWalkMaxSpeedAttribute(), EGameplayModOp::Override, 350.f);
	float Previous = Set->GetSmoothedMovementScale();
	// On the way from 1 to 0.5 the values are about 0.917, 0.847, 0.789 and 0.741, so each must be
	// lower than the last without reaching the target.
	for (int32 Update = 0; Update < 4; ++Update)
	{
		Set->TickInterpolatedAttributes(1.f / 60.f);
		EXPECT_LT(Set->GetSmoothedMovementScale(), Previous);
		EXPECT_GT(Set->GetSmoothedMovementScale(), 0.5f) << "approached from above";
		Previous = Set->GetSmoothedMovementScale();
	}
	// Each update covers 10/60 of what is left: 0.5 + 0.5 * (5/6)^4.
	EXPECT_NEAR(Set->GetSmoothedMovementScale(), 0.741f, 0.001f);
	EXPECT_FLOAT_EQ(Set->GetSmoothedWalkMaxSpeed(), 350.f) << "speed 0 follows on the next update";
	EXPECT_FLOAT_EQ(Set->GetSmoothedTerminalVelocity(), 14500.f);
}

TEST_F(FPlayerAttributeTest, EveryAttributeReplicatesAndNotifiesAlways)
{
	TArray<FLifetimeProperty> Props;
	Set->GetLifetimeReplicatedProps(Props);
	EXPECT_EQ(Props.Num(), 22) << "Health, MaxHealth and the player's twenty";
	for (const FLifetimeProperty& Prop : Props)
	{
		// REPNOTIFY_Always fires the notify even when the replicated value equals the local one,
		// which predicted attributes rely on.
		EXPECT_EQ(Prop.Condition, COND_None);
		EXPECT_EQ(Prop.RepNotifyCondition, REPNOTIFY_Always);
	}
}
