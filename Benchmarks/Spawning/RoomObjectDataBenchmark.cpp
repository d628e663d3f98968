// Room object data written by gameplay in one frame: 1,000 placed objects spread over the 60 box
// rooms (BoxRoomMap.h), each linked to its instance of the running biome's map, get three
// parameter writes each through their handles (3,000 writes, each a new value), then the frame
// ends and the next tick broadcasts. The writes are timed; the tick is not, and the counter
// "updates/object" shows that every object heard exactly one broadcast for its three writes.
// Also a player's persistent data of 20 carriers written to a stream and read back onto a
// second player, as a level change does.
#include "BoxRoomMap.h"
#include "Components/SceneComponent.h"
#include "CorvainGameState.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Components/CorvainPersistentDataComponent.h"
#include "Game/LevelGen/LevelGenBaseActor.h"
#include "Game/LevelGen/LevelGenMapRoomObjectDataHandle.h"
#include "Game/LevelGen/LevelGenRoomObjectDataComponent.h"
#include "RoomObjectDataBenchmarkTypes.h"
#include "Serialization/MemoryReader.h"
#include "Serialization/MemoryWriter.h"

#include <benchmark/benchmark.h>

ARoomObjectBenchActor::ARoomObjectBenchActor()
{
	SetRootComponent(CreateDefaultSubobject<USceneComponent>(TEXT("Root")));
	Data = CreateDefaultSubobject<ULevelGenRoomObjectDataComponent>(TEXT("Data"));
	Data->OnDataUpdated.AddDynamic(this, &ARoomObjectBenchActor::HandleDataUpdated);
}

void UPersistentBenchCarrier::SerializePersistentData(FArchive& Ar)
{
	for (int32& Value : Values)
	{
		Ar << Value;
	}
}

namespace
{
	using namespace BoxRoomMap;
	constexpr int32 Objects = 1000;
	constexpr int32 WritesPerObject = 3;

	struct FObjectDataWorld
	{
		UWorld* World = nullptr;
		TArray<ARoomObjectBenchActor*> Actors;
		TArray<FLevelGenMapRoomObjectDataHandle> Handles;

		FObjectDataWorld()
		{
			ProcessNewlyLoadedUObjects();
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("FastBoot_RoomObjectDataBenchmark"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			ACorvainGameState* GameState = World->SpawnActor<ACorvainGameState>();
			World->SetGameState(GameState);
			ALevelGenBaseActor* LevelGen = World->SpawnActor<ALevelGenBaseActor>();
			LevelGen->FinishedMap = MakeMap(1);
			UBiomeManager* Biomes = GameState->GetBiomeManager();
			Biomes->SetCurrentBiome(EBiome::AlienForest);
			Biomes->SetCurrentBiomeMap(LevelGen->FinishedMap, LevelGen);
			Biomes->SetCurrentBiomeState(EBiomeState::Running);
			FActorSpawnParameters Parameters;
			Parameters.SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::AlwaysSpawn;
			for (int32 Index = 0; Index < Objects; ++Index)
			{
				const int32 Room = Index % (RoomsX * RoomsY);
				const FVector Location((Room % RoomsX + 0.5f) * RoomSpacing, (Room / RoomsX + 0.5f) * RoomSpacing, 100.f);
				ARoomObjectBenchActor* Actor = World->SpawnActor<ARoomObjectBenchActor>(Location, FRotator::ZeroRotator, Parameters);
				Actor->Data->Parameters.Add(TEXT("State"), TEXT("off"));
				Actors.Add(Actor);
				Handles.Add(Actor->Data->GetDataHandle());
			}
			World->Tick(LEVELTICK_All, 1.f / 60.f);
		}
	};

	void BM_RoomObjectDataWrites(benchmark::State& State)
	{
		static FObjectDataWorld Level;
		const FName Names[WritesPerObject] = { TEXT("State"), TEXT("Charge"), TEXT("Partner") };
		const FString Values[2] = { TEXT("on"), TEXT("off") };
		// Kept across repetitions: every round's value differs from the last one written.
		static int32 Round = 0;
		int64 Updates = 0;
		for (auto _ : State)
		{
			const FString& Value = Values[Round++ & 1];
			for (FLevelGenMapRoomObjectDataHandle& Handle : Level.Handles)
			{
				for (const FName Name : Names)
				{
					Handle.SetParameter(Level.World, Name, Value);
				}
			}
			State.PauseTiming();
			for (ARoomObjectBenchActor* Actor : Level.Actors)
			{
				Actor->Updates = 0;
			}
			Level.World->Tick(LEVELTICK_All, 1.f / 60.f);
			for (const ARoomObjectBenchActor* Actor : Level.Actors)
			{
				Updates += Actor->Updates;
			}
			State.ResumeTiming();
		}
		State.counters["writes"] = Objects * WritesPerObject;
		State.counters["updates/object"] = benchmark::Counter(static_cast<double>(Updates) / Objects, benchmark::Counter::kAvgIterations);
	}
	BENCHMARK(BM_RoomObjectDataWrites)->Unit(benchmark::kMicrosecond);

	struct FPersistentPlayers
	{
		UWorld* World = nullptr;
		UCorvainPersistentDataComponent* Source = nullptr;
		UCorvainPersistentDataComponent* Target = nullptr;

		FPersistentPlayers()
		{
			ProcessNewlyLoadedUObjects();
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("PersistentDataBenchmark"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			Source = MakePlayer();
			Target = MakePlayer();
		}

		UCorvainPersistentDataComponent* MakePlayer() const
		{
			AActor* Player = World->SpawnActor<AActor>();
			UCorvainPersistentDataComponent* Data = NewObject<UCorvainPersistentDataComponent>(Player);
			Data->RegisterComponent();
			for (int32 Carrier = 0; Carrier < 20; ++Carrier)
			{
				NewObject<UPersistentBenchCarrier>(Player)->RegisterComponent();
			}
			return Data;
		}
	};

	void BM_PersistentDataOf20Carriers(benchmark::State& State)
	{
		static FPersistentPlayers Players;
		TArray<uint8> Stream;
		Stream.Reserve(2048);
		for (auto _ : State)
		{
			Stream.Reset();
			FMemoryWriter Writer(Stream);
			Players.Source->SerializeOwnerPersistentData(Writer);
			FMemoryReader Reader(Stream);
			Players.Target->SerializeOwnerPersistentData(Reader);
			benchmark::DoNotOptimize(Stream.Num());
		}
		State.counters["bytes"] = static_cast<double>(Stream.Num());
	}
	BENCHMARK(BM_PersistentDataOf20Carriers)->Unit(benchmark::kMicrosecond);
}
