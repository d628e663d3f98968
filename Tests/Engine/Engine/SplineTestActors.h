#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "SplineTestActors.generated.h"

class USplineComponent;

// An actor whose root is a spline, as an outline or a path is placed.
UCLASS()
class ASplineTestActor : public AActor
{
	GENERATED_BODY()

public:
	ASplineTestActor();

	UPROPERTY()
	USplineComponent* Spline = nullptr;
};
