// The room acoustics' costs, with counter "allocs" (heap allocations per iteration):
//  - the set-up of a 100-room, 150-door map (every room themed): at most 20 ms, with exactly 100
//    volumes and 150 portals (checked, the run fails otherwise);
//  - a room volume's point test, 10,000 random points over the 100 rooms: at most 1 µs a point,
//    each answer equal to a brute-force reference (checked);
//  - the enemy counts over 200 enemies in combat (all counted, checked): at most 30 µs, 0
//    allocations after the first count;
//  - a room change on the 100 rooms, back and forth between two neighbours: at most 50 µs.
#include "AkAcousticPortal.h"
#include "AkAudioEvent.h"
#include "AkComponent.h"
#include "Collision/CollisionMesh.h"
#include "CoreMinimal.h"
#include "CorvainGameState.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "Game/Audio/AmbienceTheme.h"
#include "Game/Audio/AudioManager.h"
#include "Game/Audio/CorvainRoomAudioVolume.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomAttributes.h"
#include "Game/LevelGen/LevelGenRoomDoor.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/PlayerCharacter.h"
#include "UObject/GarbageCollection.h"
#include "UObject/UObjectGlobals.h"

#include "AllocationCounter.h"
#include "BenchmarkProject.h"

#include <benchmark/benchmark.h>

namespace
{
	// A 10 by 10 grid of rooms 2000 across, 3000 apart; doors join each room to its right
	// neighbour (90) and the first 60 to the room above (60): 150 doors.
	constexpr int32 GridSide = 10;
	constexpr int32 NumRooms = GridSide * GridSide;
	constexpr int32 NumDoors = 150;
	constexpr float Spacing = 3000.f;
	constexpr float Half = 1000.f;

	FBox RoomBox(int32 Room)
	{
		const FVector Centre((Room % GridSide) * Spacing, (Room / GridSide) * Spacing, 0.f);
		return FBox(Centre - FVector(Half), Centre + FVector(Half));
	}

	struct FRoomWorld
	{
		FRoomWorld()
		{
			UAkGameObject::SetCallRecording(false);
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("RoomAcousticsBenchmark"));
			World->InitializeActorsForPlay(FURL());
			World->BeginPlay();
			ACorvainGameState* GameState = World->SpawnActor<ACorvainGameState>();
			World->SetGameState(GameState);
			Map = NewObject<ULevelGenMapIngame>(World);
			Map->MapData = NewObject<ULevelGenMap>(Map);
			UAmbienceTheme* Theme = NewObject<UAmbienceTheme>(Map, TEXT("BenchTheme"));
			Theme->ExteriorSound = FSoftObjectPath(NewObject<UAkAudioEvent>(Map, TEXT("Play_Bench_Amb")));
			Theme->ExteriorSoundStop = FSoftObjectPath(NewObject<UAkAudioEvent>(Map, TEXT("Stop_Bench_Amb")));
			for (int32 Room = 0; Room < NumRooms; ++Room)
			{
				ULevelGenRoomInfo* Info = NewObject<ULevelGenRoomInfo>(Map->MapData);
				Info->RoomName = FString::Printf(TEXT("Room_%d"), Room);
				Info->Attributes = NewObject<ULevelGenRoomAttributes>(Info);
				Info->Attributes->AmbienceTheme = FSoftObjectPath(Theme);
				FLevelGenMapRoomInstance& Instance = Map->MapData->Rooms.AddDefaulted_GetRef();
				Instance.Room = Info;
				Instance.RoomTrn = FTransform(RoomBox(Room).GetCenter()).ToMatrixWithScale();
				Instance.Collision.AABB = RoomBox(Room);
				Instance.Collision.Tris = FCollisionMesh::BoxTriangles(RoomBox(Room));
			}
			ULevelGenRoomDoor* RoomDoor = NewObject<ULevelGenRoomDoor>(Map->MapData);
			for (int32 Room = 0; Room < NumRooms && Map->MapData->UsedDoors.Num() < NumDoors; ++Room)
			{
				if (Room % GridSide + 1 < GridSide)
				{
					AddDoor(RoomDoor, Room, Room + 1);
				}
			}
			for (int32 Room = 0; Map->MapData->UsedDoors.Num() < NumDoors; ++Room)
			{
				AddDoor(RoomDoor, Room, Room + GridSide);
			}
			Map->RebuildSpatialStructures();
			GameState->GetBiomeManager()->SetCurrentBiomeMap(Map, nullptr);
			Manager = World->SpawnActor<AAudioManager>();
			ACorvainPlayerController* Controller = World->SpawnActor<ACorvainPlayerController>();
			// The room change is the local player's only.
			Controller->SetPlayer(NewObject<ULocalPlayer>(World));
			Controller->PlayerState = World->SpawnActor<ACorvainPlayerState>();
			APlayerCharacter* Character = World->SpawnActor<APlayerCharacter>(RoomBox(44).GetCenter(), FRotator::ZeroRotator);
			Controller->Possess(Character);
			Manager->AddPlayer(Character);
			PlayerState = Controller->PlayerState;
			PlayerCharacter = Character;
		}

		void AddDoor(ULevelGenRoomDoor* RoomDoor, int32 From, int32 To)
		{
			FLevelGenMapDoorInstance& Door = Map->MapData->UsedDoors.AddDefaulted_GetRef();
			Door.Door = RoomDoor;
			Door.RoomIndex = From;
			Door.RoomIndexDest = To;
			Door.Transform = FTransform((RoomBox(From).GetCenter() + RoomBox(To).GetCenter()) * 0.5f).ToMatrixWithScale();
		}

		~FRoomWorld()
		{
			World->DestroyWorld(false);
			CollectGarbage(RF_NoFlags);
			UAkGameObject::SetCallRecording(true);
		}

		// The local player is found through the engine.
		FBenchmarkProject Project;
		UWorld* World = nullptr;
		ULevelGenMapIngame* Map = nullptr;
		AAudioManager* Manager = nullptr;
		APlayerState* PlayerState = nullptr;
		APlayerCharacter* PlayerCharacter = nullptr;
	};

	void BM_SetUpRoomAmbiences(benchmark::State& State)
	{
		FRoomWorld Rooms;
		for (auto _ : State)
		{
			Rooms.Manager->SetUpRoomAmbiences();
			State.PauseTiming();
			// The destroyed volumes and portals of the last set-up are not the next one's cost.
			CollectGarbage(RF_NoFlags);
			State.ResumeTiming();
		}
		int32 Volumes = 0;
		for (const FRoomAmbienceState& Room : Rooms.Manager->RoomAmbienceStates)
		{
			Volumes += IsValid(Room.AudioVolume) ? 1 : 0;
		}
		if (Volumes != NumRooms || Rooms.Manager->AcousticPortals.Num() != NumDoors)
		{
			State.SkipWithError("the set-up did not build one volume per room and one portal per door");
		}
	}
	BENCHMARK(BM_SetUpRoomAmbiences)->Unit(benchmark::kMillisecond);

	void BM_RoomVolumeEncompassesPoint(benchmark::State& State)
	{
		FRoomWorld Rooms;
		Rooms.Manager->SetUpRoomAmbiences();
		FRandomStream Random(7);
		TArray<FVector> Points;
		TArray<int32> Volumes;
		for (int32 Index = 0; Index < 10000; ++Index)
		{
			Points.Add(FVector(Random.FRandRange(-Half * 2.f, GridSide * Spacing), Random.FRandRange(-Half * 2.f, GridSide * Spacing), Random.FRandRange(-Half * 2.f, Half * 2.f)));
			Volumes.Add(Random.RandRange(0, NumRooms - 1));
		}
		// The reference: the map's room when it knows one, else the grown box (boxes hold their shape).
		for (int32 Index = 0; Index < Points.Num(); ++Index)
		{
			const ACorvainRoomAudioVolume* Volume = Rooms.Manager->RoomAmbienceStates[Volumes[Index]].AudioVolume;
			int32 MapRoom = -1;
			for (int32 Room = 0; Room < NumRooms && MapRoom == -1; ++Room)
			{
				MapRoom = RoomBox(Room).IsInside(Points[Index]) ? Room : -1;
			}
			const bool bExpected = MapRoom == -1 ? RoomBox(Volumes[Index]).ExpandBy(1000.f).IsInside(Points[Index]) : MapRoom == Volumes[Index];
			if (Volume->EncompassesPoint(Points[Index]) != bExpected)
			{
				State.SkipWithError("an answer differs from the brute-force reference");
				return;
			}
		}
		int32 Inside = 0;
		for (auto _ : State)
		{
			for (int32 Index = 0; Index < Points.Num(); ++Index)
			{
				Inside += Rooms.Manager->RoomAmbienceStates[Volumes[Index]].AudioVolume->EncompassesPoint(Points[Index]) ? 1 : 0;
			}
		}
		benchmark::DoNotOptimize(Inside);
		State.SetItemsProcessed(State.iterations() * Points.Num());
	}
	BENCHMARK(BM_RoomVolumeEncompassesPoint)->Unit(benchmark::kMillisecond);

	void BM_PlayerRoomChange(benchmark::State& State)
	{
		FRoomWorld Rooms;
		Rooms.Manager->SetUpRoomAmbiences();
		UFunction* Change = Rooms.Manager->FindFunction(TEXT("OnPlayerRoomChanged"));
		struct FParams
		{
			APlayerState* PlayerState;
			int32 NewRoomIndex;
			int32 OldRoomIndex;
		};
		// The progress manager's broadcast reaches the handler by name, as here.
		FParams Params{Rooms.PlayerState, 44, -1};
		Rooms.Manager->ProcessEvent(Change, &Params);
		for (auto _ : State)
		{
			Params.OldRoomIndex = Params.NewRoomIndex;
			Params.NewRoomIndex = Params.NewRoomIndex == 44 ? 45 : 44;
			Rooms.Manager->ProcessEvent(Change, &Params);
		}
		if (Rooms.Manager->GetCurrentRoomName() != TEXT("Room_44") && Rooms.Manager->GetCurrentRoomName() != TEXT("Room_45"))
		{
			State.SkipWithError("the room change was refused");
		}
	}
	BENCHMARK(BM_PlayerRoomChange)->Unit(benchmark::kMicrosecond);

	void BM_UpdateEnemyCounts(benchmark::State& State)
	{
		FRoomWorld Rooms;
		AEnemyManager* Enemies = Rooms.World->SpawnActor<AEnemyManager>();
		FEnemyAudioThreatSettingsGroup Group;
		Group.Enemies.Add(TSoftClassPtr<AEnemyBase>(AEnemyBase::StaticClass()));
		Group.Settings.BaseThreatValuePerEnemy = 1.f;
		Group.Settings.MaxTotalThreatFromEnemyType = 1000.f;
		Enemies->EnemyAudioThreatSettings.GroupThreatSettings = {Group};
		const FVector Centre = RoomBox(44).GetCenter();
		for (int32 Index = 0; Index < 200; ++Index)
		{
			AEnemyBase* Enemy = Rooms.World->SpawnActor<AEnemyBase>(Centre + FVector(300.f + 10.f * (Index % 20), 10.f * (Index / 20), 0.f), FRotator::ZeroRotator);
			Enemy->SetAggressionStateForTest(EAggressionState::EAS_InCombat);
			Enemy->GetCurrentEnemyStatus().AggressionState = uint8(EAggressionState::EAS_InCombat);
		}
		// The player stands in a room: the counts are taken.
		Rooms.Manager->GetLocalPlayerInfo(nullptr)->AmbienceRoomIndex = 44;
		UFunction* Count = Rooms.Manager->FindFunction(TEXT("UpdateEnemyCounts"));
		Rooms.Manager->ProcessEvent(Count, nullptr);
		if (Rooms.Manager->GetTotalEnemyCount() != 200)
		{
			State.SkipWithError("the 200 enemies in combat were not all counted");
			return;
		}
		AllocationCounter::Start();
		for (auto _ : State)
		{
			Rooms.Manager->ProcessEvent(Count, nullptr);
		}
		State.counters["allocs"] = benchmark::Counter(static_cast<double>(AllocationCounter::Stop()), benchmark::Counter::kAvgIterations);
	}
	BENCHMARK(BM_UpdateEnemyCounts)->Unit(benchmark::kMicrosecond);
}
