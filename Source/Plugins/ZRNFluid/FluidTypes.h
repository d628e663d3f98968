#pragma once

#include "CoreMinimal.h"
#include "FluidTypes.generated.h"

// How much finer than the simulation grid obstacles are rasterised.
UENUM(BlueprintType)
enum class EFluidObstacleUpScaleFactor : uint8
{
	X1 = 1,
	X2 = 2,
	X4 = 4,
};

// A capsule obstacle in world space: Center, Radius, the unit axis Direction and the Length
// between the centres of its two end spheres.
USTRUCT(BlueprintType)
struct ZRNFLUID_API FCapsuleShape
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Fluid")
	FVector Center = FVector::ZeroVector;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Fluid")
	float Radius = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Fluid")
	FVector Direction = FVector::ZeroVector;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Fluid")
	float Length = 0.f;
};
