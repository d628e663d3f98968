#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "BulletFluidData.generated.h"

// How hard a bullet pushes the fluid it flies through; a bullet copies these at spawn.
UCLASS(BlueprintType, Blueprintable)
class QUILLARK_API UBulletFluidData : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Fluid")
	float Radius = 25.2002f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Fluid")
	float Strength = 50.f;

	// Seconds before the first push.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Fluid")
	float Delay = 0.f;
};
