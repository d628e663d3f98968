#include "CorvainAnimationUtil.h"

#include "Animation/AnimMontage.h"
#include "Animation/AnimSequence.h"

float UCorvainAnimationUtil::GetAnimCurveValueAtTime(const UAnimSequenceBase* Animation, FName CurveName, float Time)
{
	return IsValid(Animation) ? Animation->EvaluateCurveData(CurveName, Time) : 0.f;
}

UAnimSequenceBase* UCorvainAnimationUtil::GetAnimDataFromMontage(const UAnimMontage* AnimMontage, float MontageTime, int32 MontageTrack, float& OutSequenceTime)
{
	if (AnimMontage == nullptr || !AnimMontage->SlotAnimTracks.IsValidIndex(MontageTrack))
	{
		return nullptr;
	}
	float SequenceTime = 0.f;
	UAnimSequence* Sequence = AnimMontage->SlotAnimTracks[MontageTrack].GetAnimationData(MontageTime, SequenceTime);
	if (Sequence != nullptr)
	{
		OutSequenceTime = SequenceTime;
	}
	return Sequence;
}

FRotator UCorvainAnimationUtil::GetNormalizedAnimRootMotionRotation(const UAnimSequence* Sequence, float StartTime, float EndTime)
{
	if (!IsValid(Sequence))
	{
		return FRotator::ZeroRotator;
	}
	const float End = EndTime <= 0.f ? Sequence->GetPlayLength() : EndTime;
	return Sequence->ExtractRootMotionFromRange(StartTime, End).Rotator().GetNormalized();
}

namespace CorvainAnimationImpl
{
	// The most times one search looks at, whatever the frame time: a long sequence is sampled more coarsely.
	constexpr int32 MaxPoseSamples = 256;

	// How well the sequence's pose at Time matches the tracked bones: 1 / (1 + the mean squared
	// distance of the bones' locations plus that of their moves over one step), so higher is
	// better and a perfect match is 1. Velocities are compared as the way a bone goes in a step.
	// 0 when no tracked bone has a track in the sequence: nothing to match, every time alike.
	float PoseScoreAt(const UAnimSequence& Sequence, const TArray<FTrackedCharacterBoneData>& BoneData, float Time, float Step)
	{
		float Cost = 0.f;
		int32 Matched = 0;
		for (const FTrackedCharacterBoneData& Bone : BoneData)
		{
			FVector Location;
			FVector Earlier;
			if (!Sequence.EvaluateBoneLocation(Bone.BoneName, Time, Location) || !Sequence.EvaluateBoneLocation(Bone.BoneName, Time - Step, Earlier))
			{
				continue;
			}
			Cost += FVector::DistSquared(Location, Bone.BoneLocation) + FVector::DistSquared(Location - Earlier, Bone.BoneVelocity * Step);
			++Matched;
		}
		return Matched > 0 ? 1.f / (1.f + Cost / Matched) : 0.f;
	}
}

void UCorvainAnimationUtil::GetAnimTimeAndScoreMatchingBoneData(const UAnimSequence* Sequence, const TArray<FTrackedCharacterBoneData>& BoneData, float DeltaTime,
	float& OutTime, float& OutScore)
{
	using namespace CorvainAnimationImpl;
	if (!IsValid(Sequence) || BoneData.Num() == 0 || DeltaTime < 1e-8f)
	{
		return;
	}
	const float Length = Sequence->GetPlayLength();
	const float Step = FMath::Max(DeltaTime, Length / MaxPoseSamples);
	// The earliest of equally good times: a sequence without tracks for these bones starts at 0.
	float BestTime = 0.f;
	float BestScore = PoseScoreAt(*Sequence, BoneData, 0.f, DeltaTime);
	// A score of 0 means no bone to match (a match scores above 0): no time is better.
	for (float Time = Step; BestScore > 0.f && Time <= Length; Time += Step)
	{
		const float Score = PoseScoreAt(*Sequence, BoneData, Time, DeltaTime);
		if (Score > BestScore)
		{
			BestScore = Score;
			BestTime = Time;
		}
	}
	OutTime = BestTime;
	OutScore = BestScore;
}

float UCorvainAnimationUtil::GetAnimTimeMatchingBoneData(const UAnimSequence* Sequence, const TArray<FTrackedCharacterBoneData>& BoneData, float DeltaTime)
{
	float Time = 0.f;
	float Score = 0.f;
	GetAnimTimeAndScoreMatchingBoneData(Sequence, BoneData, DeltaTime, Time, Score);
	return Time;
}

float UCorvainAnimationUtil::GetAnimPoseMatchingScoreForFrame(const UAnimSequence* Sequence, const TArray<FTrackedCharacterBoneData>& BoneData, float FrameTime)
{
	// The pose at FrameTime, its bones' moves taken over that same time (the frame that led there).
	return IsValid(Sequence) && BoneData.Num() > 0 ? CorvainAnimationImpl::PoseScoreAt(*Sequence, BoneData, FrameTime, FMath::Max(FrameTime, 1e-4f)) : 0.f;
}
