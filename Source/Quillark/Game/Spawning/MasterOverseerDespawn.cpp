// The master overseer's despawns, orphan destruction, resets and reloads of a room.
#include "MasterOverseer.h"

#include "ActorUtil.h"
#include "CorvainGameplayStatics.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "Game/Components/DespawnableActorComponent.h"
#include "Game/LevelGen/LevelGenRoomLevelActors.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "Game/Spawning/SpawningConsoleVariables.h"
#include "GameFramework/Actor.h"

namespace MasterOverseerDespawnImpl
{
	// Room for this many actors before the despawn's list allocates.
	constexpr int32 DespawnListReserve = 2000;

}

void UMasterOverseer::DespawnDespawnablesInRoom(int32 RoomIndex, bool bIsDeactivationDespawn)
{
	using namespace MasterOverseerDespawnImpl;
	TArray<AActor*> Actors;
	Actors.Reserve(DespawnListReserve);
	GetRoomActorsInto(this, RoomIndex, Actors);
	const Fingerprint Current = GetRoomSublevelFingerprint(this, RoomIndex);
	GetRoomPersistenceSnapshotByFingerprint(RoomIndex, Current);
	for (AActor* Actor : Actors)
	{
		UDespawnableActorComponent* Component = UDespawnableActorComponent::FindLive(Actor);
		if (Component == nullptr || !Component->bCanBeDespawned || (bIsDeactivationDespawn && !Component->bCanDespawnOnRoomDeactivation))
		{
			continue;
		}
		FDespawnedActorInfo Info = Component->Despawn();
		if (!Info.HasActorClass())
		{
			continue;
		}
		// An actor that refused the despawn stays alive and is despawned again next time: its
		// newest state replaces the entry, so the snapshot never holds it twice. The lookup is
		// repeated per actor: a despawn's listeners may add to the records.
		FRoomSnapshot& Snapshot = GetRoomPersistenceSnapshotByFingerprint(RoomIndex, Current);
		Snapshot.Remove(this, Info.UniqueActorGUID, TEXT("despawned again"));
		Snapshot.Add(MoveTemp(Info));
	}
}

void UMasterOverseer::DestroyAllDespawnablesInRoom(int32 RoomIndex, bool bDestroyEvenIfNotDespawnable)
{
	using namespace MasterOverseerDespawnImpl;
	for (AActor* Actor : GetRoomActors(this, RoomIndex))
	{
		const UDespawnableActorComponent* Component = UDespawnableActorComponent::FindLive(Actor);
		if (Component != nullptr && (Component->bCanBeDespawned || bDestroyEvenIfNotDespawnable))
		{
			UCorvainGameplayStatics::DestroyPossiblyPooledActor(this, Actor);
		}
	}
}

void UMasterOverseer::DestroyAllDespawnableOrphanActorsInRoom(int32 RoomIndex)
{
	using namespace MasterOverseerDespawnImpl;
	UWorld* World = GetWorld();
	const ULevel* Persistent = IsValid(World) ? World->PersistentLevel : nullptr;
	if (Persistent == nullptr)
	{
		return;
	}
	const bool bMarkDestroyed = SpawningConsoleVariables::CVarIgnoreDestroyedActorsOnRespawn.GetValueOnGameThread() > 0;
	FRoomSnapshot& Snapshot = GetRoomPersistenceSnapshotByFingerprint(RoomIndex, GetRoomSublevelFingerprint(this, RoomIndex));
	TArray<AActor*> Orphans;
	for (AActor* Actor : GetRoomActors(this, RoomIndex))
	{
		const UDespawnableActorComponent* Component = UDespawnableActorComponent::FindLive(Actor);
		if (Component == nullptr || !Component->bConsiderForPersistence || Actor->GetLevel() != Persistent)
		{
			continue;
		}
		const int32 Entry = bMarkDestroyed ? Snapshot.Find(Component->UniqueActorGUID) : INDEX_NONE;
		if (Entry != INDEX_NONE)
		{
			Snapshot[Entry].bDestroyedWhileHidden = true;
		}
		Orphans.Add(Actor);
	}
	// A room's worth at once: the persistent level drops them in one pass.
	World->DestroyActors(Orphans);
}

void UMasterOverseer::DestroyDespawnablesInLevelPackagesWithoutSnapshotInfo_Internal(int32 RoomIndex, const ALevelGenRoomStreamingActor& StreamingActor)
{
	using namespace MasterOverseerDespawnImpl;
	const FRoomSnapshot& Snapshot = GetRoomPersistenceSnapshotByFingerprint(RoomIndex, GetRoomSublevelFingerprint(this, RoomIndex));
	TArray<AActor*> Unlisted;
	ForEachLoadedRoomLevelActor(StreamingActor, [&Snapshot, &Unlisted](AActor& Actor)
	{
		const UDespawnableActorComponent* Component = UDespawnableActorComponent::FindLive(&Actor);
		if (Component != nullptr && Component->bConsiderForPersistence && Snapshot.Find(Component->UniqueActorGUID) == INDEX_NONE)
		{
			Unlisted.Add(&Actor);
		}
	});
	// Destroyed after the walk: a destroy takes the actor out of the level being walked.
	for (AActor* Actor : Unlisted)
	{
		FActorUtil::DestroyActor(Actor);
	}
}

void UMasterOverseer::ResetRoomPersistenceData(const UObject* Context, int32 RoomIndex, bool bResetOnRoomUnload)
{
	UMasterOverseer* Overseer = UMasterOverseer::GetLive(Context);
	if (Overseer == nullptr || RoomIndex == -1 || !Overseer->DoesRoomPersistenceDataExist(RoomIndex))
	{
		return;
	}
	FRoomPersistenceData& Record = Overseer->GetRoomPersistenceData(RoomIndex);
	if (!Record.IsValid())
	{
		return;
	}
	if (bResetOnRoomUnload)
	{
		Record.bResetOnRoomUnload = true;
		return;
	}
	Record.Reset(Context);
}

void UMasterOverseer::ResetAndReloadRoom(const UObject* Context, int32 RoomIndex)
{
	UMasterOverseer* Overseer = UMasterOverseer::GetLive(Context);
	if (Overseer == nullptr)
	{
		return;
	}
	const bool bGameReady = Overseer->GetRoomPersistenceData(RoomIndex).bRoomIsGameReady;
	ResetRoomPersistenceData(Context, RoomIndex, bGameReady);
	ReloadRoom(Context, RoomIndex);
}

void UMasterOverseer::ReloadRoom(const UObject* Context, int32 RoomIndex)
{
	UMasterOverseer* Overseer = UMasterOverseer::GetLive(Context);
	if (Overseer == nullptr)
	{
		return;
	}
	// Only a streaming actor already in memory: a reload never loads one.
	ALevelGenRoomStreamingActor* Streaming = Overseer->GetRoomPersistenceData(RoomIndex).StreamingActor.Get();
	if (IsValid(Streaming))
	{
		Streaming->TriggerForceReload();
	}
}
