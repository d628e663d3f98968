/*
 * Applies gameplay effects to a real ability system component in a small game world and checks
 * what happens to attributes, tags, stacks and delegates. A fixture builds a new world, actor and
 * attribute set before a test and destroys them after it. Tests make effect objects in memory,
 * fill in modifiers, apply them to the fixture's component and read back the base and the current
 * value, where Speed starts at 100. World time stands still until a test ticks it, so expiry
 * happens just where a test asks for it.
 */
#include "AbilityTestTypes.h"
#include "Engine/World.h"
#include "GameplayTagsManager.h"

#include <gtest/gtest.h>

namespace
{
	// The lookup reports a missing name, so the name must come from the entries SetUp registers.
	// "Status" works as well, because it is registered as their parent.
	FGameplayTag EffectTag(const TCHAR* Name)
	{
		return FGameplayTag::RequestGameplayTag(FName(Name));
	}

	class FGameplayEffectsTest : public testing::Test
	{
	protected:
		// The order matters: the tag table is filled before a test asks for a tag, and the world
		// has begun play before the actor is spawned into it.
		void SetUp() override
		{
			AbilityTestLog().Reset();
			UGameplayTagsManager::Get().DestroyGameplayTagTree();
			UGameplayTagsManager::Get().AddTagTableEntries({TEXT("(Tag=\"Status.Slowed\")"), TEXT("(Tag=\"Status.Immune\")")}, TEXT("effect tests"));
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("EffectTestMap"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			Actor = World->SpawnActor<ATestAbilityActor>();
			Component = Actor->AbilitySystem;
			Set = NewObject<UTestAttributeSet>(Actor, TEXT("Attributes"));
			Component->AddAttributeSetSubobject(Set);
		}

		void TearDown() override
		{
			// The world goes first, so that its actors are no longer held when the collection
			// runs.
			World->DestroyWorld(false);
			CollectGarbage(RF_NoFlags);
		}

		// EffectClass matters where effects are picked by class, as in removal by source effect.
		// Two calls with the same class still give two separate effect objects, which do not stack
		// with each other.
		template <typename EffectClass = UTestEffectA>
		UGameplayEffect* MakeEffect(EGameplayEffectDurationType Policy, float Duration = 0.f)
		{
			UGameplayEffect* Effect = NewObject<EffectClass>(GetTransientPackage());
			Effect->DurationPolicy = Policy;
			Effect->DurationMagnitude = FScalableFloat(Duration);
			return Effect;
		}

		static void AddModifier(UGameplayEffect* Effect, const FGameplayAttribute& Attribute, EGameplayModOp::Type Op, float Magnitude)
		{
			FGameplayModifierInfo Modifier;
			Modifier.Attribute = Attribute;
			Modifier.ModifierOp = Op;
			Modifier.ModifierMagnitude = FScalableFloat(Magnitude);
			Effect->Modifiers.Add(Modifier);
		}

		// The target is the fixture's Component in either case; Instigator only changes who the
		// context names as the source. Null means the component applies the effect to itself.
		FActiveGameplayEffectHandle Apply(const UGameplayEffect* Effect, UAbilitySystemComponent* Instigator = nullptr)
		{
			const FGameplayEffectContextHandle Context = (Instigator != nullptr ? Instigator : Component)->MakeEffectContext();
			return Component->ApplyGameplayEffectToSelf(Effect, 1.f, Context);
		}

		float Speed() const { return Component->GetNumericAttribute(UTestAttributeSet::GetSpeedAttribute()); }
		float Scale() const { return Component->GetNumericAttribute(UTestAttributeSet::GetScaleAttribute()); }

		// Seconds is the length of one tick, not the total: Step(0.25f, 3) moves the world by 0.75
		// seconds in three ticks.
		void Step(float Seconds, int32 Frames = 1)
		{
			for (int32 Frame = 0; Frame < Frames; ++Frame)
			{
				World->Tick(LEVELTICK_All, Seconds);
			}
		}

		UWorld* World = nullptr;
		ATestAbilityActor* Actor = nullptr;
		UTestAbilitySystemComponent* Component = nullptr;
		UTestAttributeSet* Set = nullptr;
	};
}

TEST_F(FGameplayEffectsTest, AnInstantEffectChangesTheBaseThroughTheHooksThenRunsItsExecutions)
{
	// The modifier goes first: 100 * 2 = 200 is written to the base. The execution then runs on
	// that result and brings it to 205, with a second round of hooks.
	UGameplayEffect* Effect = MakeEffect(EGameplayEffectDurationType::Instant);
	AddModifier(Effect, UTestAttributeSet::GetSpeedAttribute(), EGameplayModOp::Multiplicitive, 2.f);
	FGameplayEffectExecutionDefinition Execution;
	Execution.CalculationClass = UTestExecution::StaticClass();
	Effect->Executions.Add(Execution);

	const FActiveGameplayEffectHandle Handle = Apply(Effect);
	EXPECT_TRUE(Handle.WasSuccessfullyApplied());
	// An instant effect leaves nothing active behind, so success has to be read from
	// WasSuccessfullyApplied. IsValid is false here although the effect did its work.
	EXPECT_FALSE(Handle.IsValid());
	EXPECT_EQ(Component->GetNumActiveGameplayEffects(), 0);
	EXPECT_FLOAT_EQ(Component->GetNumericAttributeBase(UTestAttributeSet::GetSpeedAttribute()), 205.f);
	EXPECT_FLOAT_EQ(Speed(), 205.f);
	const TArray<FString> Expected = {TEXT("base Speed 200"), TEXT("current Speed 200"), TEXT("executed Speed"),
		TEXT("execution target=AbilitySystem source=AbilitySystem"), TEXT("base Speed 205"), TEXT("current Speed 205"), TEXT("executed Speed")};
	EXPECT_EQ(AbilityTestLog(), Expected);
}

TEST_F(FGameplayEffectsTest, ATimedEffectHoldsItsModifiersAndTagThenRevertsWithOneRemovalEvent)
{
	// Adds come before multipliers: (100 + 50) * 2 = 300. The base stays at 100, so the effect can
	// be undone without a reverse calculation.
	UGameplayEffect* Effect = MakeEffect(EGameplayEffectDurationType::HasDuration, 1.f);
	AddModifier(Effect, UTestAttributeSet::GetSpeedAttribute(), EGameplayModOp::Additive, 50.f);
	AddModifier(Effect, UTestAttributeSet::GetSpeedAttribute(), EGameplayModOp::Multiplicitive, 2.f);
	Effect->GrantedTags.AddTag(EffectTag(TEXT("Status.Slowed")));
	TArray<float> Removals;
	Component->OnAnyGameplayEffectRemovedDelegate().AddLambda([&Removals, this](const FActiveGameplayEffect& Removed) {
		Removals.Add(Removed.GetDuration());
		// The effect is already undone when listeners hear of it.
		EXPECT_FLOAT_EQ(Speed(), 100.f);
		EXPECT_FALSE(Component->HasMatchingGameplayTag(EffectTag(TEXT("Status"))));
	});

	const FActiveGameplayEffectHandle Handle = Apply(Effect);
	ASSERT_TRUE(Handle.IsValid());
	EXPECT_FLOAT_EQ(Speed(), 300.f);
	EXPECT_FLOAT_EQ(Component->GetNumericAttributeBase(UTestAttributeSet::GetSpeedAttribute()), 100.f);
	EXPECT_TRUE(Component->HasMatchingGameplayTag(EffectTag(TEXT("Status"))));
	// Three ticks reach 0.75 seconds and two more reach 1.25, so the checks sit on either side of
	// the 1 second duration and not on the boundary.
	Step(0.25f, 3);
	EXPECT_FLOAT_EQ(Speed(), 300.f);
	Step(0.25f, 2);
	EXPECT_FLOAT_EQ(Speed(), 100.f);
	EXPECT_EQ(Component->GetNumActiveGameplayEffects(), 0);
	EXPECT_EQ(Removals, TArray<float>({1.f}));
	EXPECT_FALSE(Component->RemoveActiveGameplayEffect(Handle));
}

TEST_F(FGameplayEffectsTest, AnInfiniteEffectStaysUntilRemoved)
{
	UGameplayEffect* Effect = MakeEffect(EGameplayEffectDurationType::Infinite);
	AddModifier(Effect, UTestAttributeSet::GetSpeedAttribute(), EGameplayModOp::Additive, -40.f);
	const FActiveGameplayEffectHandle Handle = Apply(Effect);
	Step(100.f, 3);
	EXPECT_FLOAT_EQ(Speed(), 60.f);
	// -1 marks a duration without end, so durations cannot be compared as plain numbers.
	EXPECT_FLOAT_EQ(Component->GetActiveGameplayEffect(Handle)->GetDuration(), -1.f);
	EXPECT_TRUE(Component->RemoveActiveGameplayEffect(Handle));
	EXPECT_FLOAT_EQ(Speed(), 100.f);
}

TEST_F(FGameplayEffectsTest, ModifiersAggregateAddsThenMultiplierBiasesAndTheOldestOverrideWins)
{
	struct FCase
	{
		const TCHAR* Label;
		std::initializer_list<TPair<EGameplayModOp::Type, float>> Mods;
		float Expected;
	};
	// Multipliers add up their distance from 1 instead of being multiplied: two halves give 1 -
	// 0.5 - 0.5 = 0, not a quarter. Adds are counted first even when applied later: (100 + 20) *
	// 1.5 = 180. An override replaces the whole result, so the +20 is lost and 7, applied before
	// 9, stands.
	const FCase Cases[] = {
		{TEXT("two halves"), {{EGameplayModOp::Multiplicitive, 0.5f}, {EGameplayModOp::Multiplicitive, 0.5f}}, 0.f},
		{TEXT("add then scale"), {{EGameplayModOp::Multiplicitive, 1.5f}, {EGameplayModOp::Additive, 20.f}}, 180.f},
		{TEXT("oldest override"), {{EGameplayModOp::Override, 7.f}, {EGameplayModOp::Additive, 20.f}, {EGameplayModOp::Override, 9.f}}, 7.f},
	};
	for (const FCase& Case : Cases)
	{
		TArray<FActiveGameplayEffectHandle> Handles;
		for (const TPair<EGameplayModOp::Type, float>& Mod : Case.Mods)
		{
			UGameplayEffect* Effect = MakeEffect(EGameplayEffectDurationType::Infinite);
			AddModifier(Effect, UTestAttributeSet::GetSpeedAttribute(), Mod.Key, Mod.Value);
			Handles.Add(Apply(Effect));
		}
		EXPECT_FLOAT_EQ(Speed(), Case.Expected) << Case.Label;
		for (const FActiveGameplayEffectHandle& Handle : Handles)
		{
			Component->RemoveActiveGameplayEffect(Handle);
		}
		EXPECT_FLOAT_EQ(Speed(), 100.f) << Case.Label;
	}
}

TEST_F(FGameplayEffectsTest, APreAttributeChangeClampHoldsForTimedEffectsAndInstantOnes)
{
	UGameplayEffect* Timed = MakeEffect(EGameplayEffectDurationType::HasDuration, 5.f);
	AddModifier(Timed, UTestAttributeSet::GetScaleAttribute(), EGameplayModOp::Additive, -3.f);
	Apply(Timed);
	EXPECT_FLOAT_EQ(Scale(), 0.f);

	// The timed effect is still active, so the current value would read 0 even if the base had
	// gone to -2. The clamp on the base write shows only in the base itself.
	UGameplayEffect* Instant = MakeEffect(EGameplayEffectDurationType::Instant);
	AddModifier(Instant, UTestAttributeSet::GetScaleAttribute(), EGameplayModOp::Override, -2.f);
	Apply(Instant);
	EXPECT_FLOAT_EQ(Component->GetNumericAttributeBase(UTestAttributeSet::GetScaleAttribute()), 0.f);
}

TEST_F(FGameplayEffectsTest, RemovalBySourceTakesStacksOfThatClassAndInstigatorOnly)
{
	ATestAbilityActor* Other = World->SpawnActor<ATestAbilityActor>();
	UGameplayEffect* Stacking = MakeEffect(EGameplayEffectDurationType::Infinite);
	AddModifier(Stacking, UTestAttributeSet::GetSpeedAttribute(), EGameplayModOp::Additive, 10.f);
	// Applications of this definition share one active effect on the target, whose modifier counts
	// once per stack. The limit makes the fourth application add nothing: 100 + 3 * 10 + 1 + 1000
	// = 1131.
	Stacking->StackingType = EGameplayEffectStackingType::AggregateByTarget;
	Stacking->StackLimitCount = 3;
	UGameplayEffect* OtherClass = MakeEffect<UTestEffectB>(EGameplayEffectDurationType::Infinite);
	AddModifier(OtherClass, UTestAttributeSet::GetSpeedAttribute(), EGameplayModOp::Additive, 1.f);
	// The same class as Stacking, but applied by another actor, so the instigator filter has to
	// tell them apart.
	UGameplayEffect* OtherInstigator = MakeEffect(EGameplayEffectDurationType::Infinite);
	AddModifier(OtherInstigator, UTestAttributeSet::GetSpeedAttribute(), EGameplayModOp::Additive, 1000.f);

	FActiveGameplayEffectHandle Stacked;
	for (int32 Application = 0; Application < 4; ++Application)
	{
		Stacked = Apply(Stacking);
	}
	EXPECT_EQ(Component->GetCurrentStackCount(Stacked), 3);
	Apply(OtherClass);
	Apply(OtherInstigator, Other->AbilitySystem);
	EXPECT_FLOAT_EQ(Speed(), 1131.f);
	int32 Removals = 0;
	Component->OnAnyGameplayEffectRemovedDelegate().AddLambda([&Removals](const FActiveGameplayEffect&) { ++Removals; });

	// One stack of three goes, 10 off the sum. The effect itself stays active, so no removal is
	// announced.
	Component->RemoveActiveGameplayEffectBySourceEffect(UTestEffectA::StaticClass(), Component, 1);
	EXPECT_EQ(Component->GetCurrentStackCount(Stacked), 2);
	EXPECT_FLOAT_EQ(Speed(), 1121.f);
	EXPECT_EQ(Removals, 0);
	// -1 takes all remaining stacks, here two. The effect ends and one event is sent for it, not
	// one per stack.
	Component->RemoveActiveGameplayEffectBySourceEffect(UTestEffectA::StaticClass(), Component, -1);
	EXPECT_FLOAT_EQ(Speed(), 1101.f);
	EXPECT_EQ(Removals, 1);
	// Any instigator.
	Component->RemoveActiveGameplayEffectBySourceEffect(UTestEffectA::StaticClass(), nullptr, 1);
	EXPECT_FLOAT_EQ(Speed(), 101.f);
	EXPECT_EQ(Removals, 2);
}

TEST_F(FGameplayEffectsTest, ARemovalHandlerMayApplyAndRemoveEffects)
{
	// Removing First runs the handler inside that call, and the handler changes the active effects
	// again. The outer removal must cope with this and end at 100 + 30 = 130.
	UGameplayEffect* First = MakeEffect(EGameplayEffectDurationType::Infinite);
	AddModifier(First, UTestAttributeSet::GetSpeedAttribute(), EGameplayModOp::Additive, 1.f);
	UGameplayEffect* Second = MakeEffect<UTestEffectB>(EGameplayEffectDurationType::Infinite);
	AddModifier(Second, UTestAttributeSet::GetSpeedAttribute(), EGameplayModOp::Additive, 2.f);
	UGameplayEffect* Follow = MakeEffect<UTestEffectB>(EGameplayEffectDurationType::Infinite);
	AddModifier(Follow, UTestAttributeSet::GetSpeedAttribute(), EGameplayModOp::Additive, 30.f);
	const FActiveGameplayEffectHandle FirstHandle = Apply(First);
	const FActiveGameplayEffectHandle SecondHandle = Apply(Second);
	Component->OnAnyGameplayEffectRemovedDelegate().AddLambda([&](const FActiveGameplayEffect& Removed) {
		// Removing Second calls this handler again. Without the comparison Follow would be applied
		// twice.
		if (Removed.Handle == FirstHandle)
		{
			Component->RemoveActiveGameplayEffect(SecondHandle);
			Apply(Follow);
		}
	});
	Component->RemoveActiveGameplayEffect(FirstHandle);
	EXPECT_FLOAT_EQ(Speed(), 130.f);
	EXPECT_EQ(Component->GetNumActiveGameplayEffects(), 1);
}

TEST_F(FGameplayEffectsTest, UnmetRequirementsOrAClientWithoutAKeyApplyNothing)
{
	UGameplayEffect* Effect = MakeEffect(EGameplayEffectDurationType::Infinite);
	AddModifier(Effect, UTestAttributeSet::GetSpeedAttribute(), EGameplayModOp::Additive, 1.f);
	Effect->ApplicationTagRequirements.IgnoreTags.AddTag(EffectTag(TEXT("Status.Immune")));
	Component->AddLooseGameplayTag(EffectTag(TEXT("Status.Immune")));
	EXPECT_FALSE(Apply(Effect).WasSuccessfullyApplied());
	Component->RemoveLooseGameplayTag(EffectTag(TEXT("Status.Immune")));

	// From here the actor lacks authority, and the immune tag is gone, so the missing prediction
	// key is the remaining reason for the refusal.
	Actor->SetRole(ROLE_AutonomousProxy);
	EXPECT_FALSE(Apply(Effect).WasSuccessfullyApplied());
	const FPredictionKey Key = FPredictionKey::CreateNewPredictionKey(Component);
	// Called on the component directly, since Apply passes no key. With a key the client applies
	// the effect ahead of the server, and the active effect remembers the key.
	const FActiveGameplayEffectHandle Predicted = Component->ApplyGameplayEffectToSelf(Effect, 1.f, Component->MakeEffectContext(), Key);
	ASSERT_TRUE(Predicted.WasSuccessfullyApplied());
	EXPECT_EQ(Component->GetActiveGameplayEffect(Predicted)->PredictionKey, Key);
	EXPECT_FLOAT_EQ(Speed(), 101.f);
}

TEST_F(FGameplayEffectsTest, AReplicatedBaseIsReEvaluatedWithThisMachinesEffects)
{
	UGameplayEffect* Effect = MakeEffect(EGameplayEffectDurationType::Infinite);
	AddModifier(Effect, UTestAttributeSet::GetSpeedAttribute(), EGameplayModOp::Multiplicitive, 3.f);
	Apply(Effect);
	// The base arrives as 10, with 100 as the old value, and the local multiplier is worked in
	// again: 10 * 3 = 30.
	Component->SetBaseAttributeValueFromReplication(UTestAttributeSet::GetSpeedAttribute(), 10.f, 100.f);
	EXPECT_FLOAT_EQ(Speed(), 30.f);
}

// Each application is told once, after it took effect; a refused one is not.
TEST_F(FGameplayEffectsTest, AppliedEffectsAreToldOnceAfterTakingEffect)
{
	UGameplayEffect* Timed = MakeEffect(EGameplayEffectDurationType::HasDuration, 1.f);
	AddModifier(Timed, UTestAttributeSet::GetSpeedAttribute(), EGameplayModOp::Multiplicitive, 2.f);
	UGameplayEffect* Instant = MakeEffect<UTestEffectB>(EGameplayEffectDurationType::Instant);
	AddModifier(Instant, UTestAttributeSet::GetSpeedAttribute(), EGameplayModOp::Additive, 5.f);
	TArray<FActiveGameplayEffectHandle> Handles;
	TArray<float> SpeedsSeen;
	Component->OnGameplayEffectAppliedDelegateToSelf.AddLambda([&](UAbilitySystemComponent* Target, const FGameplayEffectSpec&, FActiveGameplayEffectHandle Handle) {
		EXPECT_EQ(Target, Component);
		Handles.Add(Handle);
		SpeedsSeen.Add(Speed());
	});
	const FActiveGameplayEffectHandle TimedHandle = Apply(Timed);
	Apply(Instant);
	ASSERT_EQ(Handles.Num(), 2);
	EXPECT_EQ(Handles[0], TimedHandle);
	// The instant effect raises the base to 105 while the timed multiplier is active, so listeners
	// see 105 * 2 = 210.
	EXPECT_EQ(SpeedsSeen, TArray<float>({200.f, 210.f}));
	Step(0.5f, 3);
	EXPECT_EQ(Handles.Num(), 2) << "an effect that runs out is no new application";
}
