#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Engine/EngineTypes.h"
#include "PhysicalMaterial.generated.h"

// The surface of a body: what hits report (FHitResult::PhysMaterial) when a query asks for it.
// Friction and restitution are kept as data; the simple falling of simulated bodies uses neither.
UCLASS(BlueprintType, Blueprintable)
class ENGINE_API UPhysicalMaterial : public UObject
{
	GENERATED_BODY()

public:
	UPhysicalMaterial();
	explicit UPhysicalMaterial(const FObjectInitializer& ObjectInitializer);

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "PhysicalMaterial")
	float Friction = 0.7f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "PhysicalMaterial")
	float Restitution = 0.3f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "PhysicalProperties")
	TEnumAsByte<EPhysicalSurface> SurfaceType = SurfaceType_Default;

	// The surface of a hit's material, or the default surface without one.
	static EPhysicalSurface DetermineSurfaceType(const UPhysicalMaterial* PhysicalMaterial);
};
