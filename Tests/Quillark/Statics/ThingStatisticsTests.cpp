/*
 * Checks how things are counted and flags remembered, from the history of a single record up to
 * the static functions over the save game. The first tests work on bare values and need no world.
 * The later ones share a fixture that boots a world with a new save game, write through the
 * statics or the save, and often read the result back by another path. Steps within a test build
 * on each other, so their order matters. In the count lookups -1 means that no record exists,
 * which differs from a record whose count is 0.
 */
#include "CorvainGameplayStatics.h"
#include "UI/JoiningInviteScreen.h"
#include "ZRNScreenManager.h"
#include "ZRNScreenWidget.h"
#include "CorvainSaveGame.h"
#include "Game/Progression/ShipLogData.h"
#include "Game/Progression/ShipLogEntry.h"
#include "PersistentStatistics.h"
#include "PersistentThingStatistics.h"
#include "StaticsTestTypes.h"
#include "StaticsWorldTest.h"

namespace
{
	using UStatics = UCorvainGameplayStatics;

	// One entry of a record's history: the play time in seconds and the count added around then.
	struct FPoint
	{
		int32 Time;
		int32 Count;
	};

	// Fills the two parallel history arrays and leaves the total Counter alone. That is why the
	// addition cases expect Counter to equal just the count they add, whatever the history held
	// before.
	FPersistentThingStatistics WithHistory(const TArray<FPoint>& NewestFirst)
	{
		FPersistentThingStatistics Record;
		for (const FPoint& Point : NewestFirst)
		{
			Record.TimePlayedDataPoints.Add(Point.Time);
			Record.CounterDataPoints.Add(Point.Count);
		}
		return Record;
	}
}

TEST(FThingHistoryTest, AdditionsJoinWithin30SecondsAndOpenAPointAfter)
{
	struct FCase
	{
		const TCHAR* Name;
		TArray<FPoint> Before;
		int32 Time;
		int32 Count;
		TArray<int32> Times;
		TArray<int32> Counts;
	};
	// The age of the newest point decides: 129 - 100 = 29 joins it, 130 - 100 = 30 opens a new
	// one. A joined point keeps its old time. In the hour case the point at 400 is 3500 seconds
	// old and stays, while the one at 100 is 3800 seconds old and is dropped.
	const FCase Cases[] = {
		{TEXT("first addition"), {}, 100, 2, {100}, {2}},
		{TEXT("10 s later: same point"), {{100, 2}}, 110, 1, {100}, {3}},
		{TEXT("29 s later: same point"), {{100, 2}}, 129, 1, {100}, {3}},
		{TEXT("30 s later: a new point at the front"), {{100, 2}}, 130, 1, {130, 100}, {1, 2}},
		{TEXT("an hour and more later: old points go first"), {{400, 1}, {100, 2}}, 3900, 4, {3900, 400}, {4, 1}},
		{TEXT("nothing added: no point"), {{100, 2}}, 500, 0, {100}, {2}},
	};
	for (const FCase& Case : Cases)
	{
		FPersistentThingStatistics Record = WithHistory(Case.Before);
		Record.AddCount(Case.Count, Case.Time);
		EXPECT_EQ(Record.TimePlayedDataPoints, Case.Times) << Case.Name;
		EXPECT_EQ(Record.CounterDataPoints, Case.Counts) << Case.Name;
		EXPECT_EQ(Record.Counter, Case.Count) << Case.Name;
	}
}

TEST(FThingHistoryTest, PruningKeeps120PointsOfTheLastHour)
{
	TArray<FPoint> Points;
	for (int32 Index = 0; Index < 200; ++Index)
	{
		// Times run from 10000 down to 8010, so all 200 points are younger than an hour and only
		// the cap of 120 can cut them in the first pruning.
		Points.Add({10000 - Index * 10, 1});
	}
	FPersistentThingStatistics Record = WithHistory(Points);
	Record.PruneDataPoints(10000);
	EXPECT_EQ(Record.TimePlayedDataPoints.Num(), 120);
	EXPECT_EQ(Record.CounterDataPoints.Num(), 120);

	// Now is 13100, so the hour begins at 9500. Of the points left, those from 10000 down to 9500
	// in steps of 10 remain, which makes 51; the last is exactly 3600 seconds old and is still
	// kept.
	Record.PruneDataPoints(10000 + 3600 - 500);
	EXPECT_EQ(Record.TimePlayedDataPoints.Num(), 51) << "points older than an hour go";
	EXPECT_EQ(Record.TimePlayedDataPoints.Last(), 9500);

	// A loaded record whose histories differ in length never reads past the shorter one.
	FPersistentThingStatistics Uneven = WithHistory({{100, 1}, {90, 1}});
	Uneven.CounterDataPoints.SetNum(1);
	Uneven.PruneDataPoints(100);
	EXPECT_EQ(Uneven.TimePlayedDataPoints.Num(), 1);
	// One time is left without any count. The addition must drop that orphan and start a clean
	// history, or the two arrays would stay out of step.
	Uneven.CounterDataPoints.Reset();
	Uneven.AddCount(1, 500);
	EXPECT_EQ(Uneven.TimePlayedDataPoints, TArray<int32>({500}));
}

TEST(FThingHistoryTest, CountsAtTheEndOfTheirRangeSaturate)
{
	// A saved record at its limit (an old save, an edited one) stays there instead of wrapping.
	FPersistentThingStatistics Record = WithHistory({{100, MAX_int32 - 1}});
	Record.Counter = MAX_int32 - 1;
	// At 110 the addition joins the point of 100, so the total and the point both pass the limit:
	// MAX_int32 - 1 + 5 has to stop at MAX_int32 in each.
	Record.AddCount(5, 110);
	EXPECT_EQ(Record.Counter, MAX_int32);
	EXPECT_EQ(Record.CounterDataPoints, TArray<int32>({MAX_int32}));
	Record.Counter = MIN_int32 + 1;
	Record.AddCount(-5, 110);
	EXPECT_EQ(Record.Counter, MIN_int32);
	// Play times at the ends of their range compare without wrapping too.
	FPersistentThingStatistics Early = WithHistory({{MIN_int32 + 10, 1}});
	// The two times are 10 seconds apart, so the counts join as 1 + 1 = 2. An hour before this
	// time lies below the int32 range, so a plain subtraction for the pruning limit would
	// overflow.
	Early.AddCount(1, MIN_int32 + 20);
	EXPECT_EQ(Early.CounterDataPoints, TArray<int32>({2}));
}

TEST(FThingHistoryTest, ClientsCreateOnlyAFamilyOfRecords)
{
	struct FCase
	{
		const TCHAR* Name;
		bool bCreatable;
	};
	// FName compares without regard to case, so both spellings of the intro log are one name. It
	// also splits a trailing _2 off as a number, which makes BP_Audiolog_2 a different name from
	// BP_Audiolog, and that one is refused.
	const FCase Cases[] = {
		{TEXT("Log_Intro"), true},
		{TEXT("log_intro"), true},
		{TEXT("InteractCursedChest"), true},
		{TEXT("deathcount"), true},
		{TEXT("BP_Audiolog"), true},
		{TEXT("BP_Audiolog_2"), false},
		{TEXT("ConsumablesUsed"), true},
		{TEXT("BP_Enemy_Grunt_C"), false},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(FPersistentStatistics::IsClientCreatableThingName(FName(Case.Name)), Case.bCreatable) << Case.Name;
	}
}

namespace
{
	class FThingStatsTest : public FStaticsWorldTest
	{
	protected:
		// Reads the save game that the test instance creates in Init, so a test can inspect or
		// alter the stored records directly.
		UCorvainSaveGame* Save() const { return Cast<UCorvainGameInstance>(GameInstance)->SaveGame; }
	};
}

TEST_F(FThingStatsTest, CountsByNameAndTheirEdges)
{
	EXPECT_EQ(UStatics::GetThingStatsCountByName(World, TEXT("Grunt")), -1);
	// For a name without a record this returns a default record with a counter of 0, so only the
	// count lookup above tells "no record" from "counted 0".
	EXPECT_EQ(UStatics::GetThingStats(World, TEXT("Grunt")).Counter, 0);
	UStatics::UpdateThingStatsByName(World, TEXT("Grunt"), EPersistentThingType::Enemy, 0, ESavePriority::Low);
	EXPECT_EQ(UStatics::GetThingStatsCountByName(World, TEXT("Grunt")), -1) << "adding 0 writes nothing";

	UStatics::UpdateThingStatsByName(World, TEXT("Grunt"), EPersistentThingType::Enemy, 2, ESavePriority::Low);
	UStatics::UpdateThingStatsByName(World, TEXT("Warden"), EPersistentThingType::EnemyBoss, 1, ESavePriority::Low);
	UStatics::UpdateThingStatsByName(World, TEXT("Hydra"), EPersistentThingType::EnemyBoss, 3, ESavePriority::Low);
	EXPECT_EQ(UStatics::GetThingStatsCountByName(World, TEXT("Grunt")), 2);
	// Sums the EnemyBoss records alone: 1 + 3 = 4, without the 2 of the ordinary enemy.
	EXPECT_EQ(UStatics::GetBossKillCount(World), 4);
	const FPersistentThingStatistics Grunt = UStatics::GetThingStats(World, TEXT("Grunt"));
	EXPECT_TRUE(Grunt.bNew);
	EXPECT_TRUE(Grunt.bUpdated);

	// The first of two records of one name counts; the empty name never does.
	Save()->Stats.ThingStats.Add(Grunt);
	Save()->Stats.ThingStats.Last().Counter = 99;
	FPersistentThingStatistics Unnamed;
	Unnamed.Counter = 5;
	Save()->Stats.ThingStats.Add(Unnamed);
	EXPECT_EQ(Save()->GetThingStatsCount(TEXT("Grunt")), 2);
	EXPECT_EQ(Save()->GetThingStatsCount(NAME_None), -1);
	// The empty name is refused by the save game's lookup, not by the one in Stats beneath it,
	// which does find the unnamed record and its 5.
	EXPECT_EQ(Save()->Stats.GetThingStatsCount(NAME_None), 5);
}

// A named statistic of a thing counts apart from its total: the first makes the record (total 0),
// each name keeps its own count, and the total's own updates leave them be.
TEST_F(FThingStatsTest, NamedStatisticsCountApartFromTheTotal)
{
	const AActor* Thing = World->SpawnActor<AActor>();
	const FName Kind = UStatics::GetThingStatsName(Thing);
	// With an empty kind the lookups below would give -1 throughout and prove nothing, so the test
	// stops here.
	ASSERT_FALSE(Kind.IsNone());
	struct FStep
	{
		const TCHAR* Name;
		FName Stat;
		int32 Count;
		int32 Total;
		int32 EliteKills;
		int32 Other;
	};
	const FName EliteKill(TEXT("EliteKill"));
	const FName Other(TEXT("Other"));
	// The steps run in order on one save game, and each row holds the state after all steps so
	// far: EliteKill ends at 1 + 2 = 3. A total of 0 beside a named count shows that the record
	// exists though its own counter was not touched.
	const FStep Steps[] = {
		{TEXT("a count of 0 writes nothing"), EliteKill, 0, -1, -1, -1},
		{TEXT("no statistic name writes nothing"), NAME_None, 1, -1, -1, -1},
		{TEXT("the first makes the record"), EliteKill, 1, 0, 1, -1},
		{TEXT("the same name adds up"), EliteKill, 2, 0, 3, -1},
		{TEXT("another name counts apart"), Other, 5, 0, 3, 5},
	};
	for (const FStep& Step : Steps)
	{
		Save()->UpdateThingStats(Thing, Step.Stat, Step.Count);
		EXPECT_EQ(Save()->GetThingStatsCount(Kind), Step.Total) << Step.Name;
		EXPECT_EQ(Save()->GetThingStatCount(Kind, EliteKill), Step.EliteKills) << Step.Name;
		EXPECT_EQ(Save()->GetThingStatCount(Kind, Other), Step.Other) << Step.Name;
	}
	UStatics::UpdateThingStats(const_cast<AActor*>(Thing), 4, ESavePriority::Low);
	EXPECT_EQ(Save()->GetThingStatsCount(Kind), 4);
	EXPECT_EQ(Save()->GetThingStatCount(Kind, EliteKill), 3) << "the total's update keeps the named counts";
	EXPECT_EQ(Save()->GetThingStatCount(NAME_None, EliteKill), -1);
	Save()->UpdateThingStats(nullptr, EliteKill, 1);
	EXPECT_EQ(Save()->Stats.ThingStats.Num(), 1) << "no thing, no record";
}

TEST_F(FThingStatsTest, DeathCountsAndDiscoveries)
{
	UStatics::UpdateThingStatsByName(World, TEXT("Death"), EPersistentThingType::Death, 3, ESavePriority::Low);
	UStatics::UpdateThingStatsByName(World, TEXT("Death_Swamp"), EPersistentThingType::Death, 2, ESavePriority::Low);
	// Gives the TimelessTower_Open query below a record of the matching name to pass over: it is
	// expected to answer 0, not 7.
	UStatics::UpdateThingStatsByName(World, TEXT("Death_TimelessTower_Open"), EPersistentThingType::Death, 7, ESavePriority::Low);
	EXPECT_EQ(UStatics::GetPlayerDeathCount(World, EBiome::NoBiome), 3);
	EXPECT_EQ(UStatics::GetPlayerDeathCount(World, EBiome::Swamp), 2);
	// A biome without a record reads as 0 deaths, unlike the lookup by name, which gives -1.
	EXPECT_EQ(UStatics::GetPlayerDeathCount(World, EBiome::Citadel), 0);
	EXPECT_EQ(UStatics::GetPlayerDeathCount(World, EBiome::TimelessTower_Open), 0);

	UStatics::SetThingDiscoveredByName(World, NAME_None, EPersistentThingType::Item);
	EXPECT_EQ(Save()->GameState.GameplayFlags.Num(), 0);
	// A discovery leaves two traces: a gameplay flag of "Discovery_" plus the name, and a record
	// that counts 0, so the count lookup changes from -1 to 0.
	UStatics::SetThingDiscoveredByName(World, TEXT("Relic"), EPersistentThingType::Item);
	EXPECT_TRUE(UStatics::GetPersistentGameplayFlag(World, TEXT("Discovery_Relic")));
	EXPECT_EQ(UStatics::GetThingStatsCountByName(World, TEXT("Relic")), 0) << "an empty record";
}

TEST_F(FThingStatsTest, TheSaveGameTellsWhatChanged)
{
	UThingStatsRecorder* Recorder = NewObject<UThingStatsRecorder>(World);
	Save()->OnThingStatsChanged.AddDynamic(Recorder, &UThingStatsRecorder::OnChanged);
	UStatics::UpdateThingStatsByName(World, TEXT("Coin"), EPersistentThingType::Currency, 5, ESavePriority::Low);
	UStatics::UpdateThingStatsByName(World, TEXT("Coin"), EPersistentThingType::Currency, 1, ESavePriority::Low);
	// Two changes flattened into one array: 0 to 5, then 5 to 6. A record made by the update
	// itself reports 0 as its earlier value, not -1.
	EXPECT_EQ(Recorder->Changes, TArray<int32>({0, 5, 5, 6}));
}

TEST_F(FThingStatsTest, TutorialRecordsAndTheSwitch)
{
	UStatics::SetTutorialFlag(World, TEXT("Dash"));
	EXPECT_TRUE(UStatics::GetTutorialFlag(World, TEXT("Dash")));
	EXPECT_TRUE(UStatics::IsTutorialNew(World, TEXT("Dash")));
	EXPECT_GE(UStatics::GetSecondsSinceTutorialFlag(World, TEXT("Dash")), 0);
	UStatics::ClearTutorialNewFlag(World, TEXT("Dash"));
	// Set again after the mark was cleared: an existing record must not become new once more.
	UStatics::SetTutorialFlag(World, TEXT("Dash"));
	EXPECT_FALSE(UStatics::IsTutorialNew(World, TEXT("Dash"))) << "a shown tutorial keeps its mark";
	EXPECT_EQ(UStatics::GetSecondsSinceTutorialFlag(World, TEXT("Hook")), -1);

	// With tutorials off, a flag that was not set reads as set, setting one stores nothing, and
	// the elapsed time is -1 even for Dash, which was recorded above.
	Save()->bTutorialsEnabled = false;
	EXPECT_TRUE(UStatics::GetTutorialFlag(World, TEXT("Hook")));
	UStatics::SetTutorialFlag(World, TEXT("Hook"));
	EXPECT_EQ(Save()->FindTutorialState(TEXT("Hook")), nullptr);
	EXPECT_EQ(UStatics::GetSecondsSinceTutorialFlag(World, TEXT("Dash")), -1);
	EXPECT_FALSE(UStatics::GetTutorialFlag(nullptr, TEXT("Dash")));
}

TEST_F(FThingStatsTest, OnceTutorialsWaitForTheJoiningScreenAndRecordOnce)
{
	UZRNScreenManager* Screens = UZRNScreenManager::TryGetInstance(World);
	ASSERT_NE(Screens, nullptr);
	auto Once = [&](FName Flag)
	{
		// Starts as Success, so a Failure seen by the caller must have been written by the call.
		ECorvainFunctionResult Result = ECorvainFunctionResult::Success;
		UStatics::OnceTutorialFlag(World, Flag, Result);
		return Result;
	};
	// The refused call must leave no record behind. If it did, the first call after PopScreen
	// would count as a repeat and fail as well.
	UZRNScreenWidget* Joining = Screens->PushScreenByClass(UJoiningInviteScreen::StaticClass());
	EXPECT_EQ(Once(TEXT("Dash")), ECorvainFunctionResult::Failure) << "not while the joining screen is up";
	EXPECT_EQ(Save()->FindTutorialState(TEXT("Dash")), nullptr) << "so it is offered again later";
	Screens->PopScreen(Joining);
	EXPECT_EQ(Once(TEXT("Dash")), ECorvainFunctionResult::Success);
	EXPECT_NE(Save()->FindTutorialState(TEXT("Dash")), nullptr);
	EXPECT_EQ(Once(TEXT("Dash")), ECorvainFunctionResult::Failure) << "only the first time";
	Save()->bTutorialsEnabled = false;
	EXPECT_EQ(Once(TEXT("Hook")), ECorvainFunctionResult::Failure);
	EXPECT_EQ(Save()->FindTutorialState(TEXT("Hook")), nullptr);
	ECorvainFunctionResult Result = ECorvainFunctionResult::Success;
	UStatics::OnceTutorialFlag(nullptr, TEXT("Hook"), Result);
	EXPECT_EQ(Result, ECorvainFunctionResult::Failure) << "no world, no screen manager";
}

TEST_F(FThingStatsTest, OnceFlagsAndCycleFlags)
{
	ECorvainFunctionResult Result = ECorvainFunctionResult::Failure;
	UStatics::OncePersistentGameplayFlag(World, TEXT("SeenIntro"), Result);
	EXPECT_EQ(Result, ECorvainFunctionResult::Success);
	UStatics::OncePersistentGameplayFlag(World, TEXT("SeenIntro"), Result);
	EXPECT_EQ(Result, ECorvainFunctionResult::Failure);
	// Succeeds like a first call, but nothing is stored under the empty name, as the next check of
	// the flags shows.
	UStatics::OncePersistentGameplayFlag(World, NAME_None, Result);
	EXPECT_EQ(Result, ECorvainFunctionResult::Success) << "a None flag is never found";
	EXPECT_FALSE(Save()->GameState.GameplayFlags.Contains(NAME_None));

	EXPECT_TRUE(UStatics::OnceCycleFlag(World, TEXT("Shrine")));
	EXPECT_FALSE(UStatics::OnceCycleFlag(World, TEXT("Shrine")));
	EXPECT_TRUE(UStatics::HasCycleFlag(World, TEXT("Shrine")));
	// Taking the flag away arms it again, so the next call counts as the first.
	UStatics::SetCycleFlag(World, TEXT("Shrine"), false);
	EXPECT_TRUE(UStatics::OnceCycleFlag(World, TEXT("Shrine")));
	EXPECT_TRUE(UStatics::OnceCycleFlag(nullptr, TEXT("Shrine")));
	EXPECT_TRUE(UStatics::OnceCycleFlag(nullptr, TEXT("Shrine"))) << "nothing records it without a world";
	UCorvainGameInstance* Instance = Cast<UCorvainGameInstance>(GameInstance);
	Instance->ClearCycleFlags();
	// Checks the allocated size and not just the number of flags, since a container can be empty
	// and still hold on to its memory.
	EXPECT_EQ(Instance->GetCycleFlags().GetAllocatedSize(), 0u) << "a full empty frees the storage";
	EXPECT_FALSE(UStatics::HasCycleFlag(World, TEXT("Shrine")));
	EXPECT_TRUE(UStatics::OnceCycleFlag(World, TEXT("Shrine")));
	Instance->ClearCycleFlags();
	// The second clearing meets an already empty set and must leave it empty.
	Instance->ClearCycleFlags();
	EXPECT_TRUE(Instance->GetCycleFlags().IsEmpty());

	// The lookup by name finds this flag, so its key is the prefix with a double underscore
	// followed by the collectible's name.
	UStatics::SetPersistentGameplayFlag(World, TEXT("collectible_collected__BP_Key_C"), true, true);
	UStatics::HasCollectedCollectibleByName(World, TEXT("BP_Key_C"), Result);
	EXPECT_EQ(Result, ECorvainFunctionResult::Success) << "alone, the flag is set here whatever the switches";
	UStatics::HasCollectedCollectibleByName(World, NAME_None, Result);
	EXPECT_EQ(Result, ECorvainFunctionResult::Failure);
}

TEST_F(FThingStatsTest, ShipLogGroupsFollowTheCountersAndTheLogsOrder)
{
	UShipLogData* ShipLog = Cast<UCorvainGameInstance>(GameInstance)->GetShipLogData();
	ASSERT_NE(ShipLog, nullptr);
	// Loaded before the test adds its own entries. The exact comparisons below hold as long as the
	// groups named here contain nothing but those entries.
	ShipLog->LoadLogEntries();
	// Name is the key in the log's table, while Id is the name under which the entry's counter is
	// looked up. Several keys may lead to one entry.
	auto AddEntry = [&](const TCHAR* Name, const TCHAR* Id, const TCHAR* Group, int32 Index) {
		UShipLogEntry* Entry = NewObject<UShipLogEntry>(ShipLog);
		Entry->Id = Id;
		Entry->Group = Group;
		Entry->Index = Index;
		ShipLog->Entries.Add(Name, Entry);
		return Entry;
	};
	UShipLogEntry* Grunt = AddEntry(TEXT("BP_Grunt_C"), TEXT("Grunt"), TEXT("Enemies_Statics"), 2);
	ShipLog->Entries.Add(TEXT("BP_Grunt_TT_C"), Grunt);
	UShipLogEntry* Warden = AddEntry(TEXT("BP_Warden_C"), TEXT("Warden"), TEXT("Enemies_Statics"), 1);
	UShipLogEntry* Relic = AddEntry(TEXT("BP_Relic_C"), TEXT("Relic_Statics"), TEXT("Items_Statics"), 0);
	UStatics::UpdateThingStatsByName(World, TEXT("Grunt"), EPersistentThingType::Enemy, 3, ESavePriority::Low);
	UStatics::UpdateThingStatsByName(World, TEXT("Warden"), EPersistentThingType::EnemyBoss, 1, ESavePriority::Low);

	TArray<UShipLogEntry*> Entries;
	// The 2 is the least count an entry needs: Grunt with 3 passes under both of its keys, Warden
	// with 1 is left out.
	UStatics::GetShipLogGroupEntries(World, TEXT("Enemies_Statics"), 2, false, Entries);
	EXPECT_EQ(Entries, TArray<UShipLogEntry*>({Grunt, Grunt})) << "an entry under two names is met twice";
	// The true asks for sorted entries without repeats. Warden has index 1 and Grunt index 2, so
	// Warden comes first although it was added later.
	UStatics::GetShipLogGroupEntries(World, TEXT("Enemies_Statics"), 1, true, Entries);
	EXPECT_EQ(Entries, TArray<UShipLogEntry*>({Warden, Grunt})) << "by index, each id once";
	// Relic has no record and so counts -1, which is why the least count must be negative to let
	// it in.
	UStatics::GetMultipleShipLogGroupEntries(World, {}, -1, true, Entries);
	EXPECT_TRUE(Entries.Contains(Relic) && Entries.Contains(Warden) && Entries.Contains(Grunt)) << "no groups and a negative count take every entry";
	// Entries still holds the result of the previous query, so this shows that the output is
	// emptied even without a world.
	UStatics::GetShipLogGroupEntries(nullptr, TEXT("Enemies_Statics"), 1, true, Entries);
	EXPECT_TRUE(Entries.IsEmpty());
	EXPECT_EQ(UStatics::GetShipLogEntry(World, TEXT("BP_Grunt_TT_C")), Grunt);
}

// Tiers stay in the table's order: the queries pick by number, the current description by the
// thing's counter.
TEST_F(FThingStatsTest, ShipLogTiersAnswerByNumberAndByTheCounter)
{
	UShipLogData* ShipLog = Cast<UCorvainGameInstance>(GameInstance)->GetShipLogData();
	ASSERT_NE(ShipLog, nullptr);
	UShipLogEntry* Entry = NewObject<UShipLogEntry>(ShipLog);
	Entry->Id = TEXT("Brute");
	FShipLogEntryTier Tier;
	EXPECT_FALSE(Entry->GetTier(0, Tier));
	EXPECT_FALSE(Entry->GetTierData(5, Tier));
	EXPECT_EQ(Entry->GetTierIndex(5), INDEX_NONE);
	EXPECT_TRUE(Entry->GetCurrentDescription().IsEmpty()) << "no tiers";

	const auto MakeTier = [](int32 Number, const TCHAR* Text) {
		FShipLogEntryTier Made;
		Made.Tier = Number;
		Made.Description = FText::FromString(Text);
		Made.LocalizedKeyValues.Add({TEXT("Key"), FText::FromString(TEXT("K")), FText::FromString(Text)});
		return Made;
	};
	// Deliberately out of order and with the number 5 twice, so that a position in the array and a
	// tier number cannot be mistaken for each other.
	Entry->Tiers = {MakeTier(5, TEXT("five")), MakeTier(0, TEXT("zero")), MakeTier(10, TEXT("ten")), MakeTier(5, TEXT("five again"))};
	struct FCase
	{
		int32 Asked;
		int32 Index;
		const TCHAR* Text;
	};
	// The answer is the tier with the highest number not above the one asked. 4 falls back to tier
	// 0 at position 1, 7 takes tier 5 at position 0 rather than its double at 3, 99 takes tier 10
	// at position 2, and -1 lies below them all.
	const FCase Cases[] = {{-1, INDEX_NONE, nullptr}, {0, 1, TEXT("zero")}, {4, 1, TEXT("zero")}, {7, 0, TEXT("five")}, {99, 2, TEXT("ten")}};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(Entry->GetTierIndex(Case.Asked), Case.Index) << Case.Asked;
		const bool bFound = Entry->GetTierData(Case.Asked, Tier);
		EXPECT_EQ(bFound, Case.Text != nullptr) << Case.Asked;
		if (bFound)
		{
			EXPECT_EQ(Tier.Description.ToString(), Case.Text);
			EXPECT_EQ(Tier.LocalizedKeyValues[0].Value.ToString(), Case.Text) << "copied whole";
		}
	}
	ASSERT_TRUE(Entry->GetTier(5, Tier));
	EXPECT_EQ(Tier.Description.ToString(), TEXT("five")) << "the first numbered 5";
	// GetTier wants the exact number and does not fall back to a lower tier, whereas
	// GetTierIndexData below takes a position, valid here from 0 to 3.
	EXPECT_FALSE(Entry->GetTier(3, Tier));
	EXPECT_FALSE(Entry->GetTierIndexData(-1, Tier));
	EXPECT_FALSE(Entry->GetTierIndexData(4, Tier));
	ASSERT_TRUE(Entry->GetTierIndexData(3, Tier));
	EXPECT_EQ(Tier.Description.ToString(), TEXT("five again"));

	EXPECT_TRUE(Entry->GetCurrentDescription().IsEmpty()) << "never met";
	UStatics::UpdateThingStatsByName(World, TEXT("Brute"), EPersistentThingType::Enemy, 1, ESavePriority::Low);
	// Points into the save game's own record, so the writes to Counter below take effect at once
	// and reach values such as 0 and -1 directly.
	FPersistentThingStatistics* Brute = UCorvainSaveGame::Get(World)->Stats.FindThingStats(TEXT("Brute"));
	ASSERT_NE(Brute, nullptr);
	Brute->Counter = 0;
	EXPECT_EQ(Entry->GetCurrentDescription().ToString(), TEXT("zero")) << "a counter of 0 with a tier 0";
	Brute->Counter = -1;
	EXPECT_TRUE(Entry->GetCurrentDescription().IsEmpty()) << "a negative counter";
	// Back to 0 so that the update by 6 gives exactly 6, which lies between tiers 5 and 10 and
	// selects the first tier 5.
	Brute->Counter = 0;
	UStatics::UpdateThingStatsByName(World, TEXT("Brute"), EPersistentThingType::Enemy, 6, ESavePriority::Low);
	EXPECT_EQ(Entry->GetCurrentDescription().ToString(), TEXT("five"));
}

TEST_F(FThingStatsTest, ResumePointsNeedTheSuspendService)
{
	// Without a world the call reports a reason as well as a failure, and the room lookup answers
	// -1 instead of a room.
	const FResumePointCreationResult Result = UStatics::CanResumePointBeCreated(nullptr);
	EXPECT_FALSE(Result.bSuccess);
	EXPECT_EQ(Result.FailureReasons, TArray<FString>({TEXT("Invalid SuspendAndResume")}));
	EXPECT_EQ(UStatics::GetPlayerSuspendRoomID(nullptr), -1);
	EXPECT_EQ(UStatics::GetPlayerSuspendRoomID(World), -1) << "no suspend save game in this world";
}
