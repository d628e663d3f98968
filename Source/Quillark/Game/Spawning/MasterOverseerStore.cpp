// The master overseer's store of biome and room persistence data.
#include "MasterOverseer.h"

#include "CorvainGameplayStatics.h"
#include "CorvainHelperLibrary.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenBaseActor.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "Game/LevelGen/LevelGenRoomSublevelSelector.h"
#include "Game/Spawning/RoomOverseer.h"

namespace MasterOverseerStoreImpl
{
	// What every miss of a room lookup hands out: never a real room, and fresh on each miss.
	FRoomPersistenceData& FallbackRecord()
	{
		// One static object, because the lookup returns a reference that must outlive the call.
		// All misses share it, so a reference kept from one miss changes under its holder at the
		// next.
		static FRoomPersistenceData Record(false);
		return Record;
	}

	// Gives null both for a missing level generator and for one already being torn down, so
	// callers need a single null check before they read RoomActors.
	const ALevelGenBaseActor* LiveLevelGen(const UObject* Context)
	{
		const ALevelGenBaseActor* LevelGen = UCorvainGameplayStatics::GetCurrentLevelGenActor(Context);
		return IsValid(LevelGen) && !LevelGen->IsActorBeingDestroyed() ? LevelGen : nullptr;
	}

	Fingerprint OneName(const TCHAR* Name)
	{
		Fingerprint Result;
		Result.Add(Name);
		return Result;
	}
}

// Linear search that returns null for a biome without an entry. The pointer points into the
// BiomeMaps array, so it must not be kept across a GetBiomeData call that may append.
FBiomeData* UMasterOverseer::FindBiomeData(EBiome Biome)
{
	return BiomeMaps.FindByPredicate([Biome](const FBiomeData& Data) { return Data.Biome == Biome; });
}

const FBiomeData* UMasterOverseer::FindBiomeData(EBiome Biome) const
{
	return BiomeMaps.FindByPredicate([Biome](const FBiomeData& Data) { return Data.Biome == Biome; });
}

// Finds the entry or creates it. Creating may move the array's storage, which invalidates earlier
// references and pointers to any biome or to the record array objects inside it.
FBiomeData& UMasterOverseer::GetBiomeData(EBiome Biome)
{
	if (FBiomeData* Existing = FindBiomeData(Biome))
	{
		return *Existing;
	}
	return BiomeMaps.Emplace_GetRef(Biome);
}

FRoomPersistenceData& UMasterOverseer::GetRoomPersistenceData(int32 RoomIndex)
{
	// Asking may add an entry for the active biome, but never a room record: a room without one
	// falls through to the shared fallback below.
	if (FRoomPersistenceData* Record = GetBiomeData(GetActiveBiome(this)).FindRoom(RoomIndex))
	{
		return *Record;
	}
	// A miss is a read: it must not tell the listeners or the activation manager of a reset of
	// room -1 (every caller of a room without a record would do that each frame). A fresh record
	// also drops whatever an earlier caller wrote into the shared one.
	FRoomPersistenceData& Fallback = MasterOverseerStoreImpl::FallbackRecord();
	Fallback = FRoomPersistenceData(false);
	return Fallback;
}

// Finds or creates the snapshot for one combination of sublevels in a room. For a room without a
// record the new snapshot lands in the shared fallback, and lasts only until the next miss
// replaces it.
FRoomSnapshot& UMasterOverseer::GetRoomPersistenceSnapshotByFingerprint(int32 RoomIndex, const Fingerprint& InFingerprint)
{
	FRoomPersistenceData& Record = GetRoomPersistenceData(RoomIndex);
	for (FRoomSnapshot& Snapshot : Record.SubLevelSnapshots)
	{
		if (Snapshot.SnapshotFingerprint == InFingerprint)
		{
			return Snapshot;
		}
	}
	const FString RoomName = UCorvainHelperLibrary::GetRoomNameByIndex(this, RoomIndex).ToString();
	// Appending can move the record's other snapshots, so a reference from an earlier call for the
	// same room may no longer be valid.
	return Record.SubLevelSnapshots.Emplace_GetRef(InFingerprint, RoomIndex, RoomName);
}

bool UMasterOverseer::DoesRoomPersistenceDataExist(int32 RoomIndex) const
{
	// Uses the const lookup, so unlike GetRoomPersistenceData this check adds no biome entry and
	// leaves the fallback alone.
	const FBiomeData* Biome = FindBiomeData(GetActiveBiome(this));
	return Biome != nullptr && Biome->FindRoom(RoomIndex) != nullptr;
}

// Pure query: it neither creates the snapshot it looks for nor resets the fallback, which
// GetRoomPersistenceSnapshotByFingerprint may do.
bool UMasterOverseer::DoesSublevelRoomSnapshotExistWithFingerprint(int32 RoomIndex, const Fingerprint& InFingerprint) const
{
	const FBiomeData* Biome = FindBiomeData(GetActiveBiome(this));
	const FRoomPersistenceData* Record = Biome != nullptr ? Biome->FindRoom(RoomIndex) : nullptr;
	if (Record == nullptr)
	{
		return false;
	}
	for (const FRoomSnapshot& Snapshot : Record->SubLevelSnapshots)
	{
		if (Snapshot.SnapshotFingerprint == InFingerprint)
		{
			return true;
		}
	}
	return false;
}

// Names the set of sublevels a room last selected. A valid index whose streaming actor or selector
// is missing gives a default fingerprint, while an index outside RoomActors gives a marker name:
// with 10 rooms, index 12 yields "<ghost>" if a generated map is running and "<singleroom>" if
// not.
Fingerprint UMasterOverseer::GetRoomSublevelFingerprint(const UObject* Context, int32 RoomIndex)
{
	const ALevelGenBaseActor* LevelGen = MasterOverseerStoreImpl::LiveLevelGen(Context);
	if (LevelGen != nullptr && LevelGen->RoomActors.IsValidIndex(RoomIndex))
	{
		const ALevelGenRoomStreamingActor* Streaming = LevelGen->RoomActors[RoomIndex];
		const ULevelGenRoomSublevelSelector* Selector = IsValid(Streaming) ? Streaming->GetSelector() : nullptr;
		Fingerprint Result;
		if (Selector != nullptr)
		{
			Result = Selector->LastSelectedLevels.Array();
		}
		return Result;
	}
	return MasterOverseerStoreImpl::OneName(ARoomOverseer::IsGeneratedMapRunning(Context) ? TEXT("<ghost>") : TEXT("<singleroom>"));
}

ULevelGenRoomSublevelSelector* UMasterOverseer::GetRoomSublevelSelector(int32 RoomIndex) const
{
	const ALevelGenBaseActor* LevelGen = MasterOverseerStoreImpl::LiveLevelGen(this);
	if (LevelGen == nullptr || !LevelGen->RoomActors.IsValidIndex(RoomIndex) || !IsValid(LevelGen->RoomActors[RoomIndex]))
	{
		return nullptr;
	}
	ULevelGenRoomSublevelSelector* Selector = LevelGen->RoomActors[RoomIndex]->GetSelector();
	return IsValid(Selector) ? Selector : nullptr;
}

TArray<int32> UMasterOverseer::CollectAllRoomIndexesInCurrentBiome_Internal() const
{
	TArray<int32> Rooms;
	const UBiomeManager* BiomeManager = UBiomeManager::Get(this);
	const ALevelGenBaseActor* LevelGen = IsValid(BiomeManager) ? BiomeManager->m_biomeLevelGen : nullptr;
	if (!IsValid(LevelGen) || LevelGen->IsActorBeingDestroyed())
	{
		return Rooms;
	}
	for (const ALevelGenRoomStreamingActor* Streaming : LevelGen->RoomActors)
	{
		// Empty slots are skipped, so a position in the result need not equal the slot in
		// RoomActors; the index is read from the actor itself.
		if (Streaming != nullptr)
		{
			Rooms.Add(Streaming->RoomIndex);
		}
	}
	return Rooms;
}

// Covers the active biome only; rooms hidden in another biome are not reported, even if their
// index is the same.
TArray<int32> UMasterOverseer::GetOnceUnloadedRooms() const
{
	TArray<int32> Rooms;
	if (const FBiomeData* Biome = FindBiomeData(GetActiveBiome(this)))
	{
		for (const FRoomPersistenceData& Record : Biome->RoomPersistenceDatas)
		{
			if (Record.bRoomHiddenAtLeastOnce)
			{
				Rooms.Add(Record.RoomIndex);
			}
		}
	}
	return Rooms;
}

bool UMasterOverseer::HasRoomBeenUnloadedOnce(const UObject* Context, int32 RoomIndex)
{
	const UMasterOverseer* Overseer = Get(Context);
	return Overseer != nullptr && !Overseer->IsBeingDestroyed() && Overseer->GetOnceUnloadedRooms().Contains(RoomIndex);
}

bool UMasterOverseer::HasRoomSublevelSetupUnloadedOnce(const UObject* Context, int32 RoomIndex, const Fingerprint& InFingerprint)
{
	UMasterOverseer* Overseer = Get(Context);
	// This goes through the creating lookup, so asking about an unknown fingerprint adds a
	// snapshot for it. That is why the overseer is not const here.
	return Overseer != nullptr && Overseer->GetRoomPersistenceSnapshotByFingerprint(RoomIndex, InFingerprint).bOnRoomBeginHideSnapshotCapturedOnce;
}
