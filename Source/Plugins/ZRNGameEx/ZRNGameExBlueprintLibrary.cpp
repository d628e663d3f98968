/*
 * Gives Blueprints surface lookups for hits and foliage.
 */
#include "ZRNGameExBlueprintLibrary.h"

#include "Engine/HitResult.h"
#include "PhysicalMaterials/PhysicalMaterial.h"

TEnumAsByte<EPhysicalSurface> UZRNGameExBlueprintLibrary::DetermineSurfaceFromBlendWeights(const FHitResult& Hit)
{
	// PhysMaterial is a weak pointer, so a material already gone reads as null and gives the
	// default surface.
	return UPhysicalMaterial::DetermineSurfaceType(Hit.PhysMaterial.Get());
}

bool UZRNGameExBlueprintLibrary::DetectFoliage(const UObject* WorldContextObject, FVector Location, float Radius, UClass* FoliageActorClass, int32 Mode,
	TEnumAsByte<EPhysicalSurface>& OutSurface)
{
	OutSurface = SurfaceType_Default;
	return false;
}
