/*
 * Checks the counted push and pop of gameplay effects, and the executions that kill, stop or
 * cancel their target. Pushes go through the blueprint library to the character's ability
 * component, which keeps a count per effect class beside the engine's own list of active effects.
 * The tests compare both with the resulting MovementScale, since count and active effects can
 * differ: two pushes may share one applied instance. The execution test skips the counting and
 * applies a single instant effect directly, swapping its calculation class between steps.
 */
#include "PlayerAbilityTestTypes.h"
#include "AbilityWorldTest.h"
#include "CorvainGameplayTags.h"
#include "Game/Abilities/CorvainAbilityBlueprintLibrary.h"
#include "Game/Abilities/GameplayEffectExec_ClearVelocity.h"
#include "Game/Abilities/GameplayEffectExec_Kill.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Components/PlayerAbilitySystemComponent.h"
#include "Game/Components/PlayerAttributeSet.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/DamageType.h"

namespace
{
	using FLibrary = UCorvainAbilityBlueprintLibrary;

	class FEffectStackTest : public FAbilityWorldTest
	{
	protected:
		// Counts pushes, not applied instances; GetNumActiveGameplayEffects gives the latter.
		int32 Count(TSubclassOf<UGameplayEffect> Class) const { return Abilities->GetGameplayEffectPushCount(Class); }
		float MovementScale() const { return Abilities->GetNumericAttribute(UPlayerAttributeSet::GetMovementScaleAttribute()); }
		FCorvainGameplayEffectHandle Push(TSubclassOf<UGameplayEffect> Class, EGameplayEffectStackType Type)
		{
			return FLibrary::PushGameplayEffect(Character, Class, Type);
		}
	};
}

TEST_F(FEffectStackTest, OnceAppliedPushesCountEachAndApplyOnceUntilTheLastPop)
{
	// Both pushes name the same class, so the second raises the count to 2 but adds no second
	// effect. Applied twice, the slow would no longer leave MovementScale at 0.5.
	Push(UAbilityTestInfiniteSlow::StaticClass(), EGameplayEffectStackType::StackButApplyOnce);
	FCorvainGameplayEffectHandle Second = Push(UAbilityTestInfiniteSlow::StaticClass(), EGameplayEffectStackType::StackButApplyOnce);
	EXPECT_EQ(Count(UAbilityTestInfiniteSlow::StaticClass()), 2);
	EXPECT_EQ(Abilities->GetNumActiveGameplayEffects(), 1);
	EXPECT_FLOAT_EQ(MovementScale(), 0.5f);
	// Popping by handle takes back the one push that handle stands for, so the count falls from 2
	// to 1 and the effect stays.
	FLibrary::PopGameplayEffects(Second);
	EXPECT_FALSE(FLibrary::GameplayEffectHandle_IsValid(Second)) << "a popped handle is cleared";
	EXPECT_FLOAT_EQ(MovementScale(), 0.5f) << "one requester still holds it";
	// The return value is the number of pushes taken. This one takes the last, so the effect
	// itself is removed and the scale returns to 1.
	EXPECT_EQ(FLibrary::PopGameplayEffectByClass(Character, UAbilityTestInfiniteSlow::StaticClass(), 1), 1);
	EXPECT_EQ(Abilities->GetNumActiveGameplayEffects(), 0);
	EXPECT_FLOAT_EQ(MovementScale(), 1.f);
}

TEST_F(FEffectStackTest, PopsTakeAtMostWhatIsCountedAndLeaveNothingBehind)
{
	struct FRow
	{
		const TCHAR* Name;
		EGameplayEffectStackType Type;
		int32 Pushes;
		int32 Pop;
		// The number a pop must report: the smaller of the count and the request, with -1 asking
		// for the whole count. With 2 pushes and a pop of 5 it is 2.
		int32 Taken;
	};
	const FRow Rows[] = {
		{TEXT("default, -1 pops all"), EGameplayEffectStackType::DefaultStack, 3, -1, 3},
		{TEXT("once applied, -1 pops all"), EGameplayEffectStackType::StackButApplyOnce, 3, -1, 3},
		{TEXT("default, an over-pop"), EGameplayEffectStackType::DefaultStack, 2, 5, 2},
		{TEXT("once applied, an over-pop"), EGameplayEffectStackType::StackButApplyOnce, 1, 4, 1},
	};
	for (const FRow& Row : Rows)
	{
		for (int32 Push = 0; Push < Row.Pushes; ++Push)
		{
			// The loop variable hides the fixture's method of the same name, hence the explicit
			// this.
			this->Push(UAbilityTestInfiniteSlow::StaticClass(), Row.Type);
		}
		EXPECT_EQ(FLibrary::PopGameplayEffectByClass(Character, UAbilityTestInfiniteSlow::StaticClass(), Row.Pop), Row.Taken) << Row.Name;
		EXPECT_EQ(Count(UAbilityTestInfiniteSlow::StaticClass()), 0) << Row.Name;
		EXPECT_EQ(Abilities->GetNumActiveGameplayEffects(), 0) << Row.Name;
		EXPECT_EQ(FLibrary::PopGameplayEffectByClass(Character, UAbilityTestInfiniteSlow::StaticClass(), 1), 0) << Row.Name << ": nothing left to pop";
		// A leftover count would make this push look like a repeat and leave the effect unapplied,
		// so the scale of 0.5 shows that the entry really went.
		Push(UAbilityTestInfiniteSlow::StaticClass(), EGameplayEffectStackType::StackButApplyOnce);
		EXPECT_FLOAT_EQ(MovementScale(), 0.5f) << Row.Name << ": a later push applies again";
		// The rows share one character, so the next row has to start from a count of zero.
		FLibrary::PopGameplayEffectByClass(Character, UAbilityTestInfiniteSlow::StaticClass(), -1);
	}
}

TEST_F(FEffectStackTest, ANonStackingPushOfACountedClassIsRefusedAndLeftOutOfItsHandle)
{
	FCorvainGameplayEffectHandle First = Push(UAbilityTestInfiniteSlow::StaticClass(), EGameplayEffectStackType::NoStacking);
	// Of the four entries, the infinite slow is already counted, one is null and one is no
	// gameplay effect. Only the timed slow gets into the handle.
	FCorvainGameplayEffectHandle Second = FLibrary::PushGameplayEffects(Character,
		{UAbilityTestInfiniteSlow::StaticClass(), UAbilityTestTimedSlow::StaticClass(), nullptr, UHealthComponent::StaticClass()}, EGameplayEffectStackType::NoStacking);
	EXPECT_EQ(First.EffectClasses.Num(), 1);
	// Fatal, because the next line indexes the first element.
	ASSERT_EQ(Second.EffectClasses.Num(), 1);
	EXPECT_EQ(Second.EffectClasses[0].Get(), UAbilityTestTimedSlow::StaticClass());
	// The handle lists just what it pushed, so popping it cannot take the push that First still
	// holds.
	FLibrary::PopGameplayEffects(Second);
	EXPECT_EQ(Count(UAbilityTestInfiniteSlow::StaticClass()), 1) << "the refused class is not popped";
	EXPECT_EQ(Count(UAbilityTestTimedSlow::StaticClass()), 0);
}

TEST_F(FEffectStackTest, ATimedEffectThatRunsOutGivesItsPushBack)
{
	Push(UAbilityTestTimedSlow::StaticClass(), EGameplayEffectStackType::DefaultStack);
	Push(UAbilityTestTimedSlow::StaticClass(), EGameplayEffectStackType::DefaultStack);
	EXPECT_EQ(Count(UAbilityTestTimedSlow::StaticClass()), 2);
	// Long enough to outlast the one second of the timed slow. Expiry, not a pop, must bring the
	// count from 2 to 0.
	Step(70);
	EXPECT_EQ(Count(UAbilityTestTimedSlow::StaticClass()), 0);
	EXPECT_EQ(FLibrary::PopGameplayEffectByClass(Character, UAbilityTestTimedSlow::StaticClass(), 1), 0);
}

TEST_F(FEffectStackTest, WhenTheOneAppliedInstanceRunsOutTheEntryGoesAndTheNextPushAppliesAgain)
{
	Push(UAbilityTestTimedSlow::StaticClass(), EGameplayEffectStackType::StackButApplyOnce);
	Push(UAbilityTestTimedSlow::StaticClass(), EGameplayEffectStackType::StackButApplyOnce);
	// Two pushes share one instance here, so its single expiry has to clear both counts at once.
	Step(70);
	EXPECT_EQ(Count(UAbilityTestTimedSlow::StaticClass()), 0);
	Push(UAbilityTestTimedSlow::StaticClass(), EGameplayEffectStackType::StackButApplyOnce);
	// Had the old entry survived, this push would only be counted and no effect would be active.
	EXPECT_EQ(Abilities->GetNumActiveGameplayEffects(), 1);
	EXPECT_FLOAT_EQ(MovementScale(), 0.5f);
}

TEST_F(FEffectStackTest, AnEffectTheEngineRefusesIsNeitherAppliedNorCounted)
{
	// The requirement is written to the class default object and therefore outlives this test.
	// Adding the same tag again changes nothing, so repeated runs are no different.
	UAbilityTestUnappliable::StaticClass()->GetDefaultObject<UGameplayEffect>()->ApplicationTagRequirements.RequireTags.AddTag(
		FGameplayTag::RequestGameplayTag(CorvainGameplayTags::Status_Immobilized));
	const FCorvainGameplayEffectHandle Handle = Push(UAbilityTestUnappliable::StaticClass(), EGameplayEffectStackType::StackButApplyOnce);
	EXPECT_FALSE(FLibrary::GameplayEffectHandle_IsValid(Handle));
	EXPECT_EQ(Count(UAbilityTestUnappliable::StaticClass()), 0);
	// A push without a target yields an invalid handle as well.
	EXPECT_FALSE(FLibrary::GameplayEffectHandle_IsValid(FLibrary::PushGameplayEffect(nullptr, UAbilityTestInfiniteSlow::StaticClass(), EGameplayEffectStackType::DefaultStack)));
	EXPECT_TRUE(FLibrary::GameplayEffectHasDurationAsPolicy(UAbilityTestTimedSlow::StaticClass()));
	EXPECT_FALSE(FLibrary::GameplayEffectHasDurationAsPolicy(UAbilityTestInfiniteSlow::StaticClass()));
}

TEST_F(FEffectStackTest, ExecutionsKillStopAndCancelTheirTarget)
{
	// No modifiers are added, so the effect does nothing but run its execution. Being instant, it
	// leaves nothing active, and the same object can be applied again after each change.
	UGameplayEffect* Effect = NewObject<UAbilityTestInstant>(GetTransientPackage());
	FGameplayEffectExecutionDefinition Execution;
	Execution.CalculationClass = UGameplayEffectExec_Kill::StaticClass();
	Effect->Executions.Add(Execution);
	Abilities->ApplyGameplayEffectToSelf(Effect, 1.f, Abilities->MakeEffectContext());
	// The test character records the damage type instead of being destroyed, which lets the steps
	// below go on using it.
	EXPECT_EQ(Character->FellOutWith, GetDefault<UDamageType>()) << "no kill-Z damage type of the world: the plain one";

	Character->GetCharacterMovement()->Velocity = FVector(100.f, 0.f, -300.f);
	// The engine runs executions on the default object of their class, so options have to be set
	// there. They persist after the test.
	UGameplayEffectExec_ClearVelocity* ClearZ = UGameplayEffectExec_ClearVelocity::StaticClass()->GetDefaultObject<UGameplayEffectExec_ClearVelocity>();
	ClearZ->ClearType = EClearVelocityType::ClearZ;
	Effect->Executions[0].CalculationClass = UGameplayEffectExec_ClearVelocity::StaticClass();
	Abilities->ApplyGameplayEffectToSelf(Effect, 1.f, Abilities->MakeEffectContext());
	// Only the Z part of -300 is cleared; the 100 along X survives until ClearAll.
	EXPECT_EQ(Character->GetCharacterMovement()->Velocity, FVector(100.f, 0.f, 0.f));
	ClearZ->ClearType = EClearVelocityType::ClearAll;
	Abilities->ApplyGameplayEffectToSelf(Effect, 1.f, Abilities->MakeEffectContext());
	EXPECT_EQ(Character->GetCharacterMovement()->Velocity, FVector::ZeroVector);

	UAbilityTestAbility* Ability = Grant<UAbilityTestAbility>();
	// The test ability does not end itself, so it is still active unless an execution cancels it.
	ASSERT_TRUE(Abilities->TryActivateAbility(Ability->GetCurrentAbilitySpecHandle()));
	Effect->Executions[0].CalculationClass = UAbilityTestCancelExec::StaticClass();
	Abilities->ApplyGameplayEffectToSelf(Effect, 1.f, Abilities->MakeEffectContext());
	EXPECT_TRUE(Ability->IsActive()) << "empty tag sets cancel nothing";
	Ability->AbilityTags.AddTag(FGameplayTag::RequestGameplayTag(CorvainGameplayTags::Player_Abilities_Dash));
	FGameplayTagContainer With;
	With.AddTag(FGameplayTag::RequestGameplayTag(CorvainGameplayTags::Player_Abilities_Movement));
	UAbilityTestCancelExec::StaticClass()->GetDefaultObject<UAbilityTestCancelExec>()->SetTags(With, FGameplayTagContainer());
	Abilities->ApplyGameplayEffectToSelf(Effect, 1.f, Abilities->MakeEffectContext());
	EXPECT_TRUE(Ability->IsActive()) << "Dash is no Movement";
	// The container now holds Movement and Dash while the ability carries Dash alone, so a single
	// matching tag is enough to cancel.
	With.AddTag(FGameplayTag::RequestGameplayTag(CorvainGameplayTags::Player_Abilities_Dash));
	UAbilityTestCancelExec::StaticClass()->GetDefaultObject<UAbilityTestCancelExec>()->SetTags(With, FGameplayTagContainer());
	Abilities->ApplyGameplayEffectToSelf(Effect, 1.f, Abilities->MakeEffectContext());
	EXPECT_FALSE(Ability->IsActive());
}
