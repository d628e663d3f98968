/*
 * Builds the rotation first, then sets Origin as the matrix's translation.
 */
#include "Math/RotationTranslationMatrix.h"

#include "Math/RotationMatrix.h"

FRotationTranslationMatrix::FRotationTranslationMatrix(const FRotator& Rot, const FVector& Origin)
	: FMatrix(FRotationMatrix(Rot))
{
	SetOrigin(Origin);
}
