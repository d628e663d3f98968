#pragma once

#include "CoreMinimal.h"
#include "CharacterAnimActionTypes.generated.h"

// The phase of a character's animation action.
UENUM(BlueprintType)
enum class EAnimationActionSegmentType : uint8
{
	ActionStartup = 0,
	ActionActive = 1,
	ActionRecovery = 2,
	ActionCharging = 3,
	Invalid = 255,
};

// How a segment is fitted into a played length other than its own.
UENUM(BlueprintType)
enum class EAnimationSegmentTimeCorrectionMode : uint8
{
	// The whole segment at a rate that makes it last the target length.
	Stretch = 0,
	// From the start, cut to the next segment once the target length has passed.
	ClipFromStart = 1,
	// The beginning skipped so that the target length is left.
	ClipFromEnd = 2,
	// Replayed from its start until the target length has passed.
	Loop = 3,
};

UENUM(BlueprintType)
enum class EHitboxEventType : uint8
{
	ActivateHitbox = 0,
	DeactivateHitbox = 1,
	DeactivateAllHitboxes = 2,
};

UENUM(BlueprintType)
enum class EDeltaCorrectionWindowMarkerType : uint8
{
	WindowStart = 0,
	WindowEnd = 1,
	WindowTargetReachPoint = 2,
};

// One phase a sub-instance action steps through, as authored on the action.
USTRUCT(BlueprintType)
struct QUILLARK_API FSubInstanceActionSegment
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Animation")
	EAnimationActionSegmentType Type = EAnimationActionSegmentType::ActionStartup;

	// Seconds.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Animation")
	float Duration = 0.f;

	// Position among the action's segments.
	UPROPERTY(BlueprintReadOnly, Category = "Animation")
	int32 Index = 0;
};

// One phase of a montage action, cut from the montage's segment markers.
USTRUCT(BlueprintType)
struct QUILLARK_API FMontageActionSegment
{
	GENERATED_BODY()

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Animation")
	EAnimationActionSegmentType Type = EAnimationActionSegmentType::ActionStartup;

	// Montage seconds of the marker that opens the segment.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Animation")
	float StartTime = 0.f;

	// The next marker's time, or the montage's play length for the last segment.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Animation")
	float EndTime = 0.f;

	UPROPERTY(BlueprintReadOnly, Category = "Animation")
	int32 Index = -1;

	// Earlier segments of the same type.
	UPROPERTY(BlueprintReadOnly, Category = "Animation")
	int32 IndexForType = -1;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Animation")
	bool bOverrideLength = false;

	// Played length in seconds; the natural length unless overridden.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Animation")
	float TargetLength = 0.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Animation")
	EAnimationSegmentTimeCorrectionMode ShortenMode = EAnimationSegmentTimeCorrectionMode::Stretch;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Animation")
	EAnimationSegmentTimeCorrectionMode LengthenMode = EAnimationSegmentTimeCorrectionMode::Stretch;

	float GetNaturalLength() const { return EndTime - StartTime; }
	// Lengthening when the target is longer than the segment, shortening otherwise.
	EAnimationSegmentTimeCorrectionMode GetApplicableMode() const { return TargetLength > GetNaturalLength() ? LengthenMode : ShortenMode; }
	// The seconds the segment plays for.
	float GetPlayedLength() const { return bOverrideLength ? TargetLength : GetNaturalLength(); }
	// The wide-start, exclusive-end test markers and time look-ups use.
	bool ContainsTime(float Time) const { return StartTime - 0.1f < Time && Time < EndTime; }
};

// A time range of a montage in which root motion may be bent toward a target.
USTRUCT(BlueprintType)
struct QUILLARK_API FAnimDeltaCorrectionWindow
{
	GENERATED_BODY()

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Animation")
	float TargetReachPoint = -1.f;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Animation")
	float CorrectionWindowStart = 0.f;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Animation")
	float CorrectionWindowEnd = -1.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Animation")
	float MinRootMotionDistance = 0.f;

	// Negative: no upper bound.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Animation")
	float MaxRootMotionDistance = -1.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Animation")
	float MinSpeedPreservationScalingFactor = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Animation")
	float MaxSpeedPreservationScalingFactor = 1.f;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Animation")
	bool bCorrectLocation = true;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Animation")
	bool bScaleCorrectionWithRootSpeed = true;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Animation")
	bool bAllowRootMotionZ = false;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Animation")
	bool bConstrainRootMotionStretching = true;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Animation")
	float MaxRootMotionStretchDeviation = 0.25f;
};

// When a named hitbox attack of a montage becomes active.
USTRUCT(BlueprintType)
struct QUILLARK_API FAnimHitboxAttackRequest
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Animation")
	FName HitboxName;

	// Montage seconds.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Animation")
	float Time = 0.f;

	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Animation")
	EHitboxEventType EventType = EHitboxEventType::ActivateHitbox;
};
