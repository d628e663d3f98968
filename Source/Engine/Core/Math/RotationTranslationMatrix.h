#pragma once

#include "Math/Matrix.h"
#include "Math/Rotator.h"

/** Rotation by a rotator, then translation by an origin. */
struct CORE_API FRotationTranslationMatrix : public FMatrix
{
	FRotationTranslationMatrix(const FRotator& Rot, const FVector& Origin);

	static FMatrix Make(const FRotator& Rot, const FVector& Origin) { return FRotationTranslationMatrix(Rot, Origin); }
};
