#pragma once

#include "CoreMinimal.h"
#include "Engine/TimerHandle.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Game/LevelGen/Radud/RoomActivationEventType.h"
#include "Misc/Guid.h"
#include "Templates/SubclassOf.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/WeakObjectPtr.h"
#include "RoomPersistenceData.generated.h"

class AActor;
class AEnemyBase;
class ALevelGenRoomAttributeActor;
class ALevelGenRoomStreamingActor;
class ARoomOverseer;
class ULevel;
class UMasterOverseer;

// The rules below hold for every record of this file: only SaveGame members go into a resume
// point, by name, so their names and types are the resume format; everything else is run-time
// state that a record read back holds at its default until the master overseer fills it in.

// The sublevels one load of a room chose. Names compare without regard to case and order.
// Reflected as "ingerprint": saved data and content pins refer to it by that name.
USTRUCT(BlueprintType)
struct QUILLARK_API Fingerprint
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadOnly, SaveGame, Category = "Persistence")
	TArray<FString> SublevelFingerprint;

	void Add(const FString& Name) { SublevelFingerprint.Add(Name); }
	Fingerprint& operator=(const TArray<FString>& Names);
	// True when both hold as many names and every name of Other is one of ours. One-sided on
	// purpose: saved snapshots were matched this way, so [A][A] finds a stored [A][B] but not
	// the other way round.
	bool operator==(const Fingerprint& Other) const;
	bool operator!=(const Fingerprint& Other) const { return !(*this == Other); }
	bool HasLevelPrint(const FString& Name) const;
	bool HasLevelPrint(ULevel* Level) const;
	// "[A][B]"; empty for no names.
	FString ToString() const;
};

// One captured actor of a room: enough to spawn it again as it was.
USTRUCT(BlueprintType)
struct QUILLARK_API FDespawnedActorInfo
{
	GENERATED_BODY()

	UPROPERTY(SaveGame)
	TSubclassOf<AActor> ActorClass;

	// A zero scale means that no scale was stored.
	UPROPERTY(SaveGame)
	FTransform ActorTransform = FTransform::Identity;

	UPROPERTY(SaveGame)
	int32 RoomIndex = -1;

	UPROPERTY(SaveGame)
	uint32 EnemyID = 0;

	// The actor the entry was captured from, while it lives.
	UPROPERTY()
	TWeakObjectPtr<AActor> Owner;

	UPROPERTY(SaveGame)
	int32 StateVersion = 0;

	UPROPERTY(SaveGame)
	TArray<uint8> State;

	UPROPERTY(SaveGame)
	int32 SerializationCallCount = 0;

	// The actor's identity across captures, restores and resume points.
	UPROPERTY(SaveGame)
	FGuid UniqueActorGUID;

	bool bStateFaulty = false;

	UPROPERTY(SaveGame)
	bool bConsiderForSuspendAndResume = true;

	UPROPERTY(SaveGame)
	bool bConsiderForPersistence = true;

	UPROPERTY(SaveGame)
	bool bCanBeDespawned = true;

	UPROPERTY(SaveGame)
	bool bLoadedFromAPackage = false;

	UPROPERTY(SaveGame)
	bool bActorWasInNeverLODLevel = false;

	UPROPERTY(SaveGame)
	int32 RadudSpawnRoomIndex = -1;

	bool bDestroyedWhileHidden = false;

	UPROPERTY(SaveGame)
	bool bMinimapIconWasVisible = false;

	UPROPERTY(SaveGame)
	FGuid IconGUID;

	bool bIsMinimapProxy = false;

	// The entry names an actor class to respawn (a capture drops entries without one).
	bool HasActorClass() const;

	// Entries are the same actor when their identities are.
	bool operator==(const FDespawnedActorInfo& Other) const { return UniqueActorGUID == Other.UniqueActorGUID; }
};

// The captured actors of one room for one choice of its sublevels.
USTRUCT(BlueprintType)
struct QUILLARK_API FRoomSnapshot
{
	GENERATED_BODY()

	FRoomSnapshot() = default;
	explicit FRoomSnapshot(bool bInValidSnapshot) : bValidSnapshot(bInValidSnapshot) {}
	explicit FRoomSnapshot(Fingerprint InFingerprint) : SnapshotFingerprint(MoveTemp(InFingerprint)) {}
	FRoomSnapshot(Fingerprint InFingerprint, int32 InRoomIndex, const FString& InRoomName);

	UPROPERTY(SaveGame)
	int32 RoomIndex = -1;

	UPROPERTY(SaveGame)
	FString RoomName;

	// The room began to hide with actors in it at least once.
	UPROPERTY(SaveGame)
	bool bOnRoomBeginHideSnapshotCapturedOnce = false;

	UPROPERTY(SaveGame)
	TArray<FDespawnedActorInfo> Snapshot;

	UPROPERTY(SaveGame)
	Fingerprint SnapshotFingerprint;

	int32 Add(const FDespawnedActorInfo& Info) { return Snapshot.Add(Info); }
	int32 Add(FDespawnedActorInfo&& Info) { return Snapshot.Add(MoveTemp(Info)); }
	void Append(const FRoomSnapshot& Other) { Snapshot.Append(Other.Snapshot); }
	void Append(const TArray<FDespawnedActorInfo>& Entries) { Snapshot.Append(Entries); }
	bool Contains(const FDespawnedActorInfo& Info) const { return Find(Info.UniqueActorGUID) != INDEX_NONE; }
	int32 Find(const FDespawnedActorInfo& Info) const { return Find(Info.UniqueActorGUID); }
	int32 Find(const FGuid& Guid) const;
	const TArray<FDespawnedActorInfo>& Get() const { return Snapshot; }
	FDespawnedActorInfo& operator[](int32 Index) { return Snapshot[Index]; }
	const FDespawnedActorInfo& operator[](int32 Index) const { return Snapshot[Index]; }
	int32 Num() const { return Snapshot.Num(); }
	// Removes every entry with the identity; Reason is for diagnostics only.
	void Remove(const UObject* Context, const FGuid& Guid, const TCHAR* Reason);
	void Empty(const TCHAR* Reason);
	// 72 for the snapshot and, per entry, 160 plus its state bytes.
	int32 GetMemorySize() const;
	bool IsValidSnapshot() const { return bValidSnapshot; }
	// Whether the room's current sublevel selection is all in this snapshot's fingerprint.
	bool CheckSnapshotCompatibility(const UObject* Context) const;

	// Snapshots are one per fingerprint.
	bool operator==(const FRoomSnapshot& Other) const { return SnapshotFingerprint == Other.SnapshotFingerprint; }

private:
	bool bValidSnapshot = true;
};

// What is remembered of one room of the current biome.
USTRUCT(BlueprintType)
struct QUILLARK_API FRoomPersistenceData
{
	GENERATED_BODY()

	// An invalid record (room -1).
	FRoomPersistenceData() = default;
	explicit FRoomPersistenceData(bool bInValid) : bValid(bInValid) {}
	explicit FRoomPersistenceData(int32 InRoomIndex) : RoomIndex(InRoomIndex), bValid(true) {}
	FRoomPersistenceData(int32 InRoomIndex, const FString& InRoomName, const TSoftObjectPtr<ALevelGenRoomStreamingActor>& InStreamingActor);

	UPROPERTY(SaveGame)
	int32 RoomIndex = -1;

	UPROPERTY(SaveGame)
	FString RoomName = TEXT("<No level name>");

	UPROPERTY(Transient)
	TSoftObjectPtr<ALevelGenRoomStreamingActor> StreamingActor;

	// The room level's attribute marker, cached when the room is shown.
	UPROPERTY(Transient)
	TSoftObjectPtr<ALevelGenRoomAttributeActor> RoomAttributesActor;

	UPROPERTY(Transient)
	ARoomOverseer* OwningOverseer = nullptr;

	UPROPERTY(SaveGame)
	bool bIsCombatRoom = false;

	// Activation kinds the room overseer has handled already.
	UPROPERTY(SaveGame)
	TArray<ERoomActivationEventType> SpawnHandledActivationEvents;

	UPROPERTY(SaveGame)
	bool bAllSpawnsBlocked = false;

	// One snapshot per sublevel fingerprint.
	UPROPERTY(SaveGame)
	TArray<FRoomSnapshot> SubLevelSnapshots;

	// Saved with the record; nothing sets it.
	UPROPERTY(SaveGame)
	bool bSnapshotCapturedAtLeastOnce = false;

	UPROPERTY(SaveGame)
	bool bRoomHiddenAtLeastOnce = false;

	UPROPERTY(SaveGame)
	uint32 TimesRoomLoaded = 0;

	UPROPERTY(Transient)
	TArray<TWeakObjectPtr<AActor>> TrackedActors;

	// Per class, how many actors the room has spawned.
	UPROPERTY(SaveGame)
	TMap<TSubclassOf<AActor>, int32> RoomSpawns;

	// Actors respawned from a snapshot that have no room tracker.
	UPROPERTY(Transient)
	TArray<TWeakObjectPtr<AActor>> RuntimeSpawnedTrackerlessActors;

	UPROPERTY(SaveGame)
	int32 CachedEnemyCount = 0;

	UPROPERTY(SaveGame)
	bool bRoomActivatesAdjacentOpenAreas = false;

	// The visibility state: neither bit shown, only bHidden preparing to show, only bHideBegun
	// hiding, both hidden. A new record is hidden.
	uint8 bHideBegun : 1 = 1;
	uint8 bHidden : 1 = 1;

	// A streaming event arrived in an unexpected state; a diagnostic that nothing clears.
	UPROPERTY(Transient)
	bool bLoadStateIsFaulty = false;

	// Cleared the first time the room becomes game ready; nothing reads it.
	bool bAwaitingFirstGameReady = true;
	// Reset the record when the room is next hidden.
	bool bResetOnRoomUnload = false;
	// The next begin-hide captures nothing.
	bool bSkipNextHideCapture = false;

	UPROPERTY(Transient)
	FTimerHandle DeactivationTimerHandle;

	// Alive enemies that entered the room; they keep it insecure. Emptied when the room begins to show.
	UPROPERTY(Transient)
	TArray<TSoftObjectPtr<AEnemyBase>> EnemiesConsideredAsThreatsInRoom;

	bool IsValid() const { return bValid; }
	bool HasSnapshotData() const { return SubLevelSnapshots.Num() > 0; }
	bool IsRoomGameReady() const { return bRoomIsGameReady; }
	bool IsRoomShown() const { return !bHideBegun && !bHidden; }
	bool IsRoomPreparingToShow() const { return !bHideBegun && bHidden; }
	bool IsRoomHiding() const { return bHideBegun && !bHidden; }
	bool IsRoomHidden() const { return bHideBegun && bHidden; }
	void SetShown() { bHideBegun = 0; bHidden = 0; }
	void SetHidden() { bHideBegun = 1; bHidden = 1; }
	// A record restored from a resume point takes over the live record's run-time state.
	void CopyRunTimeStateFrom(const FRoomPersistenceData& Live);
	bool IsRoomSecure() const { return CachedEnemyCount == 0 && EnemiesConsideredAsThreatsInRoom.Num() == 0; }
	bool IsRoomActive(const UObject* Context) const;
	// What the room's streaming actor says; without one, a single test room counts as all three.
	bool IsRoomActuallyShown(const UObject* Context) const;
	bool IsRoomActuallyShowing(const UObject* Context) const;
	bool IsRoomActuallyHiding(const UObject* Context) const;
	bool IsDataRestoredFromSaveGame() const { return bDataRestoredFromSaveGame; }

	// Forgets what happened in the room. With a context that has a master overseer the room's
	// spawned-room mark and sublevel choice go too and OnRoomDataReset is broadcast.
	void Reset(const UObject* Context);
	void PruneInvalidRuntimeSpawnedTrackerlessActors_Internal();

	bool operator==(const FRoomPersistenceData& Other) const { return RoomIndex == Other.RoomIndex; }
	bool operator==(int32 InRoomIndex) const { return RoomIndex == InRoomIndex; }

private:
	friend class UMasterOverseer;

	// Asks the room's streaming actor one question.
	bool AskStreamingActor(const UObject* Context, bool (ALevelGenRoomStreamingActor::*Question)() const) const;

	// The room is loaded and its snapshot applied.
	UPROPERTY(Transient)
	bool bRoomIsGameReady = false;

	bool bValid = false;

	UPROPERTY(SaveGame)
	bool bDataRestoredFromSaveGame = false;
};

// Everything remembered about one biome of the current run.
USTRUCT(BlueprintType)
struct QUILLARK_API FBiomeData
{
	GENERATED_BODY()

	FBiomeData() = default;
	explicit FBiomeData(EBiome InBiome) : Biome(InBiome) {}

	UPROPERTY(SaveGame)
	EBiome Biome = EBiome::NoBiome;

	UPROPERTY(BlueprintReadOnly, SaveGame, Category = "Persistence")
	TSet<int32> UsedTemplateCardDeck;

	UPROPERTY(BlueprintReadOnly, SaveGame, Category = "Persistence")
	TSet<int32> AllowedTemplateCardDeck;

	UPROPERTY(SaveGame)
	int32 BiomeDifficulty = 0;

	UPROPERTY(SaveGame)
	TArray<FRoomPersistenceData> RoomPersistenceDatas;

	// Empties the decks and the room records (no notification for them); Biome stays.
	void Reset();
	// The first record of the room, or null.
	FRoomPersistenceData* FindRoom(int32 RoomIndex);
	const FRoomPersistenceData* FindRoom(int32 RoomIndex) const;

	bool operator==(const FBiomeData& Other) const { return Biome == Other.Biome; }
	bool operator==(EBiome InBiome) const { return Biome == InBiome; }
};
