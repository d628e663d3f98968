/*
 * Implements the behaviour of the records that hold a biome's memory: a biome holds room records,
 * a room holds snapshots, and a snapshot holds captured actors plus the fingerprint of the
 * sublevels it belongs to. Room index ties a record to the running level, and the live streaming
 * actor is looked up by that index on demand, not through the pointer stored in the record.
 * Snapshot matching rests on fingerprint name lookup, both between fingerprints and against the
 * sublevels currently selected. Resetting a room clears its own fields first, then informs the
 * systems outside it.
 */
#include "Game/Spawning/RoomPersistenceData.h"

#include "CorvainGameplayStatics.h"
#include "Engine/Level.h"
#include "Game/LevelGen/LevelGenBaseActor.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "Game/LevelGen/LevelGenRoomSublevelSelector.h"
#include "Game/LevelGen/Radud/RadudRoomActivationManager.h"
#include "Game/Spawning/MasterOverseer.h"
#include "Game/Spawning/RoomOverseer.h"

namespace RoomPersistenceImpl
{
	constexpr int32 SnapshotBaseSize = 72;
	constexpr int32 EntryBaseSize = 160;

	ALevelGenRoomStreamingActor* FindStreamingActor(const UObject* Context, int32 RoomIndex)
	{
		const ALevelGenBaseActor* LevelGen = UCorvainGameplayStatics::GetCurrentLevelGenActor(Context);
		// The index addresses RoomActors directly, so the default room index of -1 fails
		// IsValidIndex and yields null, as does a generator that is being torn down.
		if (!IsValid(LevelGen) || LevelGen->IsActorBeingDestroyed() || !LevelGen->RoomActors.IsValidIndex(RoomIndex))
		{
			return nullptr;
		}
		ALevelGenRoomStreamingActor* Streaming = LevelGen->RoomActors[RoomIndex];
		return IsValid(Streaming) && !Streaming->IsActorBeingDestroyed() ? Streaming : nullptr;
	}
}

Fingerprint& Fingerprint::operator=(const TArray<FString>& Names)
{
	SublevelFingerprint = Names;
	return *this;
}

bool Fingerprint::operator==(const Fingerprint& Other) const
{
	// Without the count check, a fingerprint holding [A][B] would also equal one holding only [B].
	// Two empty fingerprints are equal.
	if (SublevelFingerprint.Num() != Other.SublevelFingerprint.Num())
	{
		return false;
	}
	for (const FString& Name : Other.SublevelFingerprint)
	{
		if (!HasLevelPrint(Name))
		{
			return false;
		}
	}
	return true;
}

bool Fingerprint::HasLevelPrint(const FString& Name) const
{
	for (const FString& Own : SublevelFingerprint)
	{
		if (Own.Equals(Name, ESearchCase::IgnoreCase))
		{
			return true;
		}
	}
	return false;
}

bool Fingerprint::HasLevelPrint(ULevel* Level) const
{
	return HasLevelPrint(UCorvainGameplayStatics::GetLevelSafeName(Level));
}

FString Fingerprint::ToString() const
{
	FString Text;
	for (const FString& Name : SublevelFingerprint)
	{
		Text += TEXT("[") + Name + TEXT("]");
	}
	return Text;
}

FRoomSnapshot::FRoomSnapshot(Fingerprint InFingerprint, int32 InRoomIndex, const FString& InRoomName)
	: RoomIndex(InRoomIndex)
	, RoomName(InRoomName)
	, SnapshotFingerprint(MoveTemp(InFingerprint))
{
}

int32 FRoomSnapshot::Find(const FGuid& Guid) const
{
	// Returns the first match; Add does not check for duplicates, so later entries may share the
	// identity.
	for (int32 Index = 0; Index < Snapshot.Num(); ++Index)
	{
		if (Snapshot[Index].UniqueActorGUID == Guid)
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

void FRoomSnapshot::Remove(const UObject* Context, const FGuid& Guid, const TCHAR* Reason)
{
	// Entries behind a removed one move down, so an index obtained from Find earlier may no longer
	// fit.
	Snapshot.RemoveAll([&Guid](const FDespawnedActorInfo& Entry) { return Entry.UniqueActorGUID == Guid; });
}

void FRoomSnapshot::Empty(const TCHAR* Reason)
{
	Snapshot.Empty();
}

int32 FRoomSnapshot::GetMemorySize() const
{
	int32 Size = RoomPersistenceImpl::SnapshotBaseSize;
	for (const FDespawnedActorInfo& Entry : Snapshot)
	{
		// Two entries with 10 and 0 state bytes give 72 + 170 + 160 = 402.
		Size += RoomPersistenceImpl::EntryBaseSize + Entry.State.Num();
	}
	return Size;
}

bool FRoomSnapshot::CheckSnapshotCompatibility(const UObject* Context) const
{
	if (RoomIndex == -1)
	{
		return false;
	}
	const ALevelGenRoomStreamingActor* Streaming = RoomPersistenceImpl::FindStreamingActor(Context, RoomIndex);
	const ULevelGenRoomSublevelSelector* Selector = Streaming != nullptr ? Streaming->GetSelector() : nullptr;
	if (Streaming == nullptr)
	{
		return false;
	}
	// Unlike fingerprint equality, this compares no counts: a fingerprint of [A][B] accepts a
	// selection of [B] but rejects [B][C]. A room without a selector, or with nothing selected, is
	// compatible.
	if (Selector != nullptr)
	{
		for (const FString& Level : Selector->SelectedLevels)
		{
			if (!SnapshotFingerprint.HasLevelPrint(Level))
			{
				return false;
			}
		}
	}
	return true;
}

FRoomPersistenceData::FRoomPersistenceData(int32 InRoomIndex, const FString& InRoomName, const TSoftObjectPtr<ALevelGenRoomStreamingActor>& InStreamingActor)
	: RoomIndex(InRoomIndex)
	, RoomName(InRoomName)
	, StreamingActor(InStreamingActor)
	, bValid(true)
{
}

bool FRoomPersistenceData::IsRoomActive(const UObject* Context) const
{
	const URadudRoomActivationManager* Manager = URadudRoomActivationManager::Get(Context);
	return Manager != nullptr && Manager->IsRoomActive(RoomIndex);
}

bool FRoomPersistenceData::AskStreamingActor(const UObject* Context, bool (ALevelGenRoomStreamingActor::*Question)() const) const
{
	// A live streaming actor always has the last word; the fallbacks below apply only when none is
	// found for the room index.
	if (const ALevelGenRoomStreamingActor* Streaming = RoomPersistenceImpl::FindStreamingActor(Context, RoomIndex))
	{
		return (Streaming->*Question)();
	}
	if (UMasterOverseer::Get(Context) == nullptr)
	{
		return false;
	}
	// The global qualifier is required, because the record's own IsValid() would otherwise hide
	// the engine function.
	if (!::IsValid(Context))
	{
		return true;
	}
	// A single test room has no streaming actor and counts as shown, showing and hiding.
	return !ARoomOverseer::IsGeneratedMapRunning(Context);
}

bool FRoomPersistenceData::IsRoomActuallyShown(const UObject* Context) const
{
	return AskStreamingActor(Context, &ALevelGenRoomStreamingActor::IsShown);
}

bool FRoomPersistenceData::IsRoomActuallyShowing(const UObject* Context) const
{
	return AskStreamingActor(Context, &ALevelGenRoomStreamingActor::IsShowing);
}

bool FRoomPersistenceData::IsRoomActuallyHiding(const UObject* Context) const
{
	return AskStreamingActor(Context, &ALevelGenRoomStreamingActor::IsHiding);
}

// The room's identity, validity, load count, cached enemy count and tracked actors survive, so the
// record can go on serving the same room.
void FRoomPersistenceData::Reset(const UObject* Context)
{
	bRoomHiddenAtLeastOnce = false;
	SpawnHandledActivationEvents.Empty();
	SubLevelSnapshots.Empty();
	RoomSpawns.Empty();
	EnemiesConsideredAsThreatsInRoom.Empty();
	bRoomActivatesAdjacentOpenAreas = false;
	bHideBegun = 1;
	bHidden = 1;
	bAllSpawnsBlocked = false;
	bIsCombatRoom = false;
	UMasterOverseer* Overseer = UMasterOverseer::Get(Context);
	// The record is already cleared here; without an overseer only the outside systems are
	// skipped.
	if (Overseer == nullptr)
	{
		return;
	}
	if (URadudRoomActivationManager* Manager = URadudRoomActivationManager::Get(Context))
	{
		Manager->RemoveAsSpawnedRoom(RoomIndex);
	}
	if (ULevelGenRoomSublevelSelector* Selector = Overseer->GetRoomSublevelSelector(RoomIndex))
	{
		Selector->Reset();
	}
	// Broadcast last, so listeners find the record, the activation manager and the selector
	// already reset.
	Overseer->OnRoomDataReset.Broadcast(RoomIndex);
}

void FRoomPersistenceData::PruneInvalidRuntimeSpawnedTrackerlessActors_Internal()
{
	// Runs backwards because RemoveAt shifts later elements down; a forward loop would skip the
	// one after each removal.
	for (int32 Index = RuntimeSpawnedTrackerlessActors.Num() - 1; Index >= 0; --Index)
	{
		if (!RuntimeSpawnedTrackerlessActors[Index].IsValid())
		{
			RuntimeSpawnedTrackerlessActors.RemoveAt(Index);
		}
	}
}

void FBiomeData::Reset()
{
	UsedTemplateCardDeck.Empty();
	AllowedTemplateCardDeck.Empty();
	RoomPersistenceDatas.Empty();
	BiomeDifficulty = 0;
}

FRoomPersistenceData* FBiomeData::FindRoom(int32 RoomIndex)
{
	// The result points into the array, so adding or removing room records can leave it dangling.
	return RoomPersistenceDatas.FindByPredicate([RoomIndex](const FRoomPersistenceData& Room) { return Room.RoomIndex == RoomIndex; });
}

const FRoomPersistenceData* FBiomeData::FindRoom(int32 RoomIndex) const
{
	return RoomPersistenceDatas.FindByPredicate([RoomIndex](const FRoomPersistenceData& Room) { return Room.RoomIndex == RoomIndex; });
}

bool FDespawnedActorInfo::HasActorClass() const
{
	const UClass* Class = ActorClass.Get();
	return IsValid(Class) && Class->IsChildOf(AActor::StaticClass());
}

void FRoomPersistenceData::CopyRunTimeStateFrom(const FRoomPersistenceData& Live)
{
	// Members are copied one by one: a run-time member added to the record must be added here too,
	// or a restored record keeps its default. Snapshots and other saved progress are left out so
	// that the restored values stand.
	StreamingActor = Live.StreamingActor;
	RoomAttributesActor = Live.RoomAttributesActor;
	OwningOverseer = Live.OwningOverseer;
	TrackedActors = Live.TrackedActors;
	RuntimeSpawnedTrackerlessActors = Live.RuntimeSpawnedTrackerlessActors;
	bHideBegun = Live.bHideBegun;
	bHidden = Live.bHidden;
	bLoadStateIsFaulty = Live.bLoadStateIsFaulty;
	bAwaitingFirstGameReady = Live.bAwaitingFirstGameReady;
	bRoomIsGameReady = Live.bRoomIsGameReady;
	bResetOnRoomUnload = Live.bResetOnRoomUnload;
	bValid = Live.bValid;
	DeactivationTimerHandle = Live.DeactivationTimerHandle;
	EnemiesConsideredAsThreatsInRoom = Live.EnemiesConsideredAsThreatsInRoom;
}
