#pragma once

#include "CoreTypes.h"
#include "Math/Box.h"
#include "Math/Vector.h"

/** A box and a sphere about one origin: what a component's bounds are. */
struct FBoxSphereBounds
{
	FVector Origin = FVector::ZeroVector;
	FVector BoxExtent = FVector::ZeroVector;
	float SphereRadius = 0.f;

	FBoxSphereBounds() = default;
	FBoxSphereBounds(const FVector& InOrigin, const FVector& InBoxExtent, float InSphereRadius)
		: Origin(InOrigin), BoxExtent(InBoxExtent), SphereRadius(InSphereRadius)
	{
	}
	explicit FBoxSphereBounds(const FBox& Box)
	{
		Box.GetCenterAndExtents(Origin, BoxExtent);
		SphereRadius = BoxExtent.Size();
	}

	FBox GetBox() const { return FBox(Origin - BoxExtent, Origin + BoxExtent); }
};
