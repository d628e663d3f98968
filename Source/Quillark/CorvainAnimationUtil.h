#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "CorvainAnimationUtil.generated.h"

class UAnimSequence;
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

	// How far the sequence's root turns from StartTime to EndTime (an end of 0 or less: its
	// end), each axis in (-180, 180]; zero without a live sequence.
	UFUNCTION(BlueprintPure, Category = "Corvain|Animation")
	static FRotator GetNormalizedAnimRootMotionRotation(const UAnimSequence* Sequence, float StartTime, float EndTime);
};
