#pragma once

#include "CoreMinimal.h"

// One point of a tube's polyline: where it is, the direction its ring of vertices starts from,
// and the tube's axis there.
struct FSplineMeshControlPoint
{
	FVector Position = FVector::ZeroVector;
	FVector UpVector = FVector::ZeroVector;
	FVector Direction = FVector::ZeroVector;
};
