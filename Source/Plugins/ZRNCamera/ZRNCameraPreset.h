#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
#include "ZRNCameraData.h"
#include "ZRNCameraPreset.generated.h"

// A camera change that gameplay puts on a player's camera for as long as a state lasts (a
// hazard's hold on the player): the record a preset modifier applies while it is pushed.
UCLASS(BlueprintType)
class ZRNCAMERA_API UZRNCameraPreset : public UDataAsset
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Camera")
	FZRNCameraData CameraData;
};
