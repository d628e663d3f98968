#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "LevelGenNetworkActor.generated.h"

class ALevelGenRoomStreamingActor;
class ULevelGenMap;
class UWorld;

// The host's decision for one dressing sublevel of one room.
USTRUCT()
struct QUILLARK_API FLevelLoadNetworkCacheEntry
{
	GENERATED_BODY()

	UPROPERTY()
	int32 RoomIndex = -1;
	UPROPERTY()
	uint32 LevelNameHash = 0;
	UPROPERTY()
	bool bLoadLevel = false;
	UPROPERTY()
	bool bShowLevel = false;
	// The show decision is in, so the room's entries are complete.
	UPROPERTY()
	bool bFullyCalculated = false;
};

/**
 * Carries the host's per-room sublevel choices to co-op clients, so that their rooms stream the
 * same dressings. Entries are appended and never removed; a room's entries go stale when the host
 * unloads it, and a client room waits until the host decides again.
 *
 * A client takes only the host's entries that fit its map: a room of the map, no more entries for
 * a room than it has sublevels, and the first of two entries for one sublevel. Until its rooms
 * name their map (UseMap), it takes none, so its rooms wait.
 */
UCLASS()
class QUILLARK_API ALevelGenNetworkActor : public AActor
{
	GENERATED_BODY()

public:
	ALevelGenNetworkActor();

	// CRC-32 of the name's characters as stored, two bytes each.
	static uint32 GetStrHash(const FString& Name);

	void AddCachedLevelLoad(int32 RoomIndex, const FString& LevelName, bool bLoad);
	void AddCachedLevelShow(int32 RoomIndex, const FString& LevelName, bool bShow);
	// The host's answer, or true when it has none.
	bool ShouldLoadLevel(int32 RoomIndex, const FString& LevelName) const;
	bool ShouldShowLevel(int32 RoomIndex, const FString& LevelName) const;
	// On a client: whether the host's decisions for the room have arrived; always true on the host.
	bool CanLoadRoom(int32 RoomIndex) const;
	void InvalidateCachedRoom(int32 RoomIndex);

	const TArray<FLevelLoadNetworkCacheEntry>& GetCachedEntries() const { return CachedLevelLoadsAndShows; }
	// The map the entries are checked against on a client (its rooms' map).
	void UseMap(const ULevelGenMap* Map);

	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	// The actor is in its world's register from its spawn (or its begin play, for an actor of a
	// loaded level) until it ends play or is destroyed.
	virtual void PostActorCreated() override;
	virtual void PostInitializeComponents() override;
	virtual void BeginPlay() override;
	virtual void EndPlay(const EEndPlayReason::Type EndPlayReason) override;
	virtual void Destroyed() override;

	// The world's first live network actor, without walking the world's actors.
	static ALevelGenNetworkActor* FindInWorld(const UWorld* World);

private:
	friend class ALevelGenRoomStreamingActor;

	void JoinRegister();
	void LeaveRegister() const;

	const FLevelLoadNetworkCacheEntry* GetCacheEntry(int32 RoomIndex, const FString& LevelName) const;
	FLevelLoadNetworkCacheEntry& GetOrCreateCacheEntry(int32 RoomIndex, const FString& LevelName);
	// The entries a lookup may use: all of them where this machine made them, else the checked ones.
	bool IsClientCopy() const;
	const TArray<int32>& GetUsableEntries() const;
	void CheckHostEntries() const;

	UFUNCTION()
	void OnRep_CachedLevelLoadsAndShows();

	UPROPERTY(ReplicatedUsing = OnRep_CachedLevelLoadsAndShows)
	TArray<FLevelLoadNetworkCacheEntry> CachedLevelLoadsAndShows;

	TWeakObjectPtr<const ULevelGenMap> ClientMap;
	// Indices into CachedLevelLoadsAndShows that passed the checks; redone after each change.
	mutable TArray<int32> UsableEntries;
	mutable bool bEntriesChecked = false;
	mutable int32 CheckedEntryCount = -1;
};
