#pragma once

#include "CoreMinimal.h"
#include "Game/LevelGen/LevelGenBaseActor.h"
#include <atomic>
#include "LevelBootTestTypes.generated.h"

class ULevelGenRoomInfo;

// Work that two threads must never do at the same time: each side enters it around its work,
// and an entry while the other side is inside is noted.
struct FTurnProbe
{
	std::atomic<int32> Inside = 0;
	std::atomic<bool> bOverlapped = false;

	void Enter()
	{
		if (Inside.fetch_add(1) != 0)
		{
			bOverlapped.store(true);
		}
	}
	void Leave() { Inside.fetch_sub(1); }
};

/**
 * A generator of Steps steps of StepSeconds each, a yield point after every step, that makes a
 * map of RoomsPerMap start rooms side by side (none: a failed generation). It counts its
 * passes and the seeds they started from.
 */
UCLASS()
class ALevelBootTestGenerator : public ALevelGenBaseActor
{
	GENERATED_BODY()

public:
	virtual bool CanGenerate() const override { return true; }
	virtual ULevelGenMap* GenerateMap() override;

	int32 Steps = 0;
	double StepSeconds = 0.0;
	int32 RoomsPerMap = 1;
	bool bReturnsNoMap = false;
	ULevelGenRoomInfo* Room = nullptr;
	// When set: the rooms after the first, Spacing apart along X, each joined to the next by a door.
	ULevelGenRoomInfo* OtherRoom = nullptr;
	float Spacing = 2000.f;
	// A room tagged "NotInitialLoaded" (-1: none).
	int32 NotInitialLoadedRoom = -1;
	FTurnProbe* Probe = nullptr;
	// Read by the game thread only after the pass returned.
	TArray<int32> PassSeeds;
};

// Game-thread work of a frame: inside the probe for a little while every tick.
UCLASS()
class ALevelBootProbeActor : public AActor
{
	GENERATED_BODY()

public:
	ALevelBootProbeActor();
	virtual void Tick(float DeltaSeconds) override;

	FTurnProbe* Probe = nullptr;
	// Counts the frames this actor ticked while the generator's pass ran.
	const ALevelGenBaseActor* Generator = nullptr;
	int32 TicksDuringPass = 0;
};

// Notes the level-generation actor's events.
UCLASS()
class ULevelBootRecorder : public UObject
{
	GENERATED_BODY()

public:
	void Watch(ALevelGenBaseActor* Actor);

	UFUNCTION()
	void OnParametersLoaded(ALevelGenBaseActor* LevelGenerator);
	UFUNCTION()
	void OnInitialRoomsShown(ALevelGenBaseActor* Caller);
	UFUNCTION()
	void OnShutdownComplete(ALevelGenBaseActor* LevelGenerator);

	int32 Kickoffs = 0;
	int32 InitialRoomsShown = 0;
	int32 ShutdownsCompleted = 0;
};
