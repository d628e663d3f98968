/*
 * Writes the three factors onto the diagonal of the base matrix.
 */
#include "Math/ScaleMatrix.h"

FScaleMatrix::FScaleMatrix(const FVector& Scale)
{
	M[0][0] = Scale.X;
	M[1][1] = Scale.Y;
	M[2][2] = Scale.Z;
}
