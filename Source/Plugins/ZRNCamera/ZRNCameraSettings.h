#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
#include "ZRNCameraData.h"
#include "ZRNCameraSettings.generated.h"

// A camera setting that several camera components can share: components carrying the same
// settings object film alike, so callers compare the objects to tell whether a change shows.
UCLASS(BlueprintType)
class ZRNCAMERA_API UZRNCameraSettings : public UDataAsset
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Camera")
	FZRNCameraData CameraData;
};
