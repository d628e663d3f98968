#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "WindVolumeComponent.generated.h"

// The wind of a wind volume: its reach (Size, scaled by the component) and how it blows. Gust
// speeds below 0 are unset. The vegetation it moves is outside this system.
UCLASS(ClassGroup = (ZRN), meta = (BlueprintSpawnableComponent))
class ZRNFLORA_API UWindVolumeComponent : public USceneComponent
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Wind")
	float Size = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Wind")
	float OscillationFrequencyMultiplier = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Wind")
	float Speed = 2.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Wind")
	float BlendWeight = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Wind")
	float MinGustWindSpeed = -1.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Wind")
	float MaxGustWindSpeed = -1.f;
};
