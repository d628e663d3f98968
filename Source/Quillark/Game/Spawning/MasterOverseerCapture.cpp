// The master overseer's snapshot capture: a room's persistable actors turned into entries of its
// snapshot for its current sublevels.
#include "MasterOverseer.h"

#include "CorvainHelperLibrary.h"
#include "Game/Components/DespawnableActorComponent.h"
#include "Game/SuspendAndResume/SuspendAndResume.h"
#include "GameFramework/Actor.h"

namespace MasterOverseerCaptureImpl
{
	// The shared answer for room -1: nothing is ever stored in it.
	FRoomSnapshot& NoRoomSnapshot()
	{
		static FRoomSnapshot Snapshot;
		Snapshot = FRoomSnapshot();
		return Snapshot;
	}
}

bool UMasterOverseer::AppendUnique(FRoomSnapshot& Snapshot, FDespawnedActorInfo&& Info)
{
	if (Snapshot.Find(Info.UniqueActorGUID) != INDEX_NONE)
	{
		return false;
	}
	Snapshot.Add(MoveTemp(Info));
	return true;
}

TArray<FDespawnedActorInfo> UMasterOverseer::CaptureRoomPersistentSnapShotFromActors_Internal(const TArray<AActor*>& Actors, bool bDespawnActors, int32 RoomIndex)
{
	using namespace MasterOverseerCaptureImpl;
	TArray<FDespawnedActorInfo> Entries;
	const bool bSavingSuspendData = USuspendAndResume::IsSavingSuspendData(this);
	for (AActor* Actor : Actors)
	{
		UDespawnableActorComponent* Component = UDespawnableActorComponent::FindLive(Actor);
		if (Component == nullptr || !Component->IsDespawnableInitialized())
		{
			continue;
		}
		if (!Component->bConsiderForPersistence && !(Component->bConsiderForSuspendAndResume && bSavingSuspendData))
		{
			continue;
		}
		FDespawnedActorInfo Info = bDespawnActors && Component->bCanBeDespawned ? Component->Despawn() : Component->GenerateRespawnInfo();
		// No class: serialization disabled (a collected item) or not initialised.
		if (Info.HasActorClass())
		{
			Entries.Add(MoveTemp(Info));
		}
	}
	return Entries;
}

FRoomSnapshot UMasterOverseer::CaptureRoomPersistentSnapShot(int32 RoomIndex, bool bDespawnActors)
{
	FRoomSnapshot Snapshot(GetRoomSublevelFingerprint(this, RoomIndex), RoomIndex, UCorvainHelperLibrary::GetRoomNameByIndex(this, RoomIndex).ToString());
	TArray<AActor*> Actors;
	GetRoomActorsInto(this, RoomIndex, Actors);
	if (Actors.Num() > 0)
	{
		Snapshot.Snapshot = CaptureRoomPersistentSnapShotFromActors_Internal(Actors, bDespawnActors, RoomIndex);
	}
	return Snapshot;
}

FRoomSnapshot& UMasterOverseer::CaptureRoomActorsIntoExistingRoomSnapshot(int32 RoomIndex, bool bDespawnActors)
{
	if (RoomIndex == -1)
	{
		return MasterOverseerCaptureImpl::NoRoomSnapshot();
	}
	FRoomSnapshot Fresh = CaptureRoomPersistentSnapShot(RoomIndex, bDespawnActors);
	FRoomSnapshot& Stored = GetRoomPersistenceSnapshotByFingerprint(RoomIndex, Fresh.SnapshotFingerprint);
	// An entry already stored wins over a new capture of the same actor; the fresh capture may
	// itself name an actor twice (two components on one owner): the first wins.
	for (FDespawnedActorInfo& Info : Fresh.Snapshot)
	{
		AppendUnique(Stored, MoveTemp(Info));
	}
	return Stored;
}

TArray<FBiomeData> UMasterOverseer::CaptureEveryRoomSnapshot(bool bDespawnActors, bool bMarkGameReadyRoomsCaptured)
{
	TArray<FBiomeData> Backup = BiomeMaps;
	for (const int32 Room : CollectAllRoomIndexesInCurrentBiome_Internal())
	{
		FRoomSnapshot& Snapshot = CaptureRoomActorsIntoExistingRoomSnapshot(Room, bDespawnActors);
		if (bMarkGameReadyRoomsCaptured && IsRoomGameReadyByRoomIndex(Room))
		{
			Snapshot.bOnRoomBeginHideSnapshotCapturedOnce = true;
		}
	}
	// The live records never see the merged entries or the flags: only the copy carries them.
	TArray<FBiomeData> Result = MoveTemp(BiomeMaps);
	BiomeMaps = MoveTemp(Backup);
	return Result;
}

FGuid UMasterOverseer::StoreActorInRoomSnapshot(const UObject* Context, AActor* Actor, int32 RoomIndex)
{
	using namespace MasterOverseerCaptureImpl;
	UDespawnableActorComponent* Component = UDespawnableActorComponent::FindLive(Actor);
	UMasterOverseer* Overseer = GetLive(Context);
	if (Component == nullptr || !Component->bCanBeDespawned || Overseer == nullptr)
	{
		return FGuid();
	}
	FDespawnedActorInfo Info = Component->Despawn();
	if (UDespawnableActorComponent::IsLiveActor(Actor))
	{
		// Refused (a never-LOD actor): nothing is stored.
		return FGuid();
	}
	const FGuid Guid = Info.UniqueActorGUID;
	FRoomSnapshot& Snapshot = Overseer->GetRoomPersistenceSnapshotByFingerprint(RoomIndex, GetRoomSublevelFingerprint(Context, RoomIndex));
	// A second entry of the GUID would respawn the actor twice: the newest state replaces it.
	Snapshot.Remove(Context, Guid, TEXT("stored again"));
	Snapshot.Add(MoveTemp(Info));
	return Guid;
}
