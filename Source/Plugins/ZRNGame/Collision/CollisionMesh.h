#pragma once

#include "CoreMinimal.h"

/**
 * A collision volume with a transform: either a solid box or, when it has triangles, the surface
 * those triangles make, both in the mesh's own space. The game builds it, moves it and copies it,
 * and asks whether a world-space box touches it.
 */
struct ZRNGAME_API FCollisionMesh
{
	FCollisionMesh() = default;
	FCollisionMesh(const FBox& InBox, const FTransform& InTransform);
	// Three consecutive vertices per triangle; a trailing incomplete triangle is ignored.
	FCollisionMesh(const TArray<FVector>& InTriangles, const FTransform& InTransform);

	// The same volume, its transform followed by Transform.
	FCollisionMesh TransformBy(const FTransform& InTransform) const;

	// Whether the world-space box touches the volume (faces that only touch count). With
	// triangles only the surface counts: a box wholly inside a closed mesh does not intersect it.
	// An invalid box or a mesh with neither triangles nor a valid box intersects nothing.
	bool Intersect(const FBox& WorldBox) const;
	// Whether two volumes touch. A solid box is tested exactly in its own space against the other
	// volume's surface (or box); two triangle surfaces are tested by the other one's world bounds,
	// which may answer true for surfaces that only come near each other.
	bool Intersect(const FCollisionMesh& Other) const;

	// Triangles or a valid box.
	bool IsValid() const { return !Triangles.IsEmpty() || Box.IsValid; }
	// The world-space box around the volume; invalid for an invalid volume.
	FBox GetWorldBounds() const;

	// The closed surface of a box: six faces of two triangles each, three vertices a triangle.
	static TArray<FVector> BoxTriangles(const FBox& Box);

	FBox Box = FBox(ForceInit);
	TArray<FVector> Triangles;
	FTransform Transform = FTransform::Identity;
};
