#pragma once

#include "CoreMinimal.h"
#include "Curves/RichCurve.h"
#include "UObject/Object.h"
#include "CurveVector.generated.h"

// A vector curve asset: one float curve per component (X, Y, Z).
UCLASS(BlueprintType)
class ENGINE_API UCurveVector : public UObject
{
	GENERATED_BODY()

public:
	// Not reflected: the reflection here has no fixed-size arrays; code and tests fill the keys.
	FRichCurve FloatCurves[3];

	// The span of time the three curves' keys cover together; 0..0 without keys.
	void GetTimeRange(float& MinTime, float& MaxTime) const;

	UFUNCTION(BlueprintCallable, Category = "Math|Curves")
	FVector GetVectorValue(float InTime) const { return FVector(FloatCurves[0].Eval(InTime), FloatCurves[1].Eval(InTime), FloatCurves[2].Eval(InTime)); }
};
