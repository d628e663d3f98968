// The host player's meta-modifiers from definition to removal: the spawn road (combo switch,
// veto, temporary buffs), the values definitions set, the owner-state values, activations and
// counters, descriptions, and the connection's sums.
#include "Engine/World.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Components/MetaModifierConnectionComponent.h"
#include "Game/Components/MetaModifierOwnerComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/Actor.h"
#include "MetaModifierLifecycleTestTypes.h"
#include "PickupWorldTest.h"
#include "World/TestItemDefinitions.h"

#include <limits>

namespace
{
	const TCHAR* const Definitions = TEXT(R"({ "MetaMods": {
		"Kinds": { "Type": "Artefact", "DamageMultiplier": 1.5, "ExtraLives": 2, "bNoHealing": true, "WeaponCooldownTag": "Fast",
			"ComboModSwitchType": "Curse", "DisableCollectClass": "/Script/Engine.Actor", "ConsumeKeyTypes": ["DoorKey", "BossKey"],
			"EventA": { "Type": "EnemyKill", "ModifyHealth": 5 }, "CachedOwnerCharacter": "/Script/Engine.Actor", "OwnerComponent": { "bAllowChildSpawns": false } },
		"Roll": { "DamageMultiplier": { "_min": 1.0, "_max": 2.0 } },
		"Half": { "DamageMultiplier": 1.5, "ItemDropRateModifier": 0.25 },
		"Text": { "DamageMultiplier": 1.5, "KillsUntilRemoved": 3 },
		"Buff": { "Type": "TemporaryBuff", "ModifierLifeTime": 10 },
		"Stacking": { "Type": "TemporaryBuff", "ModifierLifeTime": 10, "bStackableTemporaryBuff": true },
		"Iron": { "Type": "WeaponMod_Pos_Free", "Part1": "Gun", "Part2": "Barrel", "PartType1": "Iron", "PartType2": "Short" },
		"Gold": { "Type": "WeaponMod_Pos_Free", "Part1": "Gun", "Part2": "Barrel", "PartType1": "Gold", "PartType2": "Short" },
		"Alchemy": { "ComboModSwitchType": "WeaponMod_Pos_Free", "ComboModSwitchDstType1": "Gold" }
	} })");

	class FMetaModifierLifecycleTest : public FPickupWorldTest
	{
	protected:
		static void SetUpTestSuite() { ASSERT_TRUE(LoadTestItemDefinitions(TEXT("MetaModifierLifecycle"), Definitions)); }
		static void TearDownTestSuite() { ResetTestItemDefinitions(); }

		virtual void SetUp() override
		{
			FPickupWorldTest::SetUp();
			Player = HostCharacter();
			Owner = Player->GetMetaModifierOwner();
			Connection = Player->GetMetaModifierConnection();
		}

		UMetaModifierComponent* Spawn(const TCHAR* CodeName)
		{
			Owner->SpawnMetaModifier(CodeName);
			return Cast<UMetaModifierComponent>(Owner->GetMetaModifier(CodeName));
		}

		int32 Held(const TCHAR* CodeName) const
		{
			return Owner->GetMetaModifiers().FilterByPredicate([CodeName](const UMetaModifierBaseComponent* M) { return M->CodeName == FName(CodeName); }).Num();
		}

		static bool IsGone(const UMetaModifierBaseComponent* Mod) { return !IsValid(Mod) || Mod->IsBeingDestroyed(); }

		APlayerCharacter* Player = nullptr;
		UMetaModifierOwnerComponent* Owner = nullptr;
		UMetaModifierConnectionComponent* Connection = nullptr;
	};
}

// One definition sets a property of each kind; object and pointer properties are never set.
TEST_F(FMetaModifierLifecycleTest, ADefinitionSetsEachKindOfPropertyButNoPointer)
{
	UMetaModifierComponent* Mod = Spawn(TEXT("Kinds"));
	ASSERT_NE(Mod, nullptr);
	EXPECT_FLOAT_EQ(Mod->DamageMultiplier, 1.5f) << "float";
	EXPECT_EQ(Mod->ExtraLives, 2) << "int";
	EXPECT_TRUE(Mod->bNoHealing) << "bool";
	EXPECT_EQ(Mod->WeaponCooldownTag, FName(TEXT("Fast"))) << "name";
	EXPECT_EQ(Mod->ComboModSwitchType, EMetaModifierType::Curse) << "enum";
	EXPECT_EQ(Mod->DisableCollectClass.Get(), AActor::StaticClass()) << "class";
	EXPECT_EQ(Mod->ConsumeKeyTypes, (TArray<EInventoryKeyType>{EInventoryKeyType::DoorKey, EInventoryKeyType::BossKey})) << "array";
	EXPECT_EQ(Mod->EventA.Type, EMetaModifierEventType::EnemyKill) << "nested struct";
	EXPECT_FLOAT_EQ(Mod->EventA.ModifyHealth, 5.f) << "nested struct";
	// Pointers are the life cycle's, never the definition's: neither the pointer nor the object it
	// points at is set.
	UMetaModifierComponent* Fresh = NewObject<UMetaModifierComponent>(Player);
	Fresh->OwnerComponent = Owner;
	UMetaModifierOwnerComponent::ApplySpawnArgs(*Fresh, *FindMetaModifierDefinition(TEXT("Kinds")), 1);
	EXPECT_EQ(Fresh->CachedOwnerCharacter, nullptr);
	EXPECT_TRUE(Owner->bAllowChildSpawns);
	EXPECT_FLOAT_EQ(Fresh->DamageMultiplier, 1.5f);

	// A number that is not finite is skipped, and so is a range with such a bound.
	FMetaModifierDefinition NotFinite;
	FSpawnArg& Heal = NotFinite.SpawnArgs.AddDefaulted_GetRef();
	Heal.Name = TEXT("HealMultiplier");
	Heal.Type = ESpawnArgType::Number;
	Heal.Value = std::numeric_limits<double>::infinity();
	FSpawnArg& Drops = NotFinite.SpawnArgs.AddDefaulted_GetRef();
	Drops.Name = TEXT("ItemDropRateModifier");
	Drops.Type = ESpawnArgType::RandomRange;
	Drops.MaxValue = std::numeric_limits<double>::quiet_NaN();
	UMetaModifierOwnerComponent::ApplySpawnArgs(*Fresh, NotFinite, 1);
	EXPECT_FLOAT_EQ(Fresh->HealMultiplier, 1.f);
	EXPECT_FLOAT_EQ(Fresh->ItemDropRateModifier, 0.f);
	EXPECT_EQ(Mod->RepData.CodeName, FName(TEXT("Kinds")));
	EXPECT_TRUE(Connection->ContainsMetaModifier(Mod));
	EXPECT_EQ(Mod->ConnectCounter, 1);
}

// The seed decides a random range: the same seed gives the same number, as on every peer.
TEST_F(FMetaModifierLifecycleTest, TheSeedDecidesARandomRange)
{
	UMetaModifierComponent* Mod = Spawn(TEXT("Roll"));
	ASSERT_NE(Mod, nullptr);
	EXPECT_GE(Mod->DamageMultiplier, 1.f);
	EXPECT_LE(Mod->DamageMultiplier, 2.f);
	UMetaModifierComponent* Again = NewObject<UMetaModifierComponent>(Player);
	UMetaModifierOwnerComponent::ApplySpawnArgs(*Again, *FindMetaModifierDefinition(TEXT("Roll")), static_cast<uint32>(Mod->RepData.RandomSeed));
	EXPECT_EQ(Again->DamageMultiplier, Mod->DamageMultiplier);
}

// Value data measures the owner: two keys by a divisor of 2 and an amount of 0.5 give 0.5;
// the result is bounded; the multiplier form bounds 1 + the value.
TEST_F(FMetaModifierLifecycleTest, ValueDataMeasuresTheOwnersKeysWithinItsBounds)
{
	struct FCase
	{
		int32 Keys;
		float Min;
		int32 Divisor;
		bool bAsMultiplier;
		EMetaModifierSituationType Situation;
		float Expected;
	};
	const FCase Cases[] = {
		{2, 0.f, 2, false, EMetaModifierSituationType::None, 0.5f},
		{8, 0.f, 2, false, EMetaModifierSituationType::None, 1.f},
		{0, 0.f, 2, true, EMetaModifierSituationType::None, 0.f},
		{0, 1.5f, 2, true, EMetaModifierSituationType::None, 0.5f},
		{2, 0.f, 2, false, EMetaModifierSituationType::Heal, 0.f},
		{2, 0.f, 0, false, EMetaModifierSituationType::None, 0.f},
		{2, 0.f, -2, false, EMetaModifierSituationType::None, 0.f},
	};
	UInventory* Inventory = Player->Inventory;
	for (const FCase& Case : Cases)
	{
		Inventory->ModifyKeys(EInventoryKeyType::DoorKey, Case.Keys - Inventory->GetKeyAmount(EInventoryKeyType::DoorKey));
		FMetaModifierValueData Value;
		Value.Type = EMetaModifierValueDataType::Key;
		Value.KeyType = EInventoryKeyType::DoorKey;
		Value.Situation = EMetaModifierSituationType::CauseDamage;
		Value.Divisor = Case.Divisor;
		Value.Amount = 0.5f;
		Value.Min = Case.Min;
		EXPECT_FLOAT_EQ(Value.Evaluate(Player, Case.Situation, Case.bAsMultiplier), Case.Expected)
			<< Case.Keys << " keys, min " << Case.Min << ", divisor " << Case.Divisor << (Case.bAsMultiplier ? ", as a multiplier" : "");
	}
	FMetaModifierValueData Value;
	Value.Type = EMetaModifierValueDataType::Key;
	Value.Amount = 1.f;
	EXPECT_EQ(Value.Evaluate(nullptr, EMetaModifierSituationType::None, false), 0.f) << "no actor";
}

// Activations: 0 is unlimited; one is spent per owner event however many effects it had; the
// last removes the modifier at the scope's end.
TEST_F(FMetaModifierLifecycleTest, EachOwnerEventSpendsOneActivationAndZeroIsUnlimited)
{
	struct FCase
	{
		int32 Activations;
		int32 Events;
		int32 EffectsPerEvent;
		int32 ExpectedLeft;
		bool bRemoved;
	};
	const FCase Cases[] = {
		{0, 3, 1, 0, false},
		{3, 3, 1, 0, true},
		{3, 1, 3, 2, false},
		{3, 2, 1, 1, false},
	};
	for (const FCase& Case : Cases)
	{
		UMetaModifierComponent* Mod = Spawn(TEXT("Half"));
		ASSERT_NE(Mod, nullptr);
		Mod->ActivationsUntilRemoved = Case.Activations;
		for (int32 Event = 0; Event < Case.Events; ++Event)
		{
			const FMetaModifierActivationScope Outer(Mod);
			const FMetaModifierActivationScope Inner(Mod);
			for (int32 Effect = 0; Effect < Case.EffectsPerEvent; ++Effect)
			{
				Mod->bConsumeActivationPending = true;
			}
		}
		EXPECT_EQ(IsGone(Mod), Case.bRemoved) << Case.Activations << " activations, " << Case.Events << " events";
		if (!Case.bRemoved)
		{
			EXPECT_EQ(Mod->ActivationsUntilRemoved, Case.ExpectedLeft) << Case.Activations << " activations, " << Case.Events << " events";
			Mod->DestroyMetaModifier();
		}
		EXPECT_FALSE(Connection->ContainsMetaModifier(Mod)) << "gone from the connection before the component goes";
		EXPECT_FALSE(Connection->DisconnectedMetaModifiers.Contains(Mod)) << "and not kept as disconnected";
	}
}

// A float counter of 10 hit by 15 goes to -5 and removes the modifier at the scope's end; outside
// a scope nothing counts.
TEST_F(FMetaModifierLifecycleTest, AFloatCounterRunsBelowZeroAndRemovesOnlyInsideAScope)
{
	UMetaModifierComponent* Mod = Spawn(TEXT("Half"));
	ASSERT_NE(Mod, nullptr);
	Mod->DamageReceivedUntilRemoved = 10.f;
	EXPECT_FALSE(Mod->ConsumeFloatCounter(Mod->DamageReceivedUntilRemoved, 15.f)) << "outside a scope";
	EXPECT_FLOAT_EQ(Mod->DamageReceivedUntilRemoved, 10.f);
	{
		const FMetaModifierActivationScope Scope(Mod);
		EXPECT_FALSE(Mod->ConsumeFloatCounter(Mod->DamageReceivedUntilRemoved, 0.f)) << "no amount";
		EXPECT_TRUE(Mod->ConsumeFloatCounter(Mod->DamageReceivedUntilRemoved, 15.f));
		EXPECT_FLOAT_EQ(Mod->DamageReceivedUntilRemoved, -5.f);
		EXPECT_FALSE(IsGone(Mod)) << "the handler's later effects still run";
	}
	EXPECT_TRUE(IsGone(Mod));
}

// A counter counted by several at once (five kills by three, then three more) runs out below
// zero and removes the modifier at the scope's end; a count by nothing or outside a scope does not.
TEST_F(FMetaModifierLifecycleTest, ACounterCountedBySeveralRunsOutBelowZero)
{
	UMetaModifierComponent* Mod = Spawn(TEXT("Half"));
	ASSERT_NE(Mod, nullptr);
	Mod->KillsUntilRemoved = 5;
	{
		const FMetaModifierActivationScope Scope(Mod);
		Scope.CountDown(Mod->KillsUntilRemoved, 0);
		EXPECT_EQ(Mod->KillsUntilRemoved, 5) << "by nothing";
		Scope.CountDown(Mod->KillsUntilRemoved, 3);
		EXPECT_EQ(Mod->KillsUntilRemoved, 2);
	}
	EXPECT_FALSE(IsGone(Mod));
	{
		const FMetaModifierActivationScope Scope(Mod);
		Scope.CountDown(Mod->KillsUntilRemoved, 3);
		EXPECT_EQ(Mod->KillsUntilRemoved, -1);
		EXPECT_FALSE(IsGone(Mod)) << "not during the handler";
	}
	EXPECT_TRUE(IsGone(Mod));
}

// A description takes the numbers of the fixed-value arguments; other placeholders stay.
TEST_F(FMetaModifierLifecycleTest, ADescriptionTakesTheFixedValueNumbers)
{
	UMetaModifierComponent* Mod = Spawn(TEXT("Text"));
	ASSERT_NE(Mod, nullptr);
	const FText Text = Mod->PropertifyText(FText::FromString(TEXT("{DamageMultiplier} x, {KillsUntilRemoved} kills, {HealMultiplier}")));
	EXPECT_EQ(Text.ToString(), TEXT("1.500000 x, 3 kills, {HealMultiplier}"));
}

// The road: a listener may refuse one spawn; a connected modifier's combo switch turns the name;
// a held non-stackable buff is refreshed rather than doubled.
TEST_F(FMetaModifierLifecycleTest, TheSpawnRoadVetoesSwitchesAndRefreshesBuffs)
{
	UMetaModifierOwnerRecorder* Recorder = NewObject<UMetaModifierOwnerRecorder>();
	Recorder->Watch(Owner);
	Recorder->Refused = TEXT("Half");
	Owner->SpawnMetaModifier(TEXT("Half"));
	EXPECT_EQ(Held(TEXT("Half")), 0);
	Recorder->Refused = NAME_None;
	Owner->SpawnMetaModifier(TEXT("Half"));
	EXPECT_EQ(Held(TEXT("Half")), 1) << "the next spawn starts unrefused";

	Owner->SpawnMetaModifier(TEXT("Alchemy"));
	Recorder->Events.Reset();
	Owner->SpawnMetaModifier(TEXT("Iron"));
	EXPECT_EQ(Held(TEXT("Iron")), 0);
	EXPECT_EQ(Held(TEXT("Gold")), 1);
	EXPECT_EQ(Recorder->Events, (TArray<FString>{TEXT("can Gold"), TEXT("added Gold")})) << "the switched name is asked about";

	UMetaModifierComponent* Buff = Spawn(TEXT("Buff"));
	ASSERT_NE(Buff, nullptr);
	Buff->ModifierLifetime = 3.f;
	Owner->SpawnMetaModifier(TEXT("Buff"));
	EXPECT_EQ(Held(TEXT("Buff")), 1);
	EXPECT_FLOAT_EQ(Buff->ModifierLifetime, 10.f);
	Owner->SpawnMetaModifier(TEXT("Stacking"));
	Owner->SpawnMetaModifier(TEXT("Stacking"));
	EXPECT_EQ(Held(TEXT("Stacking")), 2);
}

// A modifier made by class is known by its path name, in RepData too, so it attaches.
TEST_F(FMetaModifierLifecycleTest, AModifierMadeByClassIsKnownByItsPathAndAttaches)
{
	Owner->SpawnMetaModifierOfClass(UMetaModifierComponent::StaticClass());
	TArray<UMetaModifierBaseComponent*> Made;
	Owner->BP_GetMetaModifiersOfClass(UMetaModifierComponent::StaticClass(), Made);
	ASSERT_EQ(Made.Num(), 1);
	EXPECT_EQ(Made[0]->CodeName.ToString(), Made[0]->GetPathName());
	EXPECT_EQ(Made[0]->RepData.CodeName, Made[0]->CodeName);
	EXPECT_TRUE(Connection->ContainsMetaModifier(Made[0]));
	Owner->SpawnMetaModifierOfClass(UMetaModifierBaseComponent::StaticClass());
	Owner->BP_GetMetaModifiersOfClass(UMetaModifierBaseComponent::StaticClass(), Made);
	EXPECT_EQ(Made.Num(), 1) << "an abstract class makes nothing";
}

// Multipliers combine around 1, sums from 0; a dying modifier takes part in neither but is
// still listed; empty type sets mean every modifier and count none.
TEST_F(FMetaModifierLifecycleTest, MultipliersAddTheirExcessAndDyingModifiersDoNotCount)
{
	const auto Damage = [&] { return Connection->AccumulateModifierMultiplier([](const UMetaModifierComponent* M) { return M->DamageMultiplier; }); };
	const auto Drops = [&] { return Connection->SumMetaModifierComponents([](const UMetaModifierComponent* M) { return M->ItemDropRateModifier; }); };
	EXPECT_FLOAT_EQ(Damage(), 1.f);
	EXPECT_FLOAT_EQ(Drops(), 0.f);
	UMetaModifierComponent* First = Spawn(TEXT("Half"));
	UMetaModifierComponent* Second = Cast<UMetaModifierComponent>(NewObject<UMetaModifierComponent>(Player));
	Second->CodeName = TEXT("Half");
	Second->DamageMultiplier = 1.5f;
	Second->ItemDropRateModifier = 0.25f;
	Second->RegisterComponent();
	EXPECT_FLOAT_EQ(Damage(), 2.f) << "two of 1.5 give 2.0, not 2.25";
	EXPECT_FLOAT_EQ(Drops(), 0.5f);
	EXPECT_EQ(Owner->GetMetaModifierCountOfTypes({}), 0);
	TArray<UMetaModifierBaseComponent*> All;
	Owner->GetMetaModifiersOfTypes({}, All);
	EXPECT_EQ(All.Num(), 2);
	EXPECT_EQ(Connection->GetMetaModifierCountOfType(EMetaModifierType::Artefact), 2);
	First->MarkAsGarbage();
	EXPECT_FLOAT_EQ(Damage(), 1.5f);
	TArray<UMetaModifierComponent*> Listed;
	Connection->GetConnectedMetaModifiers(Listed);
	EXPECT_EQ(Listed.Num(), 2);
	First->ClearGarbage();
}
