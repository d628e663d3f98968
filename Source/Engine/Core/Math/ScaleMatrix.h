/*
 * Builds a scaling matrix from three factors, or from one factor used on all three axes.
 */
#pragma once

#include "Math/Matrix.h"

struct CORE_API FScaleMatrix : public FMatrix
{
	explicit FScaleMatrix(float Scale) : FScaleMatrix(FVector(Scale)) {}
	explicit FScaleMatrix(const FVector& Scale);

	static FMatrix Make(float Scale) { return FScaleMatrix(Scale); }
	static FMatrix Make(const FVector& Scale) { return FScaleMatrix(Scale); }
};
