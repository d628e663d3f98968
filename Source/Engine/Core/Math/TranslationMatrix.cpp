/*
 * Puts Delta in the origin; FMatrix's default constructor handles the rest.
 */
#include "Math/TranslationMatrix.h"

FTranslationMatrix::FTranslationMatrix(const FVector& Delta)
{
	SetOrigin(Delta);
}
