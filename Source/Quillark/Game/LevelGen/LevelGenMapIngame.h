#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "LevelGenMapIngame.generated.h"

class ALevelGenRoomStreamingActor;
class ULevel;
class ULevelGenMap;

// The in-game view of a generated map.
UCLASS(BlueprintType)
class QUILLARK_API ULevelGenMapIngame : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(BlueprintReadOnly, Category = "Map")
	ULevelGenMap* MapData = nullptr;

	int32 GetRoomCount() const;
	// The room's name; "<unknown>" for an index outside the map.
	FString GetRoomName(int32 RoomIndex) const;
	// The first room whose collision box holds Position, else DefaultIndex.
	int32 GetPositionRoomIndex(const FVector& Position, int32 DefaultIndex) const;
	// The room one of whose sublevels is Level, -1 for none.
	int32 GetLevelRoomIndex(const ULevel* Level) const;
	// The box around every room; invalid before a room has collision.
	FBox GetMapBounds() const;
	// The room's streaming actor; null for an index outside RoomLevels or an empty slot.
	ALevelGenRoomStreamingActor* GetRoomStreamingActor(int32 RoomIndex) const;
	// Spawns the actors of the room's locators; for now it only counts the requests per room.
	void SpawnLocatorActors(UWorld* World, int32 RoomIndex) { ++LocatorSpawnCounts.FindOrAdd(RoomIndex); }
	int32 GetLocatorSpawnCount(int32 RoomIndex) const { const int32* Count = LocatorSpawnCounts.Find(RoomIndex); return Count ? *Count : 0; }

	// One streaming actor per room index; slots may be null.
	UPROPERTY(BlueprintReadOnly, Category = "Map")
	TArray<ALevelGenRoomStreamingActor*> RoomLevels;

private:
	TMap<int32, int32> LocatorSpawnCounts;
};
