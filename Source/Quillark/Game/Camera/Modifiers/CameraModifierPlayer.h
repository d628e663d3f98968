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
	// A weight as an alpha between Lo and Hi: for Lo = Hi, 1 from Hi on and 0 below; rising from
	// Lo to Hi when Lo < Hi; falling from Hi to Lo when Lo > Hi; clamped to 0..1.
	QUILLARK_API float RangeFraction(float Weight, float Lo, float Hi);
}
