/*
 * Answers questions about a whole slot track by asking its segments in turn. Time lookups search
 * from the back of the array, while root motion is composed from the front. Segments therefore
 * need to be stored in time order for overlaps and motion to come out as played.
 */
#include "Animation/AnimTrack.h"

#include "Animation/AnimSequence.h"

float FAnimTrack::GetLength() const
{
	float Length = 0.f;
	for (const FAnimSegment& Segment : AnimSegments)
	{
		// Takes the maximum rather than the last segment's end, as an earlier one may reach
		// further.
		Length = FMath::Max(Length, Segment.GetEndPos());
	}
	return Length;
}

int32 FAnimTrack::GetSegmentIndexAtTime(float InTime) const
{
	// Neighbouring segments share their boundary; from the back, the one starting there wins.
	for (int32 Index = AnimSegments.Num() - 1; Index >= 0; --Index)
	{
		if (AnimSegments[Index].IsInRange(InTime))
		{
			return Index;
		}
	}
	return INDEX_NONE;
}

const FAnimSegment* FAnimTrack::GetSegmentAtTime(float InTime) const
{
	const int32 Index = GetSegmentIndexAtTime(InTime);
	return Index != INDEX_NONE ? &AnimSegments[Index] : nullptr;
}

FAnimSegment* FAnimTrack::GetSegmentAtTime(float InTime)
{
	const int32 Index = GetSegmentIndexAtTime(InTime);
	return Index != INDEX_NONE ? &AnimSegments[Index] : nullptr;
}

bool FAnimTrack::HasRootMotion() const
{
	return AnimSegments.ContainsByPredicate([](const FAnimSegment& Segment) {
		const UAnimSequence* Sequence = Cast<UAnimSequence>(Segment.AnimReference);
		return Segment.IsValid() && Sequence != nullptr && Sequence->HasRootMotion();
	});
}

FTransform FAnimTrack::ExtractRootMotionFromTrackRange(float StartTrackPosition, float EndTrackPosition) const
{
	FTransform Total = FTransform::Identity;
	if (EndTrackPosition <= StartTrackPosition)
	{
		return Total;
	}
	for (const FAnimSegment& Segment : AnimSegments)
	{
		// Clips the range to the segment: 0.5 to 1.5 over segments 0 to 1 and 1 to 2 gives 0.5 to
		// 1, then 1 to 1.5.
		const float From = FMath::Max(StartTrackPosition, Segment.StartPos);
		const float To = FMath::Min(EndTrackPosition, Segment.GetEndPos());
		if (From < To)
		{
			Total = Segment.ExtractRootMotionFromTrackRange(From, To) * Total;
		}
	}
	return Total;
}
