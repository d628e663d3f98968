#pragma once

#include "CoreMinimal.h"

/**
 * A collision volume with a transform: a box in its own space. The game builds it, moves it and
 * copies it; what it is tested against belongs to its users.
 */
struct ZRNGAME_API FCollisionMesh
{
	FCollisionMesh() = default;
	FCollisionMesh(const FBox& InBox, const FTransform& InTransform);

	// The same volume, its transform followed by Transform.
	FCollisionMesh TransformBy(const FTransform& InTransform) const;

	FBox Box = FBox(ForceInit);
	FTransform Transform = FTransform::Identity;
};
