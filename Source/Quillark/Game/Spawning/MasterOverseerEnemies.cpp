// The master overseer's enemies: counts per room, spawns and blocks.
#include "MasterOverseer.h"

#include "EngineUtils.h"
#include "Game/Components/RoomTrackerComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Spawning/EnemyMaterializerBase.h"
#include "Game/Spawning/EnemyProximitySpawnerBase.h"
#include "Game/Player/ProgressManager.h"
#include "Game/Spawning/SpawningConsoleVariables.h"

DEFINE_LOG_CATEGORY_STATIC(LogRoomEnemies, Log, All);

namespace MasterOverseerEnemiesImpl
{
	// Rejects a null class, one already being destroyed, and one that is not an actor class, so
	// callers can use the class without further checks.
	bool IsLiveClass(const UClass* Class)
	{
		return Class != nullptr && IsValid(Class) && Class->IsChildOf(AActor::StaticClass());
	}
}

// A positive Delta also lists the enemy as a threat of the room. A negative one lowers the count
// but leaves the threat list alone, because entries leave that list in OnEnemyKilled. The count
// and the list can therefore differ.
void UMasterOverseer::AdjustRoomEnemyCount(int32 RoomIndex, int32 Delta, AEnemyBase* Enemy)
{
	FRoomPersistenceData& Record = GetRoomPersistenceData(RoomIndex);
	if (IsValid(Enemy) && RoomIndex != -1 && Delta > 0)
	{
		const TSoftObjectPtr<AEnemyBase> Threat(Enemy);
		if (!Record.EnemiesConsideredAsThreatsInRoom.Contains(Threat))
		{
			Record.EnemiesConsideredAsThreatsInRoom.Add(Threat);
		}
	}
	// A count below 0 would keep the room insecure for good (it needs 0): an extra leave is
	// refused instead.
	if (Record.CachedEnemyCount + Delta < 0)
	{
		UE_LOG(LogRoomEnemies, Warning, TEXT("Room %d: an enemy left that was not counted; its count stays at %d"), RoomIndex, Record.CachedEnemyCount);
	}
	// With a count of 0 and a Delta of -1 the sum is -1 and 0 is stored. Listeners are told even
	// when the number did not change.
	Record.CachedEnemyCount = FMath::Max(0, Record.CachedEnemyCount + Delta);
	OnRoomEnemyCountChanged.Broadcast(RoomIndex, Record.CachedEnemyCount);
}

// Must be called while the enemy is still valid, since an invalid one returns at once and no room
// is updated. A room counts as cleared when this kill removes the last entry of its threat list.
void UMasterOverseer::OnEnemyKilled(AEnemyBase* Enemy)
{
	if (!IsValid(Enemy))
	{
		return;
	}
	FBiomeData* Biome = FindBiomeData(GetActiveBiome(this));
	if (Biome == nullptr)
	{
		return;
	}
	const TSoftObjectPtr<AEnemyBase> Killed(Enemy);
	TArray<int32, TInlineAllocator<4>> Cleared;
	for (FRoomPersistenceData& Record : Biome->RoomPersistenceDatas)
	{
		// Stale threats go first, or they would keep the list from ever becoming empty. With one
		// stale entry and the killed enemy listed, this leaves one, the removal below leaves none,
		// and the room is cleared. A list emptied by this step alone is not reported, because the
		// removal then finds nothing.
		Record.EnemiesConsideredAsThreatsInRoom.RemoveAll([](const TSoftObjectPtr<AEnemyBase>& Threat) { return !IsValid(Threat.Get()); });
		if (Record.EnemiesConsideredAsThreatsInRoom.Remove(Killed) > 0 && Record.EnemiesConsideredAsThreatsInRoom.Num() == 0)
		{
			Cleared.Add(Record.RoomIndex);
		}
	}
	// The progress manager's listeners may look rooms up: tell it after the walk over the records.
	// A client's rooms clear when the host's do (the progress manager hears it from the host):
	// its own copies miss the enemies that died before they arrived.
	UProgressManager* Progress = UProgressManager::Get(this);
	const AActor* Owner = GetOwner();
	// The check comes after the walk so that a client's threat lists are still kept up to date;
	// only the report to the progress manager is held back.
	if (Owner == nullptr || !Owner->HasAuthority())
	{
		return;
	}
	for (const int32 RoomIndex : Cleared)
	{
		// A room that is not yet among the explored ones is passed over, even though its last
		// threat is gone.
		if (IsValid(Progress) && Progress->ExploredRooms.Contains(RoomIndex))
		{
			Progress->SetRoomCleared(RoomIndex, true);
		}
	}
}

void UMasterOverseer::AddActorSpawnedByRoom(const UObject* Context, int32 RoomIndex, AActor* SpawnedActor)
{
	UMasterOverseer* Overseer = Get(Context);
	if (Overseer == nullptr || !IsValid(SpawnedActor) || RoomIndex == -1)
	{
		return;
	}
	FRoomPersistenceData& Record = Overseer->GetRoomPersistenceData(RoomIndex);
	// Counted under the exact class of the actor: the first spawn of a class creates the entry at
	// 0 and raises it to 1. Queries by base class add these entries up later.
	++Record.RoomSpawns.FindOrAdd(SpawnedActor->GetClass(), 0);
	// An actor without a tracker component is also remembered individually, as the count alone
	// does not say which actor it was.
	if (SpawnedActor->FindComponentByClass<URoomTrackerComponent>() == nullptr)
	{
		Record.RuntimeSpawnedTrackerlessActors.Add(SpawnedActor);
	}
}

void UMasterOverseer::RemoveActorSpawnedByRoom(const UObject* Context, int32 RoomIndex, TSubclassOf<AActor> ActorTypeToRemove)
{
	UMasterOverseer* Overseer = Get(Context);
	if (Overseer == nullptr || !MasterOverseerEnemiesImpl::IsLiveClass(ActorTypeToRemove.Get()))
	{
		return;
	}
	// The lookup needs the exact class that was counted; passing a base class does not lower the
	// entries of its subclasses. The count stops at 0 and the entry stays in the map.
	int32* Count = Overseer->GetRoomPersistenceData(RoomIndex).RoomSpawns.Find(ActorTypeToRemove);
	if (Count != nullptr && *Count > 0)
	{
		--*Count;
	}
}

int32 UMasterOverseer::GetNumberOfEnemiesInRoom(const UObject* Context, int32 RoomIndex)
{
	UMasterOverseer* Overseer = Get(Context);
	// Reads the count kept by AdjustRoomEnemyCount and does not look at the actors themselves.
	return Overseer != nullptr ? Overseer->GetRoomPersistenceData(RoomIndex).CachedEnemyCount : 0;
}

TArray<AEnemyBase*> UMasterOverseer::GetAliveAndActiveEnemiesInRoom(const UObject* Context, int32 RoomIndex)
{
	TArray<AEnemyBase*> Enemies;
	const UMasterOverseer* Overseer = Get(Context);
	// Uses the finding lookups, so an unknown biome or room, or room -1, gives an empty list and
	// creates no record.
	const FBiomeData* Biome = Overseer != nullptr && RoomIndex != -1 ? Overseer->FindBiomeData(GetActiveBiome(Context)) : nullptr;
	const FRoomPersistenceData* Record = Biome != nullptr ? Biome->FindRoom(RoomIndex) : nullptr;
	if (Record == nullptr)
	{
		return Enemies;
	}
	for (const TWeakObjectPtr<AActor>& Entry : Record->TrackedActors)
	{
		// A tracked actor that no longer exists resolves to null, and one that is not an enemy
		// casts to null; the check below drops both.
		AEnemyBase* Enemy = Cast<AEnemyBase>(Entry.Get());
		if (IsValid(Enemy) && Enemy->IsPartOfEncounter())
		{
			Enemies.Add(Enemy);
		}
	}
	return Enemies;
}

int32 UMasterOverseer::GetSpawnCountOfClassBaseTypeByRoomIndex(TSubclassOf<AActor> ActorType, int32 RoomIndex)
{
	if (!MasterOverseerEnemiesImpl::IsLiveClass(ActorType.Get()))
	{
		return 0;
	}
	int32 Count = 0;
	for (const TPair<TSubclassOf<AActor>, int32>& Spawned : GetRoomPersistenceData(RoomIndex).RoomSpawns)
	{
		const UClass* Class = Spawned.Key.Get();
		// A class is a child of itself, so exact matches count too. Two subclasses of ActorType
		// with 2 and 3 spawns give 5.
		if (Class != nullptr && IsValid(Class) && Class->IsChildOf(ActorType.Get()))
		{
			Count += Spawned.Value;
		}
	}
	return Count;
}

int32 UMasterOverseer::GetSpawnCountOfClassBaseType(const UObject* Context, TSubclassOf<AActor> ActorType)
{
	UMasterOverseer* Overseer = Get(Context);
	const FBiomeData* Biome = Overseer != nullptr ? Overseer->FindBiomeData(GetActiveBiome(Context)) : nullptr;
	if (Biome == nullptr)
	{
		return 0;
	}
	// The indexes are copied first, so the walk over the records is finished before the per-room
	// lookups begin.
	TArray<int32, TInlineAllocator<64>> Rooms;
	for (const FRoomPersistenceData& Record : Biome->RoomPersistenceDatas)
	{
		Rooms.Add(Record.RoomIndex);
	}
	int32 Count = 0;
	for (const int32 RoomIndex : Rooms)
	{
		Count += Overseer->GetSpawnCountOfClassBaseTypeByRoomIndex(ActorType, RoomIndex);
	}
	return Count;
}

int32 UMasterOverseer::GetTotalNumberOfEnemiesSpawnedInRoom(const UObject* Context, int32 RoomIndex, bool bIncludeMaterializers)
{
	UMasterOverseer* Overseer = Get(Context);
	if (Overseer == nullptr)
	{
		return 0;
	}
	// With 3 enemies, 1 proximity spawner and 2 materializers on record, the total is 4, or 6 when
	// materializers are included. These are recorded spawns, not actors alive now.
	int32 Total = Overseer->GetSpawnCountOfClassBaseTypeByRoomIndex(AEnemyBase::StaticClass(), RoomIndex)
		+ Overseer->GetSpawnCountOfClassBaseTypeByRoomIndex(AEnemyProximitySpawnerBase::StaticClass(), RoomIndex);
	if (bIncludeMaterializers)
	{
		Total += Overseer->GetSpawnCountOfClassBaseTypeByRoomIndex(AEnemyMaterializerBase::StaticClass(), RoomIndex);
	}
	return Total;
}

TArray<AActor*> UMasterOverseer::GetEnemySpawnersWaitingToSpawn(const UObject* Context, int32 RoomIndex)
{
	TArray<AActor*> Waiting;
	if (const AEnemyManager* Enemies = AEnemyManager::Get(Context))
	{
		Enemies->GetEnemiesWaitingToSpawn(RoomIndex, Waiting);
	}
	return Waiting;
}

int32 UMasterOverseer::GetNumberOfEnemiesWaitingToSpawn(const UObject* Context, int32 RoomIndex)
{
	return GetEnemySpawnersWaitingToSpawn(Context, RoomIndex).Num();
}

TMap<FString, int32> UMasterOverseer::GetRoomSpawnsByIndex(int32 RoomIndex)
{
	TMap<FString, int32> Spawns;
	for (const TPair<TSubclassOf<AActor>, int32>& Spawned : GetRoomPersistenceData(RoomIndex).RoomSpawns)
	{
		// Keyed by class name for display; a key whose class is null appears as None.
		Spawns.Add(GetNameSafe(Spawned.Key.Get()), Spawned.Value);
	}
	return Spawns;
}

TMap<FString, int32> UMasterOverseer::GetGlobalEnemiesSortedList(const UObject* Context)
{
	TMap<FString, int32> Counts;
	// Context is dereferenced only after an overseer was found through it.
	UWorld* World = Get(Context) != nullptr ? Context->GetWorld() : nullptr;
	if (World == nullptr)
	{
		return Counts;
	}
	// Walks the actors of the world, not the room records, so enemies that no room has counted are
	// included.
	for (TActorIterator<AEnemyBase> It(World); It; ++It)
	{
		const FString Name = GetNameSafe(It->GetClass());
		// FString keys of a map compare without regard to case.
		++Counts.FindOrAdd(Name, 0);
	}
	return Counts;
}

bool UMasterOverseer::AreAllSpawnsblocked(const UObject* WorldContextObject)
{
	// The console variable is tested first, so it blocks spawns even when there is no overseer.
	// Either switch is enough.
	if (SpawningConsoleVariables::CVarBlockAllEnemySpawns.GetValueOnGameThread() != 0)
	{
		return true;
	}
	const UMasterOverseer* Overseer = Get(WorldContextObject);
	return Overseer != nullptr && Overseer->bAllEnemySpawnsBlocked;
}

void UMasterOverseer::BlockEnemySpawnsForAllRooms(bool bBlock)
{
	// Reaches the rooms of the active biome that have a record at this moment; a record added
	// later is not changed by this call.
	if (FBiomeData* Biome = FindBiomeData(GetActiveBiome(this)))
	{
		for (FRoomPersistenceData& Record : Biome->RoomPersistenceDatas)
		{
			Record.bAllSpawnsBlocked = bBlock;
		}
	}
}

bool UMasterOverseer::HasRoomHandledActivationEvent(const UObject* Context, int32 RoomIndex, ERoomActivationEventType EventType)
{
	UMasterOverseer* Overseer = Get(Context);
	return Overseer != nullptr && Overseer->GetRoomPersistenceData(RoomIndex).SpawnHandledActivationEvents.Contains(EventType);
}
