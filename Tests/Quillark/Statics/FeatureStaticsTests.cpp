// The meta-modifier feature switches and clarity cost, the transition lock in single play, the
// interaction score and the world's time dilation.
#include "CorvainGameState.h"
#include "CorvainGameplayStatics.h"
#include "Game/Components/InteractableComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/PlayerController.h"
#include "StaticsTestTypes.h"
#include "StaticsWorldTest.h"
#include "TimeDilationManagerComponent.h"

#include <limits>

namespace
{
	using UStatics = UCorvainGameplayStatics;
	using FModifierSetup = TFunction<void(UMetaModifierComponent&)>;

	// Puts meta modifiers on the host's character for one case at a time. Cases in a loop share
	// the character, so each has to remove its modifiers before the next adds its own.
	class FFeatureStaticsTest : public FStaticsWorldTest
	{
	protected:
		UMetaModifierComponent* AddModifier(const FModifierSetup& Setup)
		{
			UMetaModifierComponent* Modifier = NewObject<UMetaModifierComponent>(HostCharacter());
			Modifier->CodeName = TEXT("TestModifier");
			// The setup runs before the component is registered and attached, so the modifier
			// already has its values when it takes effect.
			Setup(*Modifier);
			Modifier->RegisterComponent();
			Modifier->Attach();
			return Modifier;
		}

		void AddModifiers(const TArray<FModifierSetup>& Setups)
		{
			for (const FModifierSetup& Setup : Setups)
			{
				Added.Add(AddModifier(Setup));
			}
		}

		// Destroying the components ends their effect: the queries go back to their defaults
		// afterwards. The list is emptied too, so the next removal does not touch them again.
		void RemoveModifiers()
		{
			for (UMetaModifierComponent* Modifier : Added)
			{
				Modifier->DestroyComponent();
			}
			Added.Reset();
		}

		// Filled by AddModifiers alone; a modifier made directly through AddModifier would not be
		// removed with the others.
		TArray<UMetaModifierComponent*> Added;
	};

	// Returns a setup to be run later on a new modifier. Feature is kept as a pointer, so its text
	// has to outlive the setup, as a literal does.
	FModifierSetup Disables(const TCHAR* Feature, float Probability)
	{
		return [Feature, Probability](UMetaModifierComponent& M) { M.FeatureDisabled = Feature; M.FeatureDisabledProbability = Probability; };
	}

	FModifierSetup Enables(const TCHAR* Feature, float Probability)
	{
		return [Feature, Probability](UMetaModifierComponent& M) { M.FeatureEnabled = Feature; M.FeatureEnabledProbability = Probability; };
	}

	// Additive values are added to the cost, the others scale it.
	FModifierSetup Clarity(float Value, bool bAdditive)
	{
		return [Value, bAdditive](UMetaModifierComponent& M) { M.ModifyClarityCost = Value; M.bModifyClarityCostAdditiveMode = bAdditive; };
	}
}

TEST_F(FFeatureStaticsTest, TheModifiersNamingAFeatureMultiplyItsProbability)
{
	const TCHAR* Scrambled = TEXT("ScrambledHealthBar");
	struct FCase
	{
		const TCHAR* What;
		TArray<FModifierSetup> Modifiers;
		float Probability;
	};
	// Disabling at p leaves 1 - p: two at 0.25 give 0.75 * 0.75 = 0.5625, and enabling at 0.4
	// while disabling at 0.5 gives 0.4 * 0.5 = 0.2. The default 0.3 is used only when no modifier
	// names the feature and is not multiplied in, or the second row would be 0.225.
	const TArray<FCase> Cases = {
		{TEXT("none names it: the default"), {Disables(TEXT("Other"), 1.f)}, 0.3f},
		{TEXT("one disables at 0.25"), {Disables(Scrambled, 0.25f)}, 0.75f},
		{TEXT("two disable at 0.25"), {Disables(Scrambled, 0.25f), Disables(Scrambled, 0.25f)}, 0.5625f},
		{TEXT("one both enables and disables"), {[](UMetaModifierComponent& M) { Enables(TEXT("ScrambledHealthBar"), 0.4f)(M); Disables(TEXT("ScrambledHealthBar"), 0.5f)(M); }}, 0.2f},
	};
	for (const FCase& Case : Cases)
	{
		AddModifiers(Case.Modifiers);
		EXPECT_FLOAT_EQ(UStatics::GetFeatureEnabledProbability(HostCharacter(), Scrambled, 0.3f), Case.Probability) << TCHAR_TO_UTF8(Case.What);
		RemoveModifiers();
	}

	// Certain odds decide every draw; without a naming modifier the default comes back.
	AddModifiers({Enables(Scrambled, 1.f)});
	EXPECT_TRUE(UStatics::IsHealthBarScrambled(HostController()));
	RemoveModifiers();
	// The default passed below is true, so a false answer has to come from the modifier.
	AddModifiers({Enables(Scrambled, 0.f)});
	EXPECT_FALSE(UStatics::IsFeatureEnabled(World, Scrambled, true));
	RemoveModifiers();
	EXPECT_FALSE(UStatics::IsHealthBarScrambled(HostController()));
	EXPECT_TRUE(UStatics::IsFeatureEnabled(World, Scrambled, true));
	EXPECT_TRUE(UStatics::IsFeatureEnabledForPlayer(nullptr, Scrambled, true)) << "no controller: the default";
	EXPECT_FALSE(UStatics::IsFeatureEnabled(nullptr, Scrambled, true)) << "no local controller: false whatever the default";
}

TEST_F(FFeatureStaticsTest, ClarityIsAddedThenScaledAndRoundedHalfUpNeverBelowZero)
{
	struct FCase
	{
		float Clarity;
		TArray<FModifierSetup> Modifiers;
		float Cost;
	};
	// (10 + 2) * 0.5 = 6, where scaling first would give 7. Scales sum their parts above 1: two of
	// 1.5 make 2, so 4 becomes 8 and not 9. A scale of -0.5 would give -5 and is held at 0.
	const TArray<FCase> Cases = {
		{10.f, {Clarity(2.f, true), Clarity(0.5f, false)}, 6.f},
		{10.f, {Clarity(-0.5f, false)}, 0.f},
		{2.5f, {}, 3.f},
		{2.49f, {}, 2.f},
		{-3.f, {}, 0.f},
		{4.f, {Clarity(1.5f, false), Clarity(1.5f, false)}, 8.f},
	};
	for (const FCase& Case : Cases)
	{
		AddModifiers(Case.Modifiers);
		EXPECT_FLOAT_EQ(UStatics::FilterClarityCost(HostCharacter(), Case.Clarity), Case.Cost) << Case.Clarity << " with " << Case.Modifiers.Num();
		RemoveModifiers();
	}
	EXPECT_FLOAT_EQ(UStatics::FilterClarityCost(nullptr, 2.6f), 3.f) << "no character: only rounded";
}

TEST_F(FFeatureStaticsTest, OneModifierSwitchingCriticalHitsOffSwitchesThemOff)
{
	EXPECT_FALSE(UStatics::IsCriticalHitEnabled(nullptr));
	EXPECT_TRUE(UStatics::IsCriticalHitEnabled(HostCharacter()));
	// The first modifier keeps its defaults, so one that leaves critical hits on does not outvote
	// the one that turns them off. The reload minigame has its own switch and stays on.
	AddModifiers({[](UMetaModifierComponent&) {}, [](UMetaModifierComponent& M) { M.bCriticalHitEnabled = false; }});
	EXPECT_FALSE(UStatics::IsCriticalHitEnabled(HostCharacter()));
	EXPECT_TRUE(UStatics::IsReloadMinigameEnabled(HostCharacter()));
	RemoveModifiers();
}

TEST_F(FFeatureStaticsTest, SinglePlayNeedsNoLockAndStoresNone)
{
	// Two different names succeed in a row with no release between them, which a held lock would
	// refuse.
	for (const TCHAR* Name : {TEXT("Teleport"), TEXT("BiomeExit")})
	{
		ECorvainFunctionResult Result = ECorvainFunctionResult::Failure;
		UStatics::TryAcquireCriticalTransitionLock(World, Name, Result);
		EXPECT_EQ(Result, ECorvainFunctionResult::Success) << TCHAR_TO_UTF8(Name);
	}
	EXPECT_TRUE(GameState()->CriticalTransitionMutex.IsNone());
	// Written by hand, since acquiring stored nothing that could be released.
	GameState()->CriticalTransitionMutex = TEXT("Teleport");
	UStatics::ReleaseCriticalTransitionLock(World, TEXT("Teleport"));
	EXPECT_TRUE(GameState()->CriticalTransitionMutex.IsNone()) << "released by its name outside co-op too";
	EXPECT_GT(UStatics::BadInteractScore(), 0.f);
	// For a float, min() is the smallest positive normal value, not the most negative one: the
	// score is above 0 yet loses to practically any real score.
	EXPECT_EQ(UStatics::BadInteractScore(), std::numeric_limits<float>::min());
}

TEST_F(FFeatureStaticsTest, TheWorldsDilationIsOneEntryFollowingTheManager)
{
	UTimeDilationManagerComponent* Manager = UTimeDilationManagerComponent::TryGetInstance(World);
	ASSERT_NE(Manager, nullptr);
	// The manager may already hold entries of others, so the test counts the difference.
	const int32 Before = Manager->GetNumTimeDilations();
	UStatics::CorvainSetGlobalTimeDilation(World, 0.5f);
	UStatics::CorvainSetGlobalTimeDilation(World, 0.25f);
	EXPECT_EQ(Manager->GetNumTimeDilations(), Before + 1) << "one entry, updated twice";
	EXPECT_FLOAT_EQ(UStatics::CorvainGetGlobalTimeDilation(World), 0.25f);
	EXPECT_FLOAT_EQ(UStatics::CorvainGetGlobalTimeDilation(nullptr), 1.f);

	// Another manager (as after a level change) gets an entry of its own.
	UTimeDilationManagerComponent* Other = NewObject<UTimeDilationManagerComponent>(GameState());
	Other->RegisterComponent();
	// The new manager is registered before the old one goes, so the world has one to find
	// throughout. The entry made on the old manager must not be reused for it.
	Manager->DestroyComponent();
	ASSERT_EQ(UTimeDilationManagerComponent::TryGetInstance(World), Other);
	UStatics::CorvainSetGlobalTimeDilation(World, 0.5f);
	// An exact count, as this manager was just made and holds nothing else.
	EXPECT_EQ(Other->GetNumTimeDilations(), 1);
	EXPECT_FLOAT_EQ(UStatics::CorvainGetGlobalTimeDilation(World), 0.5f);
	// Puts the world back to normal speed.
	UStatics::CorvainSetGlobalTimeDilation(World, 1.f);
}

TEST_F(FFeatureStaticsTest, InteractionRecordsPromptOrBlockWithTheirText)
{
	const FText Info = FText::FromString(TEXT("Locked"));
	const FInteractionArgs Empty = UStatics::InteractEmpty();
	EXPECT_EQ(Empty.Mode, EInteractionMode::None);
	EXPECT_FALSE(Empty.bPromptOverride);
	EXPECT_TRUE(Empty.BlockedInfos.IsEmpty());
	const FInteractionArgs Prompt = UStatics::InteractPrompt(Info);
	EXPECT_EQ(Prompt.Mode, EInteractionMode::Action);
	EXPECT_TRUE(Prompt.bPromptOverride);
	EXPECT_EQ(Prompt.Prompt.ToString(), TEXT("Locked"));
	EXPECT_TRUE(Prompt.BlockedInfos.IsEmpty());
	// The same text now goes into the blocked infos, where the prompt left that list empty.
	const FInteractionArgs Blocked = UStatics::InteractBlocked(Info);
	EXPECT_EQ(Blocked.Mode, EInteractionMode::Blocked);
	EXPECT_EQ(Blocked.ModeSecondary, EInteractionMode::None) << "the secondary interaction stays free";
	ASSERT_EQ(Blocked.BlockedInfos.Num(), 1);
	EXPECT_EQ(Blocked.BlockedInfos[0].ToString(), TEXT("Locked"));
}

// False adds one temporary disable to each tagged actor's interactable, true takes one away.
TEST_F(FFeatureStaticsTest, InteractablesWithATagAreDisabledAndEnabledOnceEach)
{
	AActor* Tagged = World->SpawnActor<AActor>();
	Tagged->Tags.Add(TEXT("Gate"));
	UInteractableComponent* Interactable = NewObject<UInteractableComponent>(Tagged);
	Interactable->RegisterComponent();
	// An actor without the tag, to show that the switch reaches tagged actors alone.
	AActor* Other = World->SpawnActor<AActor>();
	UInteractableComponent* Untouched = NewObject<UInteractableComponent>(Other);
	Untouched->RegisterComponent();

	UStatics::SetInteractablesEnabledWithTag(World, TEXT("Gate"), false);
	// Disables are counted: two calls make 2, the first enable leaves 1 and the interactable stays
	// off, the second reaches 0.
	UStatics::SetInteractablesEnabledWithTag(World, TEXT("Gate"), false);
	EXPECT_TRUE(Interactable->IsTemporaryDisabled());
	EXPECT_FALSE(Untouched->IsTemporaryDisabled());
	UStatics::SetInteractablesEnabledWithTag(World, TEXT("Gate"), true);
	EXPECT_TRUE(Interactable->IsTemporaryDisabled()) << "one of two disables left";
	UStatics::SetInteractablesEnabledWithTag(World, TEXT("Gate"), true);
	EXPECT_FALSE(Interactable->IsTemporaryDisabled());
}
