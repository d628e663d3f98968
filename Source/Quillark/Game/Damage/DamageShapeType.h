#pragma once

#include "CoreMinimal.h"
#include "Engine/DataAsset.h"
#include "DamageShapeType.generated.h"

class ADamageSpline;

// What a damage shape is: whom it hurts and the silhouette it takes.
UCLASS(BlueprintType)
class QUILLARK_API UDamageShapeType : public UDataAsset
{
	GENERATED_BODY()

public:
	// The spline instance when it lives, else the silhouette class's defaults when that is a
	// damage spline, else null.
	ADamageSpline* GetSplineObject() const;

	// EDamageTarget bits of whom the shape hurts.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage Shape", meta = (Bitmask, BitmaskEnum = "EDamageTarget"))
	uint8 DamageTarget = 1;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage Shape")
	ADamageSpline* SplineInstance = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Damage Shape")
	TSubclassOf<AActor> SilhouetteClass;
};
