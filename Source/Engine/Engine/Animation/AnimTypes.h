#pragma once

#include "CoreMinimal.h"
#include "Curves/RichCurve.h"
#include "Animation/AnimNotifies/AnimNotify.h"
#include "Animation/AnimNotifies/AnimNotifyState.h"
#include "AnimTypes.generated.h"

// One notify of an animation: an instant notify at TriggerTime, or a notify state over the
// window TriggerTime .. TriggerTime + Duration (seconds of the animation).
USTRUCT(BlueprintType)
struct ENGINE_API FAnimNotifyEvent
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "AnimNotifyEvent")
	FName NotifyName;

	UPROPERTY(EditAnywhere, Category = "AnimNotifyEvent")
	float TriggerTime = 0.f;

	UPROPERTY(EditAnywhere, Category = "AnimNotifyEvent")
	float Duration = 0.f;

	UPROPERTY(EditAnywhere, Instanced, Category = "AnimNotifyEvent")
	UAnimNotify* Notify = nullptr;

	UPROPERTY(EditAnywhere, Instanced, Category = "AnimNotifyEvent")
	UAnimNotifyState* NotifyStateClass = nullptr;

	float GetTriggerTime() const { return TriggerTime; }
	float GetDuration() const { return Duration; }
	float GetEndTriggerTime() const { return TriggerTime + Duration; }
};

class UAnimSequenceBase;
class USkeletalMeshComponent;

// What a notify of a playing montage is told besides its mesh and animation: which event of the
// animation it is and which montage instance plays it, so that a listener can tell the montage it
// started from a newer playing of the same montage.
USTRUCT(BlueprintType)
struct ENGINE_API FBranchingPointNotifyPayload
{
	GENERATED_BODY()

	UPROPERTY()
	USkeletalMeshComponent* SkelMeshComponent = nullptr;

	UPROPERTY()
	UAnimSequenceBase* SequenceAsset = nullptr;

	// The event within SequenceAsset's Notifies; null when it is not known.
	const FAnimNotifyEvent* NotifyEvent = nullptr;

	UPROPERTY()
	int32 MontageInstanceID = INDEX_NONE;

	// The window ends because the montage reached its end (not a stop or a jump out of it).
	UPROPERTY()
	bool bReachedEnd = false;
};

// A named float curve of an animation.
USTRUCT(BlueprintType)
struct ENGINE_API FFloatCurve
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "Curve")
	FName CurveName;

	UPROPERTY(EditAnywhere, Category = "Curve")
	FRichCurve FloatCurve;

	// The curve name's UID in its animation's skeleton (0xFFFF: none), set when the animation
	// loads or its curves change.
	uint16 CurveUID = 0xFFFF;

	float Evaluate(float Time) const { return FloatCurve.Eval(Time); }
};

USTRUCT()
struct ENGINE_API FRawCurveTracks
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "Curve")
	TArray<FFloatCurve> FloatCurves;

	// The float curve of that skeleton UID; null without one.
	const FFloatCurve* GetCurveData(uint16 Uid) const;
};
