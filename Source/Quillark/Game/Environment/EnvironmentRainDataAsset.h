#pragma once

#include "CoreMinimal.h"
#include "Game/Environment/EnvironmentBaseDataAsset.h"
#include "EnvironmentRainDataAsset.generated.h"

// How wet the rooms look and how hard it rains; a DrynessWetness below 0 leaves surfaces alone.
UCLASS(BlueprintType)
class QUILLARK_API UEnvironmentRainDataAsset : public UEnvironmentBaseDataAsset
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rain")
	float DrynessWetness = -1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rain")
	float RainParticleIntensity = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rain")
	float RainPostProcessIntensity = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Rain")
	float LightningIntensity = 0.f;

	virtual void InterpTo(const UEnvironmentBaseDataAsset* Default, const UEnvironmentBaseDataAsset* Target, float DeltaTime, float Speed) override;
	virtual void LerpBetween(const UEnvironmentBaseDataAsset* A, const UEnvironmentBaseDataAsset* B, float Alpha) override;
	virtual void ClampTo(const UEnvironmentBaseDataAsset* Default, const UEnvironmentBaseDataAsset* Min, const UEnvironmentBaseDataAsset* Max) override;
	virtual FString GetDebugString() const override;

	// All four values at once (the forced rain of the debug tweakable).
	void SetAll(float Value);
};
