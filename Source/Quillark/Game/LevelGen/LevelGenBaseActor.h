#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Game/LevelGen/LevelGenFocusObject.h"
#include "Game/LevelGen/LevelGenLoadingOverlaySettings.h"
#include "Game/LevelGen/LevelGenStreamingHeuristic.h"
#include "Misc/DateTime.h"
#include "Templates/Function.h"
#include "UObject/PrimaryAssetId.h"
#include "UObject/WeakObjectPtr.h"
#include <atomic>
#include "LevelGenBaseActor.generated.h"

class ALevelGenNetworkActor;
class ALevelGenRoomStreamingActor;
class APlayerState;
class FEvent;
class ULevelGenStartLocationOverride;
class UMaterialInterface;
struct FStreamableHandle;
class ULevelGenMap;
class ULevelGenMapIngame;
class ULevelGenRoomInfo;
class ULevelGenRoomInfos;
class USpatialGrid;
class USpatialGridObject;

class ALevelGenBaseActor;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FLevelGenMapGenerated, ALevelGenBaseActor*, LevelGenerator, int32, MapSeed);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FLevelGenReady, ALevelGenBaseActor*, LevelGenerator);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FLevelGenParametersLoaded, ALevelGenBaseActor*, LevelGenerator);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FLevelGenCompletionEvent, ALevelGenBaseActor*, Caller);
DECLARE_DYNAMIC_DELEGATE_OneParam(FLevelGenShutdownComplete, ALevelGenBaseActor*, LevelGenerator);

// A map made ahead of play by RegeneratePrecalculatedMaps, with the seed it came from.
USTRUCT(BlueprintType)
struct QUILLARK_API FLevelGenPrecalculatedMap
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "LevelGen")
	int32 Seed = 0;

	UPROPERTY(EditAnywhere, Category = "LevelGen")
	ULevelGenMap* MapData = nullptr;
};

/**
 * Turns a biome level into playable rooms: loads the catalogue of room descriptions, obtains
 * the map (from the layout cache, from a generation on a worker, or on a co-op client from the
 * host), hands it to the game state, makes one streaming actor per room and reports once the
 * initial rooms are shown; at the end of the biome it shuts the rooms down.
 *
 * A generation started here runs on a worker and takes turns with the game thread: the game
 * thread waits while the generator runs a slice of GeneratorUpdateTimeslice seconds (ended at
 * its first yield point after that), and the generator waits while the game thread runs a
 * frame; each Tick hands it one turn. Two auto-reset events and one atomic flag carry the
 * turns, so the two never run at once and no lock is needed. A pass called directly on a
 * thread, without those events (RunLevelGeneration alone, RegenerateLevel), never yields.
 *
 * Every way of getting a map fails one way: the cause is logged, an actor that can generate
 * falls back to a live generation, and a client or an actor that cannot returns to the menu.
 */
UCLASS(Config = Game)
class QUILLARK_API ALevelGenBaseActor : public AActor
{
	GENERATED_BODY()

public:
	ALevelGenBaseActor();

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void BeginDestroy() override;
	// Gives a waiting generator its turn first, then follows the shutdown.
	virtual void Tick(float DeltaSeconds) override;

	// Run once loading has finished (replaces an earlier one); spawning the actor starts the boot.
	void Boot_Async(TFunction<void()> Callback) { BootCallback = MoveTemp(Callback); }
	void SetShouldKickoffOnLoad(bool bKickoff) { bShouldKickoffOnLoad = bKickoff; }

	UFUNCTION(BlueprintCallable, Category = "LevelGen")
	bool IsShutDownInitiated() const { return ShutdownState != 0; }
	UFUNCTION(BlueprintCallable, Category = "LevelGen")
	bool IsShuttingDown() const { return ShutdownState == 1; }
	UFUNCTION(BlueprintCallable, Category = "LevelGen")
	bool IsShutDownFinished() const { return ShutdownState == 2; }
	// Tells every room to shut down; OnComplete (when its function exists) is called once the
	// last room reported, or at once when there are no rooms.
	void Shutdown(FLevelGenShutdownComplete OnComplete);
	UFUNCTION(BlueprintCallable, Category = "LevelGen")
	void Shutdown();
	UFUNCTION()
	void OnRoomShutdown(ALevelGenRoomStreamingActor* Room);
	// Once a room's levels are in, tags their lighting data with the room's index.
	UFUNCTION()
	void PrepareRadudRoomDataOnVaduzGridContainers(ALevelGenRoomStreamingActor* Room);
	// Set when the actor began play on a network client, which never generates.
	bool IsClient() const { return bIsClient; }
	bool IsWaitingMapDataFromServer() const;

	// True once loading has finished or an offline pass completed; read from other threads.
	UFUNCTION(BlueprintPure, Category = "LevelGen")
	bool IsFinished() const { return bFinished.load(); }
	void SetMapFinished(bool bInFinished) { bFinished.exchange(bInFinished); }
	// FinishedMap once the map is finished, else null.
	UFUNCTION(BlueprintPure, Category = "LevelGen")
	ULevelGenMapIngame* GetFinishedMap() const { return IsFinished() ? FinishedMap : nullptr; }
	void SetFinishedMap(ULevelGenMapIngame* Map) { FinishedMap = Map; }

	// A client goes on with the map rebuilt from the host's bytes as if it had made it; once,
	// and only with a map whose indices hold.
	virtual void SetMapDataReceivedFromServer(ULevelGenMap* Map);

	// Both the initial and the current seed of Random.
	UFUNCTION(BlueprintCallable, Category = "LevelGen")
	void SetRandomSeed(int32 NewSeed);
	// The seed the current map was generated from, and where the map came from ("cache <file>",
	// "live" or "server"; empty before a map is finished).
	int32 GetMapSeed() const { return Random.GetInitialSeed(); }
	const FString& GetMapSource() const { return MapSource; }

	// A new catalogue of the loaded room descriptions, in the transient package.
	void CreateRoomInfos(const TArray<ULevelGenRoomInfo*>& Rooms);

	// Loading the catalogue: every "LevelGenRoomInfo" primary asset, asynchronously.
	void KickoffGeneratorLoad();
	// The catalogue arrived: descriptions with a "Map" asset outside the never-cooked folders,
	// sorted by name; then the map is awaited from the host or a generation starts.
	void OnGeneratorLoaded();
	// Chooses where the map comes from: the layout cache, or a live generation on a worker.
	void KickoffGeneration();
	// Game thread, after every way of getting a map; a failed one is retried or reported.
	void OnGenerationCompleted();

	// One generation pass from the initial seed: GenerateMap, whose map becomes the finished
	// map's when that holds none yet. Runs on the thread that calls it: the worker of a
	// kick-off, or any caller, which then runs it to the end.
	void RunLevelGeneration();
	// A new pass on the calling thread that never yields.
	void RegenerateLevel();
	bool HasGenerationRunReturned() const { return bGenerationPassDone.load(); }
	// Count maps made one after the other without play, each from the hashed successor of the
	// last seed; gives up after 10 x Count passes that made none.
	void RegeneratePrecalculatedMaps(int32 Count);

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

	// The initial rooms are shown and their locators spawned: the level is ready to play.
	void FinishedLoading();

	// Moves every player's streaming box (Tick); logs each player's change of room.
	virtual void UpdateStreamerPosition(float DeltaSeconds);

	// Where a room's debug label goes: over the middle of its collision, 100 above its top.
	FVector GetRoomInstanceDebugPosition(int32 RoomIndex) const;

	// The seed after Seed in a series of generations: one pass of the 32-bit integer hash.
	static int32 HashNextSeed(int32 Seed);
	// The folders of "DirectoriesToNeverCook" entries ("(Path=\"/Game/Dir\")"); entries without
	// a directory are left out.
	static TArray<FString> ParseNeverCookDirectories(const TArray<FString>& Entries);

	UPROPERTY(BlueprintAssignable, Transient, Category = "LevelGen")
	FLevelGenMapGenerated OnMapGeneratedOffline;

	UPROPERTY(BlueprintAssignable, Transient, Category = "LevelGen")
	FLevelGenReady OnLevelGenReady;

	UPROPERTY(BlueprintAssignable, Transient, Category = "LevelGen")
	FLevelGenParametersLoaded OnLevelGenParametersLoaded;

	UPROPERTY(BlueprintAssignable, Category = "LevelGen")
	FLevelGenCompletionEvent OnRoomStreamingInitialRoomsShown;

	// Content hears that the level is ready (after OnRoomStreamingInitialRoomsShown).
	UFUNCTION(BlueprintImplementableEvent, Category = "LevelGen")
	void GenerationDone();

	// Length of one generator slice, in seconds.
	UPROPERTY(Config)
	float GeneratorUpdateTimeslice = 0.004f;

	// Extra generations still to run before the level goes on, each from the hashed next seed.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Debug")
	int32 DebugGenerateLevelsUntilFailure = 0;

	// Developer switches: draw the rooms' collision, and generate without spawning the map.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Debug")
	bool bDebugShowCollisions = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Debug")
	bool bDebugDoNotSpawnMap = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Debug")
	UMaterialInterface* DebugCollisionVisualizationMaterial = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Instanced, Category = "LevelGen")
	ULevelGenStartLocationOverride* StartLocationOverride = nullptr;

	// Flag names for content.
	UPROPERTY(EditAnywhere, Category = "LevelGen")
	TArray<FName> LevelGenReleventFlags;

	// Taken from ZRN.LevelGenCacheEnabled when the actor is made.
	UPROPERTY(BlueprintReadOnly, Category = "LevelGen")
	bool bIsLevelGenCacheEnabled = true;

	// Set once the catalogue is loaded.
	UPROPERTY(BlueprintReadOnly, Category = "LevelGen")
	bool bIsLevelGenReady = false;

	// One streaming actor per room, in room-index order.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "LevelGen")
	TArray<ALevelGenRoomStreamingActor*> RoomActors;

	// The host's replicated sublevel choices; spawned by the host at each streaming activation.
	UPROPERTY(Transient)
	ALevelGenNetworkActor* NetworkActor = nullptr;

	// Rooms whose initial load or show is still awaited.
	UPROPERTY(Transient)
	TArray<ALevelGenRoomStreamingActor*> InitialLoadLevels;

	UPROPERTY(EditAnywhere, Category = "LevelGen")
	TArray<FLevelGenPrecalculatedMap> PrecalculatedMaps;

	UPROPERTY(Transient)
	TArray<FPrimaryAssetId> AllRoomInfoIds;

	// Every loaded room description whose level exists.
	UPROPERTY(Transient)
	TArray<ULevelGenRoomInfo*> AllRoomInfos;

	// The new map of one generation pass; none here (an actor that cannot generate).
	virtual ULevelGenMap* GenerateMap() { return nullptr; }
	// Whether GenerateMap makes maps: generator classes answer true.
	virtual bool CanGenerate() const { return false; }
	// Adopts a map the layout cache loaded, generated from Seed.
	virtual void ForceLoadedMap(ULevelGenMap* Map, int32 Seed) {}
	// Called before each map of a batch of precalculated maps, after the re-seed.
	virtual void ResetDebugInfo() {}

	// Its seed is the generator's seed.
	FRandomStream Random;

	// The biome whose layout the actor makes; its flags and folder in the layout cache.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "LevelGen")
	EBiome BiomeId = EBiome::NoBiome;

	// The configuration of the biome an actor placed in its level plays (no boot environment
	// names one there); a resume point keeps it, so the run can be re-entered. Nothing else reads it.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "LevelGen")
	class UBiomeConfig* PlacedBiomeConfig = nullptr;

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

	UPROPERTY(Transient, BlueprintReadOnly, Category = "LevelGen")
	ULevelGenMapIngame* FinishedMap = nullptr;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "LevelGen")
	ULevelGenRoomInfos* RoomInfos = nullptr;

	// The loading overlay's settings, edited by the generator's debug window.
	FLevelGenLoadingOverlaySettings LoadingOverlaySettings;

	// The description of a room of the finished map by its name (exact), or null.
	ULevelGenRoomInfo* FindRoomInfo(const FString& RoomName) const;
	// True when every room that is neither shown nor without levels of detail stands unloaded
	// behind its visible levels of detail.
	UFUNCTION(BlueprintPure, Category = "LevelGen")
	bool AreLODsReady() const;

	// Every room's levels registered with the world (after a generation pass only).
	UFUNCTION(BlueprintCallable, Category = "LevelGen")
	void AddAllRoomsToWorld();
	// Every room's always-present and level-of-detail levels taken out of the world again (after
	// a generation pass only).
	UFUNCTION(BlueprintCallable, Category = "LevelGen")
	void RemoveAllRoomsFromWorld();

	// Take effect at the next activation.
	UFUNCTION(BlueprintCallable, Category = "LevelGen")
	void SetStreamingHeuristic(EStreamingHeuristic Heuristic) { StreamingHeuristic = Heuristic; }
	UFUNCTION(BlueprintCallable, Category = "LevelGen")
	void SetStreamingLODBehavior(EStreamingLODBehavior Behavior) { StreamingLODBehavior = Behavior; }

	// Streaming focus objects: boxes whose rooms stay loaded and shown under the Distance
	// heuristic. Each returns the new grid object, null without a spatial grid.
	USpatialGridObject* RegisterStreamingFocusObject(AActor* Actor, FName Description);
	USpatialGridObject* RegisterStreamingFocusObject(AActor* Actor, FName Description, FVector Position, FVector Dimensions);
	USpatialGridObject* RegisterStreamingFocusObject(AActor* Actor, FName Description, float Radius);
	void UpdateStreamingFocusObject(USpatialGridObject* GridObject);
	void UpdateStreamingFocusObject(USpatialGridObject* GridObject, FVector Position, FVector Dimensions);
	void UpdateStreamingFocusObject(USpatialGridObject* GridObject, float Radius);
	// Its rooms give back what the focus held; the other entries keep their order.
	void DeregisterStreamingFocusObject(USpatialGridObject* GridObject);
	// The player's next mode; with bImmediateUpdate the box moves at once (a step of 0 s).
	void SetStreamingMode(APlayerState* PlayerState, EStreamerFocusMode Mode, bool bImmediateUpdate);
	// The mode the player's focus is asked for next; Normal without a focus.
	EStreamerFocusMode GetStreamingMode(const APlayerState* PlayerState) const;
	const FLevelGenFocusObject* FindPlayerFocus(const APlayerState* PlayerState) const;

	UFUNCTION()
	void OnPlayerRoomChanged(APlayerState* PlayerState, int32 NewRoomIndex, int32 OldRoomIndex);
	UFUNCTION()
	void OnPlayerLoggedOut(APlayerState* PlayerState);

	// The streaming the level asked for.
	EStreamingHeuristic StreamingHeuristic = EStreamingHeuristic::Distance;
	EStreamingLODBehavior StreamingLODBehavior = EStreamingLODBehavior::MinimumHLODs;
	bool bLoadInAlwaysVisibleRooms = false;
	bool bNeverUnloadRooms = false;
	bool bNeverHideRooms = false;
	// Half-size of a centred player box.
	FVector FocusExtents = FVector::ZeroVector;
	// The initial rooms' counts are still held (Distance releases them at the first player focus).
	bool bInitialRoomCountsHeld = false;

	// The streaming focus registry, in registration order.
	UPROPERTY(Transient)
	TArray<FLevelGenFocusObject> AllStreamingFocusObjects;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "LevelGen")
	USpatialGrid* SpatialGrid = nullptr;

protected:
	ULevelGenMapIngame* GetFinishedMapUnsafe() const { return FinishedMap; }

private:
	friend class FLevelGenGeneratorWork;

	// BeginPlay's steps: the biome a shelter level starts, and the streaming settings.
	void StartBiome();
	void CopyStreamingSettings();
	// A client whose map transfer failed goes back to the menu.
	void BindMapTransferFailure();
	UFUNCTION()
	void OnMapTransferFailed();
	void CancelLoads();
	bool AreAllRoomsReadyToBeCollected() const;
	// The worker's pass: the live path's, or an offline one whose completion differs.
	void StartGenerationWorker(bool bOffline);
	// Waits until a started worker has let go of the actor.
	void JoinWorker();
	// The live path: a pass on a worker from the current seed.
	void StartLiveGeneration();
	// After the worker's pass, on the game thread.
	void OnWorkerPassReturned(bool bOffline);
	// A failed pass (no map, or none with rooms): retried from the hashed next seed while tries
	// are left; true when a retry started.
	bool RetryFailedGeneration();
	// No map could be had: one error line, then back to the menu.
	void FailBoot(const FString& Reason);
	void ReturnToMenu();
	// The cache path; false when no layout loaded (the status text says why).
	bool LoadMapFromCache();
	// A resumed run's actor placed in its level takes the stored layout (or live seed) of its biome.
	void AdoptResumedLayout();
	// The map's first line in the log: seed, source, rooms, frames and the hash of its bytes.
	void LogGeneratedMap() const;
	// Ends a generation still running: the generator runs on without yielding and is joined.
	void AbortGeneration();
	// Waits for an event; warns once when the game thread has waited 5 s.
	static void WaitWithWatchdog(FEvent* Event, const TCHAR* What);
	// Descriptions whose level lies in a never-cooked folder are left out of the catalogue.
	bool IsRoomFilteredOut(const ULevelGenRoomInfo* Room, const TArray<FString>& NeverCook) const;

	void HackForceLoadAssets();
	void OnAssetsLoaded();
	// One streaming actor per room, then the streaming starts.
	void ActivateStreamingBehavior();
	void StreamingHeuristic_Everything_Start();
	void StreamingHeuristic_TwoDeepConnections_Start();
	void StreamingHeuristic_Distance_Start();
	void BindPlayerRoomChanges();
	void LoadInitialAndAlwaysVisibleRooms();
	// The Distance heuristic's first player focus takes over from the initial rooms' counts.
	void ReleaseInitialRoomCounts();
	// Counts for the room and its neighbours up to Depth doors away, one per path.
	void ActivateConnectingRooms(int32 RoomIndex, int32 FromRoomIndex, int32 Depth, FName Reason, const UObject* Requester);
	void DeactivateConnectingRooms(int32 RoomIndex, int32 FromRoomIndex, int32 Depth, FName Reason, const UObject* Requester);
	// Both walk the same rooms: a move there and back leaves every count as it was.
	void WalkConnectingRooms(int32 RoomIndex, int32 FromRoomIndex, int32 Depth, bool bActivate, FName Reason, const UObject* Requester);
	void GatherConnectingRooms(int32 RoomIndex, TArray<int32, TInlineAllocator<16>>& OutRooms) const;
	void SpawnGeneratedLocators();
	void InitialLocatorActorsSpawned();
	UFUNCTION()
	void OnInitialRoomLoaded(ALevelGenRoomStreamingActor* Room);
	UFUNCTION()
	void OnInitialRoomShown(ALevelGenRoomStreamingActor* Room);
	void BindInitialRoomLoaded(ALevelGenRoomStreamingActor* Room);
	// FinishedLoading's steps: the always-present and level-of-detail levels join the world (next
	// game-thread turn), and counts held before the end of loading are shown.
	void AddLODMapsAfterLoading();
	void ShowRoomsHeldBeforeLoading();
	// The rooms leave the spatial grid (before they are made again or destroyed).
	void ForgetRoomGridObjects();
	// A resumed run's room takes back the dressing choice kept with the resume point.
	void LoadResumedSelectorChoice(ALevelGenRoomStreamingActor* Room);

	// Counts held per room and requester: a release gives back only what that requester added,
	// so a count never goes below what the other holders added.
	void AddRoomCounts(ALevelGenRoomStreamingActor* Room, const UObject* Requester, bool bVisible, FName Reason);
	void ReleaseRoomCounts(ALevelGenRoomStreamingActor* Room, const UObject* Requester, bool bVisible, FName Reason);
	struct FHeldRoomCounts
	{
		const UObject* Requester = nullptr;
		int32 Active = 0;
		int32 Visible = 0;
	};
	FHeldRoomCounts* FindHeldCounts(int32 RoomIndex, const UObject* Requester, bool bAdd);

	// The focus registry's machinery.
	USpatialGridObject* AddFocusEntry(USpatialGridObject* GridObject, FName Description, const FVector& Position);
	void RemoveFocusEntry(const USpatialGridObject* GridObject);
	FLevelGenFocusObject* FindPlayerFocusEntry(const APlayerState* PlayerState);
	void CreatePlayerFocus(APlayerState* PlayerState);
	void UpdateStreamerPositionInternal(APlayerState* PlayerState, FLevelGenFocusObject& Entry, float DeltaSeconds);
	void LogPlayerRooms();
	UFUNCTION()
	void OnStreamFocusSpatialCellChanged(USpatialGridObject* ThisObject, const TArray<FIntVector>& OldCells, const TArray<FIntVector>& NewCells, float InvZFilterFidelity,
		const FVector& OldAABBMin, const FVector& OldAABBMax);
	void ChangeCellRoomCounts(const USpatialGridObject* Focus, const TArray<FIntVector>& Cells, int32 LowZ, int32 HighZ, bool bAdd);
	void DeregisterPlayerFocuses();
	void GenerateSceneDebugElements();
	// State 2: the delegates gathered so far are called, once each.
	void CompleteShutdown();

	// Per room index, the counts each requester holds on it.
	TArray<TArray<FHeldRoomCounts, TInlineAllocator<4>>> HeldCounts;
	// The room each player stood in at the last update.
	TMap<TWeakObjectPtr<APlayerState>, int32> PlayerRooms;
	std::atomic<bool> bFinished = false;
	// False while a generation pass runs; read by the debug window from another thread.
	std::atomic<bool> bGenerationPassDone = true;
	// Some pass has run to its end; a map from the layout cache or the host never sets it.
	std::atomic<bool> bGenerationPassCompleted = false;
	// Set by EndPlay: every yield returns at once and the worker is joined.
	std::atomic<bool> bAbortGeneration = false;
	bool bSyncDisabled = false;
	bool bWaitingForMapData = false;
	bool bShouldKickoffOnLoad = true;
	bool bSpawningInitialLocators = false;
	bool bStreamingActivated = false;
	bool bShutdownGarbageCollected = false;
	bool bPlayerRoomChangesBound = false;
	bool bIsClient = false;
	// A seed was given (SetRandomSeed): a live generation keeps it instead of the run's.
	bool bSeedGiven = false;
	// The catalogue load asked for has not been taken in yet.
	bool bCataloguePending = false;
	int32 YieldPointCount = 0;
	// "cache <file>", "live" or "server", for the log.
	FString MapSource;
	int32 ShutdownState = 0;
	std::atomic<int32> NumRoomsShutDown = 0;
	// The rooms told to shut down; the last of them to report completes the shutdown.
	int32 RoomsToShutDown = 0;
	// Failed passes of the current boot; a retry starts from the hashed next seed.
	int32 FailedGenerations = 0;
	uint64 StreamingActivationCount = 0;
	// Frames of the boot, for the log.
	uint64 GenerationStartFrame = 0;
	uint64 StreamingStartFrame = 0;
	// The game thread waits on the first, the generator on the second.
	FEvent* GeneratorYieldEvent = nullptr;
	FEvent* GeneratorResumeEvent = nullptr;
	// Triggered when the worker's pass has returned; EndPlay joins on it.
	FEvent* WorkerDoneEvent = nullptr;
	std::atomic<bool> bGeneratorWaiting = false;
	// Set while a worker holds the actor; its last store clears it.
	std::atomic<bool> bWorkerActive = false;
	// The slice clock starts when the actor is made.
	FDateTime SliceStartTime;
	TFunction<void()> BootCallback;
	TArray<FLevelGenShutdownComplete> OnShutdownComplete;
	TSharedPtr<FStreamableHandle> RoomInfoLoadHandle;
	TSharedPtr<FStreamableHandle> AttributeAssetsHandle;
};
