/*
 * Picks a locomotion animation by giving the collection's entries a score and taking the highest.
 * FindBestLocomotionAnim prepares one FScoringFrame per query, skips unsuitable candidates and
 * hands the rest to ScoreCandidate, which combines velocity scores from ScoreMotions with those of
 * ScoreRotation and ScoreSpecialInfo. Only the winner then gets a play rate. The entries
 * themselves are maintained by CacheLocomotionAnimationData, which PreSave runs, so queries see a
 * newly listed sequence only after that sync.
 */
#include "Game/Animation/LocomotionAnimCollection.h"

#include "Animation/AnimMontage.h"
#include "Animation/AnimSequence.h"
#include "CorvainAnimationUtil.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Components/RootMotionMovementComponent.h"

namespace LocomotionAnimCollectionImpl
{
	bool IsNearlyZeroVector(const FVector& V)
	{
		return FMath::Abs(V.X) <= 1e-4f && FMath::Abs(V.Y) <= 1e-4f && FMath::Abs(V.Z) <= 1e-4f;
	}

	// A motion as ScoreVectors reads it, worked out once: the character's two motions meet every
	// entry of the collection.
	struct FScoredMotion
	{
		explicit FScoredMotion(const FVector& InVector)
			: Vector(InVector), bNearlyZero(IsNearlyZeroVector(InVector)), Normal(InVector.GetSafeNormal()), Size(InVector.Size())
		{
		}

		FVector Vector;
		bool bNearlyZero;
		// Zero for a tiny vector, which has no direction; ScoreMotions checks bNearlyZero before
		// it reads this.
		FVector Normal;
		float Size;
	};

	float ScoreMotions(const FScoredMotion& A, const FScoredMotion& B, float S, const FLocomotionAnimScoringSettings& Settings)
	{
		// Without a direction on one side, only the distance between the vectors counts. Equal
		// vectors score 1; with a ZeroVectorDifferenceScale of 0.01, a difference of 100 scores 1
		// / 2 = 0.5.
		if (A.bNearlyZero || B.bNearlyZero)
		{
			return 1.f / ((A.Vector - B.Vector).Size() * Settings.ZeroVectorDifferenceScale + 1.f);
		}
		float Alignment = FVector::DotProduct(A.Normal, B.Normal);
		// Squaring makes partial alignment count less: motions 60 degrees apart get 0.25 instead
		// of 0.5. Opposed motions must keep their negative sign, which a square would lose.
		if (Alignment > 0.f)
		{
			Alignment *= Alignment;
		}
		const float SpeedChange = B.Size - A.Size;
		float Mismatch = 1.f;
		// A speed change against the expected sign weighs more: with S = -1 and a multiplier of
		// 0.5, a gain in speed counts 1 / 0.5 + 1 = 3 times. An unchanged speed also differs in
		// sign from S, but its zero change cancels the factor.
		if (FMath::Abs(S) > 1e-8f && FMath::Sign(SpeedChange) != FMath::Sign(S))
		{
			Mismatch = FMath::Abs(S) / Settings.DirectionMismatchScoreMultiplier + 1.f;
		}
		return Alignment / (FMath::Abs(SpeedChange) * Settings.NonZeroVectorDifferenceScale * Mismatch + 1.f);
	}

	// The position of the character's locomotion montage while it plays; -1 otherwise.
	float GetProgressOf(const FCorvainCharacterLocomotionData& LocomotionData)
	{
		// Character is dereferenced unchecked here; FindBestLocomotionAnim validates it before
		// calling.
		const URootMotionMovementComponent* RootMotion = LocomotionData.Character->GetRootMotionMovementComponent();
		const FAnimMontageInstance* Instance = IsValid(RootMotion) ? RootMotion->GetCurrentLocomotionMontageInstance() : nullptr;
		// The -1 fails the "AnimProgress above 1e-4" tests in the scoring, so a montage that is
		// not active is treated like one that has not begun.
		return Instance != nullptr && Instance->IsActive() ? Instance->GetPosition() : -1.f;
	}

	// One axis of the rotation score: the wanted turn R against the animation's turn A.
	float ScoreAxis(float R, float A, float Weight, const FLocomotionAnimScoringSettings& Settings)
	{
		// A turn the opposite way costs the full weight. If either turn is zero the product is
		// zero, and the size of the difference decides below.
		if (R * A < 0.f)
		{
			return -Weight;
		}
		// Wanting 90 degrees from a 45 degree turn leaves 45, so the weight is divided by about
		// 1.5 and scaled by the undershoot multiplier. Overshooting by 45 divides by the same 1.5
		// without the multiplier, as does falling short by no more than 5 degrees.
		const float Shortfall = FMath::Abs(R) - FMath::Abs(A);
		// 0.01111 as content was tuned with, a hair above 1/90.
		return Weight * (Shortfall > 5.f ? Settings.RotationUndershootScoreMultiplier : 1.f) / (FMath::Abs(Shortfall) * 0.01111f + 1.f);
	}
}

void ULocomotionAnimCollection::PreSave(const ITargetPlatform* TargetPlatform)
{
	// The sync runs within PreSave, before the asset is written, so the saved entries match the
	// sequence list.
	Super::PreSave(TargetPlatform);
	CacheLocomotionAnimationData();
}

float ULocomotionAnimCollection::ScoreVectors(const FVector& A, const FVector& B, float S, const FLocomotionAnimScoringSettings& Settings)
{
	using namespace LocomotionAnimCollectionImpl;
	return ScoreMotions(FScoredMotion(A), FScoredMotion(B), S, Settings);
}

struct ULocomotionAnimCollection::FScoringFrame
{
	explicit FScoringFrame(const FCorvainCharacterLocomotionData& LocomotionData)
		: Current(LocomotionData.CurrentLocomotionInfo.Velocity)
		, Target(LocomotionData.TargetLocomotionInfo.Velocity)
		, Wanted((LocomotionData.TargetLocomotionInfo.Rotation - LocomotionData.CurrentLocomotionInfo.Rotation).GetNormalized())
	{
	}

	LocomotionAnimCollectionImpl::FScoredMotion Current;
	LocomotionAnimCollectionImpl::FScoredMotion Target;
	// The turn from current to target rotation, normalized to the short way round: from yaw 170 to
	// -170 it is 20 degrees, not -340.
	FRotator Wanted;
};

FLocomotionAnimQueryResult ULocomotionAnimCollection::GetBestLocomotionAnim(const FCorvainCharacterLocomotionData& LocomotionData, const FLocomotionAnim& InProgressLocomotionAnim) const
{
	FLocomotionAnimQueryResult Result;
	float PlayRate = 1.f;
	// With no candidate left, the result stays default-constructed. A found entry is copied, so
	// the caller does not depend on the array.
	if (const FLocomotionAnim* Best = FindBestLocomotionAnim(LocomotionData, InProgressLocomotionAnim, PlayRate))
	{
		Result.LocomotionAnim = *Best;
		Result.PlayRate = PlayRate;
	}
	return Result;
}

// The returned pointer leads into LocomotionAnimations and goes stale when that array is changed
// or reallocated. OutPlayRate is 1 whenever null is returned.
const FLocomotionAnim* ULocomotionAnimCollection::FindBestLocomotionAnim(const FCorvainCharacterLocomotionData& LocomotionData, const FLocomotionAnim& InProgressLocomotionAnim,
	float& OutPlayRate) const
{
	using namespace LocomotionAnimCollectionImpl;
	OutPlayRate = 1.f;
	if (!IsValid(LocomotionData.Character))
	{
		return nullptr;
	}
	const FLocomotionCharacterInfo& Current = LocomotionData.CurrentLocomotionInfo;
	const FLocomotionCharacterInfo& Target = LocomotionData.TargetLocomotionInfo;
	// Near means velocities less than 10 apart (100 squared) and yaws within 5 degrees.
	// NormalizeAxis makes 179 and -179 differ by 2 rather than 358. Transitions are then skipped,
	// as there is hardly any change left for them to bridge.
	const bool bNearTarget = (Current.Velocity - Target.Velocity).SizeSquared() < 100.f
		&& FMath::Abs(FRotator::NormalizeAxis(Target.Rotation.Yaw - Current.Rotation.Yaw)) <= 5.f;
	const bool bInProgress = InProgressLocomotionAnim.GetEffectiveType() != ELocomotionAnimType::Invalid;
	const FScoringFrame Frame(LocomotionData);
	FLocomotionAnimScoringSettings MidTurnSettings = ScoringSettings;
	// For the turn already playing, a multiplier of 1 makes falling short cost no more than
	// overshooting, as part of its rotation may already be spent.
	MidTurnSettings.RotationUndershootScoreMultiplier = 1.f;
	const FLocomotionAnim* Best = nullptr;
	float BestTotal = 0.f;
	for (const FLocomotionAnim& Candidate : LocomotionAnimations)
	{
		if (bNearTarget && Candidate.GetEffectiveType() == ELocomotionAnimType::Transition)
		{
			continue;
		}
		const FLocomotionAnimScoringSettings* Settings = &ScoringSettings;
		FLocomotionAnimScoringContext Context;
		Context.bPreventRotationToRotationTransitions = bPreventRotationToRotationTransitions;
		if (bInProgress)
		{
			const bool bSameSequence = Candidate.AnimSequence == InProgressLocomotionAnim.AnimSequence;
			if (Context.bPreventRotationToRotationTransitions && InProgressLocomotionAnim.Data.AnimMovementType == ELocomotionAnimMovementType::StationaryRotation
				&& Candidate.Data.AnimMovementType == ELocomotionAnimMovementType::StationaryRotation)
			{
				// A turn on the spot is not swapped for another mid-turn.
				if (!bSameSequence)
				{
					continue;
				}
				Settings = &MidTurnSettings;
			}
			if (bSameSequence)
			{
				// Only the entry of the sequence in progress gets a position; the others keep the
				// context's default.
				Context.AnimProgress = GetProgressOf(LocomotionData);
			}
		}
		const float Total = ScoreCandidate(Candidate, InProgressLocomotionAnim, LocomotionData, Frame, *Settings, Context).GetTotal();
		// The null test admits the first candidate even with a negative total. The strict
		// comparison keeps the earlier entry on a tie, so array order decides between equals.
		if (Best == nullptr || Total > BestTotal)
		{
			Best = &Candidate;
			BestTotal = Total;
		}
	}
	if (Best != nullptr)
	{
		OutPlayRate = GetPlayRateForLocomotionAnim(*Best, LocomotionData);
	}
	return Best;
}

FLocomotionAnimScoringResult ULocomotionAnimCollection::ScoreLocomotionAnim(const FLocomotionAnim& Candidate, const FLocomotionAnim& InProgress,
	const FCorvainCharacterLocomotionData& LocomotionData, const FLocomotionAnimScoringSettings& Settings, const FLocomotionAnimScoringContext& Context) const
{
	// Builds a frame for this single call and uses the caller's Settings, not the collection's
	// ScoringSettings. Scoring many candidates this way would repeat the frame's work for each.
	return ScoreCandidate(Candidate, InProgress, LocomotionData, FScoringFrame(LocomotionData), Settings, Context);
}

FLocomotionAnimScoringResult ULocomotionAnimCollection::ScoreCandidate(const FLocomotionAnim& Candidate, const FLocomotionAnim& InProgress,
	const FCorvainCharacterLocomotionData& LocomotionData, const FScoringFrame& Frame, const FLocomotionAnimScoringSettings& Settings,
	const FLocomotionAnimScoringContext& Context) const
{
	using namespace LocomotionAnimCollectionImpl;
	const FLocomotionCharacterInfo& Start = Candidate.Data.StartInfo.GetEffective();
	const FLocomotionCharacterInfo& End = Candidate.Data.EndInfo.GetEffective();
	const FLocomotionCharacterInfo& Average = Candidate.Data.AverageInfo.GetEffective();
	const FRotator& Wanted = Frame.Wanted;
	const ELocomotionAnimMovementType Movement = Candidate.Data.AnimMovementType;
	FLocomotionAnimScoringResult Result;
	FRotator EndRotation = End.Rotation;
	// A transition is matched at its two ends, start against current motion and end against
	// target. Other types have one steady motion, so their average is compared with both.
	if (Candidate.GetEffectiveType() == ELocomotionAnimType::Transition)
	{
		if (Context.AnimProgress <= 1e-4f)
		{
			// With 1, a character slower than the start of a decelerating clip is penalized more
			// than a faster one. With 0, only the size of the speed difference matters.
			const float Sign = Movement == ELocomotionAnimMovementType::Decelerating ? 1.f : 0.f;
			Result.CurrentVelocityScore = ScoreMotions(FScoredMotion(Start.Velocity), Frame.Current, Sign, Settings) * Settings.CurrentVelocityWeight;
		}
		else
		{
			// Already under way: judged on the turn it still has to make.
			Result.CurrentVelocityScore = Settings.CurrentVelocityWeight;
			const float Length = IsValid(Candidate.AnimSequence) ? Candidate.AnimSequence->GetPlayLength() : 0.f;
			// Replaces the whole clip's end rotation with what remains from the current position
			// to 0.01 seconds before the end, so ScoreRotation compares the wanted turn with the
			// rest of the clip.
			EndRotation = UCorvainAnimationUtil::GetNormalizedAnimRootMotionRotation(Candidate.AnimSequence, Context.AnimProgress, Length - 0.01f);
		}
		// An accelerating clip is likewise penalized more when the target is slower than the speed
		// it ends at.
		const float Sign = Movement == ELocomotionAnimMovementType::Accelerating ? 1.f : 0.f;
		Result.TargetVelocityScore = ScoreMotions(FScoredMotion(End.Velocity), Frame.Target, Sign, Settings) * Settings.TargetVelocityWeight;
	}
	else
	{
		const FScoredMotion AverageMotion(Average.Velocity);
		Result.TargetVelocityScore = ScoreMotions(AverageMotion, Frame.Target, 0.f, Settings) * Settings.TargetVelocityWeight;
		// The -1 weighs the speed difference more heavily when the character is already faster
		// than the loop's average.
		float CurrentScore = ScoreMotions(AverageMotion, Frame.Current, -1.f, Settings);
		if (InProgress.GetEffectiveType() == ELocomotionAnimType::Loop && InProgress.Data.AnimMovementType == ELocomotionAnimMovementType::Movement
			&& Movement == ELocomotionAnimMovementType::Movement)
		{
			// Moving on from one moving loop to another is never judged too harshly.
			CurrentScore = FMath::Max(CurrentScore, 0.85f);
		}
		Result.CurrentVelocityScore = CurrentScore * Settings.CurrentVelocityWeight;
	}
	Result.TargetRotationScore = ScoreRotation(Candidate, Wanted, EndRotation, Settings, Context);
	Result.SpecialInfoScore = ScoreSpecialInfo(Candidate, LocomotionData, Settings);
	return Result;
}

float ULocomotionAnimCollection::ScoreRotation(const FLocomotionAnim& Candidate, const FRotator& Wanted, const FRotator& EndRotation,
	const FLocomotionAnimScoringSettings& Settings, const FLocomotionAnimScoringContext& Context) const
{
	using namespace LocomotionAnimCollectionImpl;
	const float Weight = Settings.TargetRotationWeight;
	const FRotator End = EndRotation.GetNormalized();
	const auto AnyAxisAbove = [](const FRotator& R, float Limit) { return FMath::Abs(R.Pitch) > Limit || FMath::Abs(R.Yaw) > Limit || FMath::Abs(R.Roll) > Limit; };
	// A loop is judged on yaw alone once either side turns by more than 1 degree on some axis. A
	// loop below that on both sides falls through to the per-axis scoring.
	if (Candidate.GetEffectiveType() == ELocomotionAnimType::Loop && (AnyAxisAbove(End, 1.f) || AnyAxisAbove(Wanted, 1.f)))
	{
		float Y = FMath::Abs(Wanted.Yaw) - FMath::Abs(EndRotation.Yaw);
		// Turning too little counts twice as much as turning too much: 90 degrees short gives 1,
		// 90 degrees over gives 0.5.
		Y = Y > 0.f ? Y / 90.f : -Y / 180.f;
		const float AverageYaw = Candidate.Data.AverageInfo.GetEffective().Rotation.Yaw;
		// Sign is 0 for no yaw, so a loop without average yaw also counts as opposed to a real
		// turn. With a scale of 1, 90 degrees short scores Weight / 2, or Weight / 6 when opposed.
		const float Opposed = FMath::Sign(AverageYaw) != FMath::Sign(Wanted.Yaw) ? 5.f : 1.f;
		return Weight / (Opposed * Y * Settings.ContinuousRotationScoringScale + 1.f);
	}
	float Sum = 0.f;
	// Yaw is counted in both branches below, hence the start at 1. Pitch and roll join only if
	// either side turns on them; otherwise each idle axis would add a full score and hide a poor
	// yaw.
	int32 Counted = 1;
	const bool bTurningOnTheSpot = Candidate.Data.AnimMovementType == ELocomotionAnimMovementType::StationaryRotation && Context.AnimProgress > 1e-4f
		&& Context.bPreventRotationToRotationTransitions;
	// A started turn that goes the wanted way but has less left than wanted keeps the full yaw
	// weight. With 30 degrees left of a wanted 60, ScoreAxis would have marked it down for the
	// missing 30.
	if (bTurningOnTheSpot && FMath::Sign(EndRotation.Yaw) == FMath::Sign(Wanted.Yaw) && FMath::Abs(EndRotation.Yaw) < FMath::Abs(Wanted.Yaw))
	{
		Sum += Weight;
	}
	else
	{
		Sum += ScoreAxis(Wanted.Yaw, EndRotation.Yaw, Weight, Settings);
	}
	if (FMath::Abs(Wanted.Pitch) > 1e-4f || FMath::Abs(EndRotation.Pitch) > 1e-4f)
	{
		Sum += ScoreAxis(Wanted.Pitch, EndRotation.Pitch, Weight, Settings);
		++Counted;
	}
	if (FMath::Abs(Wanted.Roll) > 1e-4f || FMath::Abs(EndRotation.Roll) > 1e-4f)
	{
		Sum += ScoreAxis(Wanted.Roll, EndRotation.Roll, Weight, Settings);
		++Counted;
	}
	return Sum / Counted;
}

float ULocomotionAnimCollection::ScoreSpecialInfo(const FLocomotionAnim& Candidate, const FCorvainCharacterLocomotionData& LocomotionData, const FLocomotionAnimScoringSettings& Settings) const
{
	// Num also counts invalid entries and classes the character lacks, so they dilute the score:
	// two full matches among four entries earn half the weight at a multiplier of 1. With no
	// entries the loop never runs, so nothing is divided by zero.
	const int32 Num = Candidate.Data.SpecialInfo.Num();
	float Score = 0.f;
	if (LocomotionData.SpecialInfo.IsEmpty())
	{
		// Nothing of the character's to compare with.
		return Score;
	}
	for (ULocomotionSpecialCharacterInfo_Base* Required : Candidate.Data.SpecialInfo)
	{
		if (!IsValid(Required))
		{
			continue;
		}
		// The lookup uses the exact class as key, so an object stored under a derived class does
		// not satisfy a required base class.
		ULocomotionSpecialCharacterInfo_Base* const* Own = LocomotionData.SpecialInfo.Find(Required->GetClass());
		if (Own != nullptr && IsValid(*Own))
		{
			Score += Required->GetSimilarityScore(*Own) * Required->GetScoreMultiplier() * Settings.SpecialRequirementsWeight / Num;
		}
	}
	return Score;
}

float ULocomotionAnimCollection::GetPlayRateForLocomotionAnim(const FLocomotionAnim& LocomotionAnim, const FCorvainCharacterLocomotionData& LocomotionData) const
{
	float ReferenceSpeed = 0.f;
	switch (LocomotionAnim.GetEffectiveType())
	{
	case ELocomotionAnimType::Loop:
		// A loop's rate rests on its horizontal speed alone, a transition's on the full speed it
		// ends with.
		ReferenceSpeed = LocomotionAnim.Data.AverageInfo.GetEffective().Velocity.Size2D();
		break;
	case ELocomotionAnimType::Transition:
		ReferenceSpeed = LocomotionAnim.Data.EndInfo.GetEffective().Velocity.Size();
		break;
	default:
		return 1.f;
	}
	// A clip that hardly moves, such as one ending at rest, gives no speed to stretch by, and the
	// division would blow up.
	if (ReferenceSpeed < 1e-4f)
	{
		return 1.f;
	}
	// A target speed of 300 on a loop averaging 250 gives 1.2. Limits of 0.8 and 1.1 cut that to
	// 1.1, and the default limits of 1 and 1 hold the rate at 1.
	const float Rate = LocomotionData.TargetLocomotionInfo.Velocity.Size() / ReferenceSpeed;
	const FLocomotionAnimSettings& Settings = LocomotionAnim.Settings;
	const float Min = Settings.bOverrideMinMaxStretchOverrides ? Settings.MinTimeStretchOverride : MinTimeStretchOverride;
	const float Max = Settings.bOverrideMinMaxStretchOverrides ? Settings.MaxTimeStretchOverride : MaxTimeStretchOverride;
	return Rate < Min ? Min : FMath::Min(Rate, Max);
}

void ULocomotionAnimCollection::CacheLocomotionAnimationData()
{
	for (UAnimSequence* Sequence : Animations)
	{
		if (!IsValid(Sequence))
		{
			continue;
		}
		// A known entry is updated in place, which keeps its play settings and special-info
		// objects. A sequence listed twice finds the entry added the first time, so it gets no
		// second one.
		FLocomotionAnim* Entry = LocomotionAnimations.FindByPredicate([Sequence](const FLocomotionAnim& Known) { return Known.AnimSequence == Sequence; });
		if (Entry != nullptr)
		{
			// The analysis sets the two types again.
			Entry->Data.AnimSequence = Sequence;
			Entry->Data.AnimType = ELocomotionAnimType::Invalid;
			Entry->Data.AnimMovementType = ELocomotionAnimMovementType::Invalid;
		}
		else
		{
			// This points into the array and may dangle after the next add, so it must not be kept
			// beyond this iteration.
			Entry = &LocomotionAnimations.AddDefaulted_GetRef();
			Entry->AnimSequence = Sequence;
			Entry->Data.AnimSequence = Sequence;
		}
	}
	LocomotionAnimations.RemoveAll([this](const FLocomotionAnim& Entry) { return !Animations.Contains(Entry.AnimSequence); });
	// Runs after the removal, so no objects are created for entries about to be dropped.
	for (FLocomotionAnim& Entry : LocomotionAnimations)
	{
		AddMissingSpecialInfo(Entry);
	}
}

void ULocomotionAnimCollection::AddMissingSpecialInfo(FLocomotionAnim& Entry)
{
	// Each entry holds one object of every class: saving again adds none.
	for (const TSubclassOf<ULocomotionSpecialCharacterInfo_Base>& InfoClass : SpecialInfoClasses)
	{
		UClass* Class = InfoClass.Get();
		if (Class == nullptr)
		{
			continue;
		}
		// The class must match exactly; an object of a derived class does not stand in for its
		// base.
		const bool bHasOne = Entry.Data.SpecialInfo.ContainsByPredicate([Class](const ULocomotionSpecialCharacterInfo_Base* Info) { return IsValid(Info) && Info->GetClass() == Class; });
		if (!bHasOne)
		{
			// The collection is the outer, which makes the new object part of the collection
			// rather than a free-standing one.
			Entry.Data.SpecialInfo.Add(NewObject<ULocomotionSpecialCharacterInfo_Base>(this, Class));
		}
	}
}
