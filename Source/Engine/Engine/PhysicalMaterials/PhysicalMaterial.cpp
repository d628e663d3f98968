/*
 * Constructs physical materials and resolves a material pointer to its surface type, accepting
 * null so callers need no test of their own.
 */
#include "PhysicalMaterials/PhysicalMaterial.h"

UPhysicalMaterial::UPhysicalMaterial() = default;

UPhysicalMaterial::UPhysicalMaterial(const FObjectInitializer& ObjectInitializer)
	: UObject(ObjectInitializer)
{
}

EPhysicalSurface UPhysicalMaterial::DetermineSurfaceType(const UPhysicalMaterial* PhysicalMaterial)
{
	return PhysicalMaterial != nullptr ? PhysicalMaterial->SurfaceType.GetValue() : SurfaceType_Default;
}
