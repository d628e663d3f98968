/*
 * Checks where a new game state takes its level generation parameters from: a random seed with the
 * save's fields, a fixed set, or a fixed seed. The fixture builds a world whose game instance
 * holds a save game, and a game state spawned there prepares its set from that instance. So the
 * tests set up the instance and the global FMath generator first and spawn afterwards. The last
 * two follow a seed once it is prepared, through a save refresh and through the end of map
 * generation.
 */
#include "CorvainGameInstance.h"
#include "CorvainGameState.h"
#include "CorvainHelperLibrary.h"
#include "CorvainSaveGame.h"
#include "Engine/GameEngine.h"
#include "Engine/World.h"
#include "Game/LevelGen/LevelGenBaseActor.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

TEST(FullRandomInt, PacksThreeDrawsOfTheFifteenBitGenerator)
{
	int32 Negatives = 0;
	for (int32 Seed : {0, 1, 77, 12345})
	{
		FMath::RandInit(Seed);
		// Separate statements fix the order of the draws, which a single expression would leave
		// open.
		const uint32 A = static_cast<uint32>(FMath::Rand());
		const uint32 B = static_cast<uint32>(FMath::Rand());
		const uint32 C = static_cast<uint32>(FMath::Rand());
		// This equals A << 30 | B << 15 | C, so of A only the two lowest bits survive in 32 bits.
		// With A = 2, bit 31 is set and the result is negative. The shifts are done unsigned
		// because A would overflow a signed value.
		const int32 Expected = static_cast<int32>((((A << 15) | B) << 15) | C);
		FMath::RandInit(Seed);
		EXPECT_EQ(UCorvainHelperLibrary::GetFullRandomInt(), Expected) << "seed " << Seed;
	}
	for (int32 Index = 0; Index < 64; ++Index)
	{
		Negatives += UCorvainHelperLibrary::GetFullRandomInt() < 0 ? 1 : 0;
	}
	EXPECT_GT(Negatives, 0) << "the top bits come from the first draw, so negative seeds occur";
}

// A server world whose game instance holds a save game; each new game state prepares its set.
class FLevelGenSeedTest : public ::testing::Test
{
protected:
	virtual void SetUp() override
	{
		ProcessNewlyLoadedUObjects();
		if (GEngine == nullptr)
		{
			OwnEngine = NewObject<UGameEngine>(GetTransientPackage());
			// The fixture's plain pointers do not keep an object from garbage collection, so the
			// root set has to.
			OwnEngine->AddToRoot();
			GEngine = OwnEngine;
		}
		Instance = NewObject<UCorvainGameInstance>(GetTransientPackage());
		Instance->AddToRoot();
		Instance->SaveGame = NewObject<UCorvainSaveGame>(Instance);
		Instance->SaveGame->GameState.GameplayFlags.Add(TEXT("SavedFlag"));
		World = UWorld::CreateWorld(EWorldType::Game, false, FName(TEXT("SeedWorld")));
		// Has to be in place before a test spawns a game state, which reads the save and the fixed
		// set-ups through it.
		World->SetGameInstance(Instance);
	}

	virtual void TearDown() override
	{
		World->DestroyWorld(false);
		Instance->RemoveFromRoot();
		if (OwnEngine != nullptr)
		{
			// Only an engine made by SetUp is taken down; one that was already there leaves
			// OwnEngine null.
			GEngine = nullptr;
			OwnEngine->RemoveFromRoot();
		}
	}

	const FLevelGenParameters& NewGameStateParameters()
	{
		ACorvainGameState* GameState = World->SpawnActor<ACorvainGameState>();
		EXPECT_NE(GameState, nullptr);
		return GameState->GetLevelGenParameters();
	}

	static FLevelGenParameters FixedSet(int32 Seed)
	{
		FLevelGenParameters Params;
		Params.RandomSeed = Seed;
		Params.GameState.GameplayFlags.Add(TEXT("FixedFlag"));
		return Params;
	}

	UEngine* OwnEngine = nullptr;
	UCorvainGameInstance* Instance = nullptr;
	UWorld* World = nullptr;
};

TEST_F(FLevelGenSeedTest, WithoutFixedSetUpsTheSeedIsRandomAndTheSaveFieldsComeFromTheSave)
{
	FMath::RandInit(5);
	// Predicts the seed by drawing it first and then rewinding the generator. This holds only
	// while a spawning game state draws nothing from FMath before its seed.
	const int32 Expected = UCorvainHelperLibrary::GetFullRandomInt();
	FMath::RandInit(5);
	const FLevelGenParameters Params = NewGameStateParameters();
	EXPECT_TRUE(Params.bInitialized);
	EXPECT_EQ(Params.RandomSeed, Expected);
	EXPECT_TRUE(Params.GameState.GameplayFlags.Contains(TEXT("SavedFlag")));
}

TEST_F(FLevelGenSeedTest, FixedSetUpsServeOnceUnlessSticky)
{
	struct FCase
	{
		const TCHAR* Name;
		bool bFixedParams;
		bool bParamsSticky;
		bool bFixedSeed;
		bool bSeedSticky;
		// Seeds of two game states in a row; 0 = random.
		int32 FirstSeed;
		int32 SecondSeed;
		bool bFirstTakesSaveFields;
		bool bSeedStillFixedAfterFirst;
	};
	// 1111 marks the fixed set and 2222 the fixed seed. In the third row the first state uses up
	// the set and gets 1111, so the untouched seed serves the second with 2222.
	const FCase Cases[] = {
		{TEXT("parameters once"), true, false, false, false, 1111, 0, false, false},
		{TEXT("parameters sticky"), true, true, false, false, 1111, 1111, false, false},
		{TEXT("parameters win over the seed, which stays"), true, false, true, false, 1111, 2222, false, true},
		{TEXT("seed once"), false, false, true, false, 2222, 0, true, false},
		{TEXT("seed sticky"), false, false, true, true, 2222, 2222, true, true},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		// Both switches are written for each case, also when off, so a sticky set-up does not
		// reach the next row.
		Instance->EnabledFixedLevelGenParameters(FixedSet(1111), Case.bFixedParams, Case.bParamsSticky);
		Instance->DefineFixedDungeonSeed(2222);
		Instance->EnableFixedDungeonSeed(Case.bFixedSeed, Case.bSeedSticky);
		FMath::RandInit(9);

		const FLevelGenParameters First = NewGameStateParameters();
		EXPECT_EQ(First.RandomSeed, Case.FirstSeed);
		EXPECT_TRUE(First.bInitialized);
		EXPECT_EQ(First.GameState.GameplayFlags.Contains(TEXT("SavedFlag")), Case.bFirstTakesSaveFields);
		EXPECT_EQ(First.GameState.GameplayFlags.Contains(TEXT("FixedFlag")), !Case.bFirstTakesSaveFields);
		// Read between the two spawns, since the second may use the seed up.
		EXPECT_EQ(Instance->IsDungeonSeedFixed(), Case.bSeedStillFixedAfterFirst);

		const FLevelGenParameters Second = NewGameStateParameters();
		if (Case.SecondSeed != 0)
		{
			EXPECT_EQ(Second.RandomSeed, Case.SecondSeed);
		}
		else
		{
			EXPECT_NE(Second.RandomSeed, 1111);
			EXPECT_NE(Second.RandomSeed, 2222);
		}
	}
}

TEST_F(FLevelGenSeedTest, SaveRefreshKeepsTheSeed)
{
	ACorvainGameState* GameState = World->SpawnActor<ACorvainGameState>();
	const int32 Seed = GameState->GetLevelGenerationSeed();
	Instance->SaveGame->GameState.GameplayFlags.Add(TEXT("UnlockedLater"));
	GameState->UpdateLevelGenParametersFromSave();
	EXPECT_EQ(GameState->GetLevelGenerationSeed(), Seed);
	EXPECT_TRUE(GameState->GetLevelGenParameters().GameState.GameplayFlags.Contains(TEXT("UnlockedLater")));
}

TEST_F(FLevelGenSeedTest, TheGeneratorsSeedBecomesTheRecordedSeedAndTheLevelId)
{
	ACorvainGameState* GameState = World->SpawnActor<ACorvainGameState>();
	ALevelGenBaseActor* Generator = World->SpawnActor<ALevelGenBaseActor>();
	ASSERT_NE(Generator, nullptr);
	// The XOR with a nonzero value makes the generator's seed differ from the recorded one, so
	// equality below proves an update.
	Generator->Random.Initialize(GameState->GetLevelGenerationSeed() ^ 0x5A5A);

	// The pointers passed are null, so the seed can only come from the generator standing in the
	// world.
	GameState->OnMapGenerated(nullptr, FTransform::Identity, nullptr);
	EXPECT_EQ(GameState->GetLevelGenerationSeed(), Generator->Random.GetInitialSeed());
	EXPECT_EQ(ACorvainGameState::StaticLevelGenRandomSeed, Generator->Random.GetInitialSeed());
}
