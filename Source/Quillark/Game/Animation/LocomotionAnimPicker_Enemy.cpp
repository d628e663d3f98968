/*
 * Prepares the character's motion, queries the collection with it and decides whether the answer
 * may replace the previous one. The processed target velocity, the last result and the time since
 * the last switch carry over between calls. A picker therefore belongs to one character, and
 * DeltaTime should cover the time since its previous call.
 */
#include "Game/Animation/LocomotionAnimPicker_Enemy.h"

#include "Animation/AnimMontage.h"
#include "Game/Animation/LocomotionAnimCollection.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Components/RootMotionMovementComponent.h"

namespace LocomotionAnimPickerEnemyImpl
{
	// The horizontal direction of V with V's whole length.
	FVector FlattenKeepingLength(const FVector& V)
	{
		// (3, 0, 4) becomes (5, 0, 0). A purely vertical vector has no horizontal direction and
		// becomes zero, which also avoids dividing by zero.
		const FVector Flat(V.X, V.Y, 0.f);
		const float FlatSquared = Flat.SizeSquared();
		return FlatSquared < 1e-8f ? FVector::ZeroVector : Flat / FMath::Sqrt(FlatSquared) * V.Size();
	}
}

FLocomotionAnimQueryResult ULocomotionAnimPicker_Enemy::GetLocomotionAnimFromCollection_Implementation(float DeltaTime, const ULocomotionAnimCollection* Collection,
	const FCorvainCharacterLocomotionData& LocomotionData)
{
	if (!IsValid(Collection) || !IsValid(LocomotionData.Character))
	{
		return FLocomotionAnimQueryResult();
	}
	const URootMotionMovementComponent* RootMotion = LocomotionData.Character->GetRootMotionMovementComponent();
	// Static, so the references below can bind to it without copying an entry.
	static const FLocomotionAnim NoAnim;
	const FLocomotionAnim& Current = IsValid(RootMotion) ? RootMotion->GetCurrentLocomotionAnim() : NoAnim;
	ProcessLocomotionData(DeltaTime, LocomotionData, Current);
	const FAnimMontageInstance* Instance = IsValid(RootMotion) ? RootMotion->GetCurrentLocomotionMontageInstance() : nullptr;
	// An animation whose montage has stopped no longer counts as in progress for the scoring, yet
	// Current still serves the comparisons below.
	const FLocomotionAnim& InProgress = Instance != nullptr && Instance->IsActive() ? Current : NoAnim;
	FLocomotionAnimQueryResult Answer = Collection->GetBestLocomotionAnim(ProcessedLocomotionData, InProgress);
	CurrentAnimTime += DeltaTime;
	// The same sequence is no switch: the fresh result, with its new play rate, is kept and the
	// timer runs on.
	if (Answer.LocomotionAnim.Data.AnimSequence == Current.Data.AnimSequence)
	{
		LastQueryResult = MoveTemp(Answer);
		return LastQueryResult;
	}
	// A refused answer leaves LastQueryResult in force while the timer keeps growing, so a
	// repeated idle answer gets through later.
	if (MayAccept(Current, Answer))
	{
		CurrentAnimTime = 0.f;
		LastQueryResult = MoveTemp(Answer);
	}
	return LastQueryResult;
}

void ULocomotionAnimPicker_Enemy::ProcessLocomotionData(float DeltaTime, const FCorvainCharacterLocomotionData& LocomotionData, const FLocomotionAnim& Current)
{
	using namespace LocomotionAnimPickerEnemyImpl;
	ProcessedLocomotionData.Character = LocomotionData.Character;
	ProcessedLocomotionData.SpecialInfo = LocomotionData.SpecialInfo;
	ProcessedLocomotionData.CurrentLocomotionInfo = LocomotionData.CurrentLocomotionInfo;
	FLocomotionCharacterInfo& Processed = ProcessedLocomotionData.CurrentLocomotionInfo;
	if (bUseAnimAverageSpeedAsCurrentSpeed
		&& (Current.GetEffectiveType() == ELocomotionAnimType::Loop || Current.Data.AnimMovementType == ELocomotionAnimMovementType::Movement))
	{
		Processed.Velocity = Current.Data.AverageInfo.GetEffective().Velocity;
	}
	const FVector& Incoming = LocomotionData.TargetLocomotionInfo.Velocity;
	FLocomotionCharacterInfo& Target = ProcessedLocomotionData.TargetLocomotionInfo;
	// Smoothing applies only between two real motions, each of speed 1 or more; starting and
	// stopping take the wanted velocity at once.
	if (LocomotionDataInterpolateSpeed >= 0.f && Incoming.SizeSquared() >= 1.f && Processed.Velocity.SizeSquared() >= 1.f)
	{
		// Target.Velocity still holds the previous call's value, so ProcessedLocomotionData must
		// not be overwritten as a whole above. At speed 15 and a DeltaTime of 0.02, it closes 0.3
		// of the gap.
		Target.Velocity = FMath::VInterpTo(Target.Velocity, Incoming, DeltaTime, LocomotionDataInterpolateSpeed);
	}
	else
	{
		Target.Velocity = Incoming;
	}
	Target.Rotation = LocomotionData.TargetLocomotionInfo.Rotation;
	// Comes last, so it also flattens an animation's average velocity and the smoothed target.
	if (bIgnoreVelocityZ)
	{
		Processed.Velocity = FlattenKeepingLength(Processed.Velocity);
		Target.Velocity = FlattenKeepingLength(Target.Velocity);
	}
}

bool ULocomotionAnimPicker_Enemy::MayAccept(const FLocomotionAnim& Current, const FLocomotionAnimQueryResult& Answer) const
{
	// A moving animation is not cut short for idle before it has played a little while.
	return Current.Data.AnimMovementType == ELocomotionAnimMovementType::Idle || Current.Data.AnimType == ELocomotionAnimType::Transition
		|| Answer.LocomotionAnim.Data.AnimMovementType != ELocomotionAnimMovementType::Idle || CurrentAnimTime >= MinAnimTimeBeforeIdle;
}
