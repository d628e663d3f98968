/*
 * Builds translation matrices; Make returns a plain FMatrix without losing data.
 */
#pragma once

#include "Math/Matrix.h"

struct CORE_API FTranslationMatrix : public FMatrix
{
	explicit FTranslationMatrix(const FVector& Delta);

	static FMatrix Make(const FVector& Delta) { return FTranslationMatrix(Delta); }
};
