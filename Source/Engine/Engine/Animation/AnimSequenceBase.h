#pragma once

#include "CoreMinimal.h"
#include "Animation/AnimTypes.h"
#include "UObject/Object.h"
#include "AnimSequenceBase.generated.h"

class USkeleton;

// An animation asset as far as the game reads it: its length, its notifies, its named float
// curves and the skeleton its bones are authored against.
UCLASS(Abstract, BlueprintType)
class ENGINE_API UAnimSequenceBase : public UObject
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, Category = "Animation")
	float SequenceLength = 0.f;

	UPROPERTY(EditAnywhere, Category = "Animation")
	float RateScale = 1.f;

	UPROPERTY(EditAnywhere, Category = "Animation")
	TArray<FAnimNotifyEvent> Notifies;

	UPROPERTY(EditAnywhere, Category = "Animation")
	FRawCurveTracks RawCurveData;

	// None: the asset animates no bones of its own.
	UPROPERTY(EditAnywhere, Category = "Animation")
	USkeleton* Skeleton = nullptr;

	USkeleton* GetSkeleton() const { return Skeleton; }

	UFUNCTION(BlueprintPure, Category = "Animation")
	virtual float GetPlayLength() const { return SequenceLength; }

	// The notifies whose time or window touches StartTime .. StartTime + DeltaTime, in time order
	// (a stable sort: equal times keep the authored order). No looping is done.
	void GetAnimNotifies(float StartTime, float DeltaTime, bool bAllowLooping, TArray<const FAnimNotifyEvent*>& OutActiveNotifies) const;

	// The named float curve at a time (seconds of the animation); 0 without that curve.
	float EvaluateCurveData(FName CurveName, float CurrentTime) const;
	bool HasCurveData(FName CurveName) const { return FindFloatCurve(CurveName) != nullptr; }
	const FFloatCurve* FindFloatCurve(FName CurveName) const;
	// Adds (or replaces) a named curve.
	FFloatCurve& AddFloatCurve(FName CurveName, const FRichCurve& Curve);
	// Gives every curve its name's UID in the skeleton (none without one); done on load and by
	// AddFloatCurve, again by whoever changes the skeleton.
	void RefreshCurveUIDs();

	virtual void PostLoad() override;
};
