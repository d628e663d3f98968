#pragma once

#include "CoreMinimal.h"
#include "MeshCollision.generated.h"

// A placed room's collision in world space: its triangles and the box around them.
USTRUCT(BlueprintType)
struct QUILLARK_API FMeshCollision
{
	GENERATED_BODY()

	// Zero and invalid while there are no triangles.
	UPROPERTY(BlueprintReadOnly, Category = "Collision")
	FBox AABB = FBox(ForceInit);

	// Three consecutive vertices per triangle.
	UPROPERTY(BlueprintReadOnly, Category = "Collision")
	TArray<FVector> Tris;

	// Whether Point lies within the closed triangle surface: a ray cast along +X crosses it an
	// odd number of times. Unless bSkipBoundsCheck is set, the point must also lie strictly
	// inside the box. Trailing vertices that make no whole triangle are ignored.
	bool IsPointInside(const FVector& Point, bool bSkipBoundsCheck) const;
	// Whether the +X ray from Point crosses the triangle starting at vertex FirstVertex: one step of
	// IsPointInside, for callers that pick the triangles to test.
	bool RayCrossesTriangleAt(const FVector& Point, int32 FirstVertex) const;

	// Moves the box and every vertex by Offset; the box counts as valid afterwards.
	void Translate(const FVector& Offset);
	// Scales the box corners and every vertex by S, axis by axis; the box keeps its validity.
	void Scale(const FVector& S);
};
