// The master overseer's snapshot restore: each entry finds the actor it describes by GUID and
// puts its state back, or the actor is respawned.
#include "MasterOverseer.h"

#include "ActorUtil.h"
#include "CorvainGameplayStatics.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Components/DespawnableActorComponent.h"
#include "Game/Components/RoomTrackerComponent.h"
#include "Game/LevelGen/LevelGenBaseActor.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomLevelActors.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "Game/Spawning/SpawningConsoleVariables.h"
#include "GameFramework/Actor.h"

// Puts a room's actors back as its snapshot describes them. RestoreRoomStateFromSnapshot gathers
// the actors, ApplyPersistenceSnapshotToActors_Internal makes candidates of those with a live
// despawnable component, and each entry is then run over the candidates; an entry left over may
// respawn its actor. The candidates and the tally last for the whole pass, so no candidate is
// restored twice and no GUID is applied twice. Two narrower paths, one for never-LOD levels and
// one for a single GUID, remove the entry they used from the stored snapshot.
DEFINE_LOG_CATEGORY_STATIC(Rooms, Log, All);

namespace MasterOverseerRestoreImpl
{
	void CollectWorldActors(UWorld& World, TArray<AActor*>& OutActors)
	{
		for (TActorIterator<AActor> It(&World); It; ++It)
		{
			OutActors.Add(*It);
		}
	}
}

// False means the snapshot was not applied: no finished map, an index outside it, no record, or a
// room not actually shown. True says that the entries were run, not that each one found or
// respawned its actor.
bool UMasterOverseer::RestoreRoomStateFromSnapshot(FRoomSnapshot& Snapshot, int32 RoomIndex, bool bDestroyUnrestored, bool bAdoptUnclaimedActors)
{
	UWorld* World = GetWorld();
	TArray<AActor*> Actors;
	// Outside a generated level (a single hand-made room) every actor of the world is the room's.
	if (IsBeingDestroyed() || !UCorvainGameplayStatics::IsGeneratedMap(this))
	{
		if (IsValid(World))
		{
			MasterOverseerRestoreImpl::CollectWorldActors(*World, Actors);
		}
		ApplyPersistenceSnapshotToActors_Internal(Snapshot, Actors, bDestroyUnrestored, RoomIndex, bAdoptUnclaimedActors);
		return true;
	}
	const ALevelGenBaseActor* LevelGen = UCorvainGameplayStatics::GetCurrentLevelGenActor(this);
	const ULevelGenMapIngame* Map = IsValid(LevelGen) ? LevelGen->GetFinishedMap() : nullptr;
	if (!IsValid(Map) || RoomIndex < 0 || RoomIndex >= Map->GetRoomCount() || !DoesRoomPersistenceDataExist(RoomIndex))
	{
		return false;
	}
	const FRoomPersistenceData& Record = GetRoomPersistenceData(RoomIndex);
	if (!Record.IsRoomActuallyShown(this))
	{
		return false;
	}
	const ALevelGenRoomStreamingActor* Streaming = LevelGen->RoomActors.IsValidIndex(RoomIndex) ? LevelGen->RoomActors[RoomIndex] : nullptr;
	// While the room is showing, only the actors of its loaded levels are taken. Otherwise the
	// list also holds the tracked and runtime-spawned actors from the record.
	if (Record.IsRoomActuallyShowing(this) && IsValid(Streaming))
	{
		ForEachLoadedRoomLevelActor(*Streaming, [&Actors](AActor& Actor) { Actors.Add(&Actor); });
	}
	else
	{
		GetRoomActorsInto(this, RoomIndex, Actors);
	}
	ApplyPersistenceSnapshotToActors_Internal(Snapshot, Actors, bDestroyUnrestored, RoomIndex, bAdoptUnclaimedActors);
	return true;
}

void UMasterOverseer::ApplyPersistenceSnapshotToActors_Internal(FRoomSnapshot& Snapshot, const TArray<AActor*>& Actors, bool bDestroyUnrestored, int32 RoomIndex,
	bool bAdoptUnclaimedActors)
{
	// The entries are read from a copy: a respawned actor's set-up may add a snapshot to the
	// records, which would move the one passed in.
	FRoomSnapshot Work = Snapshot;
	// Collected before any entry is applied, so that one entry cannot adopt an actor another
	// describes. With entries G1 and G2 and an actor carrying G2, G1 may not take that actor even
	// though it runs first.
	TSet<FGuid> Claimed;
	Claimed.Reserve(Work.Num());
	for (const FDespawnedActorInfo& Entry : Work.Get())
	{
		Claimed.Add(Entry.UniqueActorGUID);
	}
	// Nothing may be added to this array once the entries run, because Unclaimed points into it.
	TArray<FRestoreCandidate> Candidates;
	Candidates.Reserve(Actors.Num());
	for (AActor* Actor : Actors)
	{
		if (UDespawnableActorComponent* Component = UDespawnableActorComponent::FindLive(Actor))
		{
			Candidates.Add({ Actor, Component, Claimed.Contains(Component->UniqueActorGUID), false });
		}
	}
	FRestoreTally Tally;
	for (FDespawnedActorInfo& Entry : Work.Snapshot)
	{
		HandleSnapshotInfoApplicationToActors_Internal(Entry, Candidates, bAdoptUnclaimedActors, RoomIndex, Tally);
	}
	if (bDestroyUnrestored)
	{
		const UWorld* World = GetWorld();
		const bool bOnClient = IsValid(World) && World->GetNetMode() == NM_Client;
		for (const FRestoreCandidate& Candidate : Candidates)
		{
			// Looked up again because applying the entries may have destroyed actors or components
			// since the list was made. On a client, replicated actors are left alone, as their
			// lifetime belongs to the host.
			const UDespawnableActorComponent* Component = UDespawnableActorComponent::FindLive(Candidate.Actor);
			if (Candidate.bRestored || Component == nullptr || (bOnClient && Candidate.Actor->GetIsReplicated())
				|| (!Component->bConsiderForPersistence && !Component->bConsiderForSuspendAndResume))
			{
				continue;
			}
			HandleUnrestoredActor_Internal(Candidate.Actor);
		}
	}
	if (Work.Num() > 0)
	{
		UE_LOG(Rooms, Log, TEXT("Room %d restored: %d in place, %d respawned, %d duplicates"), RoomIndex, Tally.InPlace, Tally.Respawned, Tally.Duplicates);
	}
}

// Tries a live actor with the entry's GUID first, then an unclaimed actor of its class if adoption
// is allowed, then a respawn. An entry adds at most one to the tally's counts.
void UMasterOverseer::HandleSnapshotInfoApplicationToActors_Internal(FDespawnedActorInfo& Info, TArray<FRestoreCandidate>& Candidates, bool bAdoptUnclaimedActors,
	int32 RoomIndex, FRestoreTally& Tally)
{
	const UClass* Class = Info.ActorClass.Get();
	if (!Info.HasActorClass() || !Info.UniqueActorGUID.IsValid())
	{
		return;
	}
	bool bAlreadyApplied = false;
	// The GUID is marked before anything is tried, so a second entry with it counts as a duplicate
	// even if the first restored nothing.
	Tally.Applied.Add(Info.UniqueActorGUID, &bAlreadyApplied);
	if (bAlreadyApplied)
	{
		++Tally.Duplicates;
		return;
	}
	// With the console variable at 2 or more, an entry destroyed while hidden skips both matching
	// and adoption and goes straight to the respawn step.
	const bool bSkipMatching = Info.bDestroyedWhileHidden && SpawningConsoleVariables::CVarIgnoreDestroyedActorsOnRespawn.GetValueOnGameThread() >= 2;
	if (Candidates.Num() > 0 && !bSkipMatching)
	{
		FRestoreCandidate* Unclaimed = nullptr;
		bool bRestored = false;
		for (FRestoreCandidate& Candidate : Candidates)
		{
			// Liveness is tested anew for each entry, since an earlier one may have destroyed the
			// actor. IsA also accepts subclasses of the recorded class.
			if (Candidate.bRestored || !UDespawnableActorComponent::IsLiveActor(Candidate.Actor) || !Candidate.Actor->IsA(Class))
			{
				continue;
			}
			if (HandleDespawnableComponentWithSnapshotInfo_Internal(Candidate, Info, Unclaimed))
			{
				bRestored = true;
				break;
			}
		}
		if (bRestored)
		{
			++Tally.InPlace;
			return;
		}
		if (Unclaimed != nullptr && UDespawnableActorComponent::IsLiveActor(Unclaimed->Actor) && bAdoptUnclaimedActors)
		{
			if (Unclaimed->Actor->HasActorBegunPlay())
			{
				Unclaimed->Component->RestoreActorFromInfo(Info);
				Unclaimed->bRestored = true;
				++Tally.InPlace;
			}
			return;
		}
	}
	// The caller's room wins; -1 falls back to the entry's own. With -1 passed and 7 in the entry,
	// room 7 is used.
	const int32 Room = RoomIndex != -1 ? RoomIndex : Info.RoomIndex;
	if (Room == -1 || !GetRoomPersistenceData(Room).IsRoomActuallyShown(this))
	{
		return;
	}
	AActor* Respawned = UDespawnableActorComponent::Respawn(this, Info);
	if (!UDespawnableActorComponent::IsLiveActor(Respawned))
	{
		return;
	}
	++Tally.Respawned;
	if (Respawned->FindComponentByClass<URoomTrackerComponent>() == nullptr)
	{
		// Without a tracker component this list is how GetRoomActorsInto finds the actor later.
		// The record is fetched anew because the respawn may have moved the records.
		GetRoomPersistenceData(Room).RuntimeSpawnedTrackerlessActors.Add(Respawned);
	}
}

// Tests one candidate, already checked for class, against one entry. True ends the caller's
// search; false continues it, with Unclaimed carrying the adoption choice from call to call.
bool UMasterOverseer::HandleDespawnableComponentWithSnapshotInfo_Internal(FRestoreCandidate& Candidate, FDespawnedActorInfo& Info, FRestoreCandidate*& Unclaimed)
{
	if (Candidate.Component->UniqueActorGUID != Info.UniqueActorGUID)
	{
		// An actor the snapshot does not claim: the last such actor in list order wins.
		if (!Candidate.bClaimed)
		{
			Unclaimed = &Candidate;
		}
		return false;
	}
	// Matched before it began play: counted as restored, it keeps its own state.
	if (Candidate.Actor->HasActorBegunPlay())
	{
		Candidate.Component->RestoreActorFromInfo(Info);
	}
	Candidate.bRestored = true;
	Unclaimed = nullptr;
	return true;
}

void UMasterOverseer::HandleUnrestoredActor_Internal(AActor* Actor)
{
	FActorUtil::DestroyActor(Actor);
}

void UMasterOverseer::ApplyNeverLODActorPersistenceDatas_Internal(int32 RoomIndex)
{
	const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(this);
	const ALevelGenRoomStreamingActor* Streaming = IsValid(Map) ? Map->GetRoomStreamingActor(RoomIndex) : nullptr;
	if (!IsValid(Streaming))
	{
		return;
	}
	const Fingerprint Current = GetRoomSublevelFingerprint(this, RoomIndex);
	for (const FLevelChunk& Chunk : Streaming->GetAllLevels())
	{
		const ULevel* Level = Chunk.NeverLODs && Chunk.FullLevel != nullptr ? Chunk.FullLevel->GetLoadedLevel() : nullptr;
		if (!IsValid(Level))
		{
			continue;
		}
		// Walks a copy of the level's array, because restoring an actor may add or remove actors
		// in the level.
		for (AActor* Actor : TArray<AActor*>(Level->Actors))
		{
			UDespawnableActorComponent* Component = UDespawnableActorComponent::FindLive(Actor);
			if (Component == nullptr)
			{
				continue;
			}
			// Fetched again for each actor, since restoring the previous one may have moved the
			// records.
			FRoomSnapshot& Snapshot = GetRoomPersistenceSnapshotByFingerprint(RoomIndex, Current);
			const int32 Entry = Snapshot.Find(Component->UniqueActorGUID);
			if (Entry != INDEX_NONE)
			{
				// Copied out first: the entry is removed from the snapshot before its state is
				// applied.
				FDespawnedActorInfo Info = Snapshot[Entry];
				Snapshot.Remove(this, Info.UniqueActorGUID, TEXT("never-LOD actor restored in place"));
				Component->RestoreActorFromInfo(Info);
			}
		}
	}
}

void UMasterOverseer::RestoreActorFromSnapshot(const UObject* Context, int32 RoomIndex, FGuid UniqueActorGUID)
{
	UMasterOverseer* Overseer = GetLive(Context);
	if (Overseer == nullptr || !UniqueActorGUID.IsValid() || RoomIndex == -1)
	{
		return;
	}
	const Fingerprint Current = GetRoomSublevelFingerprint(Context, RoomIndex);
	const FRoomSnapshot& Snapshot = Overseer->GetRoomPersistenceSnapshotByFingerprint(RoomIndex, Current);
	const int32 Entry = Snapshot.Find(UniqueActorGUID);
	if (Entry == INDEX_NONE)
	{
		return;
	}
	// A copy: the respawned actor's set-up may move the records.
	const FDespawnedActorInfo Info = Snapshot[Entry];
	if (UDespawnableActorComponent::IsLiveActor(UDespawnableActorComponent::Respawn(Context, Info)))
	{
		// The entry is removed only after a live respawn, so a failed one can be tried again. The
		// snapshot is looked up afresh because the earlier reference may no longer hold.
		Overseer->GetRoomPersistenceSnapshotByFingerprint(RoomIndex, Current).Remove(Context, UniqueActorGUID, TEXT("respawned"));
	}
}
