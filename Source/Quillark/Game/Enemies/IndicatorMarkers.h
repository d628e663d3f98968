#pragma once

#include "CoreMinimal.h"

class UMaterialInterface;
class USceneComponent;
class UStaticMesh;
class UStaticMeshComponent;

namespace IndicatorMarkers
{
	// A marker mesh of an indicator: owned by and attached to Parent (keeping its relative
	// transform), colliding with nothing, casting no shadow, taking no decals, registered, and
	// transparent (its opacity parameter at 0).
	UStaticMeshComponent* Create(USceneComponent& Parent, UStaticMesh* Mesh, UMaterialInterface* Material, FName OpacityParameterName);
}
