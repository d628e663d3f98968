// The master overseer's resume points: persistence saved and restored.
#include "MasterOverseer.h"

#include "CorvainHelperLibrary.h"
#include "ActorUtil.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Components/DespawnableActorComponent.h"
#include "Game/LevelGen/LevelGenBaseActor.h"
#include "Game/SuspendAndResume/SusResSaveGame.h"
#include "Game/SuspendAndResume/SuspendAndResume.h"
#include "Misc/Crc.h"
#include "Quillark.h"
#include "Serialization/MemoryWriter.h"

namespace MasterOverseerResumeImpl
{
	const TCHAR* const AliveDuringSuspendReason =
		TEXT("Actor was spawned during SusRes because it was in a room that had not never unloaded before when the game was suspended.");

	// Entries of a stored record are content of a file: a transform the world cannot hold is refused.
	bool IsSaneTransform(const FTransform& Transform)
	{
		// Rotation and scale are only tested for invalid numbers, while each location axis also
		// has a strict limit: 9.9e8 passes and 1.0e9 is refused.
		const FVector Location = Transform.GetLocation();
		return !Transform.ContainsNaN() && FMath::Abs(Location.X) < 1.0e9f && FMath::Abs(Location.Y) < 1.0e9f && FMath::Abs(Location.Z) < 1.0e9f;
	}

	// Returns the first fault found, or an empty string when there is none. For a map of 12 rooms,
	// index 11 passes and 12 is a fault.
	FString FindRecordFault(const FRoomPersistenceData& Record, int32 NumRooms)
	{
		if (Record.RoomIndex < 0 || Record.RoomIndex >= NumRooms)
		{
			return FString::Printf(TEXT("room %d is outside the map's %d rooms"), Record.RoomIndex, NumRooms);
		}
		for (const FRoomSnapshot& Snapshot : Record.SubLevelSnapshots)
		{
			for (const FDespawnedActorInfo& Info : Snapshot.Snapshot)
			{
				if (!IsSaneTransform(Info.ActorTransform))
				{
					return FString::Printf(TEXT("room %d holds an entry whose transform is not finite"), Record.RoomIndex);
				}
			}
		}
		return FString();
	}

	// Strips what belongs to the running session, such as owners, actor references, timers and
	// spawns, and drops entries not meant for suspend and resume. It alters the record it is
	// given, so it must be handed a copy and not a live record.
	void PrepareRecordForStoring(FRoomPersistenceData& Record)
	{
		if (Record.IsRoomGameReady())
		{
			Record.bRoomHiddenAtLeastOnce = true;
		}
		Record.OwningOverseer = nullptr;
		Record.StreamingActor.Reset();
		Record.RoomAttributesActor.Reset();
		Record.TrackedActors.Empty();
		Record.RuntimeSpawnedTrackerlessActors.Empty();
		Record.EnemiesConsideredAsThreatsInRoom.Empty();
		Record.DeactivationTimerHandle.Invalidate();
		Record.RoomSpawns.Empty();
		for (FRoomSnapshot& Snapshot : Record.SubLevelSnapshots)
		{
			Snapshot.Snapshot.RemoveAll([](const FDespawnedActorInfo& Info) { return !Info.bConsiderForSuspendAndResume; });
			for (FDespawnedActorInfo& Info : Snapshot.Snapshot)
			{
				Info.Owner.Reset();
			}
		}
	}
}

// Stores the active biome alone, taken from captured copies, so the live records keep their owners
// and actors. The exclusions are written even when that biome has no data and Out stays empty.
void UMasterOverseer::SavePersistenceDataToSaveGame(TArray<FBiomeData>& Out, TArray<FTransform>& OutLocatorSpawnExclusions)
{
	using namespace MasterOverseerResumeImpl;
	Out.Empty();
	TArray<FBiomeData> Copy = CaptureEveryRoomSnapshot(false, true);
	const EBiome Active = GetActiveBiome(this);
	FBiomeData* Biome = Copy.FindByPredicate([Active](const FBiomeData& Data) { return Data.Biome == Active; });
	OutLocatorSpawnExclusions = LocatorSpawnExclusions;
	if (Biome == nullptr)
	{
		return;
	}
	for (FRoomPersistenceData& Record : Biome->RoomPersistenceDatas)
	{
		PrepareRecordForStoring(Record);
		// Each record is stored as hidden whatever its live state; RestoreSaveGameData_Internal
		// later copies the running session's state over it.
		Record.SetHidden();
		Record.bDataRestoredFromSaveGame = true;
	}
	Out.Add(MoveTemp(*Biome));
}

// OutFault is filled only when a record itself is bad. A different biome, room count or room name
// just returns false, so TryRestoreResumePoint passes over those without a warning.
bool UMasterOverseer::IsSaveGameResumePointUsableForCurrentlyRunningBiome(const UObject* Context, const TArray<FBiomeData>& Saved, FString* OutFault)
{
	using namespace MasterOverseerResumeImpl;
	const EBiome Active = GetActiveBiome(Context);
	const FBiomeData* Biome = Saved.FindByPredicate([Active](const FBiomeData& Data) { return Data.Biome == Active; });
	if (Biome == nullptr || GetLive(Context) == nullptr)
	{
		return false;
	}
	const UBiomeManager* Biomes = UBiomeManager::Get(Context);
	const ALevelGenBaseActor* LevelGen = Biomes != nullptr ? Biomes->GetBiomeLevelGen(EBiome::NoBiome) : nullptr;
	const int32 NumRooms = IsValid(LevelGen) ? LevelGen->RoomActors.Num() : 0;
	// An equal count, together with the range and duplicate checks below, means each room is
	// stored exactly once. For three rooms, indexes 0, 1, 1 pass the count but fail at the second
	// 1.
	if (Biome->RoomPersistenceDatas.Num() != NumRooms)
	{
		return false;
	}
	TSet<int32> Seen;
	for (const FRoomPersistenceData& Record : Biome->RoomPersistenceDatas)
	{
		FString Fault = FindRecordFault(Record, NumRooms);
		if (Fault.IsEmpty() && Seen.Contains(Record.RoomIndex))
		{
			Fault = FString::Printf(TEXT("room %d is stored twice"), Record.RoomIndex);
		}
		if (!Fault.IsEmpty())
		{
			if (OutFault != nullptr)
			{
				*OutFault = Fault;
			}
			return false;
		}
		Seen.Add(Record.RoomIndex);
		// An index may belong to another room in a differently generated map, so names must agree
		// too. Case is ignored, as it is when FNames are compared.
		if (!Record.RoomName.Equals(UCorvainHelperLibrary::GetRoomNameByIndex(Context, Record.RoomIndex).ToString(), ESearchCase::IgnoreCase))
		{
			return false;
		}
	}
	return true;
}

void UMasterOverseer::TryRestoreResumePoint()
{
	const USusResSaveGame* Payload = USusResSaveGame::Get(this);
	USuspendAndResume* Suspend = USuspendAndResume::Get(this);
	if (!IsValid(Payload) || !IsValid(Suspend) || !USuspendAndResume::IsResumingRestorePoint(this))
	{
		return;
	}
	const FSuspendAndResumeData& Data = Payload->SuspendAndResumeData;
	FString Fault;
	if (IsSaveGameResumePointUsableForCurrentlyRunningBiome(this, Data.PersistenceBiomeData, &Fault))
	{
		// Index 0 exists because the check above has found a biome in this array.
		UE_LOG(LogQuillark, Log, TEXT("SuspendAndResume: rooms restored: %d records, rooms hash %08x"), Data.PersistenceBiomeData[0].RoomPersistenceDatas.Num(),
			HashBiomeRecords(Data.PersistenceBiomeData));
		LoadPersistenceDataFromSaveGame(Data.PersistenceBiomeData, Data.LevelGenMapData.LocatorSpawnExclusions);
	}
	else if (!Fault.IsEmpty())
	{
		UE_LOG(LogQuillark, Warning, TEXT("SuspendAndResume: resume point refused: susres %s"), *Fault);
	}
}

void UMasterOverseer::LoadPersistenceDataFromSaveGame(const TArray<FBiomeData>& Saved, const TArray<FTransform>& Exclusions)
{
	const TArray<int32> Rooms = CollectAllRoomIndexesInCurrentBiome_Internal();
	// Checked here as well, so a direct call cannot replace the live records with data that does
	// not fit this map.
	if (!IsSaveGameResumePointUsableForCurrentlyRunningBiome(this, Saved))
	{
		return;
	}
	RestoreSaveGameData_Internal(Saved, Exclusions);
	for (const int32 RoomIndex : Rooms)
	{
		FRoomPersistenceData& Record = GetRoomPersistenceData(RoomIndex);
		if (Record.IsRoomGameReady())
		{
			Record.bSkipNextHideCapture = true;
			ReloadRoom(this, RoomIndex);
		}
		// This step comes first and removes the entries it restores, so the next one no longer
		// sees them. The record is then fetched again, as the reload or the restore may have moved
		// it.
		ApplyNeverLODActorPersistenceDatas_Internal(RoomIndex);
		LoadActorsThatWereAliveInNeverUnloadedRoomDuringSuspend_Internal(GetRoomPersistenceData(RoomIndex));
	}
}

void UMasterOverseer::RestoreSaveGameData_Internal(const TArray<FBiomeData>& Saved, const TArray<FTransform>& Exclusions)
{
	// The live records are copied before being overwritten, as their run-time state has to be
	// carried into the saved ones. Biomes that are live but not in the save are dropped; saved
	// ones without a live counterpart stay as stored.
	const TArray<FBiomeData> Live = BiomeMaps;
	BiomeMaps = Saved;
	LocatorSpawnExclusions = Exclusions;
	for (const FBiomeData& LiveBiome : Live)
	{
		FBiomeData* Restored = BiomeMaps.FindByPredicate([&LiveBiome](const FBiomeData& Data) { return Data.Biome == LiveBiome.Biome; });
		if (Restored == nullptr)
		{
			continue;
		}
		for (const FRoomPersistenceData& LiveRoom : LiveBiome.RoomPersistenceDatas)
		{
			if (FRoomPersistenceData* Room = Restored->FindRoom(LiveRoom.RoomIndex))
			{
				Room->CopyRunTimeStateFrom(LiveRoom);
			}
		}
	}
}

void UMasterOverseer::LoadActorsThatWereAliveInNeverUnloadedRoomDuringSuspend_Internal(FRoomPersistenceData& Record)
{
	using namespace MasterOverseerResumeImpl;
	for (int32 SnapshotIndex = 0; SnapshotIndex < Record.SubLevelSnapshots.Num(); ++SnapshotIndex)
	{
		// Iterates over a copy, because entries are removed from the stored snapshot inside the
		// loop.
		const TArray<FDespawnedActorInfo> Entries = Record.SubLevelSnapshots[SnapshotIndex].Snapshot;
		for (const FDespawnedActorInfo& Info : Entries)
		{
			// If the room was never loaded, TimesRoomLoaded is 0 and the persistence flag does not
			// matter. With a count of 2, only entries not considered for persistence qualify.
			// Actors from a package or a never-LOD level are left out in both cases.
			const bool bAliveInRoom = !Info.bActorWasInNeverLODLevel && !Info.bLoadedFromAPackage && Info.bConsiderForSuspendAndResume
				&& (Record.TimesRoomLoaded == 0 || !Info.bConsiderForPersistence);
			// The index is tested after the respawn, whose set-up may have changed the snapshots.
			// A failed respawn keeps its entry.
			if (bAliveInRoom && IsValid(UDespawnableActorComponent::Respawn(this, Info)) && Record.SubLevelSnapshots.IsValidIndex(SnapshotIndex))
			{
				Record.SubLevelSnapshots[SnapshotIndex].Remove(this, Info.UniqueActorGUID, AliveDuringSuspendReason);
			}
			const UClass* Class = Info.ActorClass.Get();
			const FString ClassName = Class != nullptr && Class->IsChildOf(AActor::StaticClass()) ? Class->GetName() : FString(TEXT("None"));
			if (!Info.bLoadedFromAPackage && ClassName.Contains(TEXT("Diroduvar_Portal"), ESearchCase::IgnoreCase))
			{
				// A portal comes back only for its spawn's side effects.
				if (AActor* Portal = UDespawnableActorComponent::Respawn(this, Info))
				{
					FActorUtil::DestroyActor(Portal);
				}
			}
		}
	}
}

// Offers every stored entry of the current biome for a proxy; the called method itself turns away
// those whose icon was not visible. The proxies made in this loop share one countdown.
void UMasterOverseer::OnResumeCompleted()
{
	for (const int32 RoomIndex : CollectAllRoomIndexesInCurrentBiome_Internal())
	{
		for (const FRoomSnapshot& Snapshot : GetRoomPersistenceData(RoomIndex).SubLevelSnapshots)
		{
			for (const FDespawnedActorInfo& Info : Snapshot.Snapshot)
			{
				HandlePossibleMinimapProxyActorSpawn_Internal(Info);
			}
		}
	}
}

// Computes a checksum over the serialized records, for the log line on restore. The order of the
// biomes affects the result.
uint32 UMasterOverseer::HashBiomeRecords(const TArray<FBiomeData>& Records)
{
	TArray<uint8> Bytes;
	FMemoryWriter Writer(Bytes);
	// In save-game mode, properties not marked for saving are skipped, so run-time fields without
	// that mark do not change the hash.
	Writer.SetIsSaveGame(true);
	for (const FBiomeData& Biome : Records)
	{
		// SerializeItem takes a mutable pointer because it serves loading as well; with a writing
		// archive the record is only read.
		FBiomeData::StaticStruct()->SerializeItem(Writer, const_cast<FBiomeData*>(&Biome), nullptr);
	}
	return FCrc::MemCrc32(Bytes.GetData(), Bytes.Num());
}
