#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
#include "MinimapMouseVelocityDataAsset.generated.h"

// How fast the mouse turns, pans and zooms the big map.
UCLASS(BlueprintType)
class QUILLARK_API UMinimapMouseVelocityDataAsset : public UDataAsset
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minimap")
	float MouseRotateVelocity = 5.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minimap")
	float MousePanVelocity = 5.f;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Minimap")
	float MouseZoomVelocity = 5.f;
};
