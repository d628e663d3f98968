#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "LightComponent.generated.h"

UENUM()
enum class ELightUnits : uint8
{
	Unitless,
	Candelas,
	Lumens,
};

// A light's settings; nothing is lit by this engine, the settings are kept for the game to read.
UCLASS(Abstract, ClassGroup = (Lights))
class ENGINE_API ULightComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Light")
	float Intensity = 5000.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Light")
	FColor LightColor = FColor::White;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Light")
	bool CastShadows = true;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Light")
	ELightUnits IntensityUnits = ELightUnits::Unitless;

	UFUNCTION(BlueprintCallable, Category = "Rendering|Components|Light")
	void SetIntensity(float NewIntensity) { Intensity = NewIntensity; }
	// Stored as 8-bit colour; bSRGB converts a linear colour the way the engine does for display.
	UFUNCTION(BlueprintCallable, Category = "Rendering|Components|Light")
	void SetLightColor(FLinearColor NewLightColor, bool bSRGB = true) { LightColor = NewLightColor.ToFColor(bSRGB); }
	void SetLightFColor(FColor NewLightColor) { LightColor = NewLightColor; }
	UFUNCTION(BlueprintCallable, Category = "Rendering|Components|Light")
	void SetCastShadows(bool bNewValue) { CastShadows = bNewValue; }
	void SetIntensityUnits(ELightUnits NewUnits) { IntensityUnits = NewUnits; }
};
