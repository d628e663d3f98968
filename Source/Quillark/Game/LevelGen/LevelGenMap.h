#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "LevelGenMapRoomInstance.h"
#include "LevelGenMap.generated.h"

class ULevelGenRoomInfo;

// The generated room graph of a biome.
UCLASS(BlueprintType)
class QUILLARK_API ULevelGenMap : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(BlueprintReadOnly, Category = "Map")
	FBox MapBounds = FBox(ForceInit);

	// In room-index order.
	UPROPERTY(BlueprintReadOnly, Category = "Map")
	TArray<FLevelGenMapRoomInstance> Rooms;

	// Rebuilds the instance's derived data from its room info and placement.
	static void SetupRoomInstance(FLevelGenMapRoomInstance& Instance, ULevelGenRoomInfo* RoomInfo, const FMatrix& RoomTrn);
};
