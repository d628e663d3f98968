// The item definitions: the two files read into their tables, checked against an independent
// decoding of a fixture; the lookups, getters and the linking of curses.
#include "BuildPaths.h"
#include "Dom/JsonObject.h"
#include "Game/Pickups/ChallengeModifierSpawnInfo.h"
#include "Game/Loot/ItemDefinitions.h"
#include "Misc/Paths.h"
#include "PickupWorldTest.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"

#include <gtest/gtest.h>

namespace
{
	// FName compares without case, and the spelling it prints can depend on where the name was
	// first used. Lower case makes the dump independent of that.
	FString Lower(FName Name)
	{
		return Name.ToString().ToLower();
	}

	// A TSet has no order worth comparing, so the names are sorted after lowering. Tags Luck and
	// Gold print as "gold,luck" whichever came first.
	FString JoinSorted(const TSet<FName>& Names)
	{
		TArray<FString> Sorted;
		for (const FName& Name : Names)
		{
			Sorted.Add(Lower(Name));
		}
		Sorted.Sort();
		return FString::Join(Sorted, TEXT(","));
	}

	// Links stay in their stored order, so a change of order shows up as a difference. Six
	// significant digits hide float rounding: a weight of 0.1f prints as 0.1.
	FString JoinLinks(const TArray<FMetaModifierCurseLink>& Links)
	{
		TArray<FString> Parts;
		for (const FMetaModifierCurseLink& Link : Links)
		{
			Parts.Add(FString::Printf(TEXT("%s:%.6g"), *Lower(Link.CodeName), static_cast<double>(Link.Weight)));
		}
		return FString::Join(Parts, TEXT(","));
	}

	// Writes one line per argument, indented two spaces per level, with the children straight
	// after their parent. Nesting therefore shows up in a comparison by lines. Seventeen
	// significant digits are enough to tell any two doubles apart.
	void DumpArg(const FSpawnArg& Arg, int32 Depth, TArray<FString>& Out)
	{
		Out.Add(FString::Printf(TEXT("%sarg %s %d %.17g %.17g \"%s\""), *FString::ChrN(Depth * 2, TEXT(' ')), *Lower(Arg.Name), static_cast<int32>(Arg.Type), Arg.Value,
			Arg.MaxValue, *Arg.StringValue));
		for (const FSpawnArg& Child : Arg.Children)
		{
			DumpArg(Child, Depth + 1, Out);
		}
	}

	// Holds each value from 0 up to but not including COUNT. Passing this set to a query switches
	// its type filter off in effect.
	TSet<EMetaModifierType> AllTypes()
	{
		TSet<EMetaModifierType> Types;
		for (int32 Value = 0; Value < static_cast<int32>(EMetaModifierType::COUNT); ++Value)
		{
			Types.Add(static_cast<EMetaModifierType>(Value));
		}
		return Types;
	}

	// Asks for the whole name list on each call, which is fine for a small fixture but not for a
	// hot path.
	bool InTable(EItemDefinitionTable Table, FName CodeName)
	{
		TArray<FName> Names;
		GetItemDefinitionCodeNames(Table, AllTypes(), Names);
		return Names.Contains(CodeName);
	}

	// The tables as the reference script prints them.
	FString DumpTables()
	{
		TArray<FString> Out;
		TArray<FName> Names;
		GetItemDefinitionCodeNames(EItemDefinitionTable::All, AllTypes(), Names);
		for (const FName& CodeName : Names)
		{
			// The pointer is not checked because the name has just come from the tables; nothing
			// may reload them during the dump.
			const FMetaModifierDefinition& Definition = *FindMetaModifierDefinition(CodeName);
			FString Tables;
			// One letter per table, always tried in this order. Clash is both an artefact-file
			// modifier and a weapon variation, so its line ends in "in=MW" although only one
			// definition is printed for it.
			const TPair<TCHAR, EItemDefinitionTable> Letters[] = {{TEXT('M'), EItemDefinitionTable::MetaModifiers}, {TEXT('C'), EItemDefinitionTable::Curses},
				{TEXT('P'), EItemDefinitionTable::Parasites}, {TEXT('W'), EItemDefinitionTable::WeaponVariations}};
			for (const TPair<TCHAR, EItemDefinitionTable>& Letter : Letters)
			{
				if (InTable(Letter.Value, CodeName))
				{
					Tables.AppendChar(Letter.Key);
				}
			}
			Out.Add(FString::Printf(TEXT("def %s type=%d weight=%.6g level=%d parts=%s,%s,%s,%s tags=%s;%s;%s;%s curse=%s optional=%s in=%s"), *Lower(CodeName),
				static_cast<int32>(Definition.Type), static_cast<double>(Definition.SpawnWeight), Definition.Level, *Lower(Definition.Part1), *Lower(Definition.Part2),
				*Lower(Definition.PartType1), *Lower(Definition.PartType2), *JoinSorted(Definition.ModTags), *JoinSorted(Definition.ModBlockedTags),
				*JoinSorted(Definition.ModRequiredTags), *JoinSorted(Definition.ModIgnoredTags), *JoinLinks(Definition.CurseLinks), *JoinLinks(Definition.OptionalCurseLinks),
				*Tables));
			for (const FSpawnArg& Arg : Definition.SpawnArgs)
			{
				DumpArg(Arg, 1, Out);
			}
		}
		// Challenge entries follow all the definitions, in the order of their own map. The
		// reference has to print them in the same place.
		for (const TPair<FName, FChallengeModifierSpawnInfo>& Entry : GetChallengeModifierSpawnInfos())
		{
			const FChallengeModifierSpawnInfo& Info = Entry.Value;
			Out.Add(FString::Printf(TEXT("challenge %s type=%d tags=%s;%s pair=%s;%s"), *Lower(Info.Name), static_cast<int32>(Info.Type), *JoinSorted(Info.ModTags),
				*JoinSorted(Info.ModBlockedTags), *JoinSorted(Info.ModAlwaysPairWithTags), *JoinSorted(Info.ModPreferPairWithTags)));
		}
		return FString::Join(Out, TEXT("\n"));
	}

	// The path starts from a directory fixed at build time, so the tests do not depend on the
	// working directory.
	FString FixtureContentDir()
	{
		return FString(QUILLARK_SOURCE_DIR) + TEXT("/Tests/Quillark/Pickups/Fixtures/ItemDefinitions/Content");
	}

	// The reference script's dump of the fixture; empty when it cannot run.
	FString ReferenceDump()
	{
		return RunPickupReferenceScript(TEXT("item_definitions_reference.py"), FixtureContentDir());
	}

	// Points the project's content directory at the fixture and loads the tables from there, so
	// each test starts from the same definitions even if the one before reloaded them. Both the
	// directory and the tables are global, which is why TearDown restores the two.
	class FItemDefinitionTest : public testing::Test
	{
	protected:
		virtual void SetUp() override
		{
			FPaths::SetProjectContentDir(FixtureContentDir() + TEXT("/"));
			LoadItemDefinitions();
		}

		virtual void TearDown() override
		{
			// The directories must be reset before loading, or the fixture would simply be read
			// again and stay in place for later tests.
			FPaths::ResetDirectories();
			LoadItemDefinitions();
		}
	};
}

TEST_F(FItemDefinitionTest, TheTablesAgreeWithAnIndependentDecodingOfTheFiles)
{
	const FString Expected = ReferenceDump();
	// Stopping here names the real cause; otherwise the comparison would fail at its first line
	// with a misleading difference.
	ASSERT_FALSE(Expected.IsEmpty()) << "the reference script did not run";
	const FString Actual = DumpTables();
	TArray<FString> ExpectedLines;
	TArray<FString> ActualLines;
	Expected.ParseIntoArray(ExpectedLines, TEXT("\n"));
	Actual.ParseIntoArray(ActualLines, TEXT("\n"));
	// Running to the longer of the two lists catches a definition that is missing or extra at the
	// end, where the shorter side reads "<end>".
	for (int32 Line = 0; Line < FMath::Max(ExpectedLines.Num(), ActualLines.Num()); ++Line)
	{
		const FString Want = ExpectedLines.IsValidIndex(Line) ? ExpectedLines[Line] : TEXT("<end>");
		const FString Got = ActualLines.IsValidIndex(Line) ? ActualLines[Line] : TEXT("<end>");
		// The test stops at the first difference, since one missing line would shift all that
		// follow. The number counts non-empty lines, because ParseIntoArray drops empty ones by
		// default.
		ASSERT_EQ(Got, Want) << "first difference at line " << Line + 1;
	}
}

TEST_F(FItemDefinitionTest, NamesWeightsTypesAndLevelsFollowTheFileRules)
{
	struct FCase
	{
		const TCHAR* CodeName;
		bool bPresent;
		EMetaModifierType Type;
		int32 Level;
	};
	// In rows marked absent, the type and level are fillers and are not compared. A level of -1 is
	// what a definition without one gets. BP_Foo_C is found in either case because names compare
	// without case, but not without its _C ending.
	const FCase Cases[] = {
		{TEXT("MM_Zero"), false, EMetaModifierType::Artefact, -1},
		{TEXT("MM_Tiny"), false, EMetaModifierType::Artefact, -1},
		{TEXT("MM_Text"), false, EMetaModifierType::Artefact, -1},
		{TEXT("C_Weightless"), false, EMetaModifierType::Artefact, -1},
		{TEXT("MM_Negative"), true, EMetaModifierType::Artefact, -2},
		{TEXT("MM_Linked"), true, EMetaModifierType::Artefact, 2},
		{TEXT("MM_Plain"), true, EMetaModifierType::Artefact, -1},
		{TEXT("MM_Count"), true, EMetaModifierType::Artefact, -1},
		{TEXT("Gloom"), true, EMetaModifierType::Curse, -1},
		{TEXT("BP_Foo_C"), true, EMetaModifierType::Parasite, -1},
		{TEXT("bp_foo_c"), true, EMetaModifierType::Parasite, -1},
		{TEXT("BP_Foo"), false, EMetaModifierType::Artefact, -1},
		{TEXT("NotAnObject"), false, EMetaModifierType::Artefact, -1},
		{TEXT("Ignored"), false, EMetaModifierType::Artefact, -1},
		{TEXT("WV_NotRead"), false, EMetaModifierType::Artefact, -1},
	};
	for (const FCase& Case : Cases)
	{
		const FMetaModifierDefinition* Definition = FindMetaModifierDefinition(Case.CodeName);
		ASSERT_EQ(Definition != nullptr, Case.bPresent) << Case.CodeName;
		// Both lookups must lead to the same record, and for an absent name both must be null.
		EXPECT_EQ(FindMetaModifierDefinitionShared(Case.CodeName).Get(), Definition) << Case.CodeName;
		if (Definition != nullptr)
		{
			EXPECT_EQ(Definition->Type, Case.Type) << Case.CodeName;
			EXPECT_EQ(Definition->Level, Case.Level) << Case.CodeName;
		}
	}
	EXPECT_TRUE(IsCurseDefinition(TEXT("Shared"))) << "the curse replaced the artefact of that name";
	EXPECT_EQ(FindMetaModifierDefinition(TEXT("Clash"))->Type, EMetaModifierType::WeaponMod_Pos_Free) << "the weapon variation replaced it here";
	TArray<FName> SkillNodes;
	// Clash has two definitions: the general lookup returns the weapon variation, while the
	// artefact file's own table keeps the skill node. Which one a caller gets depends on the table
	// it asks.
	GetItemDefinitionCodeNames(EItemDefinitionTable::MetaModifiers, {EMetaModifierType::SkillTreeNode}, SkillNodes);
	EXPECT_EQ(SkillNodes, TArray<FName>{TEXT("Clash")}) << "but not among the artefacts' modifiers";
	EXPECT_TRUE(IsChallengeModifierDefinition(TEXT("C_Trial")));
	EXPECT_FALSE(IsChallengeModifierDefinition(TEXT("Clash")));
}

TEST_F(FItemDefinitionTest, GettersReadAnyFieldAndFallBackToTheirDefaults)
{
	const FMetaModifierDefinition& Range = *FindMetaModifierDefinition(TEXT("MM_Range"));
	// Bonus is a range whose lower bound is 2, and the integer getter below reads the same bound.
	EXPECT_FLOAT_EQ(Range.GetSpawnArgFloat(TEXT("Bonus"), 0.f), 2.f) << "a range reads its lower bound";
	EXPECT_FLOAT_EQ(Range.GetSpawnArgFloat(TEXT("Missing"), 7.f), 7.f);
	EXPECT_EQ(Range.GetSpawnArgInt(TEXT("Bonus"), 0), 2);
	EXPECT_FALSE(Range.GetSpawnArgBool(TEXT("Flag"), true)) << "false is 0";
	EXPECT_TRUE(Range.GetSpawnArgBool(TEXT("Missing"), true));
	// An argument that is present but has no value differs from one that is missing: the first
	// gives an empty name, the second the caller's default.
	EXPECT_EQ(Range.GetSpawnArgName(TEXT("Nothing"), TEXT("Kept")), NAME_None) << "a value-less argument reads empty, not the default";
	EXPECT_EQ(Range.GetSpawnArgName(TEXT("Missing"), TEXT("Kept")), FName(TEXT("Kept")));

	const FMetaModifierDefinition& Linked = *FindMetaModifierDefinition(TEXT("MM_Linked"));
	EXPECT_EQ(Linked.ModTags.Num(), 2) << "the empty name is skipped";
	EXPECT_TRUE(Linked.ModTags.Contains(TEXT("Luck")) && Linked.ModTags.Contains(TEXT("Gold")));
	// A tag list must be an array in the file; a lone string is not taken as a list of one.
	EXPECT_TRUE(Linked.ModBlockedTags.IsEmpty()) << "one string is no list";
	TSet<FName> Names{TEXT("Stale")};
	Linked.GetSpawnArgNameSet(TEXT("Missing"), Names);
	EXPECT_TRUE(Names.IsEmpty()) << "emptied first";

	const TSharedPtr<FJsonObject> Glowing = ParsePickupTestJson(TEXT(R"({"MetaMods": {"Lamp": {"GlowR": 0.25, "GlowA": 0.5, "Name": "Plain words", "Icon1": "/Game/Icons/Lamp"}}})"));
	// This load replaces the fixture's tables, so the references Range and Linked must not be read
	// after it.
	LoadItemDefinitionsFromObjects(Glowing.Get(), nullptr);
	const FMetaModifierDefinition& Lamp = *FindMetaModifierDefinition(TEXT("Lamp"));
	// A color is put together from four arguments, the name plus R, G, B or A. Red 0.25 and alpha
	// 0.5 come from the file, green 0.2 and blue 0.3 from the default.
	const FLinearColor Glow = Lamp.GetSpawnArgColor(TEXT("Glow"), FLinearColor(0.1f, 0.2f, 0.3f, 0.4f));
	EXPECT_EQ(Glow, FLinearColor(0.25f, 0.2f, 0.3f, 0.5f)) << "missing channels keep the default's";
	EXPECT_EQ(Lamp.GetSpawnArgText(FMetaModifierDefinition::NameArg).ToString(), TEXT("Plain words"));
	EXPECT_TRUE(Lamp.GetSpawnArgText(FMetaModifierDefinition::Description2Arg).IsEmpty());
	// The icon that is set wins over the fallback, and the one left out returns the fallback "x".
	EXPECT_EQ(FindSpawnArgString(Lamp.SpawnArgs, FMetaModifierDefinition::Icon1Arg, TEXT("x")), TEXT("/Game/Icons/Lamp"));
	EXPECT_EQ(FindSpawnArgString(Lamp.SpawnArgs, FMetaModifierDefinition::Icon2Arg, TEXT("x")), TEXT("x"));
}

TEST_F(FItemDefinitionTest, LookupsByKeysAndTypesKeepTheDefinitionOrder)
{
	// NAME_None matches anything, so four of them leave the type as the sole condition. Shared
	// comes first because replacing a definition keeps its position.
	EXPECT_EQ(FindMetaModifierDefinitionByKeys(EMetaModifierType::Curse, NAME_None, NAME_None, NAME_None, NAME_None)->CodeName, FName(TEXT("Shared")))
		<< "the first curse in definition order, at the artefact's old place";
	EXPECT_EQ(FindMetaModifierDefinitionByKeys(EMetaModifierType::Curse, TEXT("Dread"), NAME_None, NAME_None, NAME_None)->CodeName, FName(TEXT("C_Dread")));
	EXPECT_EQ(FindMetaModifierDefinitionByKeys(EMetaModifierType::Parasite, TEXT("Head"), NAME_None, TEXT("Fire"), NAME_None)->CodeName, FName(TEXT("BP_Foo_C")));
	// All the given keys have to match: Head alone would fit BP_Foo_C, but Ice does not.
	EXPECT_FALSE(FindMetaModifierDefinitionByKeys(EMetaModifierType::Parasite, TEXT("Head"), NAME_None, TEXT("Ice"), NAME_None).IsValid());

	TArray<FMetaModifierDefinitionPtr> Found;
	GetMetaModifierDefinitionsOfTypeMatching(EMetaModifierType::Parasite, TEXT("Fire"), NAME_None, Found);
	ASSERT_EQ(Found.Num(), 1);
	EXPECT_EQ(Found[0]->CodeName, FName(TEXT("BP_Foo_C")));
	// The array still holds the earlier match; a count of two and not three shows that it was
	// emptied.
	GetMetaModifierDefinitionsOfType(EMetaModifierType::Parasite, Found);
	ASSERT_EQ(Found.Num(), 2) << "emptied first";
	EXPECT_EQ(Found[1]->CodeName, FName(TEXT("P_Leech")));
	// Both types are gathered in a single pass over the definitions, so the results are not
	// grouped by type.
	GetMetaModifierDefinitionsOfTypes({EMetaModifierType::Challenge_Positive, EMetaModifierType::Challenge_Negative}, Found);
	ASSERT_EQ(Found.Num(), 2);
	EXPECT_EQ(Found[0]->CodeName, FName(TEXT("Brave")));
	EXPECT_EQ(GetChallengeModifierSpawnInfos()[TEXT("Brave")].SpawnArgs.Num(), 4);
}

TEST_F(FItemDefinitionTest, ReloadingRebuildsTheTablesAndSharedRecordsOutliveIt)
{
	// The shared pointer takes part in owning the record. A raw pointer from
	// FindMetaModifierDefinition would give no such hold across the reload below.
	const FMetaModifierDefinitionPtr Held = FindMetaModifierDefinitionShared(TEXT("C_Gloom"));
	const TSharedPtr<FJsonObject> OnlyWeapons = ParsePickupTestJson(TEXT(R"({"MetaMods": {"Edge": {"Type": "WeaponMod_Pos_Req"}}})"));
	// Null stands for an artefact file that could not be read. Curses and challenge entries come
	// from that file, so they must vanish and not linger from the previous load.
	LoadItemDefinitionsFromObjects(nullptr, OnlyWeapons.Get());
	EXPECT_EQ(GetNumItemDefinitions(), 1) << "an unreadable artefact file contributes nothing; the other is read";
	EXPECT_FALSE(IsCurseDefinition(TEXT("C_Gloom")));
	EXPECT_TRUE(GetChallengeModifierSpawnInfos().IsEmpty());
	ASSERT_TRUE(Held.IsValid());
	EXPECT_EQ(Held->CurseLinks.Num(), 2) << "the record lives on while it is held";

	// With neither file to be found, the load must still clear the tables, so Edge from the step
	// before is gone too. TearDown puts the directory right again.
	FPaths::SetProjectContentDir(TEXT("/nonexistent/"));
	LoadItemDefinitions();
	EXPECT_EQ(GetNumItemDefinitions(), 0);
}
