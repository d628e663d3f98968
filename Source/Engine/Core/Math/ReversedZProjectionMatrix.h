#pragma once

#include "Math/Matrix.h"
#include "Math/Plane.h"

/**
 * A perspective projection with depth reversed (1 at the near plane, falling toward 0 far away),
 * for row vectors in the engine's view space (X right, Y up, Z forward). With MinZ == MaxZ the
 * far plane lies at infinity. HalfFOVX and HalfFOVY are in radians; the Mult factors scale them,
 * so a view of aspect A takes MultFOVY = A with equal half angles.
 */
struct FReversedZProjectionMatrix : public FMatrix
{
	FReversedZProjectionMatrix(float HalfFOVX, float HalfFOVY, float MultFOVX, float MultFOVY, float MinZ, float MaxZ)
		: FMatrix(FPlane(MultFOVX / FMath::Tan(HalfFOVX), 0.f, 0.f, 0.f), FPlane(0.f, MultFOVY / FMath::Tan(HalfFOVY), 0.f, 0.f),
			  FPlane(0.f, 0.f, MinZ == MaxZ ? 0.f : MinZ / (MinZ - MaxZ), 1.f), FPlane(0.f, 0.f, MinZ == MaxZ ? MinZ : -MaxZ * MinZ / (MinZ - MaxZ), 0.f))
	{
	}

	// A view Width x Height wide with horizontal half angle HalfFOV and the far plane at infinity.
	FReversedZProjectionMatrix(float HalfFOV, float Width, float Height, float MinZ)
		: FReversedZProjectionMatrix(HalfFOV, HalfFOV, 1.f, Width / Height, MinZ, MinZ)
	{
	}
};
