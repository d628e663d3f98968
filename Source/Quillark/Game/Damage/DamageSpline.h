#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "DamageSpline.generated.h"

// The silhouette a damage shape takes: its points in order around the outline.
UCLASS()
class QUILLARK_API ADamageSpline : public AActor
{
	GENERATED_BODY()

public:
	int32 GetNumSilhouettePoints() const { return SilhouettePoints.Num(); }

	UPROPERTY(EditAnywhere, Category = "Damage Spline")
	TArray<FVector> SilhouettePoints;
};
