#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
#include "LevelGenRoomInfo.generated.h"

// The description of one room the generator can place.
UCLASS(BlueprintType)
class QUILLARK_API ULevelGenRoomInfo : public UDataAsset
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Room")
	FString RoomName;
};
