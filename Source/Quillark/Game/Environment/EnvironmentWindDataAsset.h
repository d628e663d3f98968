#pragma once

#include "CoreMinimal.h"
#include "Game/Environment/EnvironmentBaseDataAsset.h"
#include "EnvironmentWindDataAsset.generated.h"

// The level's wind; gust speeds below 0 are unset.
UCLASS(BlueprintType)
class QUILLARK_API UEnvironmentWindDataAsset : public UEnvironmentBaseDataAsset
{
	GENERATED_BODY()

public:
	// The wind's oscillation-frequency multiplier.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Wind")
	float Speed = 1.f;

	// The wind's speed.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Wind")
	float Intensity = 2.f;

	// The wind's blend weight.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Wind")
	float Strength = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Wind")
	float MinGustWindSpeed = -1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Wind")
	float MaxGustWindSpeed = -1.f;

	virtual void InterpTo(const UEnvironmentBaseDataAsset* Default, const UEnvironmentBaseDataAsset* Target, float DeltaTime, float InSpeed) override;
	virtual void LerpBetween(const UEnvironmentBaseDataAsset* A, const UEnvironmentBaseDataAsset* B, float Alpha) override;
	// Speed, intensity and strength into [Min, Max]; the gust speeds by the set gust bounds: the
	// larger set minimum of the two bounds and the smaller set maximum.
	virtual void ClampTo(const UEnvironmentBaseDataAsset* Default, const UEnvironmentBaseDataAsset* Min, const UEnvironmentBaseDataAsset* Max) override;
	virtual FString GetDebugString() const override;

private:
	void ClampGusts(const UEnvironmentWindDataAsset& Min, const UEnvironmentWindDataAsset& Max);
};
