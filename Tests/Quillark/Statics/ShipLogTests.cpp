// The ship log as its file gives it: ids with the Blueprint suffix, the first definition winning,
// tiers by their numbers 1 to 99, labelled values, and the queries by the player's counter.
#include "CorvainGameplayStatics.h"
#include "CorvainSaveGame.h"
#include "Dom/JsonObject.h"
#include "Game/Progression/ShipLogData.h"
#include "Game/Progression/ShipLogEntry.h"
#include "HAL/FileManager.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "PersistentStatistics.h"
#include "PersistentThingStatistics.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "BuildPaths.h"
#include "StaticsWorldTest.h"

namespace
{
	// One log file: two creatures, one claimed twice (by another entry's duplicates and by a
	// later spelling of its key), tiers with gaps and numbers out of range, and a member that is
	// no object.
	const TCHAR* const LogFile = TEXT(R"({ "Entries": {
		"BP_Creature": { "Group": "Beasts", "Name": "Creature", "Index": 2.9, "Tier1": 0, "Desc1": "met", "Tier2": 5, "Desc2": "known",
			"Duration2": 1.5, "StringData2": "raw", "Voice2": "/Game/Log/VO_Creature.VO_Creature",
			"LocalizedKeyValues2": { "Label_Weight": "heavy", "Weight_": "none after", "Weight": "no underscore" },
			"Dups": ["BP_Creature_TT", "Rock"] },
		"bp_Other": { "Group": "Beasts", "Index": 1, "Tier3": 2, "Tier1": 1, "Tier0": 7, "Tier100": 9, "Tier01": 4, "Desc3": "third" },
		"Rock": { "Group": "Stones", "Tier1": 0 },
		"Loose": 5,
		"Stone": { "Group": "Stones", "Index": -1 }
	} })");

	// A text that does not parse leaves Root null, since the result of Deserialize is not passed
	// on. SetUp asserts on the pointer before it dereferences it.
	TSharedPtr<FJsonObject> Parse(const TCHAR* Text)
	{
		TSharedPtr<FJsonObject> Root;
		FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Text), Root);
		return Root;
	}

	// Each test gets a new log filled from LogFile through ReadLogEntries, the way that walks a
	// parsed tree. The entries' counters come from the save game of the test's world, so a test
	// sets one there with SetCounter and then asks the entry.
	class FShipLogTest : public FStaticsWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FStaticsWorldTest::SetUp();
			Log = NewObject<UShipLogData>(GameInstance);
			const TSharedPtr<FJsonObject> Root = Parse(LogFile);
			ASSERT_TRUE(Root.IsValid());
			Log->ReadLogEntries(*Root);
			// The file's key is BP_Creature, but the entry is registered under the suffixed id, so
			// that is the name to look up. The tests compare this pointer with other lookups to
			// see whether two ids lead to one entry.
			Creature = Log->FindEntry(TEXT("BP_Creature_C"));
			// A fatal failure in SetUp keeps the test body from running, so the tests use Creature
			// without a check of their own.
			ASSERT_NE(Creature, nullptr);
		}

		// The save game's counter of Id: a record made or changed; a negative Counter removes it.
		void SetCounter(FName Id, int32 Counter)
		{
			// A reference to the save game's own array, not a copy, so the entry's next query sees
			// the change.
			TArray<FPersistentThingStatistics>& Records = UCorvainSaveGame::Get(World)->Stats.ThingStats;
			// Removing first keeps at most one record for each id, however often a test sets the
			// counter. With a negative Counter this is the whole work, and the id is left as if
			// never recorded.
			Records.RemoveAll([Id](const FPersistentThingStatistics& Record) { return Record.ThingName == Id; });
			if (Counter >= 0)
			{
				FPersistentThingStatistics& Record = Records.AddDefaulted_GetRef();
				Record.ThingName = Id;
				Record.Counter = Counter;
			}
		}

		UShipLogData* Log = nullptr;
		UShipLogEntry* Creature = nullptr;
	};
}

// LogFile sets up the clashes: BP_Creature comes first and lists BP_Creature_TT and Rock as
// duplicates. BP_Creature_TT becomes BP_Creature_TT_C, while Rock has no prefix and stays as it
// is. The later member Rock, of the group Stones, then finds its id taken.
TEST_F(FShipLogTest, KeysGetTheBlueprintSuffixAndTheFirstDefinitionOfAnIdWins)
{
	const UShipLogEntry* Other = Log->FindEntry(TEXT("bp_Other_C"));
	ASSERT_NE(Other, nullptr) << "the prefix test ignores case";
	EXPECT_EQ(Log->FindEntry(TEXT("BP_CREATURE_C")), Creature) << "ids compare without case";
	EXPECT_EQ(Log->FindEntry(TEXT("BP_Creature_TT_C")), Creature) << "a duplicate gets the suffix too";
	EXPECT_EQ(Log->FindEntry(TEXT("Rock")), Creature) << "an id claimed by an earlier entry's duplicates is skipped";
	EXPECT_EQ(Creature->Duplicates.Num(), 2);
	EXPECT_TRUE(Creature->Duplicates.Contains(TEXT("BP_Creature_TT_C")) && Creature->Duplicates.Contains(TEXT("Rock")));
	EXPECT_EQ(Log->FindEntry(TEXT("Loose")), nullptr) << "a member that is no object registers nothing";
	// The bare key is not registered beside the suffixed one.
	EXPECT_EQ(Log->FindEntry(TEXT("BP_Creature")), nullptr);
	EXPECT_EQ(Creature->Index, 2) << "truncated";
	EXPECT_EQ(Creature->Name.ToString(), TEXT("Creature"));

	// A second read into the same log adds to it instead of replacing it. BP_Creature turns into
	// BP_Creature_C, which is taken, so the group Again is dropped, while New is a free id and is
	// added.
	const TSharedPtr<FJsonObject> Again = Parse(TEXT(R"({"Entries": {"BP_Creature": {"Group": "Again"}, "New": {"Group": "Stones"}}})"));
	Log->ReadLogEntries(*Again);
	EXPECT_EQ(Log->FindEntry(TEXT("BP_Creature_C"))->Group, FName(TEXT("Beasts"))) << "a second definition changes nothing";
	EXPECT_NE(Log->FindEntry(TEXT("New")), nullptr);
}

// The number in a member's name pairs the fields and orders the tiers, and the member's value is
// the counter the tier asks for. In bp_Other, Tier3 with value 2 stands before Tier1 with value 1,
// yet Tiers holds 1 and then 2.
TEST_F(FShipLogTest, TiersFollowTheirNumbersOneTo99AndCarryTheirFields)
{
	const UShipLogEntry* Other = Log->FindEntry(TEXT("bp_Other_C"));
	ASSERT_NE(Other, nullptr);
	ASSERT_EQ(Other->GetTierCount(), 2) << "Tier0, Tier100 and Tier01 declare nothing";
	EXPECT_EQ(Other->Tiers[0].Tier, 1);
	EXPECT_EQ(Other->Tiers[1].Tier, 2);
	// Desc3 belongs to Tier3, which sits at index 1 because there is no Tier2. An index into Tiers
	// is therefore not the number in the file.
	EXPECT_EQ(Other->Tiers[1].Description.ToString(), TEXT("third")) << "the fields of the same number";
	EXPECT_EQ(Other->GetFirstTier(), 1);

	ASSERT_EQ(Creature->GetTierCount(), 2);
	const FShipLogEntryTier& Known = Creature->Tiers[1];
	EXPECT_FLOAT_EQ(Known.Duration, 1.5f);
	EXPECT_EQ(Known.StringData, TEXT("raw"));
	EXPECT_EQ(Known.Voice.ToSoftObjectPath().ToString(), TEXT("/Game/Log/VO_Creature.VO_Creature"));
	ASSERT_EQ(Known.LocalizedKeyValues.Num(), 3);
	// The key name is the part after the underscore: Label_Weight gives Weight. Weight_ has
	// nothing after it and Weight has no underscore, so both give None, but their pairs are still
	// kept.
	const FName Expected[] = {TEXT("Weight"), NAME_None, NAME_None};
	for (int32 Pair = 0; Pair < 3; ++Pair)
	{
		EXPECT_EQ(Known.LocalizedKeyValues[Pair].KeyName, Expected[Pair]) << *Known.LocalizedKeyValues[Pair].Key.ToString();
	}
	EXPECT_EQ(Known.LocalizedKeyValues[0].Key.ToString(), TEXT("Label_Weight")) << "in the file's order";
	// The pairs were given as LocalizedKeyValues2, so the tier numbered 1 has none.
	EXPECT_TRUE(Creature->Tiers[0].LocalizedKeyValues.IsEmpty());
}

// Creature's tiers ask for 0 and 5. A counter of 3 has reached the first but not the second, so
// the index is 0 and the progress 3 / 5 = 0.6. From 5 on the last tier is current and the progress
// stays at 1, also for 9. Without a record the counter reads as -1, and no tier is current even
// though the first asks for 0.
TEST_F(FShipLogTest, TheCounterChoosesTheTierItsDescriptionAndTheProgress)
{
	struct FCase
	{
		int32 Counter;
		int32 Index;
		const TCHAR* Description;
		float Progress;
	};
	const FCase Cases[] = {{-1, INDEX_NONE, TEXT(""), 0.f}, {0, 0, TEXT("met"), 0.f}, {3, 0, TEXT("met"), 0.6f}, {5, 1, TEXT("known"), 1.f}, {9, 1, TEXT("known"), 1.f}};
	for (const FCase& Case : Cases)
	{
		SetCounter(Creature->Id, Case.Counter);
		EXPECT_EQ(Creature->GetCurrentTier(), Case.Counter);
		EXPECT_EQ(Creature->GetCurrentTierIndex(), Case.Index) << Case.Counter;
		EXPECT_EQ(Creature->GetCurrentDescription().ToString(), Case.Description) << Case.Counter;
		EXPECT_FLOAT_EQ(Creature->GetCurrentTierProgress(), Case.Progress) << Case.Counter;
	}
	FText Key;
	FText Value;
	// The loop's last case left the counter at 9, so the current tier is the second one, which
	// holds the pairs. With a counter below 5 the first tier would be current, and it has no pairs
	// to find.
	EXPECT_TRUE(Creature->GetCurrentTierKeyValue(TEXT("Weight"), Key, Value));
	EXPECT_EQ(Value.ToString(), TEXT("heavy")) << "the first pair of that key name";
	// Label stands before the underscore in Label_Weight, so it is no key name.
	EXPECT_FALSE(Creature->GetCurrentTierKeyValue(TEXT("Label"), Key, Value));

	SetCounter(Creature->Id, 7);
	int32 Count = 0;
	int32 Required = 0;
	// A negative last argument takes the counter from the save game: 7, held down to the 5
	// required. In the next call the 2 is used in place of the saved 7.
	Creature->GetTotalTierProgress(Count, Required, -1);
	EXPECT_EQ(FIntPoint(Count, Required), FIntPoint(5, 5));
	Creature->GetTotalTierProgress(Count, Required, 2);
	EXPECT_EQ(FIntPoint(Count, Required), FIntPoint(2, 5));
	// This removes the record. The counter then reads as -1, but the total must not go below 0.
	SetCounter(Creature->Id, -1);
	Creature->GetTotalTierProgress(Count, Required, -1);
	EXPECT_EQ(FIntPoint(Count, Required), FIntPoint(0, 5)) << "never recorded counts 0";
}

// Creature is registered under BP_Creature_C, BP_Creature_TT_C and Rock, so a query that keeps
// duplicates returns it three times. The results are sorted by Index: Stone has -1, bp_Other 1 and
// Creature 2. The calls share one array, and each must replace what the call before it left there.
TEST_F(FShipLogTest, GroupQueriesMeetAnEntryOncePerKeyUnlessDuplicatesAreLeftOut)
{
	const UShipLogEntry* Other = Log->FindEntry(TEXT("bp_Other_C"));
	const UShipLogEntry* Stone = Log->FindEntry(TEXT("Stone"));
	TArray<UShipLogEntry*> Found;
	Log->GetGroupEntries(TEXT("Beasts"), -1, false, Found);
	EXPECT_EQ(Found, (TArray<UShipLogEntry*>{const_cast<UShipLogEntry*>(Other), Creature, Creature, Creature})) << "by index; under three keys";
	// A minimum of -1 lets entries without a record through, and no counter has been set yet. The
	// file's own Rock entry is missing from Stones because its id went to Creature.
	Log->GetMultipleGroupEntries({TEXT("Beasts"), TEXT("Stones")}, -1, true, Found);
	EXPECT_EQ(Found, (TArray<UShipLogEntry*>{const_cast<UShipLogEntry*>(Stone), const_cast<UShipLogEntry*>(Other), Creature}));
	// Only Creature gets a record, so a minimum of 3 shuts out the other entries. Its counter is
	// exactly 3, which shows that the bound is inclusive.
	SetCounter(Creature->Id, 3);
	Log->GetGroupEntries(NAME_None, 3, true, Found);
	EXPECT_EQ(Found, TArray<UShipLogEntry*>{Creature}) << "every group, counters of 3 and more";
}

// LoadLogEntries looks for RawData/LogEntries.json below the project's content directory. The test
// points that directory at a scratch folder, and later at the source tree for the shipped file.
TEST_F(FShipLogTest, TheGameReadsItsLogFileOnceAndNoFileOverEightMegabytes)
{
	const FString Dir = FPaths::Combine(FPaths::ProjectSavedDir(), TEXT("ShipLogTest/"));
	const FString Path = FPaths::Combine(Dir, TEXT("RawData"), TEXT("LogEntries.json"));
	FPaths::SetProjectContentDir(Dir);
	// The text stops inside the string value of Pad, so that any amount of filler can follow
	// before the closing quote and brace.
	const FString Small = TEXT(R"({"Entries": {"Small": {}}, "Pad": ")");
	// The filler alone is as long as the limit, so the text around it takes the file over. Padded
	// is still well-formed JSON with the same entry as Fits, which leaves its size as the only
	// reason to refuse it.
	FString Padded = Small + FString::ChrN(static_cast<int32>(UShipLogData::MaxLogFileSize), TEXT('x')) + TEXT("\"}");
	struct FCase
	{
		// A pointer, so that the list of cases does not copy the padded text. Both strings outlive
		// the loop.
		const FString* Text;
		bool bRead;
	};
	const FString Fits = Small + TEXT("\"}");
	for (const FCase& Case : {FCase{&Padded, false}, FCase{&Fits, true}})
	{
		ASSERT_TRUE(FFileHelper::SaveStringToFile(*Case.Text, *Path));
		// Each case needs a new log, because a log that has loaded once does not load again.
		UShipLogData* Fresh = NewObject<UShipLogData>(GameInstance);
		Fresh->LoadLogEntries();
		EXPECT_EQ(Fresh->FindEntry(TEXT("Small")) != nullptr, Case.bRead) << Case.Text->Len() << " characters";
		// With the file gone, a second attempt would find nothing to read. The log must count as
		// loaded in both cases, also where the file was refused for its size.
		IFileManager::Get().Delete(*Path);
		Fresh->LoadLogEntries();
		EXPECT_TRUE(Fresh->AreLogEntriesLoaded()) << "not tried again";
	}
	IFileManager::Get().DeleteDirectory(*Dir, false, true);

	// The content directory is shared by the whole process, so it is set only for this load and
	// reset right after it.
	FPaths::SetProjectContentDir(FString(QUILLARK_SOURCE_DIR) + TEXT("/Content/"));
	UShipLogData* Shipped = NewObject<UShipLogData>(GameInstance);
	Shipped->LoadLogEntries();
	// The derived directories again, as the other tests of the process expect them.
	FPaths::ResetDirectories();
	const UShipLogEntry* Arrival = Shipped->FindEntry(TEXT("LOG_ShipArrival"));
	ASSERT_NE(Arrival, nullptr) << "the shipped log";
	EXPECT_EQ(Arrival->Group, FName(TEXT("Ship")));
	EXPECT_EQ(Arrival->GetTierCount(), 2);
}

namespace
{
	// Everything an entry holds, as one line per field, so two logs compare field by field.
	FString Describe(const UShipLogData& Log)
	{
		FString Text;
		// The walk follows the map's own order and meets an entry once for each of its keys. Two
		// logs thus give the same text only if their keys, the order of these and the entries
		// behind them agree.
		for (const TPair<FName, UShipLogEntry*>& Pair : Log.Entries)
		{
			const UShipLogEntry& Entry = *Pair.Value;
			Text += FString::Printf(TEXT("%s -> %s group %s name '%s' index %d dups"), *Pair.Key.ToString(), *Entry.Id.ToString(), *Entry.Group.ToString(),
				*Entry.Name.ToString(), Entry.Index);
			for (const FName& Duplicate : Entry.Duplicates)
			{
				Text += TEXT(" ") + Duplicate.ToString();
			}
			Text += TEXT("\n");
			for (const FShipLogEntryTier& Tier : Entry.Tiers)
			{
				// Nine significant digits tell any two different floats apart, and a negative zero
				// prints as -0, so a lost sign shows up too.
				Text += FString::Printf(TEXT("  tier %d '%s' '%s' voice %s %.9g '%s' mesh %s texture %s:"), Tier.Tier, *Tier.Description.ToString(),
					*Tier.AdditionalText.ToString(), *Tier.Voice.ToString(), Tier.Duration, *Tier.StringData, *Tier.StaticMesh.ToString(), *Tier.Texture.ToString());
				for (const FShipLogTextPair& Pair2 : Tier.LocalizedKeyValues)
				{
					Text += FString::Printf(TEXT(" %s='%s'='%s'"), *Pair2.KeyName.ToString(), *Pair2.Key.ToString(), *Pair2.Value.ToString());
				}
				Text += TEXT("\n");
			}
		}
		return Text;
	}
}

// The load reads the file's text without its tree: every entry must come out as the parsed
// tree gives it, for the shipped log and for files that bend every rule.
TEST_F(FShipLogTest, TheFileReaderGivesTheEntriesTheParsedTreeGives)
{
	FString Shipped;
	ASSERT_TRUE(FFileHelper::LoadFileToString(Shipped, *(FString(QUILLARK_SOURCE_DIR) + TEXT("/Content/RawData/LogEntries.json"))));
	// Labelled values past the few searched in turn, with names repeated before, at and after
	// that point.
	FString ManyLabels = TEXT(R"({"Entries": {"A": {"Tier1": 1, "LocalizedKeyValues1": {)");
	// Names are compared without case, so K_0 repeats k_0. It comes after k_15 as the 17th label,
	// and K_1 after k_16 as the 19th. Each piece ends in a comma, which lets the closing part be
	// appended directly.
	for (int32 Label = 0; Label < 40; ++Label)
	{
		ManyLabels += FString::Printf(TEXT("\"k_%d\": \"%d\", "), Label, Label);
		ManyLabels += Label == 15 ? TEXT(R"("K_0": "again", )") : Label == 16 ? TEXT(R"("K_1": "again", )") : TEXT("");
	}
	ManyLabels += TEXT(R"("K_3": "late", "k_39": "last", "K_20": {"a": [1]}}}}})");
	const FString Texts[] = {
		ManyLabels,
		// Values met again in other spellings stay apart: case, integer or not, signed zero, text
		// or number; names with a NUL compare as an object's keys do.
		TEXT(R"({"Entries": {"A": {"Name": "fast", "Group": "G", "Tier1": 1, "Desc1": "Fast", "Voice1": "/Game/A.a", "StaticMesh1": "/Game/A.A",
			"Duration1": -0.0, "LocalizedKeyValues1": {"Label_Fast": "fast", "x": "Fast", "a\u0000b": "1", "a\u0000c": "2", "A\u0000B": "3"},
			"Tier2": 1.0, "Desc2": "fast", "Duration2": 0.0, "StringData2": "FAST", "LocalizedKeyValues2": {"label_fast": "FAST", "Label_Fast": "fast"}},
			"B": {"Name": "Fast", "Group": "g", "Tier1": "1", "Desc1": 1, "Texture1": "/Game/A.a", "Duration1": "2.5", "Tier2": 18446744073709551615,
			"LocalizedKeyValues2": "k_v", "Tier3": -1, "LocalizedKeyValues3": {"k_v": "v"}, "localizedkeyvalues3": []}}})"),
		Shipped,
		LogFile,
		// Kinds where strings and numbers are asked for; numbers as text and text as numbers.
		TEXT(R"({"Entries": {"A": {"Group": 7, "Name": true, "Index": "12", "Tier1": "3", "Tier2": 2.5, "Tier3": 4e9, "Tier4": -2,
			"Desc4": 5, "Duration4": "1.5", "Voice4": null, "StaticMesh4": [], "Texture4": {}, "StringData4": 1e300, "Dups": ["x", 5, true],
			"LocalizedKeyValues4": {"k_": {"a": 1}, "_v": [1], "w_1": null, "W_1": "later"}},
			"B": {"Index": 1e300, "Tier9": 1, "LocalizedKeyValues9": [1, 2], "Dups": ["B", "bp_q", null]},
			"C": {"Index": -1e300, "Tier5": 1, "Dups": "A"}, "D": {"Index": 18446744073709551615, "Tier99": 99, "tier7": 7, "TIER8": 8}}})"),
		// Repeated keys: the last value in the first place, whatever the spelling.
		TEXT(R"({"Entries": {"BP_X": {"Group": "g1", "group": "g2", "Tier1": 1, "tier1": 2, "Desc1": "a", "DESC1": "b"}, "Y": {"Dups": ["BP_X", "Z"]},
			"bp_x": {"Name": "second", "Tier2": 0}, "Z": 4, "W": {"Tier1": 0}, "W": 3}})"),
		TEXT(R"({"Entries": {"First": {}}, "entries": {"Second": {"Tier1": 1}}})"),
		TEXT(R"({"Entries": {"First": {}}, "Entries": 5})"),
		TEXT(R"({"Entries": [{"A": {}}], "Other": {"Entries": {"B": {}}}})"),
		TEXT(R"({"Other": {"Entries": {"B": {}}}, "Entries": {"": {}, "BP_": {"Dups": ["", "bp_"]}, "Ok": {"Tier1": 1, "Desc1": "x\u0000y"}}})"),
		// Broken or not an object: no entries at all.
		TEXT(R"({"Entries": {"A": {"Tier1": 1}}, "Bad": 1e999})"),
		TEXT(R"({"Entries": {"A": {"Tier1": 1}})"),
		TEXT(R"({"Entries": {"A": {"Tier1": 1}}} trailing)"),
		TEXT(R"([{"Entries": {"A": {}}}])"),
		TEXT(R"("Entries")"),
		TEXT(""),
		FString::ChrN(300, TEXT('[')) + FString::ChrN(300, TEXT(']')),
		TEXT(R"({"Entries": {"A": {"Tier1": 1, "Desc1": )") + FString::ChrN(260, TEXT('[')) + FString::ChrN(260, TEXT(']')) + TEXT("}}}"),
		TEXT(R"({"Entries": {"A": {"Tier1": 1, "Desc1": )") + FString::ChrN(250, TEXT('[')) + FString::ChrN(250, TEXT(']')) + TEXT("}}}"),
	};
	for (const FString& Text : Texts)
	{
		// The parsed tree sets the expected result for each text. If the parse fails, this log
		// stays empty, so the reader must return false and also leave no entries behind from the
		// part before the error.
		UShipLogData* FromTree = NewObject<UShipLogData>(GameInstance);
		TSharedPtr<FJsonObject> Root;
		const bool bParsed = FJsonSerializer::Deserialize(TJsonReaderFactory<>::Create(Text), Root) && Root.IsValid();
		if (bParsed)
		{
			FromTree->ReadLogEntries(*Root);
		}
		UShipLogData* FromText = NewObject<UShipLogData>(GameInstance);
		EXPECT_EQ(FromText->ReadLogText(Text), bParsed) << *Text.Left(200);
		EXPECT_EQ(Describe(*FromText), Describe(*FromTree)) << *Text.Left(200);
	}
	UShipLogData* ShippedLog = NewObject<UShipLogData>(GameInstance);
	ShippedLog->ReadLogText(Shipped);
	EXPECT_NE(ShippedLog->FindEntry(TEXT("LOG_ShipArrival")), nullptr) << "the shipped log compared, not an empty one";
}
