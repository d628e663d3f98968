#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Game/LevelGen/LevelChunk.h"
#include "Game/LevelGen/LevelGenRoomActors.h"
#include <atomic>
#include "LevelGenRoomStreamingActor.generated.h"

class ALevelGenNetworkActor;
class ALevelGenRoomStreamingActor;
class ULevel;
class ULevelGenMap;
class ULevelGenMapIngame;
class ULevelGenRoomInfo;
class ULevelGenRoomSublevelSelector;
class USpatialGridObject;
class ULevelStreaming;
class ULevelStreamingDynamic;
struct FLevelGenMapRoomInstance;
struct FRoomLevelStreamInfo;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FRoomActivity, ALevelGenRoomStreamingActor*, ThisRoom);

// Where a room stands: its levels unloaded, loaded but not shown, or shown.
UENUM(BlueprintType)
enum class ERoomState : uint8
{
	Unloaded = 0,
	Hidden = 1,
	Visible = 2,
};

// The one step a room has under way.
enum class ERoomStreamingOperation : uint8
{
	None = 0,
	Loading = 1,
	Showing = 2,
	Hiding = 3,
	Unloading = 4,
};

/*
 * One room of the generated map: owns the room's level instances (main level, sublevels,
 * always-present sublevels, distant level-of-detail levels) and alone loads, shows, hides and
 * unloads them.
 *
 * Other code holds two counts on the room: reasons to have it loaded (active) and reasons to have
 * it shown (visible). The room moves one step at a time towards what the counts ask for (load,
 * show; hide, unload), runs one step at a time, and announces each finished step through its room
 * events. A decrement of a count at 0 is refused with a warning, so one caller's stray release
 * cannot take the room away from the others. On a co-op client a room loads only once the host's
 * sublevel choices for it have arrived.
 */
UCLASS()
class QUILLARK_API ALevelGenRoomStreamingActor : public AActor
{
	GENERATED_BODY()

public:
	ALevelGenRoomStreamingActor();
	explicit ALevelGenRoomStreamingActor(const FObjectInitializer& ObjectInitializer);

	static const FString BootLayerKeyword;

	// "<folder>/<prefix><name>_LevelInstance_<index>_b<activation count>": unique per room and
	// per activation, so rooms made again in one world never reuse a package.
	static FString MakeInstancePackageName(const FString& LongPackageName, const FString& StreamingLevelsPrefix, int32 InstanceIndex, uint64 StreamingActivationCount);
	// The streaming priority of a level that is neither always present nor a level of detail.
	static int32 GetRegularLevelPriority(const FString& StreamName, bool bMainLevel);

	// Spawns a room actor at Transform and sets it up before the spawn finishes; null on failure.
	static ALevelGenRoomStreamingActor* Spawn(AActor* Owner, const FTransform& Transform, ULevelGenMap* InMap, ULevelGenMapIngame* InInGameMap, int32 InRoomIndex,
		uint64 StreamingActivationCount, bool bInNeverDecrementActiveCount, bool bInNeverDecrementVisibleCount, bool bSkipBootLayers, ALevelGenNetworkActor* InNetworkActor);
	// Creates the room's level instances; called before the spawn finishes.
	void Setup(ULevelGenMap* InMap, ULevelGenMapIngame* InInGameMap, int32 InRoomIndex, uint64 StreamingActivationCount, bool bInNeverDecrementActiveCount,
		bool bInNeverDecrementVisibleCount, bool bSkipBootLayers, ALevelGenNetworkActor* InNetworkActor);

	// Counts. Context and Reason name the holder for debugging only.
	UFUNCTION(BlueprintCallable, Category = "Streaming")
	void IncrementActiveCount(const UObject* Context, FName Reason);
	UFUNCTION(BlueprintCallable, Category = "Streaming")
	void DecrementActiveCount(const UObject* Context, FName Reason);
	UFUNCTION(BlueprintCallable, Category = "Streaming")
	void Show(const UObject* Context, FName Reason);
	UFUNCTION(BlueprintCallable, Category = "Streaming")
	void Hide(const UObject* Context, FName Reason);
	// Both counts: active before visible when activating, visible before active when not.
	UFUNCTION(BlueprintCallable, Category = "Streaming")
	void ModifyActiveCount(const UObject* Context, bool bActivate, FName Reason);
	UFUNCTION(BlueprintPure, Category = "Streaming")
	int32 GetActiveCount() const { return ActiveCount.load(); }
	UFUNCTION(BlueprintPure, Category = "Streaming")
	int32 GetVisibleCount() const { return VisibleCount.load(); }

	// State queries.
	UFUNCTION(BlueprintCallable, Category = "Streaming")
	ERoomState GetDesiredTargetState();
	// True only while Visible: a Hidden room answers false (see IsResident).
	UFUNCTION(BlueprintPure, Category = "Streaming")
	bool IsLoaded() const { return CurrentState > ERoomState::Hidden; }
	// The room's levels are loaded, shown or not.
	bool IsResident() const { return CurrentState != ERoomState::Unloaded; }
	UFUNCTION(BlueprintPure, Category = "Streaming")
	bool IsShown() const { return CurrentState == ERoomState::Visible; }
	UFUNCTION(BlueprintPure, Category = "Streaming")
	bool IsUnloaded() const { return CurrentState == ERoomState::Unloaded && PendingOperation == ERoomStreamingOperation::None; }
	UFUNCTION(BlueprintPure, Category = "Streaming")
	bool IsLoading() const { return PendingOperation == ERoomStreamingOperation::Loading; }
	UFUNCTION(BlueprintPure, Category = "Streaming")
	bool IsShowing() const { return PendingOperation == ERoomStreamingOperation::Showing; }
	UFUNCTION(BlueprintPure, Category = "Streaming")
	bool IsHiding() const { return PendingOperation == ERoomStreamingOperation::Hiding; }
	UFUNCTION(BlueprintPure, Category = "Streaming")
	bool IsUnloading() const { return PendingOperation == ERoomStreamingOperation::Unloading; }
	UFUNCTION(BlueprintPure, Category = "Streaming")
	bool IsBusy() const { return PendingOperation != ERoomStreamingOperation::None; }
	UFUNCTION(BlueprintPure, Category = "Streaming")
	bool IsForceReloadTriggered() const { return bForceReloadTriggered; }
	UFUNCTION(BlueprintPure, Category = "Streaming")
	bool IsReadyToBeGarbageCollected() const;
	bool IsLevelStreamingReadyToBeGarbageCollected(const ULevelStreamingDynamic* Level) const;
	bool IsShuttingDown() const { return bShuttingDown.load(); }
	ERoomState GetRoomState() const { return CurrentState; }
	ERoomStreamingOperation GetPendingOperation() const { return PendingOperation; }
	// Tests and debug tools place a room where they need it without streaming.
	void SetRoomStateForTesting(ERoomState State, ERoomStreamingOperation Operation = ERoomStreamingOperation::None);

	// Control.
	UFUNCTION(BlueprintCallable, Category = "Streaming")
	void ReactToPotentialNewDesiredState();
	// Unloads the room and loads it again by its counts.
	UFUNCTION(BlueprintCallable, Category = "Streaming")
	void TriggerForceReload();
	// Unloads everything; OnRoomShutdown follows once, on the tick after the last level left.
	UFUNCTION()
	void Shutdown();
	// Drops every count, through the normal steps unless shutting down.
	virtual void Reset() override;

	// Whether every room in the focus object's grid cells whose height band meets the focus's is
	// shown; false with none, or for no focus. With OutRoomsNotShown, every room not shown is listed.
	static bool AreAllRoomsShown(const USpatialGridObject* FocusObject, TArray<int32>* OutRoomsNotShown = nullptr);
	ALevelGenNetworkActor* GetLevelGenNetworkActor();
	int32 GetNumTimesLoaded() const { return NumTimesLoaded; }
	int32 GetNumTimesUnloaded() const { return NumTimesUnloaded; }

	// The map and the room.
	const FLevelGenMapRoomInstance* GetRoomInstance() const;
	const ULevelGenRoomInfo* GetRoomInfo() const;
	FString GetRoomName() const;
	FMatrix GetRoomTransform() const;
	const TArray<FLevelChunk>& GetAllLevels() const { return StreamingHandles; }
	// The actors of all the room's loaded levels.
	FLevelGenRoomActors GetActors() const { return FLevelGenRoomActors(StreamingHandles); }
	ULevel* GetMainLevel() const;
	ULevelGenRoomSublevelSelector* GetSelector() const { return Selector; }

	// Level-of-detail levels and the world.
	UFUNCTION(BlueprintCallable, Category = "Streaming")
	void ActivateLODs(bool bActive);
	void AddLODMapsToWorld(bool bAdd);
	UFUNCTION()
	void AddAllLevelsToWorld();
	UFUNCTION(BlueprintPure, Category = "Streaming")
	bool HasLODs() const { return bHasLODs; }
	bool AreLODsActive() const { return bLODsActive; }
	bool AreLODMapsAdded() const { return bLODMapsAdded; }
	bool ContainsBootLayers() const { return bContainsBootLayers; }
	// 0 while distant level-of-detail levels stand for the room, -1 otherwise.
	UFUNCTION(BlueprintPure, Category = "Streaming")
	int32 GetCurrentLODLevel() const;
	UFUNCTION()
	FColor GetStreamingStatusColor() const;
	int32 GetNumLevelsForStreaming() const;
	int32 GetNumLevelsStreamed() const;
	UFUNCTION()
	bool ContainsLevel(const ULevel* Level) const;
	UFUNCTION(BlueprintCallable, Category = "Streaming")
	void SetSublevelVisibility(const FString& SublevelName, bool bNewVisibility);
	// Per level chunk, its package's async load percentage; negative while it is not loading.
	TArray<float> GetLevelLoadPercentages() const;

	UPROPERTY(BlueprintAssignable, Category = "Streaming")
	FRoomActivity OnRoomBeginLoad;
	UPROPERTY(BlueprintAssignable, Category = "Streaming")
	FRoomActivity OnRoomLoaded;
	UPROPERTY(BlueprintAssignable, Category = "Streaming")
	FRoomActivity OnRoomBeginUnload;
	UPROPERTY(BlueprintAssignable, Category = "Streaming")
	FRoomActivity OnRoomUnloaded;
	UPROPERTY(BlueprintAssignable, Category = "Streaming")
	FRoomActivity OnRoomBeginShow;
	UPROPERTY(BlueprintAssignable, Category = "Streaming")
	FRoomActivity OnRoomShown;
	UPROPERTY(BlueprintAssignable, Category = "Streaming")
	FRoomActivity OnRoomBeginHide;
	UPROPERTY(BlueprintAssignable, Category = "Streaming")
	FRoomActivity OnRoomHidden;
	UPROPERTY(BlueprintAssignable, Category = "Streaming")
	FRoomActivity OnRoomBeginShutdown;
	UPROPERTY(BlueprintAssignable, Category = "Streaming")
	FRoomActivity OnRoomShutdown;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Streaming")
	TArray<FLevelChunk> StreamingHandles;
	UPROPERTY(Transient)
	int32 HandleCountForStreamingPurposes = 0;
	UPROPERTY(Transient)
	int32 LevelsForLODStreaming = 0;
	UPROPERTY(Transient)
	bool bNeverDecrementActiveCount = false;
	UPROPERTY(Transient)
	bool bNeverDecrementVisibleCount = false;

	EBiome Biome = EBiome::NoBiome;
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Streaming")
	int32 RoomIndex = -1;
	UPROPERTY(Transient)
	FName InitialLoadReason;
	// The room in the level-generation actor's spatial grid (the Distance heuristic).
	UPROPERTY(Transient)
	USpatialGridObject* SpatialGridObject = nullptr;

	// Platform seconds; -1 until set.
	double LoadStartTime = -1.0;
	double LoadEndTime = -1.0;
	double ActivateStartTime = -1.0;
	double ActivateEndTime = -1.0;

	// Debug stamps: the local time of day when the step named started or ended.
	UPROPERTY()
	FString RequestLoadAt;
	UPROPERTY()
	FString LoadedAt;
	UPROPERTY()
	FString RequestVisibleAt;
	UPROPERTY()
	FString VisibleAt;
	UPROPERTY()
	FString RequestUnloadAt;
	UPROPERTY()
	FString UnloadedAt;

	virtual void BeginPlay() override;
	virtual void Tick(float DeltaSeconds) override;
	virtual void TickSecondary(float DeltaSeconds) override;
	virtual void Destroyed() override;
	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;

private:
	void InitTicks();

	// Level events, bound by name to each chunk's proxy or level.
	UFUNCTION()
	void OnLevelLoaded(ULevelStreamingDynamic* Level);
	UFUNCTION()
	void OnLevelShown(ULevelStreamingDynamic* Level);
	UFUNCTION()
	void OnLevelHidden(ULevelStreamingDynamic* Level);
	UFUNCTION()
	void OnLevelUnloaded(ULevelStreamingDynamic* Level);
	UFUNCTION()
	void OnLODLevelLoaded();
	UFUNCTION()
	void OnLODLevelUnloaded();
	UFUNCTION()
	void OnRep_NumTimesLoaded(int32 OldValue);
	UFUNCTION()
	void OnRep_NumTimesUnloaded(int32 OldValue);

	// Count changes.
	bool DecrementCount(std::atomic<int32>& Count, bool bNeverDecrement, const TCHAR* CountName, const UObject* Context, FName Reason);
	void ReactFromCompletion();
	void HandleReloadingWithNoImmediateGC(ERoomState Desired);
	bool DecidesItself() const;
	bool IsWorldTornDown() const;

	// Steps and their completions.
	void BeginLoad();
	void DoBeginLoad();
	bool ShouldLoadChunk(const FLevelChunk& Chunk, int32 LoadIndex, ALevelGenNetworkActor* Network, bool& bOutSkip, bool& bOutWroteEntry);
	bool ShouldShowChunk(const FLevelChunk& Chunk, ALevelGenNetworkActor* Network, bool& bOutSkip, bool& bOutWroteEntry);
	void RecordSelection(const FLevelChunk& Chunk, bool bFirstOfLoad);
	void CompleteLoad();
	void BeginShow();
	void CompleteShow();
	void BeginHide();
	void BeginUnload();
	void ShutdownFinished();
	void TickForcedReloadCollection();
	// A level that could not be loaded counts as done, with one error per room.
	void CheckFailedLevels();

	// Level predicates.
	bool AreAllLevelsLoaded() const;
	bool AreAllLevelsVisible() const;
	bool AreAllLevelsUnloaded() const;
	bool IsAnyLevelVisible() const;
	bool ShouldAnyLevelBeVisible() const;
	bool IsLevelFailed(const ULevelStreaming* Level) const;
	bool UseTimelessTowerLodPopFix() const;

	// Level requests and remote players.
	// Tells every player controller of the world of the level's new requests.
	void NotifyPlayerControllers(ULevelStreaming* Level) const;
	void RequestLevel(ULevelStreaming* Level, bool bLoad, bool bVisible, bool bNotify) const;
	void RequestVisible(ULevelStreaming* Level, bool bVisible) const;

	// Setup of the instances (the setup source file).
	FLevelChunk SetupLevelChunk(const FRoomLevelStreamInfo& Info, const TArray<FRoomLevelStreamInfo>& LODInfos, bool bNeverLODs, const FTransform& Transform,
		int32 InstanceIndex, uint64 StreamingActivationCount);
	void SetupLevelLODs(const TArray<FRoomLevelStreamInfo>& LODInfos, EBiome InBiome, bool bAlwaysUseSuffix, const FString& Suffix, UWorld* World,
		int32 InstanceIndex, uint64 StreamingActivationCount, FLevelChunk& Chunk, const FTransform& Transform);
	ULevelStreamingDynamic* CreateLevelInstance(UWorld* World, const FString& LongPackageName, const FString& StreamName, int32 InstanceIndex, uint64 StreamingActivationCount,
		const FTransform& Transform, bool bLoad, bool bVisible) const;
	void CreateSelector();
	void RemoveAllLevelsFromWorld();
	void StampNow(FString& Stamp) const;

	UPROPERTY(Transient)
	ULevelGenMap* Map = nullptr;
	UPROPERTY(Transient)
	ULevelGenMapIngame* InGameMap = nullptr;
	UPROPERTY(Transient)
	ULevelGenRoomSublevelSelector* Selector = nullptr;
	UPROPERTY()
	ALevelGenNetworkActor* NetworkActor = nullptr;
	UPROPERTY(Transient)
	bool bContainsBootLayers = false;
	UPROPERTY(ReplicatedUsing = OnRep_NumTimesLoaded, Transient)
	int32 NumTimesLoaded = 0;
	UPROPERTY(ReplicatedUsing = OnRep_NumTimesUnloaded, Transient)
	int32 NumTimesUnloaded = 0;

	std::atomic<int32> ActiveCount = 0;
	std::atomic<int32> VisibleCount = 0;
	std::atomic<int32> LoadedLODCount = 0;
	std::atomic<bool> bShuttingDown = false;
	std::atomic<bool> bShutdownFinished = false;
	bool bShutdownAnnounced = false;
	bool bHasLODs = false;
	bool bLODsActive = false;
	bool bLODMapsAdded = false;
	bool bForceReloadTriggered = false;
	// The forced reload's collection ran; it runs once per reload.
	bool bReloadCollectionForced = false;
	bool bLoadDeferred = false;
	bool bClientWaitReported = false;
	bool bFailedLevelReported = false;
	bool bTimelessTowerRoom = false;
	float LoadDeferStart = -1.f;
	ERoomState CurrentState = ERoomState::Unloaded;
	ERoomStreamingOperation PendingOperation = ERoomStreamingOperation::None;
};
