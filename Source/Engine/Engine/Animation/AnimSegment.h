#pragma once

#include "CoreMinimal.h"
#include "AnimSegment.generated.h"

class UAnimSequenceBase;

// One piece of a montage's slot track: a part of an animation (AnimStartTime to AnimEndTime,
// seconds of the animation) played from StartPos on the track, LoopingCount times end to end at
// AnimPlayRate (negative plays the part backwards; 0 plays it at 1).
USTRUCT(BlueprintType)
struct ENGINE_API FAnimSegment
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "AnimSegment")
	UAnimSequenceBase* AnimReference = nullptr;

	// Seconds of the track at which the segment starts.
	UPROPERTY(EditAnywhere, Category = "AnimSegment")
	float StartPos = 0.f;

	UPROPERTY(EditAnywhere, Category = "AnimSegment")
	float AnimStartTime = 0.f;

	UPROPERTY(EditAnywhere, Category = "AnimSegment")
	float AnimEndTime = 0.f;

	UPROPERTY(EditAnywhere, Category = "AnimSegment")
	float AnimPlayRate = 1.f;

	UPROPERTY(EditAnywhere, Category = "AnimSegment")
	int32 LoopingCount = 1;

	// An animation, a part of some length and at least one loop.
	bool IsValid() const;
	// Seconds of the track the segment lasts: its part at its rate, LoopingCount times.
	float GetLength() const;
	float GetEndPos() const { return StartPos + GetLength(); }
	// Whether a track position falls on the segment, both ends included.
	bool IsInRange(float TrackPosition) const;
	// The rate the part plays at: AnimPlayRate, 1 in place of 0.
	float GetValidPlayRate() const;
	// The time within the animation at a track position (clamped into the segment); the end of
	// the last loop stays its end rather than the start of one more.
	float ConvertTrackPosToAnimPos(float TrackPosition) const;
	// The animation and the time within it at a track position; null for an invalid segment or a
	// position off it.
	UAnimSequenceBase* GetAnimationData(float PositionInTrack, float& PositionInAnim) const;
	// The root motion between two track positions (forwards only, clamped into the segment,
	// through its loops), in the space of the root at the first; identity without root motion.
	FTransform ExtractRootMotionFromTrackRange(float StartTrackPosition, float EndTrackPosition) const;

private:
	float GetAnimLength() const { return AnimEndTime - AnimStartTime; }
	// Seconds of the track one loop lasts.
	float GetLoopLength() const;
	// The loop (0 ..< LoopingCount) a track position plays.
	int32 GetLoopIndex(float TrackPosition) const;
};
