#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Game/LevelGen/Radud/RoomActivationEventType.h"
#include "Game/Spawning/RoomExtraActorSpawn.h"
#include "Game/Spawning/RoomPersistenceData.h"
#include "HAL/CriticalSection.h"
#include "Templates/SharedPointer.h"
#include "UObject/WeakObjectPtr.h"
#include "MasterOverseer.generated.h"

class AActor;
class AEnemyBase;
class ALevelGenBaseActor;
class ALevelGenRoomStreamingActor;
class ARoomOverseer;
class ULevel;
class FGraphEvent;
class ULevelGenMapIngame;
class ULevelGenRoomSublevelSelector;
class UDespawnableActorComponent;
class URoomTrackerComponent;
enum class EBiomeState : uint8;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FMasterOverseerBiomeStateSignature, EBiome, Biome, EBiomeState, BiomeState);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FMasterOverseerRoomGameReadySignature, ARoomOverseer*, RoomOverseer, int32, RoomIndex);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FMasterOverseerRoomGameUnreadySignature, int32, RoomIndex);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FMasterOverseerRoomEnemyCountSignature, int32, RoomIndex, int32, NewEnemyCound);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FMasterOverseerRoomDataResetSignature, int32, RoomIndex);

/**
 * The world's keeper of room state, a component of the game state. Per biome of the run and per
 * room it keeps a record (what was killed, spawned, captured) and keeps it in step with the
 * biome manager (biome changes and states), the rooms' streaming actors (their room events) and
 * the room activation manager (activations). A shown room becomes game-ready and is announced;
 * a room shown but not activated within 3 s, or deactivated for 10 s, has its despawnables
 * despawned. Room index: the position of the room's streaming actor in the current level
 * actor's RoomActors, -1 for none; outside generated maps the only room is 0.
 *
 * A room that begins to hide is captured into its snapshot for its current sublevels and its
 * orphans (persistable actors of the persistent level) are destroyed; activated again, the
 * snapshot is applied to the actors now in the room, matched by GUID, and what is missing is
 * respawned. Every game-ready room gets the configured extra actors; a despawned actor whose
 * minimap icon showed leaves it on the map through a short-lived hidden proxy. Game thread only.
 */
UCLASS(ClassGroup = (Corvain), Config = Game)
class QUILLARK_API UMasterOverseer : public UActorComponent
{
	GENERATED_BODY()

public:
	UMasterOverseer();

	// The master overseer of the context's world (its game state's), or null.
	static UMasterOverseer* Get(const UObject* WorldContextObject);
	// The same when it is not being destroyed, else null.
	static UMasterOverseer* GetLive(const UObject* WorldContextObject);
	// No generated map runs: a single hand-made room, room 0.
	static bool IsSingleRoomPIE(const UObject* Object);

	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction) override;

	bool IsReady() const { return bIsReady; }

	UPROPERTY(BlueprintAssignable)
	FMasterOverseerBiomeStateSignature OnBiomeStateChangedInitializationComplete;

	UPROPERTY()
	bool bAllEnemySpawnsBlocked = false;

	UPROPERTY(BlueprintAssignable)
	FMasterOverseerRoomGameReadySignature OnRoomGameReady;

	UPROPERTY(BlueprintAssignable)
	FMasterOverseerRoomGameUnreadySignature OnRoomGameUnready;

	UPROPERTY(BlueprintAssignable)
	FMasterOverseerRoomEnemyCountSignature OnRoomEnemyCountChanged;

	UPROPERTY(BlueprintAssignable)
	FMasterOverseerRoomDataResetSignature OnRoomDataReset;

	// One record per biome met in this world, in the order they were first looked up.
	UPROPERTY(Transient)
	TArray<FBiomeData> BiomeMaps;

	// Locators whose spawn is excluded; emptied when a biome shuts down.
	UPROPERTY(SaveGame)
	TArray<FTransform> LocatorSpawnExclusions;

	// Broadcast once, at the end of BeginPlay. A listener removes its callbacks when called;
	// that is safe during the broadcast.
	FSimpleMulticastDelegate OnMasterOverseerReady;

	// Biome and room events, bound by name.
	UFUNCTION()
	void OnBiomeChanged(EBiome NewBiome);
	UFUNCTION()
	void OnBiomeStateChanged(EBiome Biome, EBiomeState BiomeState);
	UFUNCTION()
	void OnRoomLoaded(ALevelGenRoomStreamingActor* StreamActor);
	UFUNCTION()
	void OnRoomBeginShow(ALevelGenRoomStreamingActor* StreamActor);
	UFUNCTION()
	void OnRoomShown(ALevelGenRoomStreamingActor* StreamActor);
	UFUNCTION()
	void OnRoomBeginHide(ALevelGenRoomStreamingActor* StreamActor);
	UFUNCTION()
	void OnRoomHidden(ALevelGenRoomStreamingActor* StreamActor);
	UFUNCTION()
	void OnRoomBeginShutdown(ALevelGenRoomStreamingActor* StreamActor);
	UFUNCTION()
	void OnRoomActivated(int32 RoomIndex, ERoomActivationEventType ActivationEventType);
	UFUNCTION()
	void OnRoomDeactivated(int32 RoomIndex, ERoomActivationEventType ActivationEventType);
	UFUNCTION()
	void OnEnemyKilled(AEnemyBase* Enemy);

	// Forgets what every biome's rooms remember.
	virtual void ResetAllBiomeData();
	int32 GetNumBiomeDataResets() const { return NumBiomeDataResets; }

	// Store and fingerprints (MasterOverseerStore.cpp). The references point into growable
	// arrays: use them at once, never keep them.
	FBiomeData& GetBiomeData(EBiome Biome);
	// The active biome's record of the room; else the process-wide invalid record, reset.
	FRoomPersistenceData& GetRoomPersistenceData(int32 RoomIndex);
	FRoomSnapshot& GetRoomPersistenceSnapshotByFingerprint(int32 RoomIndex, const Fingerprint& InFingerprint);
	bool DoesRoomPersistenceDataExist(int32 RoomIndex) const;
	bool DoesSublevelRoomSnapshotExistWithFingerprint(int32 RoomIndex, const Fingerprint& InFingerprint) const;
	UFUNCTION(BlueprintCallable, Category = "Persistence", meta = (WorldContext = "Context"))
	static Fingerprint GetRoomSublevelFingerprint(const UObject* Context, int32 RoomIndex);
	ULevelGenRoomSublevelSelector* GetRoomSublevelSelector(int32 RoomIndex) const;
	TArray<int32> CollectAllRoomIndexesInCurrentBiome_Internal() const;
	TArray<int32> GetOnceUnloadedRooms() const;
	UFUNCTION(BlueprintCallable, Category = "Persistence", meta = (WorldContext = "Context"))
	static bool HasRoomBeenUnloadedOnce(const UObject* Context, int32 RoomIndex);
	UFUNCTION(BlueprintCallable, Category = "Persistence", meta = (WorldContext = "Context"))
	static bool HasRoomSublevelSetupUnloadedOnce(const UObject* Context, int32 RoomIndex, const Fingerprint& InFingerprint);

	// Readiness (MasterOverseerReadiness.cpp). Every call broadcasts, changed or not.
	void SetRoomGameReady(int32 RoomIndex, bool bReady);
	// False without a record; adds none.
	bool IsRoomGameReadyByRoomIndex(int32 RoomIndex) const;
	UFUNCTION(BlueprintCallable, Category = "Rooms", meta = (WorldContext = "Context"))
	static bool IsRoomReadyByRoomIndex(const UObject* Context, int32 RoomIndex);
	UFUNCTION(BlueprintCallable, Category = "Rooms", meta = (WorldContext = "Context"))
	static bool IsRoomReadyAtLocation(const UObject* Context, const FVector& Location, int32 PreferredRoomIndex);
	// The first live overseer to announce itself owns its room's record.
	bool TryAnnounceGameReadyRoom(ARoomOverseer* RoomOverseer);
	bool DeannounceGameReadyRoom(ARoomOverseer* RoomOverseer);

	// Room queries (MasterOverseerQueries.cpp).
	int32 GetRoomIndexAtLocation(const FVector& Location, int32 PreferredRoomIndex) const;
	UFUNCTION(BlueprintCallable, Category = "Rooms", meta = (WorldContext = "Context"))
	static int32 GetRoomIndexAtPosition(const UObject* Context, const FVector& Position, int32 PreferredRoomIndex);
	UFUNCTION(BlueprintCallable, Category = "Rooms", meta = (WorldContext = "Context"))
	static int32 GetRoomIndexByLevel(const UObject* Context, ULevel* Level);
	UFUNCTION(BlueprintCallable, Category = "Rooms", meta = (WorldContext = "WorldContextObject"))
	static FName GetRoomName(const UObject* WorldContextObject, int32 RoomIndex);
	static TArray<TWeakObjectPtr<ULevel>, TInlineAllocator<10>> GetAllRoomLevels(const UObject* Context, int32 RoomIndex);
	static TArray<FString, TInlineAllocator<10>> GetAllLevelNames(const UObject* Context, int32 RoomIndex);
	// The room's tracked and trackerless actors, then its levels' actors; each actor once.
	UFUNCTION(BlueprintCallable, Category = "Rooms", meta = (WorldContext = "Context"))
	static TArray<AActor*> GetRoomActors(const UObject* Context, int32 RoomIndex);
	// The same into OutActors (emptied first), for callers that keep a buffer.
	static void GetRoomActorsInto(const UObject* Context, int32 RoomIndex, TArray<AActor*>& OutActors);
	static TArray<ARoomOverseer*> GetRoomOverseers(const UObject* Context);
	UFUNCTION(BlueprintCallable, Category = "Rooms", meta = (WorldContext = "Context"))
	static bool HasPlayerVisitedRoom(const UObject* Context, int32 RoomIndex);
	UFUNCTION(BlueprintCallable, Category = "Rooms", meta = (WorldContext = "WorldContextObject"))
	static EBiome GetActiveBiome(const UObject* WorldContextObject);
	static FString GetBiomeName(EBiome Biome);

	// One line per record of the active biome, for the console and the host.
	TArray<FString> DescribeRooms() const;

	// Tracked actors (MasterOverseerTrackedActors.cpp): moves Actor from FromRoomIndex's list to
	// ToRoomIndex's (-1: registers it, or takes it out of every room), counting encounter enemies.
	void TransferTrackedActorRooms(AActor* Actor, int32 FromRoomIndex, int32 ToRoomIndex);
	UFUNCTION(BlueprintCallable, Category = "Rooms", meta = (WorldContext = "WorldContextObject"))
	static TArray<AActor*> GetRoomTrackedActorsByTypeByRoomIndex(const UObject* WorldContextObject, TSubclassOf<AActor> ActorType, int32 RoomIndex);
	// Blocks until the asynchronous update in flight, if any, has finished.
	void WaitForTrackedActorsTask();

	// Enemy counts and spawns (MasterOverseerEnemies.cpp).
	UFUNCTION(BlueprintCallable, Category = "Rooms", meta = (WorldContext = "Context"))
	static void AddActorSpawnedByRoom(const UObject* Context, int32 RoomIndex, AActor* SpawnedActor);
	UFUNCTION(BlueprintCallable, Category = "Rooms", meta = (WorldContext = "Context"))
	static void RemoveActorSpawnedByRoom(const UObject* Context, int32 RoomIndex, TSubclassOf<AActor> ActorTypeToRemove);
	UFUNCTION(BlueprintCallable, Category = "Rooms", meta = (WorldContext = "Context"))
	static int32 GetNumberOfEnemiesInRoom(const UObject* Context, int32 RoomIndex);
	UFUNCTION(BlueprintCallable, Category = "Rooms", meta = (WorldContext = "Context"))
	static TArray<AEnemyBase*> GetAliveAndActiveEnemiesInRoom(const UObject* Context, int32 RoomIndex);
	// The enemy manager's proximity spawners and portals of the room still waiting to spawn;
	// no master overseer needed.
	UFUNCTION(BlueprintCallable, Category = "Rooms", meta = (WorldContext = "Context"))
	static int32 GetNumberOfEnemiesWaitingToSpawn(const UObject* Context, int32 RoomIndex);
	UFUNCTION(BlueprintCallable, Category = "Rooms", meta = (WorldContext = "Context"))
	static TArray<AActor*> GetEnemySpawnersWaitingToSpawn(const UObject* Context, int32 RoomIndex);
	UFUNCTION(BlueprintCallable, Category = "Rooms", meta = (WorldContext = "Context"))
	static int32 GetTotalNumberOfEnemiesSpawnedInRoom(const UObject* Context, int32 RoomIndex, bool bIncludeMaterializers);
	UFUNCTION(BlueprintCallable, Category = "Rooms", meta = (WorldContext = "Context"))
	static int32 GetSpawnCountOfClassBaseType(const UObject* Context, TSubclassOf<AActor> ActorType);
	UFUNCTION(BlueprintCallable, Category = "Rooms")
	int32 GetSpawnCountOfClassBaseTypeByRoomIndex(TSubclassOf<AActor> ActorType, int32 RoomIndex);
	TMap<FString, int32> GetRoomSpawnsByIndex(int32 RoomIndex);
	// Every enemy of the world by class name; names that differ in case share an entry.
	UFUNCTION(BlueprintPure, Category = "Rooms", meta = (WorldContext = "Context"))
	static TMap<FString, int32> GetGlobalEnemiesSortedList(const UObject* Context);
	// "ZRN.BlockAllEnemySpawns" or the master overseer's global block.
	UFUNCTION(BlueprintPure, Category = "Rooms", meta = (WorldContext = "WorldContextObject"))
	static bool AreAllSpawnsblocked(const UObject* WorldContextObject);
	UFUNCTION(BlueprintCallable, Category = "Rooms", meta = (WorldContext = "Context"))
	static bool HasRoomHandledActivationEvent(const UObject* Context, int32 RoomIndex, ERoomActivationEventType EventType);

	// Snapshot capture (MasterOverseerCapture.cpp). Every append to a stored snapshot replaces or
	// skips by GUID: a snapshot never holds an actor twice.
	TArray<FDespawnedActorInfo> CaptureRoomPersistentSnapShotFromActors_Internal(const TArray<AActor*>& Actors, bool bDespawnActors, int32 RoomIndex);
	FRoomSnapshot CaptureRoomPersistentSnapShot(int32 RoomIndex, bool bDespawnActors);
	// The room's stored snapshot after a fresh capture was merged in (a stored entry wins).
	FRoomSnapshot& CaptureRoomActorsIntoExistingRoomSnapshot(int32 RoomIndex, bool bDespawnActors);
	// A copy of BiomeMaps in which every room of the biome was captured; BiomeMaps stays as it was.
	TArray<FBiomeData> CaptureEveryRoomSnapshot(bool bDespawnActors, bool bMarkGameReadyRoomsCaptured);
	// Despawns Actor into its room's snapshot: its GUID, or the zero GUID when refused.
	UFUNCTION(BlueprintCallable, Category = "Persistence", meta = (WorldContext = "Context"))
	static FGuid StoreActorInRoomSnapshot(const UObject* Context, AActor* Actor, int32 RoomIndex);
	UFUNCTION(BlueprintCallable, Category = "Persistence", meta = (WorldContext = "Context"))
	static void CaptureTestPersistenceSnapshot(const UObject* Context) {}
	UFUNCTION(BlueprintCallable, Category = "Persistence", meta = (WorldContext = "Context"))
	static void ApplyTestPersistenceSnapshot(const UObject* Context) {}

	// Snapshot restore (MasterOverseerRestore.cpp): true when the snapshot was applied; its
	// entries stay, the caller decides whether to empty it.
	bool RestoreRoomStateFromSnapshot(FRoomSnapshot& Snapshot, int32 RoomIndex, bool bDestroyUnrestored, bool bAdoptUnclaimedActors);
	void ApplyPersistenceSnapshotToActors_Internal(FRoomSnapshot& Snapshot, const TArray<AActor*>& Actors, bool bDestroyUnrestored, int32 RoomIndex, bool bAdoptUnclaimedActors);
	// Restores the never-LOD actors of the room that its snapshot holds, removing their entries.
	void ApplyNeverLODActorPersistenceDatas_Internal(int32 RoomIndex);
	// Respawns one stored actor and removes its entry.
	UFUNCTION(BlueprintCallable, Category = "Persistence", meta = (WorldContext = "Context"))
	static void RestoreActorFromSnapshot(const UObject* Context, int32 RoomIndex, FGuid UniqueActorGUID);

	// Despawn, orphans, reset and reload (MasterOverseerDespawn.cpp).
	UFUNCTION(BlueprintCallable, Category = "Persistence")
	void DespawnDespawnablesInRoom(int32 RoomIndex, bool bIsDeactivationDespawn);
	void DestroyAllDespawnablesInRoom(int32 RoomIndex, bool bDestroyEvenIfNotDespawnable);
	// Destroys the room's persistable actors that live in the persistent level (the begin-hide
	// capture has stored them).
	void DestroyAllDespawnableOrphanActorsInRoom(int32 RoomIndex);
	void DestroyDespawnablesInLevelPackagesWithoutSnapshotInfo_Internal(int32 RoomIndex, const ALevelGenRoomStreamingActor& StreamingActor);
	// Now, or (bResetOnRoomUnload) when the room is next hidden.
	UFUNCTION(BlueprintCallable, Category = "Persistence", meta = (WorldContext = "Context"))
	static void ResetRoomPersistenceData(const UObject* Context, int32 RoomIndex, bool bResetOnRoomUnload);
	// A game-ready room is reset when next hidden, any other at once; the room reloads at once.
	UFUNCTION(BlueprintCallable, Category = "Persistence", meta = (WorldContext = "Context"))
	static void ResetAndReloadRoom(const UObject* Context, int32 RoomIndex);
	static void ReloadRoom(const UObject* Context, int32 RoomIndex);

	// Template cards and biome difficulty (MasterOverseerCards.cpp), on the record of the active
	// biome (of Biome for the difficulty), added when missing. A card is used at most once per
	// biome, and only when it was allowed. Kept as content knows it: the definition answers false.
	UFUNCTION(BlueprintCallable, Category = "Persistence", meta = (WorldContext = "Context"))
	static bool DefineAllowedTemplateCards(const UObject* Context, const TArray<int32>& Cards);
	UFUNCTION(BlueprintCallable, Category = "Persistence", meta = (WorldContext = "Context"))
	static bool UseTemplateCard(const UObject* Context, int32 CardNumber);
	UFUNCTION(BlueprintCallable, Category = "Persistence", meta = (WorldContext = "Context"))
	static bool HasTemplateCardBeenUsed(const UObject* Context, int32 CardNumber);
	// True when at least one card was freed; the allowed deck stays.
	UFUNCTION(BlueprintCallable, Category = "Persistence", meta = (WorldContext = "Context"))
	static bool FreeTemplateCards(const UObject* Context, const TArray<int32>& CardsToFree);
	// The allowed cards not used yet, in the allowed deck's order.
	UFUNCTION(BlueprintCallable, Category = "Persistence", meta = (WorldContext = "Context"))
	static TArray<int32> GetUnusedTemplateCards(const UObject* Context);
	UFUNCTION(BlueprintCallable, Category = "Persistence", meta = (WorldContext = "Context"))
	static int32 GetBiomeDifficultySetting(const UObject* Context, EBiome Biome);
	UFUNCTION(BlueprintCallable, Category = "Persistence", meta = (WorldContext = "Context"))
	static void SetBiomeDifficultySetting(const UObject* Context, EBiome Biome, int32 DifficultySetting);

	// Extra room actors (MasterOverseerExtraActors.cpp), spawned in this order for every room
	// that becomes game-ready, at the centre of its bounds.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, meta = (DisableEditOnInstance), Category = "Rooms")
	TArray<FRoomExtraActorSpawn> RoomExtraActorSpawns;

	// Minimap proxies: a despawned actor whose icon was visible comes back for a moment as a
	// hidden copy whose minimap object makes the icon again; every copy of that second goes
	// together one second after the first, and a detachable icon stays on the map.
	void HandlePossibleMinimapProxyActorSpawn_Internal(const FDespawnedActorInfo& Info);
	void DestroyMinimapIconProxyActors(float DeltaTime);

	UPROPERTY(Transient)
	TArray<TWeakObjectPtr<AActor>> MinimapIconProxyActors;
	float MinimapProxyCountdown = 0.f;

	// ---- Resume points (MasterOverseerResume.cpp). The active biome's records, prepared for
	// storing on a copy (the live records keep their references), and the locator exclusions.
	void SavePersistenceDataToSaveGame(TArray<FBiomeData>& Out, TArray<FTransform>& OutLocatorSpawnExclusions);
	// Whether stored records fit the running biome: its biome, its room count and room names.
	// Refusals of untrusted content (indices, names, transforms) are said in OutFault.
	static bool IsSaveGameResumePointUsableForCurrentlyRunningBiome(const UObject* Context, const TArray<FBiomeData>& Saved, FString* OutFault = nullptr);
	void LoadPersistenceDataFromSaveGame(const TArray<FBiomeData>& Saved, const TArray<FTransform>& Exclusions);
	UFUNCTION()
	void OnResumeCompleted();
	// One check value of stored room records: their saved fields as a resume point writes them.
	static uint32 HashBiomeRecords(const TArray<FBiomeData>& Records);

protected:
	void HandleBiomeStateRunning(const ALevelGenBaseActor* LevelGen, EBiome Biome);
	// A resume of a point that fits this biome lays its records over the fresh ones.
	void TryRestoreResumePoint();
	void RestoreSaveGameData_Internal(const TArray<FBiomeData>& Saved, const TArray<FTransform>& Exclusions);
	void LoadActorsThatWereAliveInNeverUnloadedRoomDuringSuspend_Internal(FRoomPersistenceData& Record);
	void HandleBiomeStateShutdown(EBiome Biome);
	void HandleSingleRoomPIEInitialization();
	void StartRoomDeactivationTimer(int32 RoomIndex, float Delay);
	// Caches the room's attribute marker and registers the encounter enemies of a room never hidden.
	void CacheRoomActors_Internal(FRoomPersistenceData& RoomData, const ALevelGenRoomStreamingActor& StreamingActor, int32 RoomIndex);
	// One entry of a restore: the actor it describes is restored in place, or it is respawned.
	// Counts what it did into the pass's tally.
	struct FRestoreTally
	{
		int32 InPlace = 0;
		int32 Respawned = 0;
		// An entry whose GUID this pass applied already (a resume file may hold one twice) is
		// skipped: restoring it would respawn a second copy.
		int32 Duplicates = 0;
		TSet<FGuid> Applied;
	};
	// An actor of the room with a despawnable component, looked at once per pass: whether the
	// snapshot claims its GUID and whether an entry has restored it.
	struct FRestoreCandidate
	{
		AActor* Actor = nullptr;
		UDespawnableActorComponent* Component = nullptr;
		bool bClaimed = false;
		bool bRestored = false;
	};
	void HandleSnapshotInfoApplicationToActors_Internal(FDespawnedActorInfo& Info, TArray<FRestoreCandidate>& Candidates, bool bAdoptUnclaimedActors, int32 RoomIndex,
		FRestoreTally& Tally);
	bool HandleDespawnableComponentWithSnapshotInfo_Internal(FRestoreCandidate& Candidate, FDespawnedActorInfo& Info, FRestoreCandidate*& Unclaimed);
	void HandleUnrestoredActor_Internal(AActor* Actor);
	// Appends Info to Snapshot unless the snapshot holds its GUID already.
	static bool AppendUnique(FRoomSnapshot& Snapshot, FDespawnedActorInfo&& Info);

	// The tracked actors' per-frame update: in parallel or on this thread (TickTrackedActors),
	// or on one worker task at a time whose changes a later frame applies (TickTrackedActors_Async).
	void TickTrackedActors(float DeltaTime);
	void TickTrackedActors_Async();
	void BlockEnemySpawnsForAllRooms(bool bBlock);

private:
	// What the room lookup of one tracked actor needs, copied on the game thread so that the
	// lookup touches no actor: the asynchronous update reads only such copies.
	struct FTrackedActorSample
	{
		TWeakObjectPtr<URoomTrackerComponent> Tracker;
		FVector Location = FVector::ZeroVector;
		int32 RoomIndex = -1;
		int32 FallbackRoomIndex = -1;
	};
	// Per tracker: (old room, new room).
	using FTrackedActorChanges = TMap<TWeakObjectPtr<URoomTrackerComponent>, FIntPoint>;

	UFUNCTION()
	void OnRoomDeactivatedTimer(int32 RoomIndex);

	void CollectTrackedActorSamples(TArray<FTrackedActorSample>& OutSamples) const;
	static void UpdateTrackedActor_Internal(const FTrackedActorSample& Sample, const ULevelGenMapIngame* Map, bool bSingleRoom, FTrackedActorChanges& Changes, FCriticalSection* Lock);
	void ProcessRoomTrackers(const FTrackedActorChanges& Changes);
	void AdjustRoomEnemyCount(int32 RoomIndex, int32 Delta, AEnemyBase* Enemy);
	// Counts again the counted actors the room still lists, after its count was reset.
	void RecountTrackedActors(int32 RoomIndex);
	// Called by SetRoomGameReady.
	void HandleExtraRoomActorSpawns(int32 RoomIndex);
	void HandleExtraRoomActorDespawns(int32 RoomIndex);
	FVector ExtraActorSpawnLocation(int32 RoomIndex);
	// Out of sight and out of the way: no collision, no physics.
	static void HideProxy(AActor& Proxy);

	// The room events' shared prologue: the room of a streaming actor of the current level
	// actor, -1 when the event is to be ignored.
	int32 ResolveEventRoom(const ALevelGenRoomStreamingActor* StreamActor) const;
	void BindRoomEvents(ALevelGenRoomStreamingActor& StreamActor);
	FBiomeData* FindBiomeData(EBiome Biome);
	const FBiomeData* FindBiomeData(EBiome Biome) const;

	FCriticalSection TrackedActorChangesLock;
	TSharedPtr<FGraphEvent, ESPMode::ThreadSafe> TrackedActorsTask;
	bool bIsReady = false;
	int32 NumBiomeDataResets = 0;
};
