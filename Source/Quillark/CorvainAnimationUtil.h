#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "CorvainAnimationUtil.generated.h"

class UAnimSequenceBase;

// Animation helpers shared by the game's components.
UCLASS()
class QUILLARK_API UCorvainAnimationUtil : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	// The value of the animation's named float curve at Time (seconds); 0 without animation or curve.
	UFUNCTION(BlueprintPure, Category = "Corvain|Animation")
	static float GetAnimCurveValueAtTime(const UAnimSequenceBase* Animation, FName CurveName, float Time);
};
