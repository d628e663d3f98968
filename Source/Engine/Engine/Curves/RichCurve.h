#pragma once

#include "CoreMinimal.h"
#include "RichCurve.generated.h"

UENUM(BlueprintType)
enum ERichCurveInterpMode
{
	RCIM_Linear,
	RCIM_Constant,
	RCIM_Cubic,
	RCIM_None,
};

UENUM(BlueprintType)
enum ERichCurveTangentMode
{
	// Tangents follow the neighbouring keys (set when keys are added).
	RCTM_Auto,
	// The arrive and leave tangents given, kept equal.
	RCTM_User,
	// The arrive and leave tangents given, each on its own.
	RCTM_Break,
	RCTM_None,
};

// One key: the interpolation towards the next key, and for cubic keys the slopes (value per
// second) at which the curve arrives at and leaves the key.
USTRUCT(BlueprintType)
struct ENGINE_API FRichCurveKey
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "Key")
	TEnumAsByte<ERichCurveInterpMode> InterpMode = RCIM_Linear;

	UPROPERTY(EditAnywhere, Category = "Key")
	TEnumAsByte<ERichCurveTangentMode> TangentMode = RCTM_Auto;

	UPROPERTY(EditAnywhere, Category = "Key")
	float Time = 0.f;

	UPROPERTY(EditAnywhere, Category = "Key")
	float Value = 0.f;

	UPROPERTY(EditAnywhere, Category = "Key")
	float ArriveTangent = 0.f;

	UPROPERTY(EditAnywhere, Category = "Key")
	float LeaveTangent = 0.f;
};

// A float curve of keys sorted by time. Eval: no keys gives the default value; before the first
// key and after the last the curve stays at that key's value; between two keys the first key's
// mode decides: constant holds its value, linear blends, cubic follows the Hermite segment with
// the first key's leave tangent and the second key's arrive tangent.
USTRUCT(BlueprintType)
struct ENGINE_API FRichCurve
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "Curve")
	TArray<FRichCurveKey> Keys;

	// Adds a key in time order (a key at the same time is replaced); returns its index.
	int32 AddKey(float InTime, float InValue, ERichCurveInterpMode InterpMode = RCIM_Linear);
	// A cubic key with user tangents.
	int32 AddCubicKey(float InTime, float InValue, float InArriveTangent, float InLeaveTangent);
	// Recomputes the tangents of auto-tangent keys from their neighbours (flat at the ends).
	void AutoSetTangents();

	float Eval(float InTime, float InDefaultValue = 0.f) const;
	bool IsEmpty() const { return Keys.Num() == 0; }
	int32 GetNumKeys() const { return Keys.Num(); }
	void GetTimeRange(float& MinTime, float& MaxTime) const;
	void Reset() { Keys.Reset(); }

private:
	int32 InsertKey(const FRichCurveKey& Key);
};
