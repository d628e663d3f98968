#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
#include "MouseSensitivityDataAsset.generated.h"

class UCurveFloat;

// A settings slider: its range and step, and the curve that turns its value into a setting.
USTRUCT(BlueprintType)
struct QUILLARK_API FSliderControls
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Slider")
	UCurveFloat* MappingCurve = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Slider")
	int32 Min = 0;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Slider")
	int32 Max = 0;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Slider")
	int32 StepSize = 0;
};

// The curves that turn the mouse-sensitivity sliders of the settings into sensitivities.
UCLASS(BlueprintType)
class QUILLARK_API UMouseSensitivityDataAsset : public UDataAsset
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Mouse")
	FSliderControls MouseSensitivity;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Mouse")
	FSliderControls ADSMouseSensitivity;
};
