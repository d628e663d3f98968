// The daily challenges' manager: generation from the calendar's seed, the tier ladder and the
// availability, the day's states, the roll-over to a new day and the developer commands.
#include "ChallengeWorldTest.h"

#include "Game/Loot/ItemDefinitions.h"

namespace
{
TArray<EBiome> ManyBiomes()
{
	return {EBiome::AlienForest, EBiome::Swamp, EBiome::Citadel, EBiome::CrimsonDesert, EBiome::UnderwaterRuins, EBiome::CrimsonCity, EBiome::IceComplex,
		EBiome::CitadelPast, EBiome::ExcavationSite, EBiome::Nightmare};
}
}

class FChallengeManagerTest : public FChallengeWorldTest
{
protected:
	virtual void SetUp() override
	{
		FChallengeWorldTest::SetUp();
		LoadChallengeModifiers();
	}

	virtual void TearDown() override
	{
		SocialChallengeTweakables::UseDebugBiome.GetMutable() = false;
		LoadItemDefinitions();
		FChallengeWorldTest::TearDown();
	}

	static bool SameDraw(const FSocialChallengeGeneratedState& A, const FSocialChallengeGeneratedState& B)
	{
		return A.PositiveModifierNames == B.PositiveModifierNames && A.NegativeModifierNames == B.NegativeModifierNames && A.Biome == B.Biome;
	}
};

TEST_F(FChallengeManagerTest, NamesCountTheDaysSinceTheFirstChallengeDay)
{
	struct FCase
	{
		int32 Tier;
		FDateTime Day;
		const TCHAR* Name;
	};
	const FCase Cases[] = {
		{3, FDateTime(2021, 1, 1), TEXT("T3C0098")},
		{1, FDateTime(2020, 9, 25), TEXT("T1C0000")},
		{6, FDateTime(2023, 9, 25, 23, 59, 59), TEXT("T6C1095")},
	};
	for (const FCase& Case : Cases)
	{
		const double Timestamp = static_cast<double>(Case.Day.ToUnixTimestamp());
		EXPECT_EQ(Challenges->GenerateStateFromSeed(77, Case.Tier, Timestamp).Name, Case.Name);
	}
}

TEST_F(FChallengeManagerTest, EqualInputsDrawEqualChallengesAndTheSeedOffsetChangesAllButTheName)
{
	Challenges->Tiers[1].BiomePool = ManyBiomes();
	UChallengeTestManager* Other = NewObject<UChallengeTestManager>(Social);
	Other->Tiers = Challenges->Tiers;
	Other->Initialize();
	int32 Changed = 0;
	for (uint32 Seed = 1; Seed <= 20; ++Seed)
	{
		const FSocialChallengeGeneratedState First = Challenges->GenerateStateFromSeed(Seed * 7919u, 1, Noon);
		const FSocialChallengeGeneratedState Second = Other->GenerateStateFromSeed(Seed * 7919u, 1, Noon);
		EXPECT_EQ(First.Name, Second.Name);
		EXPECT_TRUE(SameDraw(First, Second)) << "seed " << Seed;
		const int32 Count = First.PositiveModifierNames.Num() + First.NegativeModifierNames.Num();
		EXPECT_GE(Count, 2);
		EXPECT_LE(Count, 4);
		Other->DebugSeedOffset = 1;
		const FSocialChallengeGeneratedState Offset = Other->GenerateStateFromSeed(Seed * 7919u, 1, Noon);
		Other->DebugSeedOffset = 0;
		EXPECT_EQ(Offset.Name, First.Name);
		Changed += SameDraw(Offset, First) ? 0 : 1;
	}
	EXPECT_GE(Changed, 15) << "the offset is added to the seed of every draw";
}

TEST_F(FChallengeManagerTest, TheTierPicksTheLadderEntryItsBiomeIsDrawnFrom)
{
	FSocialChallengeTier Entry0;
	Entry0.BiomePool = {EBiome::Citadel};
	FSocialChallengeTier Other;
	Other.BiomePool = {EBiome::Swamp};
	FSocialChallengeTier Empty;
	struct FCase
	{
		TArray<FSocialChallengeTier> Ladder;
		int32 Tier;
		bool bDebugBiome;
		EBiome Expected;
	};
	const FCase Cases[] = {
		{{Entry0, Other, Other, Other, Other, Other}, 6, false, EBiome::Citadel},
		{{Entry0, Other, Other, Other, Other, Other}, 1, false, EBiome::Swamp},
		{{Entry0, Empty}, 1, false, EBiome::NoBiome},
		{{Entry0, Empty}, 1, true, EBiome::Debug_Minimal},
		{{}, 3, false, EBiome::NoBiome},
	};
	for (const FCase& Case : Cases)
	{
		Challenges->Tiers = Case.Ladder;
		SocialChallengeTweakables::UseDebugBiome.GetMutable() = Case.bDebugBiome;
		EXPECT_EQ(Challenges->GenerateStateFromSeed(1234, Case.Tier, Noon).Biome, Case.Expected) << "tier " << Case.Tier << " of " << Case.Ladder.Num();
	}
}

TEST_F(FChallengeManagerTest, TheSaveGameDecidesTheTierAndTierZeroIsTheLockedState)
{
	FSocialChallengeTier NeedsSwamp;
	NeedsSwamp.RequiredBiomes = {EBiome::Swamp};
	FSocialChallengeTier NeedsThing;
	NeedsThing.RequiredThings = {TEXT("BP_TestThing")};
	struct FCase
	{
		TArray<FSocialChallengeTier> Ladder;
		TArray<EBiome> Entered;
		int32 Tier;
		ESocialChallengeModeAvailability Availability;
	};
	const FCase Cases[] = {
		{TwoTierLadder(), {}, 0, ESocialChallengeModeAvailability::NotUnlocked},
		{TwoTierLadder(), {EBiome::AlienForest}, 1, ESocialChallengeModeAvailability::Available},
		{{NeedsSwamp, NeedsSwamp}, {}, -1, ESocialChallengeModeAvailability::Available},
		{{FSocialChallengeTier(), NeedsThing}, {EBiome::Swamp}, 0, ESocialChallengeModeAvailability::NotUnlocked},
		{{}, {}, -1, ESocialChallengeModeAvailability::Available},
	};
	for (const FCase& Case : Cases)
	{
		Challenges->Tiers = Case.Ladder;
		Save()->GameState.BiomesEntered = Case.Entered;
		EXPECT_EQ(Challenges->GetPlayerChallengeTier(), Case.Tier);
		EXPECT_EQ(Challenges->GetChallengeModeAvailability(), Case.Availability) << "tier " << Case.Tier;
	}
}

TEST_F(FChallengeManagerTest, ARefreshHoldsFourDaysOfSixAndQueriesPickTheirDay)
{
	Challenges->RequestRefresh();
	EXPECT_EQ(Challenges->GetChallengeRecords().Num(), 24);
	EXPECT_EQ(Challenges->Refreshes, 1);
	for (int32 Day = 0; Day <= 3; ++Day)
	{
		const TArray<FSocialChallengeGeneratedState> States = Challenges->GetActiveChallenges(Day);
		ASSERT_EQ(States.Num(), 6);
		for (const FSocialChallengeGeneratedState& State : States)
		{
			EXPECT_EQ(State.Challenge.StartTime, USocialConfig::GetChallengeStartTime(Noon, Day));
			EXPECT_TRUE(State.Name.StartsWith(FString::Printf(TEXT("T%d"), State.Challenge.Tier)));
		}
	}
	EXPECT_EQ(Challenges->GetActiveChallengeForTier(4, 0).Challenge.Tier, 4);
	EXPECT_EQ(Challenges->GetActiveChallengeForTier(9, 0).Challenge.Id, Challenges->GetActiveChallenges(0)[0].Challenge.Id) << "no match: the day's first";
	const FSocialChallengeGeneratedState Invalid = Challenges->GetActiveChallengeForTier(2, 7);
	EXPECT_EQ(Invalid.Name, TEXT("Invalid"));
	EXPECT_EQ(Invalid.Challenge.Tier, 2);
	EXPECT_EQ(Invalid.Challenge.Id, 0);
	EXPECT_EQ(Invalid.Biome, EBiome::AlienForest);
	TArray<int64> Ids;
	Challenges->GetActiveIds(1, Ids);
	EXPECT_EQ(Ids.Num(), 6);
}

TEST_F(FChallengeManagerTest, TheDayRollsOverOnceWhenTheServiceTimePassesItsEnd)
{
	Challenges->RequestRefresh();
	const double DayEnd = USocialConfig::GetChallengeStartTime(Noon, 0) + 86400.0;
	Social->Now = DayEnd - 1.0;
	StepChallenges(3);
	EXPECT_EQ(Challenges->Refreshes, 1) << "a second before the end is still the day";
	Social->Now = DayEnd + 1.0;
	StepChallenges(5);
	EXPECT_EQ(Challenges->Refreshes, 2);
	EXPECT_EQ(Challenges->GetActiveChallenges(0)[0].Challenge.StartTime, DayEnd);
	EXPECT_EQ(Challenges->GetChallengeRecords().Num(), 24);
}

TEST_F(FChallengeManagerTest, StartedChallengesArePrunedAfterTheirDay)
{
	const uint64 Today = USocialConfig::GetChallengeDay(Noon, 0);
	TArray<int64>& Started = Social->GetPlayerState().StartedChallengeIds;
	Started = {USocialConfig::MakeDailyChallengeId(Today, 2), USocialConfig::MakeDailyChallengeId(Today - 1, 2), USocialConfig::MakeDailyChallengeId(Today, 0)};
	StepChallenges(1);
	EXPECT_EQ(Started, TArray<int64>({USocialConfig::MakeDailyChallengeId(Today, 2), USocialConfig::MakeDailyChallengeId(Today, 0)}));
}

TEST_F(FChallengeManagerTest, DebugTiersSetTheLadderInTheSaveGameAndStayOnIt)
{
	FSocialChallengeTier Third;
	Third.RequiredBiomes = {EBiome::Swamp};
	Third.RequiredThings = {TEXT("BP_TestThing")};
	Challenges->Tiers.Add(Third);
	Challenges->DEBUG_SetTier(2);
	EXPECT_EQ(Challenges->GetPlayerChallengeTier(), 2);
	EXPECT_GT(Save()->GetThingStatsCount(TEXT("BP_TestThing")), 0);
	Challenges->DEBUG_SetTier(40);
	EXPECT_EQ(Challenges->GetPlayerChallengeTier(), 2) << "beyond the ladder is its last tier";
	Challenges->DEBUG_CycleTier();
	EXPECT_EQ(Challenges->GetPlayerChallengeTier(), 0) << "the cycle wraps to the first";
	EXPECT_LE(Save()->GetThingStatsCount(TEXT("BP_TestThing")), 0);
	Challenges->DEBUG_CycleTier();
	EXPECT_EQ(Challenges->GetPlayerChallengeTier(), 1);
	Challenges->Tiers.Reset();
	Challenges->DEBUG_SetTier(3);
	Challenges->DEBUG_CycleTier();
	EXPECT_EQ(Challenges->GetPlayerChallengeTier(), -1) << "an empty ladder has no tier";
}

TEST_F(FChallengeManagerTest, BiomeChangesMarkTheBiomeLeftAsTheLadderCountsIt)
{
	UBiomeManager* Biomes = UBiomeManager::Get(World);
	ASSERT_NE(Biomes, nullptr);
	Biomes->OnBiomeChanged.Broadcast(EBiome::AlienForest);
	EXPECT_EQ(Save()->GameState.BiomesEntered, TArray<EBiome>({EBiome::NoBiome})) << "the first change enters NoBiome itself";
	EXPECT_TRUE(Save()->GameState.BiomesCompleted.IsEmpty());
	Biomes->OnBiomeChanged.Broadcast(EBiome::AlienForest);
	Biomes->OnBiomeChanged.Broadcast(EBiome::Swamp);
	EXPECT_EQ(Save()->GameState.BiomesEntered, TArray<EBiome>({EBiome::NoBiome, EBiome::AlienForest}));
	EXPECT_EQ(Save()->GameState.BiomesCompleted, TArray<EBiome>({EBiome::AlienForest}));
	Challenges->SetForcedChallengeMode(true);
	Biomes->OnBiomeChanged.Broadcast(EBiome::Citadel);
	Challenges->SetForcedChallengeMode(false);
	EXPECT_FALSE(Save()->GameState.BiomesEntered.Contains(EBiome::Swamp)) << "a challenge run marks nothing";
}

TEST_F(FChallengeManagerTest, ATierChangeIsAnnouncedOnlyAfterTheFirstTierSeen)
{
	StepChallenges(2);
	EXPECT_FALSE(Challenges->IsTierUnlockPending()) << "the first tier observed is no change";
	Save()->GameState.BiomesEntered.Add(EBiome::AlienForest);
	StepChallenges(1);
	EXPECT_TRUE(Challenges->IsTierUnlockPending());
	StepChallenges(240);
	EXPECT_TRUE(Challenges->IsTierUnlockPending()) << "without a notice widget it keeps waiting";
}
