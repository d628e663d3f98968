// The challenge modifier picker over definitions of its own: the pool, exclusion, companions,
// preference, the draws it makes and a golden selection of seeds.
#include "Game/Arcade/ArcadeModifierPicker.h"

#include "Dom/JsonObject.h"
#include "Game/Loot/ItemDefinitions.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"

#include <gtest/gtest.h>

namespace
{
// Each entry: name, positive, tags, blocked tags, always-pair tags, prefer-pair tags.
struct FModifier
{
	const TCHAR* Name;
	bool bPositive;
	TArray<FString> Tags;
	TArray<FString> Blocked;
	TArray<FString> AlwaysPair;
	TArray<FString> PreferPair;
};

FString JsonList(const TArray<FString>& Items)
{
	TArray<FString> Quoted;
	for (const FString& Item : Items)
	{
		Quoted.Add(TEXT("\"") + Item + TEXT("\""));
	}
	return TEXT("[") + FString::Join(Quoted, TEXT(",")) + TEXT("]");
}

class FArcadeModifierPickerTest : public ::testing::Test
{
protected:
	virtual void TearDown() override { LoadItemDefinitions(); }

	// Loads the modifiers as the only definitions and a picker over them with the seed.
	FArcadeModifierPicker Make(const TArray<FModifier>& Modifiers, int32 Seed = 7)
	{
		TArray<FString> Entries;
		for (const FModifier& Each : Modifiers)
		{
			Entries.Add(FString::Printf(TEXT("\"%s\": {\"Type\": \"%s\", \"ModTags\": %s, \"ModBlockedTags\": %s, \"ModAlwaysPairWithTags\": %s, \"ModPreferPairWithTags\": %s}"),
				Each.Name, Each.bPositive ? TEXT("Challenge_Positive") : TEXT("Challenge_Negative"), *JsonList(Each.Tags), *JsonList(Each.Blocked),
				*JsonList(Each.AlwaysPair), *JsonList(Each.PreferPair)));
		}
		TSharedPtr<FJsonObject> Definitions;
		FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(TEXT("{\"MetaMods\": {") + FString::Join(Entries, TEXT(",")) + TEXT("}}")), Definitions);
		LoadItemDefinitionsFromObjects(Definitions.Get(), nullptr);
		FArcadeModifierPicker Picker;
		for (const FModifier& Each : Modifiers)
		{
			(Each.bPositive ? Picker.PositiveCandidates : Picker.NegativeCandidates).Add(Each.Name);
		}
		Picker.Infos = GetChallengeModifierSpawnInfos();
		Picker.FillPool();
		Picker.Stream.Initialize(Seed);
		return Picker;
	}

	static TArray<FName> Names(std::initializer_list<const TCHAR*> Items)
	{
		TArray<FName> Result;
		for (const TCHAR* Item : Items)
		{
			Result.Add(Item);
		}
		return Result;
	}

	// How many draws the picker's stream made since its seed.
	static int32 Draws(const FArcadeModifierPicker& Picker)
	{
		FRandomStream Replay(Picker.Stream.GetInitialSeed());
		for (int32 Count = 0; Count < 64; ++Count)
		{
			if (Replay.GetCurrentSeed() == Picker.Stream.GetCurrentSeed())
			{
				return Count;
			}
			Replay.FRand();
		}
		return -1;
	}

	// Four negative and five positive modifiers: a blocked pair each way, a companion and a preference.
	const TArray<FModifier> Set = {
		{TEXT("N_Dark"), false, {TEXT("Dark")}, {TEXT("Light")}, {}, {}},
		{TEXT("N_Slow"), false, {TEXT("Slow")}, {}, {TEXT("Haste")}, {}},
		{TEXT("N_Fragile"), false, {TEXT("Fragile")}, {}, {}, {TEXT("Armor")}},
		{TEXT("N_Fire"), false, {TEXT("Fire")}, {TEXT("Ice")}, {}, {}},
		{TEXT("P_Light"), true, {TEXT("Light")}, {}, {}, {}},
		{TEXT("P_Haste"), true, {TEXT("Haste")}, {}, {}, {}},
		{TEXT("P_Armor"), true, {TEXT("Armor")}, {}, {}, {}},
		{TEXT("P_Ice"), true, {TEXT("Ice")}, {TEXT("Fire")}, {}, {}},
		{TEXT("P_Luck"), true, {TEXT("Luck")}, {}, {}, {}},
	};
};
}

// Computed apart from the code, with the stream's step, for the set above and 2 to 4 modifiers.
TEST_F(FArcadeModifierPickerTest, ASeedSelectsTheSameModifiersInTheSameOrder)
{
	struct FCase
	{
		int32 Seed;
		TArray<FName> Selected;
	};
	const FCase Cases[] = {
		{7, Names({TEXT("N_Fragile"), TEXT("P_Haste"), TEXT("N_Dark")})},
		{1, Names({TEXT("N_Slow"), TEXT("P_Haste")})},
		{3, Names({TEXT("N_Fragile"), TEXT("P_Armor"), TEXT("N_Dark")})},
		{42, Names({TEXT("N_Dark"), TEXT("P_Ice")})},
	};
	for (const FCase& Case : Cases)
	{
		FArcadeModifierPicker Picker = Make(Set, Case.Seed);
		Picker.PickModifiers(2, 4);
		EXPECT_EQ(Picker.Selected, Case.Selected) << Case.Seed;
		for (const FName& Name : Picker.Selected)
		{
			EXPECT_EQ(Picker.SelectedPositive.Contains(Name), Name.ToString().StartsWith(TEXT("P_"))) << TCHAR_TO_UTF8(*Name.ToString());
		}
		EXPECT_EQ(Picker.SelectedPositive.Num() + Picker.SelectedNegative.Num(), Picker.Selected.Num());
	}
}

TEST_F(FArcadeModifierPickerTest, ThePoolKeepsTheFirstPlaceOfEachName)
{
	FArcadeModifierPicker Picker;
	Picker.FillPool();
	EXPECT_TRUE(Picker.Pool.IsEmpty());
	Picker.NegativeCandidates = Names({TEXT("B"), TEXT("A")});
	Picker.PositiveCandidates = Names({TEXT("C"), TEXT("A"), TEXT("D")});
	Picker.FillPool();
	EXPECT_EQ(Picker.Pool.Array(), Names({TEXT("B"), TEXT("A"), TEXT("C"), TEXT("D")}));
}

TEST_F(FArcadeModifierPickerTest, ExclusionWorksFromEitherSide)
{
	FArcadeModifierPicker Picker = Make(Set);
	struct FCase
	{
		const TCHAR* Chosen;
		const TCHAR* Candidate;
		bool bConflicts;
	};
	const FCase Cases[] = {{TEXT("N_Dark"), TEXT("P_Light"), true}, {TEXT("P_Light"), TEXT("N_Dark"), true}, {TEXT("N_Fire"), TEXT("P_Ice"), true},
		{TEXT("N_Dark"), TEXT("P_Ice"), false}, {TEXT("N_Dark"), TEXT("Unknown"), false}};
	for (const FCase& Case : Cases)
	{
		Picker.Selected = {Case.Chosen};
		EXPECT_EQ(Picker.ConflictsWithSelection(Case.Candidate), Case.bConflicts) << Case.Chosen << " / " << Case.Candidate;
	}
	EXPECT_TRUE(FArcadeModifierPicker::AnyTagShared({TEXT("a"), TEXT("b")}, {TEXT("c"), TEXT("B")}));
	EXPECT_FALSE(FArcadeModifierPicker::AnyTagShared({TEXT("a")}, {}));
	EXPECT_EQ(Picker.FindModifiersWithTag(TEXT("Haste")), Names({TEXT("P_Haste")}));
}

TEST_F(FArcadeModifierPickerTest, TheCountIsDrawnOnceOrTakenAsTheMinimum)
{
	struct FCase
	{
		int32 Min;
		int32 Max;
		int32 DrawsWithoutCandidates;
	};
	const FCase Cases[] = {{3, 2, 0}, {2, 4, 1}, {2, 2, 1}, {0, MAX_int32, 0}};
	for (const FCase& Case : Cases)
	{
		FArcadeModifierPicker Picker = Make({});
		Picker.PickModifiers(Case.Min, Case.Max);
		EXPECT_EQ(Draws(Picker), Case.DrawsWithoutCandidates) << Case.Min << ".." << Case.Max;
		EXPECT_TRUE(Picker.Selected.IsEmpty());
	}
	// Min 3 over Max 2 picks three.
	FArcadeModifierPicker Picker = Make(Set);
	Picker.PickModifiers(3, 2);
	EXPECT_EQ(Picker.Selected.Num(), 3);
}

TEST_F(FArcadeModifierPickerTest, CompanionsComeAtOnceUnlessExcluded)
{
	struct FCase
	{
		TArray<FModifier> Modifiers;
		int32 Count;
		TArray<FName> Selected;
	};
	const FCase Cases[] = {
		// A negative demanding a positive's tag takes it at once; the next round wants a negative
		// again, finds none left and stops short.
		{{{TEXT("N_Slow"), false, {TEXT("Slow")}, {}, {TEXT("Haste")}, {}}, {TEXT("P_Haste"), true, {TEXT("Haste")}, {}, {}, {}},
			{TEXT("P_Luck"), true, {TEXT("Luck")}, {}, {}, {}}},
			3, Names({TEXT("N_Slow"), TEXT("P_Haste")})},
		// The companion the negative blocks is passed over for the one it does not.
		{{{TEXT("N_Slow"), false, {TEXT("Slow")}, {TEXT("Fire")}, {TEXT("Haste")}, {}}, {TEXT("P_Blaze"), true, {TEXT("Haste"), TEXT("Fire")}, {}, {}, {}},
			{TEXT("P_Haste"), true, {TEXT("Haste")}, {}, {}, {}}},
			2, Names({TEXT("N_Slow"), TEXT("P_Haste")})},
		// Without a companion to be had the modifier stays alone.
		{{{TEXT("N_Slow"), false, {TEXT("Slow")}, {}, {TEXT("Haste")}, {}}}, 2, Names({TEXT("N_Slow")})},
		// A ring of companions ends once each is selected.
		{{{TEXT("N_A"), false, {TEXT("A")}, {}, {TEXT("B")}, {}}, {TEXT("P_B"), true, {TEXT("B")}, {}, {TEXT("A")}, {}}}, 1, Names({TEXT("N_A"), TEXT("P_B")})},
		// No negatives: every draw is a positive one.
		{{{TEXT("P_A"), true, {TEXT("A")}, {}, {}, {}}, {TEXT("P_B"), true, {TEXT("B")}, {}, {}, {}}}, 2, {}},
		// Everything left conflicts: fewer than asked.
		{{{TEXT("N_A"), false, {TEXT("A")}, {TEXT("B")}, {}, {}}, {TEXT("P_B"), true, {TEXT("B")}, {}, {}, {}}}, 2, Names({TEXT("N_A")})},
	};
	for (const FCase& Case : Cases)
	{
		FArcadeModifierPicker Picker = Make(Case.Modifiers);
		Picker.PickModifierCount(Case.Count);
		if (Case.Selected.IsEmpty())
		{
			EXPECT_EQ(Picker.Selected.Num(), 2);
			EXPECT_EQ(Picker.SelectedPositive.Num(), 2);
			continue;
		}
		EXPECT_EQ(Picker.Selected, Case.Selected) << Case.Modifiers[0].Name << " " << Case.Count;
	}
}

TEST_F(FArcadeModifierPickerTest, ThePreferenceCostsASecondDrawOnlyWhenSomethingSuits)
{
	FArcadeModifierPicker Picker = Make(Set);
	FName Picked;
	Picker.Selected = {TEXT("N_Dark")};
	ASSERT_TRUE(Picker.PickOneModifier(Names({TEXT("P_Light"), TEXT("P_Armor"), TEXT("P_Luck")}), Picked));
	EXPECT_EQ(Draws(Picker), 1) << "N_Dark prefers nothing";
	EXPECT_NE(Picked, FName(TEXT("P_Light"))) << "blocked";

	Picker.Stream.Initialize(7);
	Picker.Selected = {TEXT("N_Fragile")};
	ASSERT_TRUE(Picker.PickOneModifier(Names({TEXT("P_Armor"), TEXT("P_Luck")}), Picked));
	EXPECT_EQ(Draws(Picker), 2) << "P_Armor suits N_Fragile";

	Picker.Selected = {TEXT("N_Fragile"), TEXT("P_Armor"), TEXT("P_Luck")};
	EXPECT_FALSE(Picker.PickOneModifier(Names({TEXT("P_Armor"), TEXT("P_Luck")}), Picked)) << "nothing left that is not selected";
}

// The record is copied deep: the copy shares no argument, child argument or tag with its source.
TEST_F(FArcadeModifierPickerTest, AModifierRecordCopiesDeep)
{
	FChallengeModifierSpawnInfo Source;
	Source.Name = TEXT("N_Slow");
	Source.Type = EMetaModifierType::Challenge_Negative;
	Source.ModTags.Add(TEXT("Slow"));
	FSpawnArg& Arg = Source.SpawnArgs.AddDefaulted_GetRef();
	Arg.Name = TEXT("Speed");
	Arg.StringValue = TEXT("0.5");
	Arg.Children.AddDefaulted_GetRef().StringValue = TEXT("inner");
	const FChallengeModifierSpawnInfo Copy(Source);
	Source.ModTags.Add(TEXT("Changed"));
	Source.SpawnArgs[0].StringValue = TEXT("9");
	Source.SpawnArgs[0].Children[0].StringValue = TEXT("changed");
	EXPECT_EQ(Copy.Type, EMetaModifierType::Challenge_Negative);
	EXPECT_EQ(Copy.ModTags.Num(), 1);
	EXPECT_EQ(Copy.SpawnArgs[0].StringValue, TEXT("0.5"));
	EXPECT_EQ(Copy.SpawnArgs[0].Children[0].StringValue, TEXT("inner"));
}
