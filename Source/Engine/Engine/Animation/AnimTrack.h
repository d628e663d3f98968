#pragma once

#include "CoreMinimal.h"
#include "Animation/AnimSegment.h"
#include "AnimTrack.generated.h"

// The segments a slot of a montage plays, each from its own start position on the track.
USTRUCT(BlueprintType)
struct ENGINE_API FAnimTrack
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, Category = "AnimTrack")
	TArray<FAnimSegment> AnimSegments;

	// Seconds of the track: the latest end of its segments; 0 without any.
	float GetLength() const;
	// The segment a track position falls on; where one segment ends as the next starts, the later
	// one. INDEX_NONE (null) in a gap or off the track.
	int32 GetSegmentIndexAtTime(float InTime) const;
	const FAnimSegment* GetSegmentAtTime(float InTime) const;
	FAnimSegment* GetSegmentAtTime(float InTime);
	// Whether one of the segments plays a sequence with root motion.
	bool HasRootMotion() const;
	// The root motion between two track positions (forwards only) over the segments in their
	// order, in the space of the root at the first; gaps add nothing.
	FTransform ExtractRootMotionFromTrackRange(float StartTrackPosition, float EndTrackPosition) const;
};
