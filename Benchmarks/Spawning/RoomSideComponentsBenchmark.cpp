// The room-side components' per-frame work on the box-room map (BoxRoomMap.h): a player standing
// on a static floor in room 0 with its safe location (the four probes of the last frame read and
// four new ones asked and run: the time includes running them) and its room kill plane; a
// lockdown's update for a room with 6 doors and 2 players in sight; and the placement adjuster's
// worst case, a crate just under the bottom face of a thick slab, pushed down by every one of the
// 101 encroachment queries of its open-space search.
#include "AllocationCounter.h"
#include "BenchmarkProject.h"
#include "BoxRoomMap.h"
#include "Components/BoxComponent.h"
#include "CorvainConsoleVariables.h"
#include "CorvainGameState.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Game/Components/ActorPlacementAdjuster.h"
#include "Game/Components/RoomLockdownControlComponent.h"
#include "Game/Components/RuntimePlayerRoomKillZ.h"
#include "Game/Components/SafeLocationComponent.h"
#include "Game/LevelGen/Radud/RadudLocatorSpawnInfoComponent.h"
#include "Game/LevelObjects/Door.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Spawning/MasterOverseer.h"
#include "GameFramework/CharacterMovementComponent.h"

#include <benchmark/benchmark.h>

namespace
{
	using namespace BoxRoomMap;

	// Extent holds half sizes, as box components take them. The extent, collision profile and
	// mobility are set before RegisterComponent, because InitBoxExtent does not update physics
	// that already exists; registration then builds the body from the final values.
	AActor* SpawnBox(UWorld* World, const FVector& Centre, const FVector& Extent, bool bMovable = false)
	{
		AActor* Actor = World->SpawnActor<AActor>();
		UBoxComponent* Box = NewObject<UBoxComponent>(Actor, TEXT("Box"));
		Box->InitBoxExtent(Extent);
		Box->SetCollisionProfileName(TEXT("BlockAll"), false);
		Box->SetMobility(bMovable ? EComponentMobility::Movable : EComponentMobility::Static);
		Actor->SetRootComponent(Box);
		Box->RegisterComponent();
		Actor->SetActorLocation(Centre);
		return Actor;
	}

	// One world shared by the four benchmarks below. Project is declared first, so it is
	// constructed before the constructor body creates the world. The constructor sets up the
	// biome, records, floor and players, runs a few frames, and only then makes the lockdown and
	// the crate.
	struct FRoomSideScene
	{
		FBenchmarkProject Project;
		UWorld* World = nullptr;
		TArray<APlayerCharacter*> Players;
		URoomLockdownControlComponent* Lockdown = nullptr;
		AActor* Crate = nullptr;
		UActorPlacementAdjuster* Adjuster = nullptr;
		FVector CrateStart = FVector::ZeroVector;

		FRoomSideScene()
		{
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("RoomSideComponentsBenchmark"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			ACorvainGameState* GameState = World->SpawnActor<ACorvainGameState>();
			World->SetGameState(GameState);
			GameState->GetBiomeManager()->SetCurrentBiome(EBiome::AlienForest);
			GameState->GetBiomeManager()->SetCurrentBiomeMap(MakeMap(1), nullptr);
			// The records go to whichever biome is active, so this lookup comes after
			// SetCurrentBiome. The loop then adds one record per room, in room order.
			FBiomeData& Biome = GameState->GetMasterOverseer()->GetBiomeData(UMasterOverseer::GetActiveBiome(World));
			for (int32 Room = 0; Room < RoomsX * RoomsY; ++Room)
			{
				Biome.RoomPersistenceDatas.Emplace(Room);
			}
			// Room 0 spans 0 to 1200 in X and Y; its floor's top is at Z 0.
			SpawnBox(World, FVector(600.f, 600.f, -50.f), FVector(600.f, 600.f, 50.f));
			for (int32 Index = 0; Index < 2; ++Index)
			{
				FActorSpawnParameters Params;
				Params.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
				// The players stand at X 400 and 700 in the middle of the floor's Y range.
				// AlwaysSpawn keeps an overlap from refusing the spawn, which would leave a null
				// pointer for the next lines to use.
				APlayerCharacter* Player = World->SpawnActor<APlayerCharacter>(FVector(400.f + 300.f * Index, 600.f, 95.f), FRotator::ZeroRotator, Params);
				Player->GetCharacterMovement()->SetMovementMode(MOVE_Walking);
				Player->EnteredRoom(0);
				Players.Add(Player);
			}
			// The players get five frames of 1/60 second, about 83 ms, before the timed calls. The
			// lockdown and the crate do not exist yet, so these frames cannot change them.
			for (int32 Frame = 0; Frame < 5; ++Frame)
			{
				World->Tick(LEVELTICK_All, 1.f / 60.f);
			}
			MakeLockdown();
			MakeCrate();
		}

		void MakeLockdown()
		{
			AActor* Owner = World->SpawnActor<AActor>();
			// A plain actor has no root component and so no transform; without this one the
			// SetActorLocation below would have no effect.
			USceneComponent* Root = NewObject<USceneComponent>(Owner, TEXT("Root"));
			Owner->SetRootComponent(Root);
			Root->RegisterComponent();
			Owner->SetActorLocation(FVector(600.f, 300.f, 100.f));
			// Six doors at X 0, 200, up to 1000, near the room's far Y side. Each gets a different
			// second value, 1 to 6, and all are set up before the lockdown component is added.
			for (int32 Index = 0; Index < 6; ++Index)
			{
				ADoor* Door = World->SpawnActor<ADoor>(FVector(200.f * Index, 1150.f, 0.f), FRotator::ZeroRotator);
				Door->RadudSpawnInfo->SetRadudSpawnInfo(0, 1 + Index, nullptr);
			}
			Lockdown = URoomLockdownControlComponent::AddWithSettings(Owner, false, true, 0x7FFFFFFF);
		}

		void MakeCrate()
		{
			// The variable is 1 while the adjuster is created and registered and 0 again at the
			// end, so the benchmark's direct ticks run with it at 0.
			CorvainConsoleVariables::CVarActorPlacementAdjusterEnable->Set(1, ECVF_SetByCode);
			// A slab 2000 thick and 5000 wide whose bottom face is at Z 2000, in room 1.
			SpawnBox(World, FVector(1600.f, 600.f, 3000.f), FVector(2500.f, 2500.f, 1000.f));
			Crate = World->SpawnActor<AActor>();
			UBoxComponent* Box = NewObject<UBoxComponent>(Crate, TEXT("Box"));
			Box->InitBoxExtent(FVector(25.f));
			Box->SetCollisionProfileName(TEXT("BlockAll"), false);
			Crate->SetRootComponent(Box);
			Box->RegisterComponent();
			// The centre is at Z 1945, so the crate's top is at 1970, 30 below the slab's bottom
			// face.
			CrateStart = FVector(1600.f, 600.f, 2000.f - 25.f - 20.f - 10.f);
			Crate->SetActorLocation(CrateStart);
			Adjuster = NewObject<UActorPlacementAdjuster>(Crate, TEXT("Adjuster"));
			Adjuster->bRepelGeometry = true;
			Adjuster->RegisterComponent();
			CorvainConsoleVariables::CVarActorPlacementAdjusterEnable->Set(0, ECVF_SetByCode);
		}
	};

	FRoomSideScene& Scene()
	{
		// Built on the first call, whichever benchmark makes it, so each one also runs alone under
		// a filter. The calls come before the timed loops, which keeps construction out of the
		// measurements.
		static FRoomSideScene Instance;
		return Instance;
	}

	void BM_SafeLocationTick(benchmark::State& State)
	{
		FRoomSideScene& S = Scene();
		USafeLocationComponent* Safe = S.Players[0]->SafeLocationComponent;
		FActorComponentTickFunction* Tick = &Safe->PrimaryComponentTick;
		AllocationCounter::Start();
		for (auto _ : State)
		{
			Safe->TickComponent(1.f / 60.f, LEVELTICK_All, Tick);
			// The world itself is not ticked here, so the probes just asked for must be run by
			// hand; otherwise the next TickComponent would find no results to read.
			S.World->RunAsyncCollisionQueries();
		}
		// The counter runs across the whole loop, and kAvgIterations divides its total by the
		// number of iterations.
		State.counters["allocs/iter"] = benchmark::Counter(double(AllocationCounter::Stop()), benchmark::Counter::kAvgIterations);
		State.counters["pending"] = Safe->GetNumPendingGroundTraces();
		State.counters["stored"] = Safe->HasSafeLocation() ? 1 : 0;
	}
	BENCHMARK(BM_SafeLocationTick)->Unit(benchmark::kMicrosecond);

	void BM_KillPlaneTick(benchmark::State& State)
	{
		FRoomSideScene& S = Scene();
		URuntimePlayerRoomKillZ* KillPlane = S.Players[0]->FindComponentByClass<URuntimePlayerRoomKillZ>();
		AllocationCounter::Start();
		for (auto _ : State)
		{
			// Called directly without a world tick, so the player does not move between calls.
			KillPlane->RoomKillZ_Tick(1.f / 60.f);
		}
		State.counters["allocs/iter"] = benchmark::Counter(double(AllocationCounter::Stop()), benchmark::Counter::kAvgIterations);
	}
	BENCHMARK(BM_KillPlaneTick)->Unit(benchmark::kMicrosecond);

	void BM_LockdownUpdate(benchmark::State& State)
	{
		FRoomSideScene& S = Scene();
		AllocationCounter::Start();
		for (auto _ : State)
		{
			S.Lockdown->UpdateLockdown();
		}
		State.counters["allocs/iter"] = benchmark::Counter(double(AllocationCounter::Stop()), benchmark::Counter::kAvgIterations);
		// Read after the last update, these two show the state that was measured; all six doors
		// found gives 6.
		State.counters["locked"] = S.Lockdown->IsLockedDown() ? 1 : 0;
		State.counters["doors"] = S.Lockdown->GetCachedRoomDoors().Num();
	}
	BENCHMARK(BM_LockdownUpdate)->Unit(benchmark::kMicrosecond);

	void BM_PlacementAdjusterWorstCase(benchmark::State& State)
	{
		FRoomSideScene& S = Scene();
		FActorComponentTickFunction* Tick = &S.Adjuster->PrimaryComponentTick;
		for (auto _ : State)
		{
			State.PauseTiming();
			// The adjuster moves the crate, so each pass starts by putting it back; otherwise
			// later passes would begin where the last one ended and not measure the worst case.
			// The move is left out of the timing.
			S.Crate->SetActorLocation(S.CrateStart);
			State.ResumeTiming();
			S.Adjuster->TickComponent(1.f, LEVELTICK_All, Tick);
		}
		// The last pass's shift, negative when the crate went down: ending at Z 1900 would give
		// -45.
		State.counters["raisedZ"] = S.Crate->GetActorLocation().Z - S.CrateStart.Z;
	}
	BENCHMARK(BM_PlacementAdjusterWorstCase)->Unit(benchmark::kMicrosecond);
}
