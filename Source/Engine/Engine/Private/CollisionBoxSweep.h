#pragma once

#include "CoreMinimal.h"

// The first contact of a box moving in a straight line, keeping its rotation, with a box at rest:
// the separating-axis answer, exact for two boxes (the fifteen axes of their faces and edge
// pairs bound the space where they overlap), where the collision library's general convex cast
// steps towards the contact with a closest-point search at every step.
struct FCollisionBoxSweepHit
{
	// Fraction of the move at the first contact; 0 when they already touch.
	float Time = 0.f;
	// A point of the contact on the resting box's surface.
	FVector Point = FVector::ZeroVector;
	// The resting box's surface normal there, facing the moving box.
	FVector Normal = FVector::ZeroVector;
};

ENGINE_API bool SweepBoxAgainstBox(const FVector& MovingExtent, const FQuat& MovingRotation, const FVector& Start, const FVector& Delta, const FVector& RestingExtent,
	const FQuat& RestingRotation, const FVector& RestingCentre, FCollisionBoxSweepHit& OutHit);
