#pragma once

#include "CoreMinimal.h"
#include "Components/SceneComponent.h"
#include "GameFramework/Actor.h"
#include "LightningTestTypes.generated.h"

class ULightningGeneratorComponent;

// What a strike spawns.
UCLASS()
class ALightningTestBolt : public AActor
{
	GENERATED_BODY()

public:
	ALightningTestBolt() { RootComponent = CreateDefaultSubobject<USceneComponent>(TEXT("Root")); }
};

// Notes every strike: where it struck and the interval until the next.
UCLASS()
class ULightningTestListener : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void HandleStrike(ULightningGeneratorComponent* GeneratorComp, AActor* LightningActor, FVector VolumeLocation, FVector VolumeExtent, float MaxDuration)
	{
		Locations.Add(VolumeLocation);
		Bolts.Add(LightningActor);
		Intervals.Add(MaxDuration);
	}

	TArray<FVector> Locations;
	TArray<AActor*> Bolts;
	TArray<float> Intervals;
};
