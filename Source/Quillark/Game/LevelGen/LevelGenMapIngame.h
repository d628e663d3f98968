#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "LevelGenMapIngame.generated.h"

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
};
