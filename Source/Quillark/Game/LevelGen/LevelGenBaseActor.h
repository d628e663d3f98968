#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Game/LevelGen/LevelGenLoadingOverlaySettings.h"
#include "Misc/DateTime.h"
#include "UObject/WeakObjectPtr.h"
#include <atomic>
#include "LevelGenBaseActor.generated.h"

class APlayerState;
class FEvent;
class ULevelGenMap;
class ULevelGenMapIngame;
class ULevelGenRoomInfo;
class ULevelGenRoomInfos;

class ALevelGenBaseActor;

// How the streaming follows a player's focus: normally, reduced while a teleport streams the
// destination, or back from that (Reset).
UENUM(BlueprintType)
enum class EStreamerFocusMode : uint8
{
	Normal = 0,
	ReducedTeleportMode = 1,
	Reset = 2,
};

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FLevelGenMapGenerated, ALevelGenBaseActor*, LevelGenerator, int32, MapSeed);
DECLARE_DYNAMIC_DELEGATE_OneParam(FLevelGenShutdownComplete, ALevelGenBaseActor*, LevelGenerator);

/**
 * Generates a biome's map, or on a network client receives it from the host.
 *
 * A generation started here runs on a worker and takes turns with the game thread: the game
 * thread waits while the generator runs a slice of GeneratorUpdateTimeslice seconds (ended at
 * its first yield point after that), and the generator waits while the game thread runs a
 * frame; each Tick hands it one turn. Two auto-reset events and one atomic flag carry the
 * turns, so the two never run at once and no lock is needed. A pass called directly on a
 * thread, without those events (RunLevelGeneration alone, RegenerateLevel), never yields.
 */
UCLASS(Config = Game)
class QUILLARK_API ALevelGenBaseActor : public AActor
{
	GENERATED_BODY()

public:
	ALevelGenBaseActor();

	virtual void BeginPlay() override;
	// Gives a waiting generator its turn first.
	virtual void Tick(float DeltaSeconds) override;

	bool IsShutDownInitiated() const { return bShutDownInitiated; }
	void InitiateShutDown() { bShutDownInitiated = true; }
	// Marks the generator as shutting down and calls OnComplete (when its function exists) once
	// the biome's rooms have shut down; with no room streaming yet that is at once.
	void Shutdown(FLevelGenShutdownComplete OnComplete);
	// Set when the actor began play on a network client, which never generates.
	bool IsClient() const { return bIsClient; }

	// True once the actor's map is finished; read from other threads, so atomic.
	bool IsFinished() const { return bMapFinished.load(); }
	void SetMapFinished(bool bFinished) { bMapFinished.store(bFinished); }
	// FinishedMap once the map is finished, else null.
	ULevelGenMapIngame* GetFinishedMap() const { return IsFinished() ? FinishedMap : nullptr; }

	// A client goes on with the map rebuilt from the host's bytes as if it had made it.
	virtual void SetMapDataReceivedFromServer(ULevelGenMap* Map);

	// Both the initial and the current seed of Random.
	UFUNCTION(BlueprintCallable, Category = "LevelGen")
	void SetRandomSeed(int32 NewSeed);

	// A new catalogue of the loaded room descriptions, in the transient package.
	void CreateRoomInfos(const TArray<ULevelGenRoomInfo*>& Rooms);

	// One generation pass from the initial seed: GenerateMap, whose map becomes the finished
	// map's when that holds none yet. Runs on the thread that calls it: the worker of a
	// kick-off, or any caller, which then runs it to the end.
	void RunLevelGeneration();
	// A new pass on the calling thread that never yields.
	void RegenerateLevel();
	bool HasGenerationRunReturned() const { return bGenerationRunReturned.load(); }

	// A yield point of the generation (generator thread). Counted; once the slice is used up,
	// hands the turn to the game thread and waits for the next one.
	UFUNCTION(BlueprintCallable, Category = "LevelGen")
	void ConsiderYieldToGameThread();
	int32 GetYieldPointCount() const { return YieldPointCount; }
	// The game thread's side (Tick): when the generator waits, gives it a turn and waits until
	// it yields again or finishes.
	void ConsiderYieldToGeneratorThread();
	bool IsGeneratorWaiting() const { return bGeneratorWaiting.load(); }

	// Takes the two turn events; with bDisable the generator never yields.
	void SyncGameThreadWithGenerator_Initialize(bool bDisable);
	void SyncGameThreadWithGenerator_Finalize();

	// A generation without play: the finished map's map is cleared (or the view made) and a
	// pass starts on a worker; the calling thread waits for its first yield. Later turns come
	// from Tick. When the pass ends, the game thread marks the map finished and broadcasts
	// OnMapGeneratedOffline with the initial seed.
	UFUNCTION(BlueprintCallable, Category = "LevelGen")
	void KickoffOfflineGeneration();
	void OnOfflineGenerationComplete();

	UPROPERTY(BlueprintAssignable, Transient, Category = "LevelGen")
	FLevelGenMapGenerated OnMapGeneratedOffline;

	// Length of one generator slice, in seconds.
	UPROPERTY(Config)
	float GeneratorUpdateTimeslice = 0.004f;

	// Developer switches: draw the rooms' collision, and generate without spawning the map.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Debug")
	bool bDebugShowCollisions = false;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Debug")
	bool bDebugDoNotSpawnMap = false;

	// The new map of one generation pass; none here.
	virtual ULevelGenMap* GenerateMap() { return nullptr; }
	// Adopts a map the layout cache loaded, generated from Seed.
	virtual void ForceLoadedMap(ULevelGenMap* Map, int32 Seed) {}
	// Called before each map of a batch of precalculated maps, after the re-seed.
	virtual void ResetDebugInfo() {}

	// Its seed is the generator's seed.
	FRandomStream Random;

	// The biome whose layout the actor makes; its flags and folder in the layout cache.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "LevelGen")
	EBiome BiomeId = EBiome::NoBiome;

	// The stored layout the actor loads instead of choosing or generating one (a resumed run),
	// and the seed it was generated from; the layout cache sets both after a load.
	UPROPERTY(BlueprintReadWrite, Category = "LevelGen")
	FString LayoutPath;

	UPROPERTY(BlueprintReadWrite, Category = "LevelGen")
	int32 LayoutSeed = 0;

	// Template sets: content may offer alternative room sets, one template chosen per set.
	UFUNCTION(BlueprintNativeEvent, Category = "LevelGen")
	int32 GetNumberOfTemplateSets();
	virtual int32 GetNumberOfTemplateSets_Implementation() { return 0; }
	UFUNCTION(BlueprintNativeEvent, Category = "LevelGen")
	int32 GetNumberOfTemplatesInSet(int32 SetIndex);
	virtual int32 GetNumberOfTemplatesInSet_Implementation(int32 SetIndex) { return 0; }
	// Picks (and applies) a template of the set; the chosen index.
	UFUNCTION(BlueprintNativeEvent, Category = "LevelGen")
	int32 PickTemplateIndex(int32 SetIndex);
	virtual int32 PickTemplateIndex_Implementation(int32 SetIndex) { return 0; }
	UFUNCTION(BlueprintNativeEvent, Category = "LevelGen")
	bool SetTemplateByIndex(int32 SetIndex, int32 TemplateIndex);
	virtual bool SetTemplateByIndex_Implementation(int32 SetIndex, int32 TemplateIndex) { return false; }
	UFUNCTION(BlueprintNativeEvent, Category = "LevelGen")
	void PopAllTemplateSets();
	virtual void PopAllTemplateSets_Implementation() {}

	UPROPERTY(BlueprintReadOnly, Category = "LevelGen")
	ULevelGenMapIngame* FinishedMap = nullptr;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "LevelGen")
	ULevelGenRoomInfos* RoomInfos = nullptr;

	// The loading overlay's settings, edited by the generator's debug window.
	FLevelGenLoadingOverlaySettings LoadingOverlaySettings;

	// The description of a room of the finished map by its name (exact), or null.
	ULevelGenRoomInfo* FindRoomInfo(const FString& RoomName) const;
	// Whether the rooms' levels of detail are ready; the level runtime reports it.
	bool AreLODsReady() const { return bLODsReady; }
	void SetLODsReady(bool bReady) { bLODsReady = bReady; }

	// The streaming focus mode of a player; Normal for a player never set.
	void SetStreamingMode(APlayerState* PlayerState, EStreamerFocusMode Mode, bool bForce);
	EStreamerFocusMode GetStreamingMode(const APlayerState* PlayerState) const;

private:
	TMap<TWeakObjectPtr<APlayerState>, EStreamerFocusMode> StreamingModes;
	std::atomic<bool> bMapFinished = false;
	// Read by the debug window from another thread before it starts a regeneration.
	std::atomic<bool> bGenerationRunReturned = true;
	bool bSyncDisabled = false;
	int32 YieldPointCount = 0;
	// The game thread waits on the first, the generator on the second.
	FEvent* GeneratorYieldEvent = nullptr;
	FEvent* GeneratorResumeEvent = nullptr;
	std::atomic<bool> bGeneratorWaiting = false;
	// The slice clock starts when the actor is made.
	FDateTime SliceStartTime;
	bool bShutDownInitiated = false;
	bool bLODsReady = false;
	bool bIsClient = false;
};
