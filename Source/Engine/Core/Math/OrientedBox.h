#pragma once

#include "CoreTypes.h"
#include "Math/Vector.h"

/** A box of any orientation: a centre, three unit axes at right angles and the half size along each. */
struct FOrientedBox
{
	FVector Center = FVector::ZeroVector;
	FVector AxisX = FVector(1.f, 0.f, 0.f);
	FVector AxisY = FVector(0.f, 1.f, 0.f);
	FVector AxisZ = FVector(0.f, 0.f, 1.f);
	float ExtentX = 1.f;
	float ExtentY = 1.f;
	float ExtentZ = 1.f;
};
