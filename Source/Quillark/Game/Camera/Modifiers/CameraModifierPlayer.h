#pragma once

#include "CoreMinimal.h"

class AActor;
class APlayerCharacter;
class UCameraModifier_ZRN;

namespace CameraModifierPlayer
{
	// The player the modifier films: the focus target of the view target (or of the modifier's own
	// view target for null) when it is a live player character; null otherwise.
	QUILLARK_API APlayerCharacter* Find(const UCameraModifier_ZRN& Modifier, AActor* ViewTarget = nullptr);
	// The modified blend-out alpha 1 - (1 - Alpha)^Exponent; the exponent is held to 0 and above.
	QUILLARK_API float EaseOut(float Alpha, float Exponent);
}
