// The master overseer's queries of rooms and biomes.
#include "MasterOverseer.h"

#include "CorvainGameplayStatics.h"
#include "CorvainHelperLibrary.h"
#include "Engine/Level.h"
#include "Engine/LevelStreamingDynamic.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenBaseActor.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomLevelActors.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "Game/Player/ProgressManager.h"
#include "Game/Spawning/RoomOverseer.h"

namespace MasterOverseerQueriesImpl
{
	// The predicates are tried in order and the first match wins. PreparingToShow is what remains
	// when none of the three holds; it is not tested for itself.
	const TCHAR* VisibilityName(const FRoomPersistenceData& Record)
	{
		if (Record.IsRoomShown())
		{
			return TEXT("Shown");
		}
		if (Record.IsRoomHiding())
		{
			return TEXT("Hiding");
		}
		return Record.IsRoomHidden() ? TEXT("Hidden") : TEXT("PreparingToShow");
	}
}

int32 UMasterOverseer::GetRoomIndexAtLocation(const FVector& Location, int32 PreferredRoomIndex) const
{
	// Index 0 stands for the only room of a single-room session. Without a current map the answer
	// is -1 instead, which callers treat as no room.
	if (!IsValid(this) || IsSingleRoomPIE(this))
	{
		return 0;
	}
	const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(this);
	return Map != nullptr ? Map->GetPositionRoomIndex(Location, PreferredRoomIndex) : -1;
}

int32 UMasterOverseer::GetRoomIndexAtPosition(const UObject* Context, const FVector& Position, int32 PreferredRoomIndex)
{
	const UMasterOverseer* Overseer = Get(Context);
	return Overseer != nullptr ? Overseer->GetRoomIndexAtLocation(Position, PreferredRoomIndex) : -1;
}

// Asks the current biome's map directly and needs no overseer; -1 means there was no valid map to
// ask.
int32 UMasterOverseer::GetRoomIndexByLevel(const UObject* Context, ULevel* Level)
{
	const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(Context);
	return IsValid(Map) ? Map->GetLevelRoomIndex(Level) : -1;
}

FName UMasterOverseer::GetRoomName(const UObject* WorldContextObject, int32 RoomIndex)
{
	return UCorvainHelperLibrary::GetRoomNameByIndex(WorldContextObject, RoomIndex);
}

TArray<TWeakObjectPtr<ULevel>, TInlineAllocator<10>> UMasterOverseer::GetAllRoomLevels(const UObject* Context, int32 RoomIndex)
{
	TArray<TWeakObjectPtr<ULevel>, TInlineAllocator<10>> Levels;
	UMasterOverseer* Overseer = Get(Context);
	if (Overseer == nullptr)
	{
		return Levels;
	}
	const ALevelGenRoomStreamingActor* Streaming = Overseer->GetRoomPersistenceData(RoomIndex).StreamingActor.Get();
	if (!IsValid(Streaming))
	{
		return Levels;
	}
	for (const FLevelChunk& Chunk : Streaming->StreamingHandles)
	{
		// A chunk that is not loaded still adds a null entry, so positions match StreamingHandles:
		// three chunks with the second unloaded give level, null, level.
		Levels.Add(Chunk.FullLevel != nullptr ? Chunk.FullLevel->GetLoadedLevel() : nullptr);
	}
	return Levels;
}

TArray<FString, TInlineAllocator<10>> UMasterOverseer::GetAllLevelNames(const UObject* Context, int32 RoomIndex)
{
	TArray<FString, TInlineAllocator<10>> Names;
	for (const TWeakObjectPtr<ULevel>& Level : GetAllRoomLevels(Context, RoomIndex))
	{
		// Unloaded levels are dropped here, so an index into the names need not match an index
		// into GetAllRoomLevels.
		if (Level.IsValid())
		{
			Names.Add(UCorvainGameplayStatics::GetLevelSafeName(Level.Get()));
		}
	}
	return Names;
}

TArray<AActor*> UMasterOverseer::GetRoomActors(const UObject* Context, int32 RoomIndex)
{
	TArray<AActor*> Actors;
	GetRoomActorsInto(Context, RoomIndex, Actors);
	return Actors;
}

// Fills the list from three sources in order: tracked actors, runtime actors without a tracker,
// then the actors of the room's loaded levels. Whatever the caller had in the array is discarded
// first, even when nothing is found.
void UMasterOverseer::GetRoomActorsInto(const UObject* Context, int32 RoomIndex, TArray<AActor*>& OutActors)
{
	OutActors.Reset();
	UMasterOverseer* Overseer = Get(Context);
	if (Overseer == nullptr)
	{
		return;
	}
	if (IsSingleRoomPIE(Context))
	{
		for (const ULevel* Level : Context->GetWorld()->GetLevels())
		{
			// In a single-room session the room index is ignored and the levels' arrays are
			// appended unfiltered. An engine level's actor array can hold null entries, so callers
			// must check each pointer.
			OutActors.Append(Level->Actors);
		}
		return;
	}
	const FRoomPersistenceData& Record = Overseer->GetRoomPersistenceData(RoomIndex);
	// Without a valid record the list stays empty; the room's level actors are not gathered
	// either.
	if (!Record.IsValid())
	{
		return;
	}
	for (const TWeakObjectPtr<AActor>& Tracked : Record.TrackedActors)
	{
		if (Tracked.IsValid())
		{
			OutActors.Add(Tracked.Get());
		}
	}
	for (const TWeakObjectPtr<AActor>& Trackerless : Record.RuntimeSpawnedTrackerlessActors)
	{
		if (Trackerless.IsValid())
		{
			OutActors.Add(Trackerless.Get());
		}
	}
	const ALevelGenBaseActor* LevelGen = UCorvainGameplayStatics::GetCurrentLevelGenActor(Context);
	// Returning here still leaves the caller the tracked and trackerless actors found so far.
	if (!IsValid(LevelGen) || !LevelGen->RoomActors.IsValidIndex(RoomIndex) || !IsValid(LevelGen->RoomActors[RoomIndex]))
	{
		return;
	}
	// The tracked lists may name actors of the room's levels: those stay where they are. Without
	// tracked actors there is nothing to skip and no set to build.
	TSet<AActor*> Listed;
	const bool bSkipListed = OutActors.Num() > 0;
	if (bSkipListed)
	{
		Listed.Append(OutActors);
	}
	ForEachLoadedRoomLevelActor(*LevelGen->RoomActors[RoomIndex], [&](AActor& Actor)
	{
		bool bAlreadyListed = false;
		if (bSkipListed)
		{
			// Adding and testing are one step. With A and B listed and level actors B and C, only
			// C is appended, giving A, B, C.
			Listed.Add(&Actor, &bAlreadyListed);
		}
		if (!bAlreadyListed)
		{
			OutActors.Add(&Actor);
		}
	});
}

// Rooms nobody has claimed are left out, so a position in the result is not a room index. Owners
// are written by TryAnnounceGameReadyRoom and cleared by DeannounceGameReadyRoom.
TArray<ARoomOverseer*> UMasterOverseer::GetRoomOverseers(const UObject* Context)
{
	TArray<ARoomOverseer*> Overseers;
	const UMasterOverseer* Overseer = Get(Context);
	const FBiomeData* Biome = Overseer != nullptr ? Overseer->FindBiomeData(GetActiveBiome(Context)) : nullptr;
	if (Biome == nullptr)
	{
		return Overseers;
	}
	for (const FRoomPersistenceData& Record : Biome->RoomPersistenceDatas)
	{
		if (IsValid(Record.OwningOverseer))
		{
			Overseers.Add(Record.OwningOverseer);
		}
	}
	return Overseers;
}

bool UMasterOverseer::HasPlayerVisitedRoom(const UObject* Context, int32 RoomIndex)
{
	const UProgressManager* Progress = UProgressManager::Get(Context);
	return IsValid(Progress) && Progress->ExploredRooms.Contains(RoomIndex);
}

// NoBiome is returned when there is no valid biome manager. Callers in this class pass the result
// to FindBiomeData and test that for null, so they need no check of their own here.
EBiome UMasterOverseer::GetActiveBiome(const UObject* WorldContextObject)
{
	const UBiomeManager* BiomeManager = UBiomeManager::Get(WorldContextObject);
	return IsValid(BiomeManager) ? BiomeManager->GetCurrentBiome() : EBiome::NoBiome;
}

// Gives the short enumerator name without its enum prefix, or an empty string for a value the enum
// does not have.
FString UMasterOverseer::GetBiomeName(EBiome Biome)
{
	return StaticEnum<EBiome>()->GetNameStringByValue(static_cast<int64>(Biome));
}

// Builds one line of text per room record of the active biome, and no lines when that biome has no
// data.
TArray<FString> UMasterOverseer::DescribeRooms() const
{
	using namespace MasterOverseerQueriesImpl;
	TArray<FString> Lines;
	const FBiomeData* Biome = FindBiomeData(GetActiveBiome(this));
	if (Biome == nullptr)
	{
		return Lines;
	}
	for (const FRoomPersistenceData& Record : Biome->RoomPersistenceDatas)
	{
		int32 Entries = 0;
		for (const FRoomSnapshot& Snapshot : Record.SubLevelSnapshots)
		{
			// Summed over all the room's sublevel snapshots: two snapshots holding 3 and 2 entries
			// print entries=5.
			Entries += Snapshot.Num();
		}
		Lines.Add(FString::Printf(TEXT("Room %d '%s' %s ready=%d faulty=%d loaded=%u enemies=%d entries=%d"), Record.RoomIndex, *Record.RoomName, VisibilityName(Record),
			Record.IsRoomGameReady() ? 1 : 0, Record.bLoadStateIsFaulty ? 1 : 0, Record.TimesRoomLoaded, Record.CachedEnemyCount, Entries));
	}
	return Lines;
}
