/*
 * Maps positions on a montage track to times within a segment's animation and adds up root motion
 * across its loops. Lookups and root motion share the same steps: the play rate gives the loop
 * length, that gives the loop index, and both give the animation time. The loop index divides by
 * the loop length, so callers check IsValid first.
 */
#include "Animation/AnimSegment.h"

#include "Animation/AnimSequence.h"

bool FAnimSegment::IsValid() const
{
	return ::IsValid(AnimReference) && GetAnimLength() > 0.f && LoopingCount > 0;
}

float FAnimSegment::GetValidPlayRate() const
{
	return FMath::IsNearlyZero(AnimPlayRate) ? 1.f : AnimPlayRate;
}

float FAnimSegment::GetLoopLength() const
{
	// The sign of the rate only sets the direction: a part of 2 s at rate -2 lasts 1 s of track.
	return GetAnimLength() / FMath::Abs(GetValidPlayRate());
}

float FAnimSegment::GetLength() const
{
	// An invalid segment has no length, so its end equals StartPos.
	return IsValid() ? GetLoopLength() * LoopingCount : 0.f;
}

bool FAnimSegment::IsInRange(float TrackPosition) const
{
	return TrackPosition >= StartPos && TrackPosition <= GetEndPos();
}

int32 FAnimSegment::GetLoopIndex(float TrackPosition) const
{
	const float LoopLength = GetLoopLength();
	const float Played = FMath::Max(0.f, TrackPosition - StartPos);
	// The clamp keeps the segment's end in the last loop: with two loops of 1 s, 2 s played gives
	// 2, clamped to 1.
	return FMath::Clamp(FMath::FloorToInt(Played / LoopLength), 0, FMath::Max(0, LoopingCount - 1));
}

float FAnimSegment::ConvertTrackPosToAnimPos(float TrackPosition) const
{
	if (!IsValid())
	{
		return AnimStartTime;
	}
	const float Position = FMath::Clamp(TrackPosition, StartPos, GetEndPos());
	const float LoopStart = StartPos + GetLoopIndex(Position) * GetLoopLength();
	// For a part from 1 to 3 at rate -2, 0.25 s into a loop gives an offset of 0.5 and so time
	// 2.5.
	const float Offset = FMath::Clamp((Position - LoopStart) * FMath::Abs(GetValidPlayRate()), 0.f, GetAnimLength());
	return GetValidPlayRate() > 0.f ? AnimStartTime + Offset : AnimEndTime - Offset;
}

UAnimSequenceBase* FAnimSegment::GetAnimationData(float PositionInTrack, float& PositionInAnim) const
{
	if (!IsValid() || !IsInRange(PositionInTrack))
	{
		// PositionInAnim is left untouched here, so callers must test the result before reading
		// it.
		return nullptr;
	}
	PositionInAnim = ConvertTrackPosToAnimPos(PositionInTrack);
	return AnimReference;
}

FTransform FAnimSegment::ExtractRootMotionFromTrackRange(float StartTrackPosition, float EndTrackPosition) const
{
	const UAnimSequence* Sequence = Cast<UAnimSequence>(AnimReference);
	if (!IsValid() || Sequence == nullptr || !Sequence->HasRootMotion())
	{
		return FTransform::Identity;
	}
	const float LoopLength = GetLoopLength();
	float From = FMath::Clamp(StartTrackPosition, StartPos, GetEndPos());
	const float To = FMath::Clamp(EndTrackPosition, StartPos, GetEndPos());
	FTransform Total = FTransform::Identity;
	// One piece a loop: each starts where the last ended, in the space of the root there.
	while (From < To)
	{
		const float PieceEnd = FMath::Min(To, StartPos + (GetLoopIndex(From) + 1) * LoopLength);
		// Rounding can put the loop's boundary at or before From; without this exit the walk would
		// never advance.
		if (PieceEnd <= From)
		{
			break;
		}
		const float AnimFrom = ConvertTrackPosToAnimPos(From);
		// The piece's end read in the piece's own loop, not at the start of the next one.
		const float AnimTo = GetValidPlayRate() > 0.f ? FMath::Min(AnimEndTime, AnimFrom + (PieceEnd - From) * GetValidPlayRate())
													  : FMath::Max(AnimStartTime, AnimFrom + (PieceEnd - From) * GetValidPlayRate());
		// Backwards, the root goes from the later pose to the earlier one: the forward motion undone.
		const FTransform Piece = AnimTo >= AnimFrom ? Sequence->ExtractRootMotionFromRange(AnimFrom, AnimTo) : Sequence->ExtractRootMotionFromRange(AnimTo, AnimFrom).Inverse();
		// FTransform products apply the left side first, so the newer piece goes on the left of
		// the motion so far.
		Total = Piece * Total;
		From = PieceEnd;
	}
	return Total;
}
