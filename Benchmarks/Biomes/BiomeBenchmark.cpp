// The forest's per-frame work in a shelter world whose biome runs on a map of rooms in a grid
// (20 for the generation, 60 for the room test): a whole generation with a far target of 1,000,
// timed frame by frame (the placement slices and the instance creation apart); the quadtree's
// query among 5,000 trees; the landscape component's room test inside and outside the map.
#include "BenchmarkProject.h"
#include "Collision/CollisionMesh.h"
#include "CorvainGameState.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "BiomeBenchmarkTypes.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Environment/MapLandscapeComponent.h"
#include "Game/Environment/ReverseTreeGeneratorComponent.h"
#include "Components/HierarchicalInstancedStaticMeshComponent.h"
#include "Game/Environment/TreeGenerator.h"
#include "Game/Environment/TreeGeneratorQuadTree.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "HAL/PlatformTime.h"
#include "Math/RandomStream.h"
#include "UObject/Package.h"
#include "ZRNRuntimeLandscape.h"

#include <benchmark/benchmark.h>

// The game state class must be this one: the scene casts the world's game state to it to reach the
// biome manager and the landscape component, and uses the result without a null check.
ABiomeBenchmarkGameMode::ABiomeBenchmarkGameMode()
{
	GameStateClass = ACorvainGameState::StaticClass();
}

namespace
{
	constexpr float FrameSeconds = 1.f / 60.f;
	constexpr float RoomSize = 3000.f;
	constexpr float RoomSpacing = 4000.f;

	// A running world with a map of rooms, built whole by the constructor. The project member
	// comes first, so it is set up before the constructor's body creates the world.
	struct FBiomeScene
	{
		FBenchmarkProject Project;
		UWorld* World = nullptr;
		ULevelGenMapIngame* Ingame = nullptr;

		explicit FBiomeScene(int32 Rooms)
		{
			UGameInstance* Instance = NewObject<UBiomeBenchmarkGameInstance>(GetTransientPackage());
			// Nothing the collector can see refers to the instance yet, so it is rooted; the map
			// below is rooted for the same reason.
			Instance->AddToRoot();
			Instance->Init();
			const FURL URL(nullptr, *(FString(TEXT("Shelter_TreeBenchmark?game=")) + ABiomeBenchmarkGameMode::StaticClass()->GetPathName()), TRAVEL_Absolute);
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("Shelter_TreeBenchmark"));
			// The game instance has to be in place before SetGameMode, which creates the game mode
			// through it. The URL's game option names the class, and that class brings the game
			// state.
			World->SetGameInstance(Instance);
			World->SetGameMode(URL);
			World->InitializeActorsForPlay(URL);
			World->BeginPlay();
			World->Tick(LEVELTICK_All, FrameSeconds);
			Ingame = NewObject<ULevelGenMapIngame>(GetTransientPackage());
			Ingame->AddToRoot();
			Ingame->MapData = NewObject<ULevelGenMap>(Ingame);
			// Rooms in rows of five, 1,000 apart.
			for (int32 Index = 0; Index < Rooms; ++Index)
			{
				// Index 7 gives column 2, row 1: a corner at (8000, 4000, 0) and a box up to
				// (11000, 7000, 600). 20 rooms fill four rows, 60 fill twelve.
				const FVector Corner((Index % 5) * RoomSpacing, (Index / 5) * RoomSpacing, 0.f);
				const FBox Box(Corner, Corner + FVector(RoomSize, RoomSize, 600.f));
				FLevelGenMapRoomInstance& Room = Ingame->MapData->Rooms.AddDefaulted_GetRef();
				ULevelGenRoomInfo* Info = NewObject<ULevelGenRoomInfo>(Ingame);
				Info->RoomName = FString::Printf(TEXT("Room%d"), Index);
				Room.Room = Info;
				Room.Collision.Tris = FCollisionMesh::BoxTriangles(Box);
				Room.Collision.AABB = Box;
			}
			Biomes()->SetCurrentBiomeMap(Ingame, nullptr);
			// The landscape lies 10 below the room floors, which are at height 0.
			World->SpawnActor<AZRNRuntimeLandscape>(AZRNRuntimeLandscape::StaticClass(), FTransform(FVector(0.f, 0.f, -10.f)));
		}

		UBiomeManager* Biomes() const { return World->GetGameState<ACorvainGameState>()->GetBiomeManager(); }
		UMapLandscapeComponent* Landscape() const { return World->GetGameState<ACorvainGameState>()->GetMapLandscape(); }

		// Ticks until the landscape reports ready, for at most 120 frames, or two simulated
		// seconds. The tests that need a finished landscape call it before their timed loop.
		void RunBiome()
		{
			Biomes()->SetCurrentBiomeState(EBiomeState::Running);
			for (int32 Frame = 0; Frame < 120 && !Landscape()->IsLandscapeReady(); ++Frame)
			{
				World->Tick(LEVELTICK_All, FrameSeconds);
			}
		}
	};

	// The mesh has bounds but no geometry. Its box starts at height 0, so an instance stands on
	// its location instead of being centred on it. Rooted, as only raw pointers may hold it.
	UStaticMesh* MakeMesh(float Radius, float Height)
	{
		UStaticMesh* Mesh = NewObject<UStaticMesh>(GetTransientPackage());
		Mesh->AddToRoot();
		Mesh->BoundingBox = FBox(FVector(-Radius, -Radius, 0.f), FVector(Radius, Radius, Height));
		return Mesh;
	}

	FTreeDefinitionReference Entry(UStaticMesh* Mesh, float Weight)
	{
		FTreeDefinitionReference Reference;
		Reference.Mesh = Mesh;
		Reference.Weight = Weight;
		Reference.MinScale = 0.8f;
		Reference.MaxScale = 1.2f;
		return Reference;
	}

	ATreeGenerator* MakeGenerator(UWorld* World)
	{
		UStaticMesh* Pine = MakeMesh(200.f, 1200.f);
		UStaticMesh* Bush = MakeMesh(150.f, 400.f);
		ATreeGenerator* Trees = World->SpawnActor<ATreeGenerator>();
		FTreeDefinition PineDefinition;
		PineDefinition.Mesh = Pine;
		PineDefinition.TrunkRadius = 60.f;
		PineDefinition.TrunkHeight = 500.f;
		FTreeDefinition BushDefinition;
		BushDefinition.Mesh = Bush;
		BushDefinition.CanopyRadius = -1.f;
		Trees->TreeDefinitions = {PineDefinition, BushDefinition};
		Trees->RandomSeed = 7;
		Trees->NearAdditiveExtent = FVector2D(3000.f, 3000.f);
		Trees->FarExtent = FVector2D(30000.f, 30000.f);
		Trees->NearElements = {Entry(Pine, 3.f), Entry(Bush, 1.f)};
		Trees->MaxNearElementCount = 400;
		Trees->NearRandomElements = {Entry(Bush, 1.f)};
		Trees->MinNearRandomTreeCount = 100;
		// Minimum and maximum are equal here and for the far and cluster counts below, which
		// leaves no spread in the amount of work asked for.
		Trees->MaxNearRandomTreeCount = 100;
		Trees->FarElements = {Entry(Pine, 4.f), Entry(Bush, 1.f)};
		Trees->MinFarElementCount = 1000;
		Trees->MaxFarElementCount = 1000;
		Trees->MinClusterTreeCount = 60;
		Trees->MaxClusterTreeCount = 60;
		return Trees;
	}

	// Takes the array by value, so sorting leaves the caller's order alone. With 40 values, 0.5
	// reads index 20. A fraction of 1.0 would read index 40, so the clamp brings it to 39, the
	// maximum. An empty array gives 0.
	double Percentile(TArray<double> Values, double Fraction)
	{
		if (Values.IsEmpty())
		{
			return 0.0;
		}
		Values.Sort();
		return Values[FMath::Min(Values.Num() - 1, (int32)(Fraction * Values.Num()))];
	}

	// A whole generation per iteration (a Running again starts it over with the same seed), the
	// whole world frame timed; the counters give the placement frames' p99, the slowest frame
	// that makes instances, the trees placed per millisecond of placement and the frames it took.
	void BM_TreeGeneration(benchmark::State& State)
	{
		FBiomeScene Scene(20);
		ATreeGenerator* Trees = MakeGenerator(Scene.World);
		Trees->Run(false);
		TArray<double> Slices;
		TArray<double> Creations;
		TArray<double> AllSlices;
		TArray<double> AllCreations;
		double PlacementSeconds = 0.0;
		for (auto _ : State)
		{
			Scene.Biomes()->SetCurrentBiomeState(EBiomeState::Running);
			Slices.Reset();
			Creations.Reset();
			// Reset in each iteration, so trees_per_ms sets the last generation's trees against
			// that generation's time alone, while the percentiles draw on the frames of all 40.
			PlacementSeconds = 0.0;
			for (int32 Frame = 0; Frame < 10000 && !Trees->IsComplete(); ++Frame)
			{
				// The step is read before the tick, so a frame is booked under the step it started
				// in, even if the tick moves on to another. Frames that start idle or complete go
				// into neither list.
				const ETreeGenerationStep Before = Trees->GetGenerationStep();
				const double Start = FPlatformTime::Seconds();
				Scene.World->Tick(LEVELTICK_All, FrameSeconds);
				const double Spent = FPlatformTime::Seconds() - Start;
				if (Before == ETreeGenerationStep::FinishPass)
				{
					Creations.Add(Spent);
				}
				else if (Before != ETreeGenerationStep::Idle && Before != ETreeGenerationStep::Complete)
				{
					Slices.Add(Spent);
					PlacementSeconds += Spent;
				}
			}
			AllSlices.Append(Slices);
			AllCreations.Append(Creations);
			// Leaves Running, so that the next iteration's Running is a change of state and not a
			// repeat.
			Scene.Biomes()->SetCurrentBiomeState(EBiomeState::Booting);
		}
		State.counters["p50_slice_ms"] = Percentile(AllSlices, 0.5) * 1000.0;
		State.counters["p99_slice_ms"] = Percentile(AllSlices, 0.99) * 1000.0;
		State.counters["max_create_ms"] = Percentile(AllCreations, 1.0) * 1000.0;
		State.counters["trees"] = Trees->GetNumPlacedTrees();
		State.counters["trees_per_ms"] = PlacementSeconds > 0.0 ? Trees->GetNumPlacedTrees() / (PlacementSeconds * 1000.0) : 0.0;
		State.counters["frames"] = Trees->GetFramesToComplete();
	}
	BENCHMARK(BM_TreeGeneration)->Unit(benchmark::kMillisecond)->Iterations(40);

	void BM_TreeQuadTreeQuery(benchmark::State& State)
	{
		const FRandomStream Stream(11);
		FTreeGeneratorQuadTree Tree({FVector2D(-50000.f, -50000.f), FVector2D(50000.f, 50000.f)}, 100.f);
		for (int32 Index = 0; Index < 5000; ++Index)
		{
			// The largest corner is 49,000 and the box 400 wide, so every element ends by 49,400,
			// inside the tree's 50,000.
			const FVector2D Min(Stream.FRandRange(-49000.f, 49000.f), Stream.FRandRange(-49000.f, 49000.f));
			Tree.Insert({Min, Min + FVector2D(400.f, 400.f)}, Index);
		}
		TArray<int32> Found;
		int32 Query = 0;
		for (auto _ : State)
		{
			++Query;
			// 97 and 89 share no factor, so the window visits 8,633 different places before it
			// repeats. It stays between -40,000 and 37,300 in X and between -30,000 and 32,100 in
			// Y.
			const FVector2D Min(-40000.f + (Query % 97) * 800.f, -30000.f + (Query % 89) * 700.f);
			// Reset keeps the array's memory, so growing it is not paid for in every query.
			Found.Reset();
			Tree.Query({Min, Min + FVector2D(500.f, 500.f)}, Found);
			benchmark::DoNotOptimize(Found.Num());
		}
	}
	BENCHMARK(BM_TreeQuadTreeQuery);

	// A tree's trunk between rooms (inside the map's bounds, touching none) and far outside.
	// A grove of 10,000 hand-placed instances, a third of them on a room's floor and the rest
	// above the landscape: the iteration's time is the frame that applies the worker's results
	// (3,300 removals and 6,700 moves in one batch).
	void BM_ReverseTreeApply(benchmark::State& State)
	{
		FBiomeScene Scene(20);
		Scene.RunBiome();
		UStaticMesh* Pebble = MakeMesh(10.f, 20.f);
		for (auto _ : State)
		{
			AActor* Owner = Scene.World->SpawnActor<AActor>();
			UHierarchicalInstancedStaticMeshComponent* Grove = NewObject<UHierarchicalInstancedStaticMeshComponent>(Owner);
			Grove->SetStaticMesh(Pebble);
			Owner->SetRootComponent(Grove);
			Grove->RegisterComponent();
			// Without this, adding the 10,000 instances could set off rebuilds of the instance
			// tree during the set-up.
			Grove->bAutoRebuildTreeOnInstanceChanges = false;
			for (int32 Index = 0; Index < 10000; ++Index)
			{
				const bool bInRoom = Index % 3 == 0;
				// The first kind falls within X 100 to 2500 and Y 100 to 2300, inside room 0, and
				// at -5 lies between the landscape and the floor. The others run out along
				// negative X, clear of every room, 60 above the landscape.
				const FVector Place = bInRoom ? FVector(100.f + (Index % 97) * 25.f, 100.f + (Index % 89) * 25.f, -5.f) : FVector(-5000.f - Index * 3.f, -3000.f, 50.f);
				Grove->AddInstanceWorldSpace(FTransform(Place));
			}
			UReverseTreeGeneratorComponent* Reverse = NewObject<UReverseTreeGeneratorComponent>(Owner);
			Reverse->RegisterComponent();
			double Applied = 0.0;
			for (int32 Frame = 0; Frame < 1000000 && Reverse->GetProcessingState() != 5; ++Frame)
			{
				const int32 Before = Reverse->GetProcessingState();
				const int32 CountBefore = Grove->GetInstanceCount();
				const double Start = FPlatformTime::Seconds();
				Scene.World->Tick(LEVELTICK_All, FrameSeconds);
				const double Spent = FPlatformTime::Seconds() - Start;
				// The frame is known by its effect: it started in state 4 and changed the instance
				// count. Other frames, such as those spent waiting for the worker, are not
				// reported.
				if (Before == 4 && Grove->GetInstanceCount() != CountBefore)
				{
					Applied = Spent;
				}
			}
			State.SetIterationTime(Applied);
			Owner->Destroy();
		}
	}
	// With manual time only the value given to SetIterationTime counts, so spawning and filling
	// the grove cost nothing in the result.
	BENCHMARK(BM_ReverseTreeApply)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

	void BM_RoomTest(benchmark::State& State)
	{
		FBiomeScene Scene(60);
		Scene.RunBiome();
		const bool bInside = State.range(0) != 0;
		// The inside case is (3500, 3500), the middle of the 1,000 wide gap between four rooms.
		// The trunk, turned by 30 degrees, reaches about 82 from its centre, so it stays some 418
		// clear of the walls.
		const FVector Where = bInside ? FVector(RoomSize + 500.f, RoomSize + 500.f, 0.f) : FVector(-200000.f, 0.f, 0.f);
		const FCollisionMesh Trunk(FBox(FVector(-60.f, -60.f, 0.f), FVector(60.f, 60.f, 500.f)), FTransform(FRotator(0.f, 30.f, 0.f), Where));
		for (auto _ : State)
		{
			benchmark::DoNotOptimize(Scene.Landscape()->IntersectsRoom(Trunk));
		}
	}
	BENCHMARK(BM_RoomTest)->Arg(1)->Arg(0)->ArgNames({"inside_bounds"});
}
