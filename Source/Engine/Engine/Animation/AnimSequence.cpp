#include "Animation/AnimSequence.h"

void UAnimSequence::PostLoad()
{
	Super::PostLoad();
	SortRootMotionKeys();
	SortBoneLocationKeys();
}

void UAnimSequence::SortBoneLocationKeys()
{
	for (FBoneLocationTrack& Track : BoneLocationTracks)
	{
		Track.Keys.StableSort([](const FBoneLocationKey& A, const FBoneLocationKey& B) { return A.Time < B.Time; });
	}
}

bool UAnimSequence::EvaluateBoneLocation(FName BoneName, float Time, FVector& OutLocation) const
{
	const FBoneLocationTrack* Track = BoneLocationTracks.FindByPredicate([BoneName](const FBoneLocationTrack& Candidate) { return Candidate.BoneName == BoneName; });
	if (Track == nullptr || Track->Keys.Num() == 0)
	{
		return false;
	}
	const TArray<FBoneLocationKey>& Keys = Track->Keys;
	int32 After = 0;
	while (After < Keys.Num() && Keys[After].Time < Time)
	{
		++After;
	}
	if (After == 0 || After == Keys.Num())
	{
		OutLocation = Keys[FMath::Min(After, Keys.Num() - 1)].Location;
		return true;
	}
	const FBoneLocationKey& Before = Keys[After - 1];
	const float Span = Keys[After].Time - Before.Time;
	const float Alpha = Span > UE_SMALL_NUMBER ? FMath::Clamp((Time - Before.Time) / Span, 0.f, 1.f) : 0.f;
	OutLocation = FMath::Lerp(Before.Location, Keys[After].Location, Alpha);
	return true;
}

void UAnimSequence::SetRootMotionKeys(const TArray<FRootMotionKey>& Keys)
{
	RootMotionKeys = Keys;
	SortRootMotionKeys();
}

void UAnimSequence::SortRootMotionKeys()
{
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
	if (To <= From)
	{
		return FTransform::Identity;
	}
	// The end pose seen from the start pose: what the root did over the range.
	const FTransform Start = EvaluateRootPose(From);
	const FTransform End = EvaluateRootPose(To);
	return End.GetRelativeTransform(Start);
}
