#pragma once

#include "CoreMinimal.h"
#include "RoomLevelStreamInfo.generated.h"

// One level a room streams: the room level itself, a LOD level or a sublevel.
USTRUCT(BlueprintType)
struct QUILLARK_API FRoomLevelStreamInfo
{
	GENERATED_BODY()

	// The package name used to stream the level.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Room")
	FString StreamName;

	// The package's file name without path.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Room")
	FString BaseFileName;

	// The long package name found on disk; empty when it was not found.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Room")
	FString LongPackageName;
};
