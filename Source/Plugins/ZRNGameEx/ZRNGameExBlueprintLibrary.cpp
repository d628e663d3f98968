#include "ZRNGameExBlueprintLibrary.h"

#include "Engine/HitResult.h"
#include "PhysicalMaterials/PhysicalMaterial.h"

TEnumAsByte<EPhysicalSurface> UZRNGameExBlueprintLibrary::DetermineSurfaceFromBlendWeights(const FHitResult& Hit)
{
	return UPhysicalMaterial::DetermineSurfaceType(Hit.PhysMaterial.Get());
}
