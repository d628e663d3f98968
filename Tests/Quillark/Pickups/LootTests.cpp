// The loot table and the loot decision: the table's reading, candidates per biome, counts,
// weights and the draw, the used entries, locked items, context tags, and the asynchronous
// decision.
#include "Dom/JsonObject.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Game/Components/Inventory.h"
#include "Game/Components/MetaModifierComponent.h"
#include "Game/Loot/LootManager.h"
#include "Game/Loot/LootTable.h"
#include "Game/Player/PlayerCharacter.h"
#include "Logging/CapturedLog.h"
#include "PickupTestTypes.h"
#include "PickupWorldTest.h"
#include "Serialization/JsonReader.h"
#include "Serialization/JsonSerializer.h"
#include "UObject/GarbageCollection.h"
#include "ZRNEnumUtil.h"

namespace
{
	// One entry's "biomes" member with one biome holding the given groups.
	FString Entry(const TCHAR* Name, const TCHAR* Biome, const TCHAR* Groups)
	{
		// The result is a bare member without outer braces, so that LoadEntries can join several
		// with commas. Groups is pasted in as it stands and must already be valid JSON members.
		return FString::Printf(TEXT("\"%s\": {\"biomes\": {\"%s\": {\"groups\": {%s}}}}"), Name, Biome, Groups);
	}

	class FLootTest : public FPickupWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			FPickupWorldTest::SetUp();
			UPickupTestGameInstance* Instance = CastChecked<UPickupTestGameInstance>(GameInstance);
			Instance->CreatePickupManagers();
			Collectibles = CastChecked<UTestCollectibleManager>(UCollectibleManager::Get(World));
			Collectibles->EnsureCollectiblesLoaded();
			// The relic's child class is registered next to its parent so that the exclusion of a
			// class with and without its children can be told apart.
			for (UClass* Class : {APickupTestToken::StaticClass(), APickupTestGem::StaticClass(), APickupTestRelic::StaticClass(), APickupTestRelicChild::StaticClass()})
			{
				Collectibles->Register(Class);
			}
			// The table is left unread here. Most tests go through LoadEntries, while those on a
			// missing or late table drive the manager step by step themselves.
			Loot = ULootManager::Get(World);
		}

		// Loads the entries (a list of Entry texts) as the whole table and readies the manager.
		void LoadEntries(const TArray<FString>& Entries)
		{
			// The whole table is replaced, then the manager is made ready at once, so the
			// decisions that follow need no tick.
			const FString Text = FString::Printf(TEXT("{\"entries\": {%s}}"), *FString::Join(Entries, TEXT(",")));
			Loot->LoadLootTableFrom(ParsePickupTestJson(*Text));
			Loot->EnsureInitialized();
			Loot->InitializePostGameState(World);
		}

		// The success flag is dropped. A decision that finds nothing shows as a null ActorClass,
		// which is what the callers compare with.
		FLootResult Decide(ECollectibleDropGroup Group, ECollectibleSpawnPolicy Policy = ECollectibleSpawnPolicy::Shared)
		{
			FLootResult Result;
			Loot->DetermineLoot(Group, Policy, Result);
			return Result;
		}

		// How often each name is drawn in Rolls decisions.
		TMap<FName, int32> Tally(ECollectibleDropGroup Group, int32 Rolls)
		{
			TMap<FName, int32> Counts;
			for (int32 Roll = 0; Roll < Rolls; ++Roll)
			{
				++Counts.FindOrAdd(Decide(Group).ActorClassName);
			}
			return Counts;
		}

		// A change of biome also starts the used entries afresh, so a test that relies on earlier
		// draws must not change it in between.
		void SetBiome(EBiome Biome) { UBiomeManager::Get(World)->SetCurrentBiome(Biome); }

		UTestCollectibleManager* Collectibles = nullptr;
		ULootManager* Loot = nullptr;
	};

	constexpr ECollectibleDropGroup Enemy = ECollectibleDropGroup::Enemy;
}

TEST(LootTableTest, TheReaderKeepsOnlyWellFormedEntriesBiomesAndGroups)
{
	struct FCase
	{
		const TCHAR* Name;
		const TCHAR* Json;
		// "Entry:Biome:groups" for every entry, in order.
		TArray<FString> Expected;
		// Counts only the log lines about names that do not exist; other messages do not enter
		// into it.
		int32 Warnings;
	};
	// In the fourth case Mars, Nowhere and UNKNOWN give the three warnings. The enemy group with a
	// minimum of 0 and no maximum is dropped without one, while Boss stays on the strength of its
	// max_count alone.
	const FCase Cases[] = {
		{TEXT("no entries"), TEXT("{}"), {}, 0},
		{TEXT("entries of the wrong type"), TEXT("{\"entries\": [1, 2]}"), {}, 0},
		{TEXT("biomes and groups missing or wrong"), TEXT("{\"entries\": {\"A\": {}, \"B\": {\"biomes\": 3}, \"C\": {\"biomes\": {\"Default\": {\"groups\": \"x\"}}}}}"),
			{TEXT("A::"), TEXT("B::"), TEXT("C:Default:")}, 0},
		{TEXT("counts of 0 and unknown names"),
			TEXT("{\"entries\": {\"A\": {\"biomes\": {\"Mars\": {}, \"Swamp\": {\"groups\": {\"Enemy\": {\"min_count\": 0}, \"Nowhere\": {\"min_count\": 1}, \"UNKNOWN\": {\"min_count\": 1}, \"Boss\": {\"max_count\": 1}}}}}}}"),
			{TEXT("A:Swamp:Boss")}, 3},
		{TEXT("a repeated name replaces in place"),
			TEXT("{\"entries\": {\"A\": {}, \"B\": {}, \"A\": {\"biomes\": {\"Default\": {\"groups\": {\"Enemy\": {\"min_count\": 1}}}}}}}"), {TEXT("A:Default:Enemy"), TEXT("B::")},
			0},
	};
	for (const FCase& Case : Cases)
	{
		FCapturedLog Log(TEXT("LogLootTable"));
		TMap<FName, TSharedPtr<FLootTableEntry>> Entries;
		LootTable::Read(*ParsePickupTestJson(Case.Json), Entries);
		TArray<FString> Found;
		// The order matters to the comparison: a TMap from which nothing was removed is walked in
		// the order of insertion, so a repeated name that replaces its value in place stays ahead
		// of the later B.
		for (const TPair<FName, TSharedPtr<FLootTableEntry>>& Pair : Entries)
		{
			// An entry without biomes is kept by the reader and has to be written down here, since
			// the loop below would pass over it and it would look as if it had been refused.
			if (Pair.Value->Biomes.IsEmpty())
			{
				Found.Add(Pair.Key.ToString() + TEXT("::"));
			}
			for (const TPair<FName, FLootBiomeGroups>& Biome : Pair.Value->Biomes)
			{
				TArray<FString> Groups;
				for (const TPair<ECollectibleDropGroup, TSharedPtr<FLootTableGroup>>& Group : Biome.Value)
				{
					Groups.Add(StaticEnum<ECollectibleDropGroup>()->GetNameStringByValue(static_cast<int64>(Group.Key)));
				}
				Found.Add(FString::Printf(TEXT("%s:%s:%s"), *Pair.Key.ToString(), *Biome.Key.ToString(), *FString::Join(Groups, TEXT(","))));
			}
		}
		EXPECT_EQ(Found, Case.Expected) << Case.Name;
		EXPECT_EQ(Log.CountLinesWith("does not exist"), Case.Warnings) << Case.Name;
	}
}

TEST(LootTableTest, AGroupWithANumberItCannotUseIsSkippedWithItsReason)
{
	struct FCase
	{
		const TCHAR* Group;
		const char* Fault;
	};
	// Counts go from 0 to 1,000, weights from 0 to 1,000,000 and probabilities from 0 to 1. Two
	// billion is a whole number and is still refused, for its size. A quoted "2", null and true
	// are refused for their type and are not converted.
	const FCase Cases[] = {
		{TEXT("{\"min_count\": \"2\", \"max_count\": 3}"), "min_count is not a number"},
		{TEXT("{\"min_count\": null, \"max_count\": 3}"), "min_count is not a number"},
		{TEXT("{\"min_count\": -1, \"max_count\": 3}"), "min_count -1 is not a whole number from 0 to 1000"},
		{TEXT("{\"min_count\": 1, \"max_count\": 2000000000}"), "max_count 2e+09 is not a whole number"},
		{TEXT("{\"min_count\": 1.5, \"max_count\": 3}"), "min_count 1.5 is not a whole number"},
		{TEXT("{\"min_count\": 1, \"max_count\": 1, \"weight\": 1e20}"), "weight 1e+20 is outside 0 to 1e+06"},
		{TEXT("{\"min_count\": 1, \"max_count\": 1, \"weight\": -1}"), "weight -1 is outside"},
		{TEXT("{\"min_count\": 1, \"max_count\": 1, \"probability\": 2}"), "probability 2 is outside 0 to 1"},
		{TEXT("{\"min_count\": 1, \"max_count\": 1, \"shop_price\": -5}"), "shop_price -5 is not a whole number"},
		{TEXT("{\"min_count\": 1, \"max_count\": 1, \"shop_price\": true}"), "shop_price is not a number"},
	};
	for (const FCase& Case : Cases)
	{
		FCapturedLog Log(TEXT("LogLootTable"));
		TMap<FName, TSharedPtr<FLootTableEntry>> Entries;
		// The Boss group next to the faulty one is always valid, which shows that a fault costs
		// its own group only and not the biome or the entry.
		const FString Json = FString::Printf(TEXT("{\"entries\": {\"A\": {\"biomes\": {\"Default\": {\"groups\": {\"Enemy\": %s, \"Boss\": {\"min_count\": 1, \"max_count\": 2}}}}}}}"), Case.Group);
		LootTable::Read(*ParsePickupTestJson(*Json), Entries);
		ASSERT_TRUE(Entries.Contains(TEXT("A"))) << Case.Group;
		const FLootBiomeGroups& Groups = Entries[TEXT("A")]->Biomes[TEXT("Default")];
		EXPECT_FALSE(Groups.Contains(ECollectibleDropGroup::Enemy)) << Case.Group;
		EXPECT_TRUE(Groups.Contains(ECollectibleDropGroup::Boss)) << "the entry's good group stays: " << TCHAR_TO_UTF8(Case.Group);
		// Exactly one line means that a group is reported once, at its fault, and that the good
		// group causes no message. It is an ASSERT because the next checks read the first line.
		ASSERT_EQ(Log.Lines.size(), 1u) << Case.Group;
		// The message names entry, biome and group, enough to find the place in a large table.
		EXPECT_NE(Log.Lines[0].find("A, Default, group Enemy: "), std::string::npos) << Log.Lines[0];
		EXPECT_NE(Log.Lines[0].find(Case.Fault), std::string::npos) << Log.Lines[0];
	}
}

TEST(LootTableTest, AnInvertedCountRangeIsKeptWithAWarning)
{
	FCapturedLog Log(TEXT("LogLootTable"));
	TMap<FName, TSharedPtr<FLootTableEntry>> Entries;
	LootTable::Read(*ParsePickupTestJson(TEXT("{\"entries\": {\"A\": {\"biomes\": {\"Default\": {\"groups\": {\"Enemy\": {\"min_count\": 4, \"max_count\": 2}}}}}}}")), Entries);
	// An inverted range is unlike the faults above: the group stays usable, and a draw gives the
	// minimum, here 4.
	ASSERT_TRUE(Entries[TEXT("A")]->Biomes[TEXT("Default")].Contains(ECollectibleDropGroup::Enemy));
	EXPECT_EQ(Log.CountLinesWith("min_count 4 is above max_count 2; it drops 4"), 1);
}

TEST(LootTableTest, ItemPathsCountOnlyUnderTheGamesContent)
{
	TMap<FName, TSharedPtr<FLootTableEntry>> Entries;
	LootTable::Read(*ParsePickupTestJson(TEXT("{\"entries\": {\"/Game/Pickups/BP_Coin\": {}, \"/Script/Engine.Actor\": {}, \"/Game/../Secret\": {}, \"BP_Short\": {}}}")), Entries);
	// A path that is refused costs the entry nothing but its ClassPath; all four names stay in the
	// table.
	ASSERT_EQ(Entries.Num(), 4);
	EXPECT_EQ(Entries[TEXT("/Game/Pickups/BP_Coin")]->ClassPath.ToString(), TEXT("/Game/Pickups/BP_Coin"));
	EXPECT_TRUE(Entries[TEXT("/Script/Engine.Actor")]->ClassPath.IsNull());
	// The path begins with the content root but climbs out of it again, so looking at the
	// beginning alone would not be enough.
	EXPECT_TRUE(Entries[TEXT("/Game/../Secret")]->ClassPath.IsNull());
	EXPECT_TRUE(Entries[TEXT("BP_Short")]->ClassPath.IsNull()) << "a short name is resolved through the collectible registry";
}

TEST(LootTableTest, TheWeightedWalkGivesTiesToTheEarlierAndRunsOutOnTheLast)
{
	const float Weights[] = {1.f, 1.f, 2.f};
	struct FCase
	{
		float R;
		int32 Picked;
	};
	// The running sums are 1, 2 and 4, and the first one that is not below r wins. So r = 1 still
	// picks index 0, 1.0001 picks index 1 and 2.5 picks index 2. At 4.5, past the total, the walk
	// ends on the last index and not on none.
	for (const FCase Case : {FCase{0.f, 0}, FCase{1.f, 0}, FCase{1.0001f, 1}, FCase{2.f, 1}, FCase{2.5f, 2}, FCase{4.f, 2}, FCase{4.5f, 2}})
	{
		EXPECT_EQ(LootTable::PickWeighted(Weights, Case.R), Case.Picked) << "r " << Case.R;
	}
	// Without weights there is no last index to fall back on. The answer is -1, which a caller has
	// to check before using it as an index.
	EXPECT_EQ(LootTable::PickWeighted({}, 1.f), -1);
}

// The table names biomes as the enumerators are named, without the enumeration's prefix.
TEST(FLootBiomeNames, AreTheEnumeratorNamesAndNothingForOtherValues)
{
	EXPECT_EQ(ZRNUEnumToString(EBiome::AlienForest), TEXT("AlienForest"));
	EXPECT_EQ(ZRNUEnumToString(EBiome::TimelessTower_Open), TEXT("TimelessTower_Open"));
	// 200 belongs to no enumerator, and the conversion answers with an empty text instead of
	// failing.
	EXPECT_TRUE(ZRNUEnumToString(static_cast<EBiome>(200)).IsEmpty());
}

TEST_F(FLootTest, TheBiomesOwnRecordWinsOverTheDefaultAndTheOpenTowerReadsTheTowers)
{
	// Written out by hand because Entry builds one biome only. The token is the only candidate and
	// each minimum equals its maximum, so nothing here depends on chance.
	LoadEntries({FString::Printf(TEXT("\"PickupTestToken\": {\"biomes\": {%s, %s, %s}}"),
		TEXT("\"Default\": {\"groups\": {\"Enemy\": {\"min_count\": 1, \"max_count\": 1, \"weight\": 1, \"shop_price\": 1}}}"),
		TEXT("\"Swamp\": {\"groups\": {\"Enemy\": {\"min_count\": 5, \"max_count\": 5, \"weight\": 1, \"shop_price\": 7, \"probability\": 0.5, \"tags\": [\"Poolable\"]}}}"),
		TEXT("\"TimelessTower\": {\"groups\": {\"Enemy\": {\"min_count\": 2, \"max_count\": 2, \"weight\": 1, \"shop_price\": 9}}}"))});
	struct FCase
	{
		EBiome Biome;
		int32 Price;
		int32 Count;
	};
	// AlienForest has no record and takes the default's price of 1. Swamp takes its own 7. The
	// open tower has none under its own name and reads TimelessTower's 9, not the default.
	for (const FCase Case : {FCase{EBiome::AlienForest, 1, 1}, FCase{EBiome::Swamp, 7, 5}, FCase{EBiome::TimelessTower_Open, 9, 2}})
	{
		SetBiome(Case.Biome);
		const FLootResult Result = Decide(Enemy);
		EXPECT_EQ(Result.ActorClass.Get(), APickupTestToken::StaticClass());
		EXPECT_EQ(Result.Price, Case.Price) << static_cast<int32>(Case.Biome);
		EXPECT_EQ(Result.Count, Case.Count) << static_cast<int32>(Case.Biome);
		EXPECT_EQ(Result.bPoolable, Case.Biome == EBiome::Swamp);
		// Only the Swamp group gives a probability; a group that leaves it out counts as 1.
		EXPECT_FLOAT_EQ(Result.Probability, Case.Biome == EBiome::Swamp ? 0.5f : 1.f);
	}
}

TEST_F(FLootTest, CountsSpanTheirRangeAndAnInvertedRangeGivesTheMinimum)
{
	// A set seed makes the rolls the same on every run, so the check on the spread cannot fail now
	// and then.
	FMath::RandInit(7);
	LoadEntries({Entry(TEXT("PickupTestToken"), TEXT("Default"), TEXT("\"Enemy\": {\"min_count\": 1, \"max_count\": 3, \"weight\": 1}, \"Boss\": {\"min_count\": 2, \"max_count\": 0, \"weight\": 1}"))});
	TSet<int32> Counts;
	for (int32 Roll = 0; Roll < 200; ++Roll)
	{
		Counts.Add(Decide(Enemy).Count);
		// Boss asks for 2 to 0, and every roll has to give the minimum of 2 without fail, hence
		// the check inside the loop.
		EXPECT_EQ(Decide(ECollectibleDropGroup::Boss).Count, 2);
	}
	// Both ends of the range belong to it: 1 and 3 have to turn up as well as 2, and nothing
	// outside them.
	EXPECT_EQ(Counts.Num(), 3);
	EXPECT_TRUE(Counts.Contains(1) && Counts.Contains(2) && Counts.Contains(3));
}

TEST_F(FLootTest, WeightsDecideTheDrawAndAZeroWeightNeverDrops)
{
	FMath::RandInit(11);
	LoadEntries({
		Entry(TEXT("PickupTestToken"), TEXT("Default"), TEXT("\"Enemy\": {\"min_count\": 1, \"weight\": 1}")),
		Entry(TEXT("PickupTestGem"), TEXT("Default"), TEXT("\"Enemy\": {\"min_count\": 1, \"weight\": 3}")),
		Entry(TEXT("PickupTestRelic"), TEXT("Default"), TEXT("\"Enemy\": {\"min_count\": 1, \"weight\": 0}, \"Boss\": {\"min_count\": 1, \"weight\": 0, \"tags\": [\"NoSubWeaponIncreaseWeight\"]}")),
	});
	FLootResult Result;
	FDetermineLootProperties Properties;
	Properties.LootGroup = Enemy;
	// Without the used-entry bookkeeping the draw follows the table's weights alone.
	Properties.bModifyUsedEntries = false;
	TMap<FName, int32> Counts;
	for (int32 Roll = 0; Roll < 10000; ++Roll)
	{
		ASSERT_TRUE(Loot->DetermineLootWithProperties(Properties, Result));
		++Counts.FindOrAdd(Result.ActorClassName);
	}
	// The weights 1 and 3 give shares of a quarter and three quarters, 2,500 and 7,500 of 10,000.
	// The standard deviation is about 43, so a margin of 200 leaves ample room for chance and
	// still catches a wrong weighting.
	EXPECT_NEAR(Counts.FindRef(TEXT("PickupTestToken")), 2500, 200);
	EXPECT_NEAR(Counts.FindRef(TEXT("PickupTestGem")), 7500, 200);
	EXPECT_EQ(Counts.FindRef(TEXT("PickupTestRelic")), 0);
	// The relic is the only Boss entry and its table weight is 0 as well, so it can drop only
	// because of the weight its tag brings.
	EXPECT_EQ(Decide(ECollectibleDropGroup::Boss).ActorClassName, FName(TEXT("PickupTestRelic"))) << "the tag adds 10 to a weight of 0";
}

TEST_F(FLootTest, ADrawnEntryWaitsUntilEveryEntryWasDrawnAndABiomeChangeForgets)
{
	FMath::RandInit(3);
	LoadEntries({
		Entry(TEXT("PickupTestToken"), TEXT("Default"), TEXT("\"Enemy\": {\"min_count\": 1, \"weight\": 1}")),
		Entry(TEXT("PickupTestGem"), TEXT("Default"), TEXT("\"Enemy\": {\"min_count\": 1, \"weight\": 1}")),
	});
	const FLootGroupCandidates* List = Loot->FindCandidates(Enemy);
	ASSERT_NE(List, nullptr);
	// With the weights 1 and 1 the first draw is even. After it the drawn entry counts 0.0001
	// against 1, so the second draw all but surely gives the other one, and the seed makes that
	// repeatable.
	const FName First = Decide(Enemy).ActorClassName;
	EXPECT_EQ(List->UsedEntries.Num(), 1);
	const FName Second = Decide(Enemy).ActorClassName;
	EXPECT_NE(First, Second) << "a used entry weighs a ten-thousandth";
	EXPECT_EQ(List->UsedEntries.Num(), 2);
	// The list is cleared by the draw that finds it full, and that draw does not enter its own
	// pick. That is why the number is 0 and not 1.
	Decide(Enemy);
	EXPECT_EQ(List->UsedEntries.Num(), 0) << "the draw after all were used starts over";
	// Puts one entry back on the list. Without this draw the list would be empty already and the
	// check after the change of biome would prove nothing.
	Decide(Enemy);
	SetBiome(EBiome::Swamp);
	// The candidates are looked up again after the change, and the pointer from before it is not
	// used any more.
	List = Loot->FindCandidates(Enemy);
	ASSERT_NE(List, nullptr);
	EXPECT_EQ(List->UsedEntries.Num(), 0);
}

TEST_F(FLootTest, LockedItemsExclusionsAndContextTagsFilterTheCandidates)
{
	// The token is in the enemy group and among the locked items at once, so the same item can be
	// followed from the one to the other as it is unlocked. The relic's child is the only Boss
	// entry and asks for full health.
	LoadEntries({
		Entry(TEXT("PickupTestToken"), TEXT("Default"), TEXT("\"Enemy\": {\"min_count\": 1, \"weight\": 1}, \"LockedItems\": {\"min_count\": 1, \"weight\": 1}")),
		Entry(TEXT("PickupTestRelicChild"), TEXT("Default"), TEXT("\"Boss\": {\"min_count\": 1, \"weight\": 1, \"required_tags\": [\"FullHealth\"]}")),
	});
	UInventory* Inventory = HostCharacter()->Inventory;
	EXPECT_EQ(Decide(Enemy).ActorClass.Get(), nullptr) << "a locked item drops only from the locked items";
	EXPECT_EQ(Decide(ECollectibleDropGroup::LockedItems).ActorClass.Get(), APickupTestToken::StaticClass());
	FLootResult Result;
	// The last argument treats every item as unlocked for this one decision. It works both ways:
	// the token now drops from the enemy group and is no longer offered among the locked items.
	EXPECT_TRUE(Loot->DetermineLootEx(Enemy, ECollectibleSpawnPolicy::Shared, {}, false, {}, {}, Result, true)) << "treated as unlocked";
	EXPECT_FALSE(Loot->DetermineLootEx(ECollectibleDropGroup::LockedItems, ECollectibleSpawnPolicy::Shared, {}, false, {}, {}, Result, true));
	// The unlock is written straight into the inventory's save data. The next decision goes by it
	// without the table being loaded again.
	Inventory->SaveData.UnlockedItems.Add(TEXT("PickupTestToken"));
	EXPECT_EQ(Decide(Enemy).ActorClass.Get(), APickupTestToken::StaticClass()) << "unlocked";
	EXPECT_EQ(Decide(ECollectibleDropGroup::LockedItems).ActorClass.Get(), nullptr);

	// The host's player is at full health; a client's pick on the host examines nobody.
	EXPECT_EQ(Decide(ECollectibleDropGroup::Boss).ActorClass.Get(), APickupTestRelicChild::StaticClass());
	// The same group and the same healthy host player as in the line above: only the policy
	// differs. With nobody examined, the required tag is not met and the single candidate falls
	// away.
	EXPECT_EQ(Decide(ECollectibleDropGroup::Boss, ECollectibleSpawnPolicy::Specific_Client).ActorClass.Get(), nullptr);
	// The set names the parent, while the candidate is its child. The flag after the set says
	// whether an exclusion reaches down to child classes, so false lets the child drop and true
	// leaves nothing.
	const TSet<TSubclassOf<AActor>> Relics = {APickupTestRelic::StaticClass()};
	EXPECT_TRUE(Loot->DetermineLootEx(ECollectibleDropGroup::Boss, ECollectibleSpawnPolicy::Shared, Relics, false, {}, {}, Result)) << "the parent itself only";
	EXPECT_FALSE(Loot->DetermineLootEx(ECollectibleDropGroup::Boss, ECollectibleSpawnPolicy::Shared, Relics, true, {}, {}, Result)) << "and its child classes";
	// The successful decision before this one filled the same Result, so a count of 0 shows that a
	// failed decision clears what it was given.
	EXPECT_EQ(Result.Count, 0);
}

TEST_F(FLootTest, CarriedModifiersPendingUnlocksAndGameTagsShapeTheDecision)
{
	LoadEntries({
		Entry(TEXT("PickupTestToken"), TEXT("Default"), TEXT("\"Enemy\": {\"min_count\": 1, \"weight\": 0}, \"LockedItems\": {\"min_count\": 1, \"weight\": 1}")),
		Entry(TEXT("PickupTestGem"), TEXT("Default"),
			TEXT("\"Enemy\": {\"min_count\": 1, \"weight\": 1}, \"Boss\": {\"min_count\": 1, \"weight\": 1, \"required_tags\": [\"Singleplayer\", \"HealingAllowed\"]}")),
	});
	// Unlocked from the start, so that the token's absence from the enemy drop comes from its
	// weight of 0 and not from the lock.
	HostCharacter()->Inventory->SaveData.UnlockedItems.Add(TEXT("PickupTestToken"));
	EXPECT_EQ(Decide(Enemy).ActorClass.Get(), APickupTestGem::StaticClass()) << "the token weighs nothing";
	EXPECT_EQ(Decide(ECollectibleDropGroup::Boss).ActorClass.Get(), APickupTestGem::StaticClass()) << "the game's own tags count";

	// Two modifiers pull in opposite directions: one lifts the token's weight from 0, the other
	// takes the gem's away. The sum comes before the factor, so an entry of weight 0 can be
	// raised, which a factor alone could never do.
	UMetaModifierComponent* Luck = NewObject<UMetaModifierComponent>(HostCharacter());
	Luck->CodeName = TEXT("TestModifier");
	Luck->LootSpawnWeightGroup = ECollectibleDropGroup::Enemy;
	Luck->LootSpawnWeightActorClass = APickupTestToken::StaticClass();
	Luck->LootSpawnWeightAdditive = 1.f;
	Luck->RegisterComponent();
	UMetaModifierComponent* Spite = NewObject<UMetaModifierComponent>(HostCharacter());
	Spite->CodeName = TEXT("TestModifier");
	Spite->LootSpawnWeightGroup = ECollectibleDropGroup::Enemy;
	Spite->LootSpawnWeightActorClass = APickupTestGem::StaticClass();
	Spite->LootSpawnWeightMultiplicative = 0.f;
	Spite->RegisterComponent();
	EXPECT_EQ(Decide(Enemy).ActorClass.Get(), APickupTestToken::StaticClass()) << "(0 + 1) x 1 for the token, (1 + 0) x 0 for the gem";
	// The group is changed on a modifier that is already registered and holds from the next
	// decision on. The gem is the only Boss entry, and (1 + 0) x 0 leaves nothing to draw.
	Spite->LootSpawnWeightGroup = ECollectibleDropGroup::Boss;
	EXPECT_EQ(Decide(ECollectibleDropGroup::Boss).ActorClass.Get(), nullptr) << "a weighting of the group asked for only";

	// The token has to be locked again, since the locked items offer only what the player has not
	// unlocked.
	HostCharacter()->Inventory->SaveData.UnlockedItems.Empty();
	EXPECT_EQ(Decide(ECollectibleDropGroup::LockedItems).ActorClass.Get(), APickupTestToken::StaticClass());
	// The token is still locked at this point. The pending list alone takes it out, so a player is
	// not offered the same unlock twice before the first is settled.
	HostCharacter()->Inventory->PendingUnlockItems.Add(TEXT("PickupTestToken"));
	EXPECT_EQ(Decide(ECollectibleDropGroup::LockedItems).ActorClass.Get(), nullptr) << "a pending unlock is not offered again";
}

TEST_F(FLootTest, AnUnreadableTableLeavesTheManagerReadyAndEveryDecisionFailsOnce)
{
	FCapturedLog Log(TEXT("LogLootManager"));
	Loot->InitializePostGameState(World);
	// The null object stands for a table that could not be parsed. The manager still counts as
	// initialized afterwards, so requests get a failed answer and are not left waiting.
	Loot->LoadLootTableFrom(nullptr);
	EXPECT_TRUE(Loot->IsInitialized());
	FLootResult Result;
	// A count other than 0 to begin with, so that the 0 below shows that the failed decision reset
	// it.
	Result.Count = 3;
	EXPECT_FALSE(Loot->DetermineLoot(Enemy, ECollectibleSpawnPolicy::Shared, Result));
	EXPECT_EQ(Result.Count, 0);
	ULootDecisionRecorder* Recorder = NewObject<ULootDecisionRecorder>(GetTransientPackage());
	FDetermineLootCompleteSignature Completed;
	Completed.BindUFunction(Recorder, TEXT("Completed"));
	Loot->DetermineLootAsync(Enemy, ECollectibleSpawnPolicy::Shared, {}, false, {}, {}, Completed);
	// The manager is ready and the answer is already certain, and still the callback waits for a
	// later tick. A caller may therefore finish its own work after the request before the answer
	// arrives.
	EXPECT_TRUE(Recorder->Results.IsEmpty()) << "never inside the call";
	Step(20);
	EXPECT_EQ(Recorder->Results, (TArray<FString>{TEXT("manager failed None")}));
	// Two decisions failed, but the unreadable table is reported a single time.
	EXPECT_EQ(Log.CountLinesWith("Loot.json could not be read"), 1);
}

TEST_F(FLootTest, AnAsynchronousDecisionCompletesOnceAfterTheLoadOrFailsWhenTheManagerIsGone)
{
	ULootDecisionRecorder* Recorder = NewObject<ULootDecisionRecorder>(GetTransientPackage());
	// The recorder is held only by this local pointer and by the delegate, which does not keep it
	// alive. Without the root set, the garbage collection further down would take it before the
	// last answer.
	Recorder->AddToRoot();
	FDetermineLootCompleteSignature Completed;
	Completed.BindUFunction(Recorder, TEXT("Completed"));
	// LoadEntries is passed over on purpose here: it would make the manager ready at once, and the
	// request has to be made before that.
	Loot->LoadLootTableFrom(ParsePickupTestJson(*FString::Printf(TEXT("{\"entries\": {%s}}"), *Entry(TEXT("PickupTestToken"), TEXT("Default"), TEXT("\"Enemy\": {\"min_count\": 1, \"weight\": 1}")))));
	Loot->InitializePostGameState(World);
	Loot->DetermineLootAsync(Enemy, ECollectibleSpawnPolicy::Shared, {}, false, {}, {}, Completed);
	Step(20);
	EXPECT_EQ(Recorder->Results, (TArray<FString>{TEXT("manager ok PickupTestToken")}));

	// A manager that has not read its table yet waits, and is gone before it decides.
	ULootManager* Orphan = NewObject<ULootManager>(GameInstance);
	Orphan->InitializePostGameState(World);
	Orphan->DetermineLootAsync(Enemy, ECollectibleSpawnPolicy::Shared, {}, false, {}, {}, Completed);
	// The manager is destroyed while its request is still open: marking it and collecting garbage
	// ends it for good, and no table was ever loaded into it.
	Orphan->MarkAsGarbage();
	CollectGarbage(RF_NoFlags);
	Step(20);
	// The abandoned request is answered and not dropped: one more result after the first, a
	// failure that names no manager. A caller waiting for its callback is thus released exactly
	// once.
	EXPECT_EQ(Recorder->Results.Num(), 2);
	EXPECT_EQ(Recorder->Results.Last(), TEXT("none failed None"));
	// Gives back the hold taken at the start, so that a later collection can free the recorder.
	Recorder->RemoveFromRoot();
}
