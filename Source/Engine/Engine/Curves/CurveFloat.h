/*
 * Exposes a keyed curve as an asset, and as a struct that can borrow an asset's curve instead of
 * its own. Evaluation goes straight to FRichCurve, so an asset without keys yields 0.
 */
#pragma once

#include "CoreMinimal.h"
#include "Curves/RichCurve.h"
#include "UObject/Object.h"
#include "CurveFloat.generated.h"

// A float curve asset.
UCLASS(BlueprintType)
class ENGINE_API UCurveFloat : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, Category = "Curve")
	FRichCurve FloatCurve;

	UFUNCTION(BlueprintCallable, Category = "Math|Curves")
	float GetFloatValue(float InTime) const { return FloatCurve.Eval(InTime); }
	void GetTimeRange(float& MinTime, float& MaxTime) const { FloatCurve.GetTimeRange(MinTime, MaxTime); }
};

// A curve edited in place, or taken from a curve asset when one is set.
USTRUCT(BlueprintType)
struct ENGINE_API FRuntimeFloatCurve
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "Curve")
	FRichCurve EditorCurveData;

	UPROPERTY(EditAnywhere, Category = "Curve")
	UCurveFloat* ExternalCurve = nullptr;

	const FRichCurve* GetRichCurveConst() const { return ExternalCurve != nullptr ? &ExternalCurve->FloatCurve : &EditorCurveData; }
	// With an asset set, this points into the asset itself, so edits made through it show for
	// other users of that asset.
	FRichCurve* GetRichCurve() { return ExternalCurve != nullptr ? &ExternalCurve->FloatCurve : &EditorCurveData; }
};
