// The game tags, gameplay texts, collectible names and cipherglyph sample counts.
#include "CorvainConsoleVariables.h"
#include "CorvainGameplayStatics.h"
#include "CorvainSaveGame.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Player/PlayerCharacter.h"
#include "StaticsTestTypes.h"
#include "StaticsWorldTest.h"
#include "ZRNGameBlueprintLibrary.h"

namespace
{
	using UStatics = UCorvainGameplayStatics;

	// Compares the tags as arrays, so their order is tested along with their presence.
	class FGameTagStaticsTest : public FStaticsWorldTest
	{
	protected:
		virtual void TearDown() override
		{
			// A console variable belongs to the process, not to the test world, so a beta build
			// switched on in one test would add its tag in the next.
			CorvainConsoleVariables::CVarBetaBuild->Set(0);
			FStaticsWorldTest::TearDown();
		}

		// Start is a copy, so the caller's set is not changed. A set that is only added to lists
		// its names in the order they were added, which makes the array comparable.
		TArray<FName> Tags(bool bEmpty = true, TSet<FName> Start = {}) const
		{
			UStatics::GetGameTags(World, Start, bEmpty);
			return Start.Array();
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
	};
}

TEST_F(FGameTagStaticsTest, TagsComeInTheirOrderOnceEach)
{
	EXPECT_EQ(Tags(), Names({TEXT("NormalMode"), TEXT("Singleplayer"), TEXT("NonChallengeMode"), TEXT("DigitalDeluxe"), TEXT("PreOrder")}));
	UCorvainSaveGame::Get(World)->SetFlag(TEXT("ChallengeMode"));
	UCorvainSaveGame::Get(World)->SetFlag(TEXT("ActComplete01"));
	CorvainConsoleVariables::CVarBetaBuild->Set(1);
	// Kept and PreOrder were there first and keep their places, so PreOrder does not appear again
	// after DigitalDeluxe. The save's flags come last, and the ChallengeMode flag does not take
	// NonChallengeMode away.
	EXPECT_EQ(Tags(false, {TEXT("Kept"), TEXT("PreOrder")}), Names({TEXT("Kept"), TEXT("PreOrder"), TEXT("NormalMode"), TEXT("Beta"), TEXT("Singleplayer"),
		TEXT("NonChallengeMode"), TEXT("DigitalDeluxe"), TEXT("ChallengeMode"), TEXT("ActComplete01")}))
		<< "names already there stay, a flag named like a tag is held once";

	// Stale has to go because the set is emptied first. Beta is there as the variable is still 1
	// from above.
	TSet<FName> Sku{TEXT("Stale")};
	UStatics::GetSKUTags(World, Sku, true);
	EXPECT_EQ(Sku.Array(), Names({TEXT("NormalMode"), TEXT("Beta")}));
	EXPECT_EQ(Tags().Num(), Tags(true).Num());
}

TEST_F(FGameTagStaticsTest, TheTowerAddsItsPhaseFromZeroToThree)
{
	UBiomeManager::Get(World)->SetCurrentBiome(EBiome::TimelessTower);
	struct FCase
	{
		int32 Counter;
		const TCHAR* PhaseTag;
	};
	// Phases 0 and 3 are the ends of the range; 4 and -1 lie just outside and give the tower's tag
	// without a phase.
	const FCase Cases[] = {{0, TEXT("TimelessTowerPhase0")}, {3, TEXT("TimelessTowerPhase3")}, {4, nullptr}, {-1, nullptr}};
	for (const FCase& Case : Cases)
	{
		UZRNGameBlueprintLibrary::SetGameInstanceCounter(World, TEXT("TTPhaseCount"), Case.Counter);
		const TArray<FName> Found = Tags();
		// The five tags of a plain game hold places 0 to 4, so the tower comes at 5 and its phase
		// right behind it at 6.
		ASSERT_EQ(Found.IndexOfByKey(FName(TEXT("TimelessTower"))), 5) << Case.Counter;
		// Counting by prefix also catches a phase left over from an earlier row. The plain tower
		// tag is shorter than the prefix and is not counted.
		const int32 Phases = Found.FilterByPredicate([](const FName& Name) { return Name.ToString().StartsWith(TEXT("TimelessTowerPhase")); }).Num();
		EXPECT_EQ(Phases, Case.PhaseTag != nullptr ? 1 : 0) << Case.Counter;
		if (Case.PhaseTag != nullptr)
		{
			EXPECT_EQ(Found[6], FName(Case.PhaseTag));
		}
	}
}

TEST_F(FGameTagStaticsTest, SamplesCountByTheBiomeOfTheirList)
{
	UCorvainSaveGame::Get(World)->SetFlag(TEXT("BP_Col_CipherglyphSample_C_CD_Murals_00"));
	UCorvainSaveGame::Get(World)->SetFlag(TEXT("BP_Col_CipherglyphSample_C_IC_Cave_Vast_01"));
	struct FCase
	{
		const UObject* Context;
		const TCHAR* Id;
		EBiome InBiome;
		EBiome SampleBiome;
		int32 Collected;
		int32 Total;
	};
	// A given id decides the biome, whatever InBiome says: the first row asks in CrimsonDesert but
	// counts the 2 of 10 in IceComplex, where both collected samples are listed. An id in no list
	// gives 0 of 0 and does not fall back to InBiome. Without an id InBiome is counted, and
	// without a context the total is still known but nothing is collected.
	const FCase Cases[] = {
		{World, TEXT("BP_Col_CipherglyphSample_C_CD_Murals_00"), EBiome::CrimsonDesert, EBiome::IceComplex, 2, 10},
		{World, TEXT("BP_Col_CipherglyphSample_C_CD_BossRoom_03"), EBiome::NoBiome, EBiome::CrimsonDesert, 0, 20},
		{World, TEXT("BP_Col_CipherglyphSample_C_Nowhere"), EBiome::TimelessTower, EBiome::NoBiome, 0, 0},
		{World, nullptr, EBiome::CrimsonCity, EBiome::NoBiome, 0, 0},
		{World, nullptr, EBiome::TimelessTower, EBiome::NoBiome, 0, 20},
		{World, nullptr, EBiome::AlienForest, EBiome::NoBiome, 0, 10},
		{nullptr, nullptr, EBiome::IceComplex, EBiome::NoBiome, 0, 10},
	};
	for (const FCase& Case : Cases)
	{
		// The outputs start at values that no row expects, so one left unwritten fails the
		// comparison.
		EBiome SampleBiome = EBiome::Swamp;
		int32 Collected = -1;
		int32 Total = -1;
		UStatics::GetCipherglyphSampleStatistics(Case.Context, Case.Id != nullptr ? FName(Case.Id) : NAME_None, Case.InBiome, SampleBiome, Collected, Total);
		const FString What = FString::Printf(TEXT("%s in %d"), Case.Id != nullptr ? Case.Id : TEXT("none"), static_cast<int32>(Case.InBiome));
		EXPECT_EQ(SampleBiome, Case.SampleBiome) << TCHAR_TO_UTF8(*What);
		EXPECT_EQ(Collected, Case.Collected) << TCHAR_TO_UTF8(*What);
		EXPECT_EQ(Total, Case.Total) << TCHAR_TO_UTF8(*What);
	}
}

TEST_F(FGameTagStaticsTest, CollectiblesAreNamedByTheirDetailsTheirNameOrNotAtAll)
{
	AActor* Detailed = World->SpawnActor<AStaticsTestDetailedCollectible>();
	AActor* Named = World->SpawnActor<AStaticsTestNamedCollectible>();
	AActor* Plain = World->SpawnActor<AActor>();
	AActor* Gone = World->SpawnActor<AStaticsTestNamedCollectible>();
	// The pointer is still set, and the class is the one that gives Pebble above, so the
	// destruction alone makes this actor invalid.
	Gone->Destroy();
	EXPECT_EQ(UStatics::GetCollectibleDisplayName(Detailed), TEXT("Lantern")) << TCHAR_TO_UTF8(*UStatics::GetCollectibleDisplayName(Detailed));
	EXPECT_EQ(UStatics::GetCollectibleDisplayName(Named), TEXT("Pebble"));
	EXPECT_EQ(UStatics::GetCollectibleDisplayName(Plain), TEXT("<unknown>"));
	EXPECT_EQ(UStatics::GetCollectibleDisplayName(Gone), TEXT("<Actor is invalid>"));
	EXPECT_EQ(UStatics::GetCollectibleDisplayName(nullptr), TEXT("<Actor is invalid>"));
}

TEST_F(FGameTagStaticsTest, TextsNameBothPlayersAndAnAbsentOneAsNothing)
{
	// Single play has no remote player, so that name becomes empty text, while a placeholder the
	// function does not know stays as written.
	const FText Text = FText::FromString(TEXT("{LocalPlayerName} waits for {RemotePlayerName}{Other}"));
	const FString Local = HostCharacter()->GetDisplayName().ToString();
	EXPECT_EQ(UStatics::FormatGameplayText(World, Text).ToString(), Local + TEXT(" waits for {Other}"));
}
