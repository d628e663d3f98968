/*
 * Samples a sequence in two separate ways: bone transforms from evenly spaced track keys, and the
 * root's pose from keys that carry their own times. Loading sorts the root keys and, if needed,
 * fills the played tracks before anything samples them. Root motion is the difference between two
 * evaluated root poses, and that evaluation relies on the time order the sort gives. Bone sampling
 * turns a time into a key index and a blend weight once, then reuses it for lists of equal length.
 */
#include "Animation/AnimSequence.h"

void UAnimSequence::PostLoad()
{
	Super::PostLoad();
	SortRootMotionKeys();
	// Both lists must be empty: a file that gives either one keeps its own set.
	if (CompressedTracks.Num() == 0 && CompressedTrackToSkeletonMapTable.Num() == 0)
	{
		CopyRawTracksToCompressed();
	}
}

namespace
{
	// Where Time falls among Num keys spread evenly over Length: the key before it and how far on.
	void KeyAt(int32 Num, float Length, float Time, int32& OutKey, float& OutAlpha)
	{
		OutKey = 0;
		OutAlpha = 0.f;
		// Written as a negated test so that a NaN length also ends up on the first key.
		if (Num <= 1 || !(Length > 0.f))
		{
			return;
		}
		const float Position = FMath::Clamp(Time / Length, 0.f, 1.f) * static_cast<float>(Num - 1);
		// Five keys over 2 s at 0.75 s give position 1.5: key 1, alpha 0.5. At 2 s the position is
		// 4, but the key is held at 3 with alpha 1, so Key + 1 always exists.
		OutKey = FMath::Min(FMath::FloorToInt(Position), Num - 2);
		OutAlpha = Position - static_cast<float>(OutKey);
	}

	// Where one time falls in key lists of a track; lists of one length share the search.
	struct FKeyPosition
	{
		float Length = 0.f;
		float Time = 0.f;
		int32 Num = -1;
		int32 Key = 0;
		float Alpha = 0.f;

		void Locate(int32 InNum)
		{
			// Num starts at -1, so the first call always searches. Length and Time must be set
			// before it and then left alone, because only a new key count causes another search.
			if (InNum != Num)
			{
				Num = InNum;
				KeyAt(Num, Length, Time, Key, Alpha);
			}
		}
	};

	FVector SampleVectors(const TArray<FVector>& Keys, FKeyPosition& Position, const FVector& Default)
	{
		if (Keys.Num() == 0)
		{
			return Default;
		}
		Position.Locate(Keys.Num());
		// With alpha 0 the next key is not touched, which matters for a list of one key, where
		// there is none.
		return Position.Alpha > 0.f ? FMath::Lerp(Keys[Position.Key], Keys[Position.Key + 1], Position.Alpha) : Keys[Position.Key];
	}

	FQuat SampleRotations(const TArray<FQuat>& Keys, FKeyPosition& Position)
	{
		if (Keys.Num() == 0)
		{
			return FQuat::Identity;
		}
		Position.Locate(Keys.Num());
		if (!(Position.Alpha > 0.f))
		{
			return Keys[Position.Key];
		}
		// As animation sampling does: a normalised blend the shorter way, not a slerp.
		FQuat Blend = FQuat::FastLerp(Keys[Position.Key], Keys[Position.Key + 1], Position.Alpha);
		Blend.Normalize();
		return Blend;
	}

	FString ValidateTrackSet(const TArray<FRawAnimSequenceTrack>& Tracks, const TCHAR* SetName)
	{
		for (int32 Index = 0; Index < Tracks.Num(); ++Index)
		{
			const FRawAnimSequenceTrack& Track = Tracks[Index];
			const int32 Most = FMath::Max3(Track.PosKeys.Num(), Track.RotKeys.Num(), Track.ScaleKeys.Num());
			if (Most > UAnimSequence::MaxKeysPerTrack)
			{
				return FString::Printf(TEXT("%s track %d has %d keys of a kind, more than %d"), SetName, Index, Most, UAnimSequence::MaxKeysPerTrack);
			}
		}
		return FString();
	}
}

void UAnimSequence::GetBoneTransform(FTransform& OutAtom, int32 TrackIndex, float Time, bool bUseRawData) const
{
	const TArray<FRawAnimSequenceTrack>& Tracks = bUseRawData ? RawAnimationData : CompressedTracks;
	if (!Tracks.IsValidIndex(TrackIndex))
	{
		OutAtom = FTransform::Identity;
		return;
	}
	const FRawAnimSequenceTrack& Track = Tracks[TrackIndex];
	FKeyPosition Position;
	Position.Length = GetPlayLength();
	Position.Time = Time;
	// Rotation, location and scale pass the same Position along, so a track with equal key counts
	// is searched once.
	const FQuat Rotation = SampleRotations(Track.RotKeys, Position);
	const FVector Translation = SampleVectors(Track.PosKeys, Position, FVector::ZeroVector);
	OutAtom = FTransform(Rotation, Translation, SampleVectors(Track.ScaleKeys, Position, FVector::OneVector));
}

void UAnimSequence::CopyRawTracksToCompressed()
{
	CompressedTracks = RawAnimationData;
	CompressedTrackToSkeletonMapTable = TrackToSkeletonMapTable;
}

FString UAnimSequence::ValidateTracks() const
{
	const FString Raw = ValidateTrackSet(RawAnimationData, TEXT("raw"));
	// The first error found is the one reported; the compressed set is checked only when the raw
	// set has none.
	return Raw.IsEmpty() ? ValidateTrackSet(CompressedTracks, TEXT("compressed")) : Raw;
}

void UAnimSequence::SetRootMotionKeys(const TArray<FRootMotionKey>& Keys)
{
	RootMotionKeys = Keys;
	SortRootMotionKeys();
}

void UAnimSequence::SortRootMotionKeys()
{
	// Stable, so keys of equal time keep their given order and can express a jump: between other
	// keys, the first of a pair ends the motion before it and the last starts the motion after it.
	RootMotionKeys.StableSort([](const FRootMotionKey& A, const FRootMotionKey& B) { return A.Time < B.Time; });
}

FTransform UAnimSequence::EvaluateRootPose(float Time) const
{
	const int32 Num = RootMotionKeys.Num();
	if (Num == 0)
	{
		return FTransform::Identity;
	}
	const FRootMotionKey* Before = &RootMotionKeys[0];
	const FRootMotionKey* After = Before;
	if (Time >= RootMotionKeys[Num - 1].Time)
	{
		Before = After = &RootMotionKeys[Num - 1];
	}
	else
	{
		// A time at or before the first key skips the loop, leaving Before and After on that key;
		// the zero span then gives alpha 0.
		for (int32 Index = 1; Index < Num && Time > Before->Time; ++Index)
		{
			After = &RootMotionKeys[Index];
			if (Time <= After->Time)
			{
				break;
			}
			Before = After;
		}
	}
	const float Span = After->Time - Before->Time;
	const float Alpha = Span > UE_SMALL_NUMBER ? FMath::Clamp((Time - Before->Time) / Span, 0.f, 1.f) : 0.f;
	const FVector Translation = FMath::Lerp(Before->Translation, After->Translation, Alpha);
	// Yaw blends as a plain number, not the shorter way round: 170 to 190 turns 20 degrees, and 0
	// to 360 is a full turn.
	const float Yaw = FMath::Lerp(Before->Yaw, After->Yaw, Alpha);
	return FTransform(FRotator(0.f, Yaw, 0.f).Quaternion(), Translation);
}

FTransform UAnimSequence::ExtractRootMotionFromRange(float StartTime, float EndTime) const
{
	if (!HasRootMotion())
	{
		return FTransform::Identity;
	}
	const float Length = GetPlayLength();
	const float From = FMath::Clamp(StartTime, 0.f, Length);
	const float To = FMath::Clamp(EndTime, 0.f, Length);
	// Tested after clamping, so a range wholly past the end collapses too: with a length of 2, 2.5
	// to 3 becomes 2 to 2.
	if (To <= From)
	{
		return FTransform::Identity;
	}
	// The end pose seen from the start pose: what the root did over the range.
	const FTransform Start = EvaluateRootPose(From);
	const FTransform End = EvaluateRootPose(To);
	return End.GetRelativeTransform(Start);
}
