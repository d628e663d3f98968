// The arcade play mode's update, run on every manager tick (at most 30 a second): 12 archetypes
// over a generated map of 200 rooms, 300 awards so far and 20 milestones ahead, with counter
// "allocs" (heap allocations an update, 0 once the sets are full): at most 40 µs; the tower's
// update over the same scene, decaying its multiplier: at most 50 µs and no allocation. And the
// store of a 1,000-row leaderboard page into a cleared cache: at most 1 ms.
#include "ArcadeBenchmarkTypes.h"

#include "AllocationCounter.h"
#include "CorvainGameState.h"
#include "CorvainGameplayStatics.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/Player/CorvainPlayerState.h"
#include "GameFramework/PlayerController.h"
#include "UObject/GarbageCollection.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

#include <benchmark/benchmark.h>

namespace
{
// Sizes both the map and the room statistics. The benchmarks compare the cleared rooms with a
// literal 150, three quarters of this, so the two must change together.
constexpr int32 NumRooms = 200;
constexpr int32 NumAwards = 300;
constexpr int32 NumMilestones = 20;

// The order matters: FillAwards indexes the first nine entries and relies on these being the
// instanced ones.
TArray<TSubclassOf<USocialChallengeScoreBonusArchetype>> BenchArchetypes()
{
	return {UArcadeBenchEnemiesKilledArchetype::StaticClass(), UArcadeBenchSmallEnemiesKilledArchetype::StaticClass(),
		UArcadeBenchMediumEnemiesKilledArchetype::StaticClass(), UArcadeBenchLargeEnemiesKilledArchetype::StaticClass(),
		UArcadeBenchBossEnemiesKilledArchetype::StaticClass(), UArcadeBenchMeleeKillsArchetype::StaticClass(),
		UArcadeBenchWeakPointKillsArchetype::StaticClass(), UArcadeBenchMidAirMeleeKillsArchetype::StaticClass(),
		UArcadeBenchHealthItemsCollectedArchetype::StaticClass(), UArcadeBenchKeysCollectedArchetype::StaticClass(),
		UArcadeBenchRoomsClearedArchetype::StaticClass(), UArcadeBenchRoomsExploredArchetype::StaticClass()};
}

struct FArcadeScene
{
	// Builds from the outside in: world and game state, then the map in the biome manager, then a
	// player with statistics, and last the manager and its mode. FillAwards writes into the mode,
	// so it has to follow the branch that creates it.
	explicit FArcadeScene(bool bTower = false)
	{
		ProcessNewlyLoadedUObjects();
		World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("FastBoot_ArcadeBenchmark"));
		World->InitializeActorsForPlay(FURL());
		World->BeginPlay();
		ACorvainGameState* GameState = World->SpawnActor<ACorvainGameState>();
		World->SetGameState(GameState);
		MakeMap(GameState->GetBiomeManager());
		APlayerController* Controller = World->SpawnActor<APlayerController>();
		ACorvainPlayerState* PlayerState = World->SpawnActor<ACorvainPlayerState>();
		// The player is put together by hand, and this link is what ties the statistics to a
		// controller; BM_ArcadeUpdate checks that the player state can be found before it
		// measures.
		Controller->PlayerState = PlayerState;
		FillStats(PlayerState->Stats);

		Manager = NewObject<UArcadeBenchManager>(GetTransientPackage());
		Manager->AddToRoot();
		Manager->BonusArchetypes = BenchArchetypes();
		// BenchWorld is declared separately in each of the two classes, so it is set through the
		// concrete type before the pointer is stored as the common base.
		if (bTower)
		{
			UArcadeBenchTowerPlayMode* Tower = NewObject<UArcadeBenchTowerPlayMode>(Manager);
			Tower->BenchWorld = World;
			Mode = Tower;
		}
		else
		{
			UArcadeBenchPlayMode* Plain = NewObject<UArcadeBenchPlayMode>(Manager);
			Plain->BenchWorld = World;
			Mode = Plain;
		}
		FillAwards();
		for (int32 Rank = 1; Rank <= NumMilestones; ++Rank)
		{
			FSocialChallengeScore& Row = Mode->MilestoneScores.AddDefaulted_GetRef();
			Row.Rank = Rank;
			// Scores fall as the rank number rises, from 99,999,999 at rank 1 to 99,999,980 at
			// rank 20, far above the 3,000 points of the prepared awards.
			Row.Score = 100000000 - Rank;
		}
	}

	~FArcadeScene()
	{
		// The manager must lose its root before the collection pass, or it would survive into the
		// next benchmark.
		Manager->RemoveFromRoot();
		World->DestroyWorld(false);
		CollectGarbage(RF_NoFlags);
	}

	void MakeMap(UBiomeManager* BiomeManager)
	{
		ULevelGenMap* Map = NewObject<ULevelGenMap>(World);
		ULevelGenMapIngame* MapView = NewObject<ULevelGenMapIngame>(World);
		MapView->MapData = Map;
		for (int32 Room = 0; Room < NumRooms; ++Room)
		{
			FLevelGenMapRoomInstance& Instance = Map->Rooms.AddDefaulted_GetRef();
			Instance.Room = NewObject<ULevelGenRoomInfo>(Map);
			// Rooms stand in a row 5,000 units apart, the last at X = 995,000.
			Instance.Transform = FTransform(FVector(5000.f * Room, 0.f, 0.f));
		}
		BiomeManager->SetCurrentBiomeMap(MapView, nullptr);
	}

	static void FillStats(FPlayerStats& Stats)
	{
		// The four sizes below add up to this total: 200 + 80 + 15 + 5 = 300.
		Stats.EnemiesKilled = 300;
		Stats.SmallEnemiesKilled = 200;
		Stats.MediumEnemiesKilled = 80;
		Stats.LargeEnemiesKilled = 15;
		Stats.BossEnemiesKilled = 5;
		Stats.MeleeKills = 40;
		Stats.WeakPointKills = 60;
		for (int32 Room = 0; Room < NumRooms; ++Room)
		{
			Stats.RoomsExplored.Add(Room);
			// Three rooms of every four are cleared, 150 of 200, and one of every four, 50 in all,
			// is also free of damage. Room 3 is only explored, while room 4 is in all three
			// collections.
			if (Room % 4 != 3)
			{
				Stats.RoomsCleared.Add(Room);
			}
			if (Room % 4 == 0)
			{
				Stats.NoDamageRooms.Add(Room, 1);
			}
		}
	}

	void FillAwards()
	{
		const TArray<TSubclassOf<USocialChallengeScoreBonusArchetype>> Classes = BenchArchetypes();
		for (int32 Award = 0; Award < NumAwards; ++Award)
		{
			FSocialChallengeScoreInstance& Instance = Mode->ScoreInstances.AddDefaulted_GetRef();
			// Refers to the class default object, so no archetype is created for an award. With
			// 300 awards over nine classes, the first three classes get 34 each and the other six
			// 33.
			Instance.Archetype = Classes[Award % 9]->GetDefaultObject<USocialChallengeScoreBonusArchetype>();
			Instance.BaseScore = 10;
			Instance.InstanceCount = 1;
			Instance.FinalScore = 10;
		}
	}

	UWorld* World = nullptr;
	UArcadeBenchManager* Manager = nullptr;
	UCorvainArcadePlayMode* Mode = nullptr;
};

// Expects a scene that is already warmed up, since an allocation made while the sets still grow
// would count in the average.
void RunUpdates(benchmark::State& State, FArcadeScene& Scene)
{
	int64 Allocations = 0;
	for (auto _ : State)
	{
		AllocationCounter::Start();
		Scene.Mode->UpdatePlayMode(1.f / 30.f);
		Allocations += AllocationCounter::Stop();
	}
	State.counters["allocs"] = benchmark::Counter(double(Allocations), benchmark::Counter::kAvgIterations);
	State.counters["awards"] = double(Scene.Mode->GetScoreInstances().Num());
}

void BM_ArcadeUpdate(benchmark::State& State)
{
	FArcadeScene Scene;
	// A scene wired wrongly could make the update return early and look fast, so it is reported as
	// an error instead of a time.
	if (ACorvainPlayerState::Get(Scene.World, 0) == nullptr || !UCorvainGameplayStatics::IsGeneratedMap(Scene.World))
	{
		State.SkipWithError("the play mode sees no player or no generated map");
		return;
	}
	// The first updates award the statistics' growth and fill the sets.
	for (int32 Warm = 0; Warm < 10; ++Warm)
	{
		Scene.Mode->UpdatePlayMode(1.f / 30.f);
	}
	// The award count may rise above the prepared 300 during warm-up, hence a lower bound, while
	// the cleared rooms must match exactly.
	if (Scene.Mode->GetScoreData().RoomsCleared != 150 || Scene.Mode->GetScoreInstances().Num() < NumAwards)
	{
		State.SkipWithError("the rooms or the awards are not counted");
		return;
	}
	RunUpdates(State, Scene);
}
BENCHMARK(BM_ArcadeUpdate)->Unit(benchmark::kMicrosecond);

void BM_TowerUpdate(benchmark::State& State)
{
	FArcadeScene Scene(true);
	// Valid only because the scene was built with true, which makes its mode a tower mode.
	UTimelessTowerPlayMode* Tower = static_cast<UTimelessTowerPlayMode*>(Scene.Mode);
	// High enough to decay through every iteration, past the opening pause.
	Tower->MaxMultiplier = 1.0e6f;
	// Starts at half of the ceiling raised just above, so the multiplier has a long way to fall.
	Tower->AdjustMultiplier(ESocialChallengeMultiplierAdjustmentMode::Set, 5.0e5f, 1);
	for (int32 Warm = 0; Warm < 10; ++Warm)
	{
		Tower->UpdatePlayMode(1.f / 30.f);
	}
	// Checked after ten updates, a third of a second of play time, so that the measured updates
	// include the decay.
	if (!Tower->IsDeteriorating() || Scene.Mode->GetScoreData().RoomsCleared != 150)
	{
		State.SkipWithError("the tower does not decay or count the rooms");
		return;
	}
	RunUpdates(State, Scene);
}
BENCHMARK(BM_TowerUpdate)->Unit(benchmark::kMicrosecond);

// A room change over the scene's map, with the room's tags read. Nothing is explored, so every
// room is new: counted, its records restarted and logged, the dearest path.
void BM_TowerRoomChange(benchmark::State& State)
{
	FArcadeScene Scene(true);
	UTimelessTowerPlayMode* Tower = static_cast<UTimelessTowerPlayMode*>(Scene.Mode);
	Tower->DeteriorationDisabledRoomTags = {TEXT("RewardOptional"), TEXT("Shop")};
	Tower->DeteriorationEnabledByEnemiesRoomTags = {TEXT("Arena")};
	int32 Room = 0;
	int64 Allocations = 0;
	for (auto _ : State)
	{
		// Walks the rooms in index order and wraps from 199 to 0, so consecutive calls always name
		// two different rooms.
		const int32 Next = (Room + 1) % NumRooms;
		AllocationCounter::Start();
		// The room entered is passed before the room left. The local index moves on only after the
		// count stops.
		Tower->HandlePlayerRoomChanged(nullptr, Next, Room);
		Allocations += AllocationCounter::Stop();
		Room = Next;
	}
	State.counters["allocs"] = benchmark::Counter(double(Allocations), benchmark::Counter::kAvgIterations);
	if (Tower->GetCurrentRoom() != Room)
	{
		State.SkipWithError("the room change did not enter the new room");
	}
}
BENCHMARK(BM_TowerRoomChange)->Unit(benchmark::kMicrosecond);

void BM_StoreRankings(benchmark::State& State)
{
	// No scene is needed here: the store is exercised on a lone manager, rooted because only a
	// local pointer holds it.
	UArcadeBenchManager* Manager = NewObject<UArcadeBenchManager>(GetTransientPackage());
	Manager->AddToRoot();
	TArray<FSocialChallengeScore> Rows;
	for (int32 Rank = 1; Rank <= 1000; ++Rank)
	{
		FSocialChallengeScore& Row = Rows.AddDefaulted_GetRef();
		Row.AccountId = FString::Printf(TEXT("account-%d"), Rank);
		Row.Username = FString::Printf(TEXT("Player %d"), Rank);
		Row.SerialRank = Rank;
		Row.Rank = Rank;
		// Rows arrive already sorted, from 999,999 at rank 1 down to 999,000 at rank 1,000.
		Row.Score = 1000000 - Rank;
	}
	for (auto _ : State)
	{
		State.PauseTiming();
		// FindOrAdd creates the entry for id 0 on the first pass, so the timed store finds an
		// entry with empty rankings each time. The id must be the one given to Store.
		Manager->GetScoreMap(ESocialScoreFilter::Global).FindOrAdd(0).ClearRankings();
		State.ResumeTiming();
		// The total of 5,000 is larger than the 1,000 rows, as for one page of a longer board; the
		// check below counts rows, not the total.
		Manager->Store(0, 5000, Rows);
	}
	if (Manager->GetScores(0, ESocialScoreFilter::Global)->Rankings.Num() != 1000)
	{
		State.SkipWithError("the page was not stored");
	}
	Manager->RemoveFromRoot();
}
BENCHMARK(BM_StoreRankings)->Unit(benchmark::kMicrosecond);
}
