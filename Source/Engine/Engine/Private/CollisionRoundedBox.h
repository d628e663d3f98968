#pragma once

#include "CoreMinimal.h"

// What a sphere's sweep or start meets on a box: the first contact (a fraction of the move), or
// how deep a sphere stands inside.
struct FCollisionRoundedBoxContact
{
	// For a sweep: the fraction of the move at the first contact (0 when they already touch).
	float Time = 0.f;
	// For a depth: how far the sphere reaches inside the box's surface (negative: how far apart
	// they are); for a sweep, unused.
	float Depth = 0.f;
	// The box's surface point nearest the sphere's centre.
	FVector Point = FVector::ZeroVector;
	// The box's surface normal there, out of the box towards the sphere's centre.
	FVector Normal = FVector::ZeroVector;
};

/**
 * A box body as the collision library shapes it, answered in closed form where the library's
 * casts and contact tests search for the answer step by step (bullets sweep their spheres against
 * walls hundreds of times a frame, and traces cast lines at floors).
 *
 * For its convex pairs (a sweep, a contact test) the library takes the box as a core box grown
 * by a margin in every direction: flat faces where the box's own are, its edges rounded into
 * quarter cylinders and its corners into eighth spheres of the margin's radius. A sphere is its
 * centre grown by its radius, so a sphere against the box is its centre against the core grown by
 * radius and margin together: faces, edges as capsules, corners as spheres. A line meets the box's
 * own sharp faces, as the library's ray test does (it leaves the margin out). Everything is worked
 * in double precision in the box's frame, from its pose, so a turned box answers alike.
 *
 * The conventions are the library's: a sphere already within a thousandth of a unit of the
 * surface (or inside it) is hit at once if its move closes on the box and missed otherwise; a
 * sphere's first contact at the very end of its move (time 1), or a pass that only grazes, is no
 * hit. A line that starts inside the box (or on its surface) never hits it, and one that ends on
 * its surface does (time 1): the library's ray test, which stops short of the face, met it there,
 * and a line that then went on from that point would start inside.
 */
class ENGINE_API FCollisionRoundedBox
{
public:
	// Core: the core's half extents (each at least 0); Margin: how far the surface stands out of it.
	FCollisionRoundedBox(const FVector& InCore, float InMargin, const FQuat& InRotation, const FVector& InCentre);

	// The first contact of a sphere of Radius moving from Start by Move; false for none.
	bool SweepSphere(const FVector& Start, const FVector& Move, float Radius, FCollisionRoundedBoxContact& OutHit) const;
	// How deep a sphere of Radius at Centre stands inside the box, and the way out for it.
	FCollisionRoundedBoxContact SphereDepth(const FVector& Centre, float Radius) const;
	// The first crossing of the line from Start to End into the box's sharp faces: its fraction and
	// the face's normal (facing Start); false for none or for a line that starts inside.
	bool LineHit(const FVector& Start, const FVector& End, float& OutTime, FVector& OutNormal) const;

	// The library's sphere sweep reports a contact once the shapes are this close.
	static constexpr double ContactDistance = 1e-3;
	// The library's own test of a move closing on the surface along its normal (the move dotted
	// with it, unnormalised): anything slower slides along or leaves.
	static constexpr double LeastClosingSpeed = 1.1920929e-7;

private:
	struct FLocal
	{
		double V[3];
	};

	FLocal ToLocalPoint(const FVector& World) const;
	FLocal ToLocalVector(const FVector& World) const;
	FVector ToWorldPoint(const FLocal& Local) const;
	FVector ToWorldVector(const FLocal& Local) const;
	// The surface point and outward normal nearest the local point P, and P's distance from the
	// core (negative inside it: less its depth to the nearest core face).
	double NearestOnSurface(const FLocal& P, FLocal& OutPoint, FLocal& OutNormal) const;
	// The first time in [0, 1] at which the local path P + T * D comes within Reach of the core,
	// the path starting further than that; false when it never does, or only grazes.
	bool FirstReach(const FLocal& P, const FLocal& D, double Reach, double& OutTime) const;

	double Core[3];
	double Margin;
	// The box's own half extents: its core and margin summed.
	double Extent[3];
	// The box's axes in world space, and its centre.
	double Axes[3][3];
	double Centre[3];
	bool bTurned;
};
