#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include <atomic>
#include "LevelGenBaseActor.generated.h"

class ULevelGenMap;
class ULevelGenMapIngame;
class ULevelGenRoomInfo;
class ULevelGenRoomInfos;

// Generates a biome's map, or on a network client receives it from the host.
UCLASS()
class QUILLARK_API ALevelGenBaseActor : public AActor
{
	GENERATED_BODY()

public:
	virtual void BeginPlay() override;

	bool IsShutDownInitiated() const { return bShutDownInitiated; }
	void InitiateShutDown() { bShutDownInitiated = true; }
	// Set when the actor began play on a network client, which never generates.
	bool IsClient() const { return bIsClient; }

	// True once the actor's map is finished; read from other threads, so atomic.
	bool IsFinished() const { return bMapFinished.load(); }
	void SetMapFinished(bool bFinished) { bMapFinished.store(bFinished); }

	// A client goes on with the map rebuilt from the host's bytes as if it had made it.
	virtual void SetMapDataReceivedFromServer(ULevelGenMap* Map);

	// Both the initial and the current seed of Random.
	UFUNCTION(BlueprintCallable, Category = "LevelGen")
	void SetRandomSeed(int32 NewSeed);

	// A new catalogue of the loaded room descriptions, in the transient package.
	void CreateRoomInfos(const TArray<ULevelGenRoomInfo*>& Rooms);

	// One generation pass from the initial seed: GenerateMap, whose map becomes the finished
	// map's when that holds none yet. Runs on the calling thread until the level boot hands it
	// to a generator thread.
	void RunLevelGeneration();
	// A new pass on the calling thread that never yields.
	void RegenerateLevel();
	bool HasGenerationRunReturned() const { return bGenerationRunReturned.load(); }

	// A yield point of the generation; counted, since a pass runs to its end in one go here.
	UFUNCTION(BlueprintCallable, Category = "LevelGen")
	void ConsiderYieldToGameThread();
	int32 GetYieldPointCount() const { return YieldPointCount; }

	// The new map of one generation pass; none here.
	virtual ULevelGenMap* GenerateMap() { return nullptr; }
	// Adopts a map the layout cache loaded, generated from Seed.
	virtual void ForceLoadedMap(ULevelGenMap* Map, int32 Seed) {}
	// Called before each map of a batch of precalculated maps, after the re-seed.
	virtual void ResetDebugInfo() {}

	// Its seed is the generator's seed.
	FRandomStream Random;

	UPROPERTY(BlueprintReadOnly, Category = "LevelGen")
	ULevelGenMapIngame* FinishedMap = nullptr;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "LevelGen")
	ULevelGenRoomInfos* RoomInfos = nullptr;

	// The description of a room of the finished map by its name (exact), or null.
	ULevelGenRoomInfo* FindRoomInfo(const FString& RoomName) const;
	// Whether the rooms' levels of detail are ready; the level runtime reports it.
	bool AreLODsReady() const { return bLODsReady; }
	void SetLODsReady(bool bReady) { bLODsReady = bReady; }

private:
	std::atomic<bool> bMapFinished = false;
	// Read by the debug window from another thread before it starts a regeneration.
	std::atomic<bool> bGenerationRunReturned = true;
	bool bSyncDisabled = false;
	int32 YieldPointCount = 0;
	bool bShutDownInitiated = false;
	bool bLODsReady = false;
	bool bIsClient = false;
};
