/*
 * Adds reach, falloff and source size to the light settings of its base class. Each setter stores
 * its value as given, without clamping or notifying, so a reader sees a change the next time it
 * reads the field.
 */
#pragma once

#include "CoreMinimal.h"
#include "Components/LightComponent.h"
#include "PointLightComponent.generated.h"

// A light that shines from a point in every direction, out to its attenuation radius.
UCLASS(ClassGroup = (Lights), meta = (BlueprintSpawnableComponent))
class ENGINE_API UPointLightComponent : public ULightComponent
{
	GENERATED_BODY()

public:
	// Blueprints can read this field but not assign it; they change it through the setter.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Light")
	float AttenuationRadius = 1000.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Light")
	float LightFalloffExponent = 8.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Light")
	bool bUseInverseSquaredFalloff = true;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Light")
	float SourceRadius = 0.f;

	UFUNCTION(BlueprintCallable, Category = "Rendering|Components|Light")
	void SetAttenuationRadius(float NewRadius) { AttenuationRadius = NewRadius; }
	UFUNCTION(BlueprintCallable, Category = "Rendering|Components|Light")
	void SetLightFalloffExponent(float NewLightFalloffExponent) { LightFalloffExponent = NewLightFalloffExponent; }
	UFUNCTION(BlueprintCallable, Category = "Rendering|Components|Light")
	void SetSourceRadius(float NewValue) { SourceRadius = NewValue; }
	// Not a UFUNCTION, so only C++ can call it.
	void SetUseInverseSquaredFalloff(bool bNewValue) { bUseInverseSquaredFalloff = bNewValue; }
};
