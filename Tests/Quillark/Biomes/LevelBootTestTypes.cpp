#include "LevelBootTestTypes.h"

#include "Game/LevelGen/LevelGenMap.h"
#include "HAL/PlatformTime.h"
#include "Math/TranslationMatrix.h"

namespace
{
	void BusyWait(double Seconds)
	{
		// Spinning keeps the thread occupied inside the probe; zero seconds returns at once.
		const double End = FPlatformTime::Seconds() + Seconds;
		while (FPlatformTime::Seconds() < End)
		{
		}
	}
}

ULevelGenMap* ALevelBootTestGenerator::GenerateMap()
{
	PassSeeds.Add(Random.GetInitialSeed());
	for (int32 Step = 0; Step < Steps; ++Step)
	{
		if (Probe)
		{
			Probe->Enter();
		}
		BusyWait(StepSeconds);
		if (Probe)
		{
			Probe->Leave();
		}
		// Yield only after leaving the probe, or a proper hand-over to the game thread would count
		// as an overlap.
		ConsiderYieldToGameThread();
	}
	if (bReturnsNoMap)
	{
		return nullptr;
	}
	ULevelGenMap* Map = NewObject<ULevelGenMap>(this);
	for (int32 Index = 0; Index < RoomsPerMap; ++Index)
	{
		// Three rooms at the default spacing sit at X 0, 2000 and 4000; zero rooms gives an empty
		// map, not null.
		Map->AddRoom(Index > 0 && OtherRoom != nullptr ? OtherRoom : Room, FTranslationMatrix(FVector(Spacing * Index, 0.f, 0.f)));
		if (Index > 0 && OtherRoom != nullptr)
		{
			// Three rooms get doors 0 to 1 and 1 to 2.
			FLevelGenMapDoorInstance& Door = Map->UsedDoors.AddDefaulted_GetRef();
			Door.RoomIndex = Index - 1;
			Door.RoomIndexDest = Index;
		}
	}
	if (Map->Rooms.IsValidIndex(NotInitialLoadedRoom))
	{
		Map->Rooms[NotInitialLoadedRoom].GenerationTags.Add(TEXT("NotInitialLoaded"));
	}
	return Map;
}

ALevelBootProbeActor::ALevelBootProbeActor()
{
	PrimaryActorTick.bCanEverTick = true;
}

void ALevelBootProbeActor::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	TicksDuringPass += Generator && !Generator->HasGenerationRunReturned() ? 1 : 0;
	if (Probe)
	{
		Probe->Enter();
		BusyWait(0.0002);
		Probe->Leave();
	}
}

void ULevelBootRecorder::Watch(ALevelGenBaseActor* Actor)
{
	Actor->OnLevelGenParametersLoaded.AddDynamic(this, &ULevelBootRecorder::OnParametersLoaded);
	Actor->OnRoomStreamingInitialRoomsShown.AddDynamic(this, &ULevelBootRecorder::OnInitialRoomsShown);
}

void ULevelBootRecorder::OnParametersLoaded(ALevelGenBaseActor* LevelGenerator)
{
	++Kickoffs;
}

void ULevelBootRecorder::OnInitialRoomsShown(ALevelGenBaseActor* Caller)
{
	++InitialRoomsShown;
}

void ULevelBootRecorder::OnShutdownComplete(ALevelGenBaseActor* LevelGenerator)
{
	++ShutdownsCompleted;
}
