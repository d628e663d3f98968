#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
#include "MouseSensitivityDataAsset.generated.h"

// The curves that turn the mouse-sensitivity sliders of the settings into sensitivities.
UCLASS(BlueprintType)
class QUILLARK_API UMouseSensitivityDataAsset : public UDataAsset
{
	GENERATED_BODY()
};
