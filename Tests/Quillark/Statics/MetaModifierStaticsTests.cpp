/*
 * Checks the game statics that deal with meta-modifiers: how the modifiers on a player combine
 * into odds and bonuses, what the definition files say about a modifier, which modifiers are
 * disabled, and how loot requests are queued. The fixture loads two small definition files and a
 * string table once for the whole suite. Tests on odds put modifiers on the host's character and
 * compare the statics' results; tests on definitions look names up in the loaded files. Loot
 * requests are followed into the player's loot spawner, where they wait as pending entries.
 */
#include "CorvainGameplayStatics.h"
#include "Game/Components/LootSpawnerComponent.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Loot/ItemDefinitions.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/PlayerController.h"
#include "Internationalization/StringTableRegistry.h"
#include "StaticsTestTypes.h"
#include "StaticsWorldTest.h"
#include "World/TestItemDefinitions.h"

#include <limits>

namespace
{
	using UStatics = UCorvainGameplayStatics;

	// The definition files the lookups read, written to a project directory of the test's own.
	const TCHAR* const TestArtefacts = TEXT(R"({
		"MetaMods": {
			"Lucky": { "Type": "Artefact", "Count": 2.9, "Debt": -2.9, "GlowR": 0.25, "GlowA": 0.5,
				"Icon1": "/Game/Icons/Lucky", "Icon2": "/Game/Icons/LuckyBig",
				"Name": "StaticsTestTexts:LuckyName", "Description": "Plain words", "Pairs": [ "Fire", "", "Ice" ] },
			"Leech": { "Type": "Parasite" },
			"Sapling": { "Type": "SkillTreeNode", "Icon2": "/Game/Icons/Sapling" },
			"Brave": { "Type": "Challenge_Positive" },
			"Frail": { "Type": "Challenge_Negative" },
			"Scar": { "Type": "TTPermanentCurse" },
			"Odd": { "Type": "NoSuchType" },
			"Broken": 12
		},
		"Curses": { "Gloom": { "Type": "Curse" } }
	})");
	// A second definition file: the lookups by name and by type must cover it as well as the
	// first.
	const TCHAR* const TestWeaponVariations = TEXT(R"({ "MetaMods": {
		"Sharp": { "Type": "WeaponMod_Pos_Free" },
		"Blunt": { "Type": "WeaponMod_Neg_Req_Shop" }
	} })");

	// The definitions are loaded and reset once per suite because the tests read them without
	// changing them. Modifiers are added per test through AddModifier.
	class FMetaModifierStaticsTest : public FStaticsWorldTest
	{
	protected:
		static void SetUpTestSuite()
		{
			ASSERT_TRUE(LoadTestItemDefinitions(TEXT("MetaModifierStatics"), TestArtefacts, TestWeaponVariations));
			// The Name of Lucky has the form table:key, so it resolves to this entry once the
			// table is registered under the id used there.
			FStringTableRef Texts = MakeShared<FStringTable, ESPMode::ThreadSafe>();
			Texts->SetSourceString(TEXT("LuckyName"), TEXT("Lucky Charm"));
			FStringTableRegistry::Get().RegisterStringTable(TEXT("StaticsTestTexts"), Texts);
		}

		static void TearDownTestSuite()
		{
			// The registry is shared by the process, so the table is taken out again to keep it
			// from other suites.
			FStringTableRegistry::Get().UnregisterStringTable(TEXT("StaticsTestTexts"));
			ResetTestItemDefinitions();
		}

		// A connected meta-modifier on the character; Setup sets its numbers.
		UMetaModifierComponent* AddModifier(APlayerCharacter* Character, TFunctionRef<void(UMetaModifierComponent&)> Setup, FName CodeName = NAME_None)
		{
			// Code name and numbers are set before the component is registered and attached, so it
			// connects with its final values. What a test changes on the returned component
			// happens while it is connected.
			UMetaModifierComponent* Modifier = NewObject<UMetaModifierComponent>(Character);
			Modifier->CodeName = CodeName.IsNone() ? FName(TEXT("TestModifier")) : CodeName;
			Setup(*Modifier);
			Modifier->RegisterComponent();
			Modifier->Attach();
			return Modifier;
		}
	};

	using FModifierSetup = TFunction<void(UMetaModifierComponent&)>;
}

// Two ways of combining are checked side by side: curse odds start from a neutral 1, chest and
// elite odds from a neutral 0.
TEST_F(FMetaModifierStaticsTest, OddsCombineAsMultipliersOrSumsAndClamp)
{
	const float NaN = std::numeric_limits<float>::quiet_NaN();
	struct FCase
	{
		const TCHAR* What;
		TArray<FModifierSetup> Modifiers;
		float Curse;
		float CursedChest;
		float Elite;
	};
	// For curse odds the modifiers' distances from 1 are added up, not multiplied: two at 0.5 give
	// 1 - 0.5 - 0.5 = 0 and not 0.25, and three at 1.5 give 2.5, clamped to 1. Chest and elite
	// odds are plain sums, so 0.7 + 0.6 is clamped to 1 while 0.4 + 0.4 stays 0.8. NaN has to end
	// as 0, which a clamp by comparisons alone would not ensure.
	const TArray<FCase> Cases = {
		{TEXT("no modifiers"), {}, 1.f, 0.f, 0.f},
		{TEXT("two halving curses"), {[](UMetaModifierComponent& M) { M.CurseProbability = 0.5f; }, [](UMetaModifierComponent& M) { M.CurseProbability = 0.5f; }}, 0.f, 0.f, 0.f},
		{TEXT("three at 1.5, clamped"), {[](UMetaModifierComponent& M) { M.CurseProbability = 1.5f; }, [](UMetaModifierComponent& M) { M.CurseProbability = 1.5f; }, [](UMetaModifierComponent& M) { M.CurseProbability = 1.5f; }}, 1.f, 0.f, 0.f},
		{TEXT("one at 0.75"), {[](UMetaModifierComponent& M) { M.CurseProbability = 0.75f; M.CursedChestProbability = 0.3f; M.EliteEnemyProbability = 0.2f; }}, 0.75f, 0.3f, 0.2f},
		{TEXT("sums add up and clamp"), {[](UMetaModifierComponent& M) { M.CursedChestProbability = 0.7f; M.EliteEnemyProbability = 0.4f; }, [](UMetaModifierComponent& M) { M.CursedChestProbability = 0.6f; M.EliteEnemyProbability = 0.4f; }}, 1.f, 1.f, 0.8f},
		{TEXT("negative sums give 0"), {[](UMetaModifierComponent& M) { M.CursedChestProbability = -0.5f; M.CurseProbability = -3.f; }}, 0.f, 0.f, 0.f},
		{TEXT("NaN gives 0"), {[NaN](UMetaModifierComponent& M) { M.CurseProbability = NaN; M.EliteEnemyProbability = NaN; }}, 0.f, 0.f, 0.f},
	};
	for (const FCase& Case : Cases)
	{
		TArray<UMetaModifierComponent*> Added;
		for (const FModifierSetup& Setup : Case.Modifiers)
		{
			Added.Add(AddModifier(HostCharacter(), Setup));
		}
		// The world variant answers for the local player, here the host, so it has to agree with
		// the variant that is given the host's character.
		EXPECT_FLOAT_EQ(UStatics::GetCurseProbability(World), Case.Curse) << Case.What;
		EXPECT_FLOAT_EQ(UStatics::GetActorCurseProbability(HostCharacter()), Case.Curse) << Case.What;
		EXPECT_FLOAT_EQ(UStatics::GetCursedChestProbability(World), Case.CursedChest) << Case.What;
		EXPECT_FLOAT_EQ(UStatics::GetEliteEnemyProbability(World), Case.Elite) << Case.What;
		for (UMetaModifierComponent* Modifier : Added)
		{
			// Removed after the case, as modifiers left on the host would add to the odds of the
			// next one.
			Modifier->DestroyComponent();
		}
	}
	EXPECT_FLOAT_EQ(UStatics::GetCurseProbability(nullptr), 1.f) << "no world: the multiplier's neutral value";
	EXPECT_FLOAT_EQ(UStatics::GetCursedHealthProbability(nullptr), 0.f) << "no world: the sum's neutral value";
	EXPECT_FLOAT_EQ(UStatics::GetActorConsumeConsumableProbability(World->SpawnActor<AActor>()), 1.f) << "an actor without connection";
}

TEST_F(FMetaModifierStaticsTest, SpawnedEnemiesAreElitesWithTheLocalPlayersEliteOdds)
{
	// Odds of 0 and of 1 or more decide every draw; the spawns in between are not counted.
	struct FCase
	{
		const TCHAR* What;
		TArray<float> Odds;
		bool bElite;
	};
	const TArray<FCase> Cases = {
		{TEXT("no modifiers"), {}, false},
		{TEXT("odds cancelling out"), {0.5f, -0.5f}, false},
		{TEXT("one certain"), {1.f}, true},
		{TEXT("two adding up past 1"), {0.6f, 0.7f}, true},
	};
	for (const FCase& Case : Cases)
	{
		TArray<UMetaModifierComponent*> Added;
		for (float Odds : Case.Odds)
		{
			// The lambda copies the odds, so the modifier gets the number of its own pass through
			// the loop.
			Added.Add(AddModifier(HostCharacter(), [Odds](UMetaModifierComponent& M) { M.EliteEnemyProbability = Odds; }));
		}
		// Repeated spawns make it unlikely that a random draw with wrong odds agrees with the
		// expectation by chance.
		for (int32 Spawn = 0; Spawn < 8; ++Spawn)
		{
			// The spawns are 100 apart and use AlwaysSpawn, so overlapping something cannot make a
			// spawn fail and end the test.
			AEliteProbeEnemy* Enemy = Cast<AEliteProbeEnemy>(UStatics::SpawnCorvainActorOfClass(World, AEliteProbeEnemy::StaticClass(), FVector(0.f, 0.f, 100.f * Spawn),
				FRotator::ZeroRotator, ESpawnActorCollisionHandlingMethod::AlwaysSpawn, nullptr, nullptr));
			ASSERT_NE(Enemy, nullptr) << Case.What;
			// The probe keeps the flag as it was when its play began. Setting it after the spawn
			// call returned would be too late for code that runs at that moment.
			EXPECT_EQ(Enemy->bEliteWhenPlayBegan, Case.bElite) << Case.What << ": the flag is set before construction finishes";
			Enemy->Destroy();
		}
		for (UMetaModifierComponent* Modifier : Added)
		{
			Modifier->DestroyComponent();
		}
	}
}

// The first modifier is limited to boss keys; the second names no key type and so applies to all
// three types tested.
TEST_F(FMetaModifierStaticsTest, KeyOddsCountOnlyModifiersForThatKeyType)
{
	AddModifier(HostCharacter(), [](UMetaModifierComponent& M) { M.ConsumeKeyProbability = 0.f; M.ConsumeKeyTypes = {EInventoryKeyType::BossKey}; });
	AddModifier(HostCharacter(), [](UMetaModifierComponent& M) { M.ConsumeKeyProbability = 0.75f; });
	struct FCase
	{
		EInventoryKeyType Key;
		float Expected;
	};
	// The door key and the currency see one modifier and get 0.75. For the boss key both count: 1
	// - 1 - 0.25 is negative and clamps to 0.
	const FCase Cases[] = {{EInventoryKeyType::DoorKey, 0.75f}, {EInventoryKeyType::BossKey, 0.f}, {EInventoryKeyType::Currency, 0.75f}};
	for (const FCase& Case : Cases)
	{
		EXPECT_FLOAT_EQ(UStatics::GetConsumeKeyProbability(World, Case.Key), Case.Expected) << static_cast<int32>(Case.Key);
		EXPECT_FLOAT_EQ(UStatics::GetActorConsumeKeyProbability(HostCharacter(), Case.Key), Case.Expected) << static_cast<int32>(Case.Key);
	}
}

TEST_F(FMetaModifierStaticsTest, AccumulatedCursedCurrencyAddsBothPlayersUnclamped)
{
	// A second player's character, whose modifiers must leave the local player's own odds alone
	// and count in the accumulated ones.
	APlayerCharacter* Remote = SpawnCharacter(FVector(500.f, 0.f, 0.f));
	EXPECT_FLOAT_EQ(UStatics::GetAccumulatedCursedCurrencyProbability(World), 0.f);
	AddModifier(HostCharacter(), [](UMetaModifierComponent& M) { M.CursedCurrencyProbability = 0.8f; });
	AddModifier(Remote, [](UMetaModifierComponent& M) { M.CursedCurrencyProbability = 0.5f; });
	AddModifier(Remote, [](UMetaModifierComponent& M) { M.CursedCurrencyProbability = 0.3f; });
	EXPECT_FLOAT_EQ(UStatics::GetCursedCurrencyProbability(World), 0.8f);
	// The host's 0.8 and the remote player's 0.5 + 0.3 make 1.6. The result can thus exceed 1, so
	// callers must not treat it as a plain probability.
	EXPECT_FLOAT_EQ(UStatics::GetAccumulatedCursedCurrencyProbability(World), 1.6f);
	AddModifier(HostCharacter(), [](UMetaModifierComponent& M) { M.CursedCurrencyProbability = 0.9f; });
	// The host's 0.8 + 0.9 = 1.7 counts as 1, and the other player's 0.8 is added to it.
	EXPECT_FLOAT_EQ(UStatics::GetAccumulatedCursedCurrencyProbability(World), 1.8f) << "each side clamped to 1 before the sum";
}

TEST_F(FMetaModifierStaticsTest, CurrencyLifeSpanDrawsOnceAndAddsTheModifiersLife)
{
	AddModifier(HostCharacter(), [](UMetaModifierComponent& M) { M.CurrencyAdditionalLifeSpan = 2.5f; });
	AddModifier(HostCharacter(), [](UMetaModifierComponent& M) { M.CurrencyAdditionalLifeSpan = 1.f; });
	EXPECT_FLOAT_EQ(UStatics::GetCurrencyAdditionalLifeSpan(World), 3.5f);

	FMath::RandInit(99);
	// The first and third draws of the seed are recorded. The second one belongs to the second
	// life span call below, so a following draw equal to Third proves that the two calls used
	// exactly two.
	const int32 First = FMath::Rand();
	FMath::Rand();
	const int32 Third = FMath::Rand();
	FMath::RandInit(99);
	// The factor 3.0518509e-05 is 1 / 32767, which turns the draw into a fraction of the range
	// from 10 to 20. The modifiers' 3.5 is added on top, and the 5 for multiplayer is left out.
	EXPECT_FLOAT_EQ(UStatics::GetCurrencyTotalLifeSpan(World, 10.f, 20.f, 5.f), First * 3.0518509e-05f * 10.f + 10.f + 3.5f) << "one player: no multiplayer increase";
	EXPECT_FLOAT_EQ(UStatics::GetCurrencyTotalLifeSpan(World, 10.f, 10.f, 0.f), 13.5f) << "the draw is made although unused";
	EXPECT_EQ(FMath::Rand(), Third) << "exactly one draw per call";
	// From here on there are two players, which is what makes the increase count: 10 + 3.5 + 5 =
	// 18.5. An increase of -5 is ignored and does not give 8.5.
	ASSERT_NE(AddLocalPlayer(1), nullptr);
	EXPECT_FLOAT_EQ(UStatics::GetCurrencyTotalLifeSpan(World, 10.f, 10.f, 5.f), 18.5f) << "two players: the increase is added";
	EXPECT_FLOAT_EQ(UStatics::GetCurrencyTotalLifeSpan(World, 10.f, 10.f, -5.f), 13.5f) << "a negative increase is not";
	EXPECT_FLOAT_EQ(UStatics::GetCurrencyAdditionalLifeSpan(nullptr), 0.f);
}

// Covers both ways a lookup can miss, an unknown modifier and a known one without the argument;
// each gives the caller's default.
TEST_F(FMetaModifierStaticsTest, DefinitionArgumentsFallBackToTheirDefaults)
{
	EXPECT_EQ(UStatics::GetMetaModifierInt(TEXT("Lucky"), TEXT("Count"), -1), 2) << "truncated";
	// Rounding down would give -3 for -2.9; the conversion drops the fraction instead.
	EXPECT_EQ(UStatics::GetMetaModifierInt(TEXT("Lucky"), TEXT("Debt"), 0), -2) << "truncated towards zero";
	EXPECT_EQ(UStatics::GetMetaModifierInt(TEXT("Lucky"), TEXT("Missing"), 42), 42);
	EXPECT_EQ(UStatics::GetMetaModifierInt(TEXT("Nobody"), TEXT("Count"), 42), 42);
	EXPECT_FLOAT_EQ(UStatics::GetMetaModifierFloat(TEXT("Lucky"), TEXT("Count"), 0.f), 2.9f);
	EXPECT_EQ(UStatics::GetMetaModifierString(TEXT("Lucky"), TEXT("Description"), TEXT("x")), TEXT("Plain words"));
	EXPECT_EQ(UStatics::GetMetaModifierString(TEXT("Nobody"), TEXT("Description"), TEXT("x")), TEXT("x"));

	// The colour is read as four numbers named by the argument plus R, G, B or A. Lucky defines
	// GlowR and GlowA, so the other two channels come from the default: a colour can be a mix of
	// both sources.
	const FLinearColor Glow = UStatics::GetMetaModifierColor(TEXT("Lucky"), TEXT("Glow"), FLinearColor(0.1f, 0.2f, 0.3f, 0.4f));
	EXPECT_FLOAT_EQ(Glow.R, 0.25f);
	EXPECT_FLOAT_EQ(Glow.G, 0.2f) << "kept from the default";
	EXPECT_FLOAT_EQ(Glow.B, 0.3f) << "kept from the default";
	EXPECT_FLOAT_EQ(Glow.A, 0.5f);

	EXPECT_EQ(UStatics::GetMetaModifierName(TEXT("Lucky")).ToString(), TEXT("Lucky Charm")) << "localised from the string table";
	// This text names no string table entry and is used as it stands.
	EXPECT_EQ(UStatics::GetMetaModifierDescription(TEXT("Lucky")).ToString(), TEXT("Plain words"));
	EXPECT_TRUE(UStatics::GetMetaModifierName(TEXT("Nobody")).IsEmpty());

	struct FIconCase
	{
		FName Name;
		int32 Index;
		FString Expected;
	};
	// Index 2 reads Icon2, while the other indices tried, 0 and 7 among them, read Icon1. There is
	// no fallback from a missing Icon1 to Icon2, as Sapling shows.
	const FIconCase Icons[] = {
		{TEXT("Lucky"), 1, TEXT("/Game/Icons/Lucky")}, {TEXT("Lucky"), 0, TEXT("/Game/Icons/Lucky")}, {TEXT("Lucky"), 7, TEXT("/Game/Icons/Lucky")},
		{TEXT("Lucky"), 2, TEXT("/Game/Icons/LuckyBig")}, {TEXT("Sapling"), 1, TEXT("")}, {TEXT("Nobody"), 2, TEXT("")},
	};
	for (const FIconCase& Icon : Icons)
	{
		EXPECT_EQ(UStatics::GetMetaModifierIcon(Icon.Name, Icon.Index).ToString(), Icon.Expected) << *Icon.Name.ToString() << " " << Icon.Index;
	}
	EXPECT_TRUE(UStatics::GetMetaModifierIcon(TEXT("Nobody"), 1).IsNull());

	// The name set getter is called on an object, unlike the static getters above; the class
	// default object serves for that without creating an instance.
	const TSet<FName> Pairs = GetDefault<UCorvainGameplayStatics>()->GetMetaModifierNameSet(TEXT("Lucky"), TEXT("Pairs"));
	EXPECT_EQ(Pairs.Num(), 2) << "the empty name is skipped";
	EXPECT_TRUE(Pairs.Contains(TEXT("Fire")) && Pairs.Contains(TEXT("Ice")));
	EXPECT_TRUE(GetDefault<UCorvainGameplayStatics>()->GetMetaModifierNameSet(TEXT("Nobody"), TEXT("Pairs")).IsEmpty());
}

// Looks up the type of each name and the five classifications built on it, then checks the weapon
// classifications over the enum's number range.
TEST_F(FMetaModifierStaticsTest, TypesAndClassificationsFollowTheDefinitions)
{
	struct FCase
	{
		FName Name;
		EMetaModifierType Type;
		bool bCurse;
		bool bParasite;
		bool bSkillNode;
		bool bPermanent;
		bool bPositive;
	};
	// A type name that is not known counts as Artefact, whereas an entry that is no object, a
	// group's own name and an unknown modifier give None. Scar is permanent but not a curse in the
	// sense of IsCurse; Gloom is the reverse.
	const FCase Cases[] = {
		{TEXT("Lucky"), EMetaModifierType::Artefact, false, false, false, false, false},
		{TEXT("Leech"), EMetaModifierType::Parasite, false, true, false, false, false},
		{TEXT("Sapling"), EMetaModifierType::SkillTreeNode, false, false, true, false, false},
		{TEXT("Brave"), EMetaModifierType::Challenge_Positive, false, false, false, true, true},
		{TEXT("Frail"), EMetaModifierType::Challenge_Negative, false, false, false, true, false},
		{TEXT("Scar"), EMetaModifierType::TTPermanentCurse, false, false, false, true, false},
		{TEXT("Gloom"), EMetaModifierType::Curse, true, false, false, false, false},
		{TEXT("Sharp"), EMetaModifierType::WeaponMod_Pos_Free, false, false, false, false, true},
		{TEXT("Blunt"), EMetaModifierType::WeaponMod_Neg_Req_Shop, false, false, false, false, false},
		{TEXT("Odd"), EMetaModifierType::Artefact, false, false, false, false, false},
		{TEXT("Broken"), EMetaModifierType::None, false, false, false, false, false},
		{TEXT("Curses"), EMetaModifierType::None, false, false, false, false, false},
		{TEXT("MetaMods"), EMetaModifierType::None, false, false, false, false, false},
		{TEXT("Nobody"), EMetaModifierType::None, false, false, false, false, false},
	};
	for (const FCase& Case : Cases)
	{
		const TCHAR* What = *Case.Name.ToString();
		EXPECT_EQ(UStatics::GetMetaModifierType(Case.Name), Case.Type) << What;
		EXPECT_EQ(UStatics::IsCurse(Case.Name), Case.bCurse) << What;
		EXPECT_EQ(UStatics::IsParasite(Case.Name), Case.bParasite) << What;
		EXPECT_EQ(UStatics::IsSkillNode(Case.Name), Case.bSkillNode) << What;
		EXPECT_EQ(UStatics::IsPermanentModifier(Case.Name), Case.bPermanent) << What;
		EXPECT_EQ(UStatics::IsPositiveModifier(Case.Name), Case.bPositive) << What;
	}

	// The sets hold the enum's numeric values, so reordering EMetaModifierType means changing
	// them. The weapon types are four pairs, the positive one first: 5 and 6 are neither free nor
	// shop, 7 and 8 are free, 9 and 10 are shop, 11 and 12 are both.
	const TSet<int32> WeaponMods = {5, 6, 7, 8, 9, 10, 11, 12};
	const TSet<int32> Free = {7, 8, 11, 12};
	const TSet<int32> Positive = {5, 7, 9, 11};
	const TSet<int32> Shop = {9, 10, 11, 12};
	// The loop includes COUNT itself, so the classifications are also tried with the end marker.
	for (int32 Value = 0; Value <= static_cast<int32>(EMetaModifierType::COUNT); ++Value)
	{
		const EMetaModifierType Type = static_cast<EMetaModifierType>(Value);
		EXPECT_EQ(UStatics::IsWeaponModType(Type), WeaponMods.Contains(Value)) << Value;
		EXPECT_EQ(UStatics::IsWeaponModTypeFree(Type), Free.Contains(Value)) << Value;
		EXPECT_EQ(UStatics::IsWeaponModTypePositive(Type), Positive.Contains(Value)) << Value;
		EXPECT_EQ(UStatics::IsWeaponModTypeShop(Type), Shop.Contains(Value)) << Value;
	}
}

TEST_F(FMetaModifierStaticsTest, ListsOfTypesFollowTheDefinitionOrderAndEmptyTheOutput)
{
	// The old entry must be gone after the call: the list is replaced, not appended to.
	TArray<FName> Names = {TEXT("Stale")};
	// The types are asked for in another order than the one expected back. The result follows the
	// definitions, Brave before Frail and then Sharp from the weapon file, not the order of the
	// request.
	UStatics::GetAllMetaModifiersOfTypes({EMetaModifierType::Challenge_Negative, EMetaModifierType::WeaponMod_Pos_Free, EMetaModifierType::Challenge_Positive}, Names);
	EXPECT_EQ(Names, (TArray<FName>{TEXT("Brave"), TEXT("Frail"), TEXT("Sharp")}));
	UStatics::GetAllMetaModifiersOfType(EMetaModifierType::Curse, Names);
	EXPECT_EQ(Names, TArray<FName>{TEXT("Gloom")});
	// None of the definitions has this type. The output still holds Gloom from the previous call,
	// so it is emptied even when nothing is found.
	UStatics::GetAllMetaModifiersOfType(EMetaModifierType::XRay_Negative, Names);
	EXPECT_TRUE(Names.IsEmpty());
}

// A modifier counts as disabled when the player owns it and another modifier that has types to
// disable has selected it. Sharp is selected twice, while Blunt is selected by a modifier without
// such types.
TEST_F(FMetaModifierStaticsTest, DisabledModifiersAreTheOwnedOnesThatOthersSelected)
{
	UMetaModifierComponent* Sharp = AddModifier(HostCharacter(), [](UMetaModifierComponent&) {}, TEXT("Sharp"));
	AddModifier(HostCharacter(), [](UMetaModifierComponent&) {}, TEXT("Blunt"));
	// The choices are made while connected: a disconnect gives its choice up.
	for (int32 Disabler = 0; Disabler < 2; ++Disabler)
	{
		// AddModifier has already attached the component when it returns, so the choice is made on
		// a connected modifier.
		AddModifier(HostCharacter(), [](UMetaModifierComponent& M) { M.DisableMetaModifierTypes = {EMetaModifierType::WeaponMod_Pos_Free}; })->SelectedDisabledMetaModifier = TEXT("Sharp");
	}
	AddModifier(HostCharacter(), [](UMetaModifierComponent&) {})->SelectedDisabledMetaModifier = TEXT("Blunt") /* no types: does not disable */;

	// The null entry shows that results are appended to what the array holds.
	TArray<UMetaModifierComponent*> Disabled = {nullptr};
	UStatics::GetDisabledMetaModifiers(Host, Disabled);
	EXPECT_EQ(Disabled, (TArray<UMetaModifierComponent*>{nullptr, Sharp})) << "appended once, the output not emptied";
	// A null player adds nothing and leaves the array as it was, at two entries.
	UStatics::GetDisabledMetaModifiers(nullptr, Disabled);
	EXPECT_EQ(Disabled.Num(), 2);
}

// A request is decided as it arrives: without a loot manager only the decided item queues, once
// for each copy of its count.
TEST_F(FMetaModifierStaticsTest, LootRequestsGoToThePlayersSpawner)
{
	// A plain actor without a loot spawner of its own stands for a source that is not a player.
	AActor* Chest = World->SpawnActor<AActor>();
	const FTransform Where(FRotator(0.f, 90.f, 0.f), FVector(100.f, 200.f, 0.f), FVector(2.f));
	// This asks for a draw from a group, which takes a loot manager to decide; there is none, so
	// the request leaves no pending entry.
	UStatics::SpawnLoot(HostCharacter(), Where, ECollectibleDropGroup::CurseChest, 3, 1.f, false);
	FLootResult Result;
	Result.ActorClassName = TEXT("Coin");
	// A count of 4 becomes four pending entries with a LootCount of 1 each, not one entry of 4.
	Result.Count = 4;
	UStatics::SpawnSpecificLoot(Chest, FVector(1.f, 2.f, 3.f), FRotator(0.f, 45.f, 0.f), Result, ECollectibleSpawnPolicy::Each, HostCharacter(), false);
	// A request without a source adds nothing to the queue, so the total below comes from the
	// specific loot alone.
	UStatics::SpawnLoot(nullptr, Where, ECollectibleDropGroup::Currency, 1, 1.f, true);

	const TArray<FPendingLootSpawn>& Pending = HostCharacter()->LootSpawner->PendingSpawns;
	// Stops the test if the queue has the wrong size, as the first entry is read right after.
	ASSERT_EQ(Pending.Num(), 4) << "a non-player's request goes to the first player, Each in a single-player game is one shared copy";
	const FPendingLootSpawn& Specific = Pending[0];
	// The entry keeps the policy in two forms: the definition still says Each as requested, while
	// the user policy holds what it came to in a single-player game, Everybody.
	EXPECT_EQ(Specific.UserPolicy, ECollectibleUserPolicy::Everybody);
	EXPECT_EQ(Specific.Result.ActorClassName, FName(TEXT("Coin")));
	// The item is already decided, so it is queued with certainty; no further chance applies to
	// it.
	EXPECT_FLOAT_EQ(Specific.Definition.LootProbability, 1.f);
	EXPECT_EQ(Specific.Definition.LootCount, 1);
	EXPECT_TRUE(Specific.Definition.Transform.Equals(FTransform(FRotator(0.f, 45.f, 0.f), FVector(1.f, 2.f, 3.f))));
	EXPECT_EQ(Specific.Definition.Source.Get(), Chest);
	EXPECT_EQ(Specific.Definition.SourceClass.Get(), AActor::StaticClass());
	EXPECT_EQ(Specific.Definition.Instigator.Get(), HostCharacter());
	EXPECT_EQ(Specific.Definition.SpawnPolicy, ECollectibleSpawnPolicy::Each);
	// A specific item is not drawn from a drop group, so the entry is marked UNKNOWN.
	EXPECT_EQ(Specific.Definition.LootGroup, ECollectibleDropGroup::UNKNOWN);
	EXPECT_FALSE(Specific.Definition.bFlyOut);
}
