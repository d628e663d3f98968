#pragma once

#include "CoreMinimal.h"
#include "RoomAudioParam.generated.h"

// A sound parameter set while a player is in the room.
USTRUCT(BlueprintType)
struct QUILLARK_API FRoomAudioParam
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Audio")
	FName RTPCName;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Audio")
	float Value = 0.f;
};
