#pragma once

#include "CoreMinimal.h"

struct FCollisionUprightCapsule;

// The first contact of an upright capsule moving in a straight line with an upright capsule at
// rest, in closed form, where the collision library's convex cast steps towards the contact with
// a closest-point search at every step (characters pushing through a crowd make hundreds of
// these a frame). Two upright axes are parallel, so their distance is the horizontal distance
// while their height ranges overlap and the distance between the nearer ends otherwise: each
// stretch of the move is a quadratic in time.
//
// It keeps the library's conventions: shapes already within a thousandth of a unit of touching
// are hit at once if the move closes on them and missed if it leaves them or slides along; a
// contact at the very end of the move (time 1) or a pass that only grazes is no hit.
struct FCollisionCapsuleSweepHit
{
	// Fraction of the move at the first contact; 0 when they already touch.
	float Time = 0.f;
	// The resting capsule's surface point facing the moving one's axis. Side by side, where
	// every height of the shared range touches alike, it is the middle of that range.
	FVector Point = FVector::ZeroVector;
	// From the resting capsule's axis towards the moving one's at the contact.
	FVector Normal = FVector::ZeroVector;
};

enum class ECollisionCapsuleSweep : uint8
{
	Miss,
	Hit,
	// Axes too close for a normal (one capsule well inside the other, or radii under a
	// thousandth): the library's search must answer.
	Unanswered,
};

ENGINE_API ECollisionCapsuleSweep SweepUprightCapsuleAgainstCapsule(const FCollisionUprightCapsule& Moving, const FVector& Move, const FCollisionUprightCapsule& Resting,
	FCollisionCapsuleSweepHit& OutHit);
