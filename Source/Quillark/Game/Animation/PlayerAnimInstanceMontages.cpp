// The player anim instance's montages with gameplay effects and its cardinal directions.
#include "Game/Animation/PlayerAnimInstance.h"

#include "Animation/AnimMontage.h"
#include "Game/Abilities/CorvainAbilityBlueprintLibrary.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameplayEffect.h"

// Plays first and pushes second. The internal call pops what an earlier tracked montage had
// applied, so AppliedEffects is free to take the new record. Pushing before it would let that pop
// take the new effect away again.
float UPlayerAnimInstance::PlayMontageWithGameplayEffect(UAnimMontage* Montage, TSubclassOf<UGameplayEffect> GameplayEffect, float MontagePlayRate, float MontageStartTime,
	EMontagePlayReturnType ReturnValueType, bool bStopAllMontages, bool bInRemoveEffectsAtMontageBlendOut, FName InAllowBlendOutNotifyName, EThresholdType InBlendOutWithInput,
	float InInputBlendOutThreshold, float InInputBlendOutDuration, bool bInBlendOutWithJump, bool bInBlendOutWithAiming, bool bInRemoveEffectsAtAllowBlendOut,
	FName InRemoveEffectsNotifyName, EGameplayEffectStackType StackType)
{
	const float Result = PlayMontageWithGameplayEffects_Internal(Montage, MontagePlayRate, MontageStartTime, ReturnValueType, bStopAllMontages, bInRemoveEffectsAtMontageBlendOut,
		InAllowBlendOutNotifyName, InBlendOutWithInput, InInputBlendOutThreshold, InInputBlendOutDuration, bInBlendOutWithJump, bInBlendOutWithAiming,
		bInRemoveEffectsAtAllowBlendOut, InRemoveEffectsNotifyName);
	// A result of 0 means the montage didn't start, so nothing is pushed: no blend-out or end
	// would follow to pop it. A null class leaves the montage tracked but without effects.
	if (Result > 0.f && GameplayEffect.Get() != nullptr && GameplayEffect.Get()->IsChildOf(UGameplayEffect::StaticClass()))
	{
		AppliedEffects = UCorvainAbilityBlueprintLibrary::PushGameplayEffect(GetOwningActor(), GameplayEffect, StackType);
		bEffectsApplied = true;
	}
	return Result;
}

float UPlayerAnimInstance::PlayMontageWithGameplayEffects(UAnimMontage* Montage, const TArray<TSubclassOf<UGameplayEffect>>& GameplayEffects, float MontagePlayRate,
	float MontageStartTime, EMontagePlayReturnType ReturnValueType, bool bStopAllMontages, bool bInRemoveEffectsAtMontageBlendOut, FName InAllowBlendOutNotifyName,
	EThresholdType InBlendOutWithInput, float InInputBlendOutThreshold, float InInputBlendOutDuration, bool bInBlendOutWithJump, bool bInBlendOutWithAiming,
	bool bInRemoveEffectsAtAllowBlendOut, FName InRemoveEffectsNotifyName, EGameplayEffectStackType StackType)
{
	const float Result = PlayMontageWithGameplayEffects_Internal(Montage, MontagePlayRate, MontageStartTime, ReturnValueType, bStopAllMontages, bInRemoveEffectsAtMontageBlendOut,
		InAllowBlendOutNotifyName, InBlendOutWithInput, InInputBlendOutThreshold, InInputBlendOutDuration, bInBlendOutWithJump, bInBlendOutWithAiming,
		bInRemoveEffectsAtAllowBlendOut, InRemoveEffectsNotifyName);
	// An empty array leaves bEffectsApplied false, so the montage's later events find nothing to
	// pop.
	if (Result > 0.f && GameplayEffects.Num() > 0)
	{
		// Set even when the push applied nothing: the montage's end pops whatever it recorded.
		AppliedEffects = UCorvainAbilityBlueprintLibrary::PushGameplayEffects(GetOwningActor(), GameplayEffects, StackType);
		bEffectsApplied = true;
	}
	return Result;
}

// Starts the montage and makes it the tracked one. One set of blend-out settings and one effect
// record exist per anim instance, so a successful play replaces those of the montage before it.
// The public variants push their effects after this returns.
float UPlayerAnimInstance::PlayMontageWithGameplayEffects_Internal(UAnimMontage* Montage, float MontagePlayRate, float MontageStartTime, EMontagePlayReturnType ReturnValueType,
	bool bStopAllMontages, bool bInRemoveEffectsAtMontageBlendOut, FName InAllowBlendOutNotifyName, EThresholdType InBlendOutWithInput, float InInputBlendOutThreshold,
	float InInputBlendOutDuration, bool bInBlendOutWithJump, bool bInBlendOutWithAiming, bool bInRemoveEffectsAtAllowBlendOut, FName InRemoveEffectsNotifyName,
	const FAlphaBlendArgs* BlendIn)
{
	const float Result = BlendIn != nullptr ? Montage_PlayWithBlendIn(Montage, *BlendIn, MontagePlayRate, ReturnValueType, MontageStartTime, bStopAllMontages)
											: Montage_Play(Montage, MontagePlayRate, ReturnValueType, MontageStartTime, bStopAllMontages);
	// A failed play leaves the previous montage's tracking, settings and effects as they were.
	if (!(Result > 0.f))
	{
		return Result;
	}
	// Effects of the montage being replaced go now, while AppliedEffects still describes them.
	// Once the caller overwrites that record they could no longer be popped from here.
	if (TrackedMontage.IsValid() && bEffectsApplied)
	{
		UCorvainAbilityBlueprintLibrary::PopGameplayEffects(AppliedEffects);
		bEffectsApplied = false;
		TrackedMontage.Reset();
	}
	TrackedMontage = Montage;
	// The ID names this one play of the montage, where the asset pointer would match every play of
	// it. Notifies and the stop by input are matched against the ID.
	if (const FAnimMontageInstance* Instance = GetActiveInstanceForMontage(Montage))
	{
		TrackedInstanceID = Instance->GetInstanceID();
	}
	bBlendOutWithJump = bInBlendOutWithJump;
	bBlendOutWithAiming = bInBlendOutWithAiming;
	BlendOutWithInput = InBlendOutWithInput;
	AllowBlendOutNotifyName = InAllowBlendOutNotifyName;
	RemoveEffectsNotifyName = InRemoveEffectsNotifyName;
	bRemoveEffectsAtMontageBlendOut = bInRemoveEffectsAtMontageBlendOut;
	InputBlendOutThreshold = InInputBlendOutThreshold;
	bRemoveEffectsAtAllowBlendOut = bInRemoveEffectsAtAllowBlendOut;
	InputBlendOutDuration = InInputBlendOutDuration;
	// The new montage has to reach its own notify before input may stop it, whatever the last one
	// had reached.
	bAllowBlendOutReached = false;
	return Result;
}

// Can be called repeatedly, since the flag lets only the first call pop. Resetting TrackedMontage
// makes later blend-out and end events of that montage pass unmatched. TrackedInstanceID stays, so
// the montage still answers to its notifies and can still be stopped by input after its effects
// are gone.
void UPlayerAnimInstance::RemoveGameplayEffects()
{
	if (bEffectsApplied)
	{
		UCorvainAbilityBlueprintLibrary::PopGameplayEffects(AppliedEffects);
		bEffectsApplied = false;
		TrackedMontage.Reset();
	}
}

bool UPlayerAnimInstance::IsTrackedMontage(const UAnimMontage* Montage) const
{
	// The null test is needed because TrackedMontage yields null after a reset and would otherwise
	// equal a null Montage.
	return Montage != nullptr && TrackedMontage.Get() == Montage;
}

void UPlayerAnimInstance::MontageStarted(UAnimMontage* Montage)
{
}

void UPlayerAnimInstance::MontageBlendingOut(UAnimMontage* Montage, bool bInterrupted)
{
	if (IsTrackedMontage(Montage) && bRemoveEffectsAtMontageBlendOut && bEffectsApplied)
	{
		RemoveGameplayEffects();
	}
}

// Removes what is still applied, whether or not removal at blend-out was asked for. If a notify or
// the blend-out removed the effects earlier, TrackedMontage is already reset and this does
// nothing.
void UPlayerAnimInstance::MontageEnded(UAnimMontage* Montage, bool bInterrupted)
{
	if (IsTrackedMontage(Montage) && bEffectsApplied)
	{
		RemoveGameplayEffects();
	}
}

void UPlayerAnimInstance::OnNotifyBeginReceived(FName NotifyName, const FBranchingPointNotifyPayload& BranchingPointNotifyPayload)
{
	// Notifies from other montages, or from another play of the same one, must not open the
	// blend-out window or remove effects.
	if (BranchingPointNotifyPayload.MontageInstanceID != TrackedInstanceID)
	{
		return;
	}
	// When both names are the same, this branch wins and the effects go only if
	// bRemoveEffectsAtAllowBlendOut is set.
	if (NotifyName == AllowBlendOutNotifyName)
	{
		bAllowBlendOutReached = true;
		if (bRemoveEffectsAtAllowBlendOut)
		{
			RemoveGameplayEffects();
		}
		// Input already held when the notify arrives stops the montage right here. It must follow
		// the flag set above, without which the check returns at once.
		CheckInputForStoppingMontage();
	}
	else if (NotifyName == RemoveEffectsNotifyName)
	{
		RemoveGameplayEffects();
	}
}

void UPlayerAnimInstance::OnNotifyEndReceived(FName NotifyName, const FBranchingPointNotifyPayload& BranchingPointNotifyPayload)
{
}

// Stops the tracked montage when the window is open and one of its chosen conditions holds. If
// none holds, the window stays open and a later call can still stop it.
void UPlayerAnimInstance::CheckInputForStoppingMontage()
{
	if (!IsValid(PlayerCharacter) || !bAllowBlendOutReached || TrackedInstanceID < 0)
	{
		return;
	}
	FRotator IntentionRotation;
	const bool bIntention = PlayerCharacter->GetForwardIntention(IntentionRotation, InputBlendOutThreshold);
	// Any one condition is enough. With AboveOrEqual, intention past the threshold stops the
	// montage; with Below, the lack of it does. With another threshold type only jump and aiming
	// count, each if it was enabled.
	const bool bStop = (BlendOutWithInput == EThresholdType::AboveOrEqual && bIntention) || (BlendOutWithInput == EThresholdType::Below && !bIntention)
		|| (bBlendOutWithJump && PlayerCharacter->bPressedJump) || (bBlendOutWithAiming && PlayerCharacter->IsAiming());
	if (!bStop)
	{
		return;
	}
	if (FAnimMontageInstance* Instance = GetMontageInstanceForID(TrackedInstanceID))
	{
		StopInstance(*Instance, FAlphaBlendArgs(InputBlendOutDuration), true);
		// Closes the window so that further calls don't restart the blend-out of an instance
		// already stopping.
		bAllowBlendOutReached = false;
	}
}

void UPlayerAnimInstance::StopAllMontagesInGroup(float InBlendOutTime, FName InGroupName)
{
	// A copy of the list, whose shared pointers keep each instance alive through the loop even if
	// stopping one changes the original list.
	const TArray<TSharedPtr<FAnimMontageInstance>> Instances = GetMontageInstances();
	for (int32 Index = Instances.Num() - 1; Index >= 0; --Index)
	{
		FAnimMontageInstance& Instance = *Instances[Index];
		// Instances already blending out aren't active, so they keep the blend they were stopped
		// with.
		if (Instance.IsActive() && IsValid(Instance.Montage) && Instance.Montage->GetGroupName() == InGroupName)
		{
			// Starts from the montage's own blend settings and replaces only the time, so its
			// blend curve is kept.
			FAlphaBlendArgs BlendOut = Instance.Montage->GetBlendOutArgs();
			BlendOut.BlendTime = InBlendOutTime;
			StopInstance(Instance, BlendOut, true);
		}
	}
}

// Doesn't ask whether an instance is active, so a montage that is still blending out counts as
// playing. The answer can therefore stay true just after StopAllMontagesInGroup.
bool UPlayerAnimInstance::IsAnyMontagePlayingInGroup(FName InGroupName) const
{
	const TArray<TSharedPtr<FAnimMontageInstance>>& Instances = GetMontageInstances();
	for (int32 Index = Instances.Num() - 1; Index >= 0; --Index)
	{
		if (IsValid(Instances[Index]->Montage) && Instances[Index]->Montage->GetGroupName() == InGroupName)
		{
			return true;
		}
	}
	return false;
}

namespace
{
	// Wraps once only, so Angle must lie within -540 to 540. 270 becomes -90 and -190 becomes 170,
	// while 180 and -180 both stay as they are.
	float NormalizeAngle(float Angle)
	{
		if (Angle > 180.f)
		{
			return Angle - 360.f;
		}
		return Angle < -180.f ? Angle + 360.f : Angle;
	}

	// Signed yaw from Forward to Direction, positive to the right. A zero Direction counts as
	// world yaw 0, so the result is then Forward's yaw negated.
	float YawBetween(const FVector& Direction, const FRotator& Forward)
	{
		return (Direction.ToOrientationRotator() - Forward).GetNormalized().Yaw;
	}

	// Both limits belong to the sides: with 45 and 135, a yaw of 45 or 135 is Right, -135 is Left
	// and 136 is Backward.
	ECardinalDirection DirectionFromYaw(float Yaw, float ForwardAngle, float BackwardAngle)
	{
		if (FMath::Abs(Yaw) < ForwardAngle)
		{
			return ECardinalDirection::Forward;
		}
		if (FMath::Abs(Yaw) > BackwardAngle)
		{
			return ECardinalDirection::Backward;
		}
		return Yaw >= 0.f ? ECardinalDirection::Right : ECardinalDirection::Left;
	}

	// The four blend angles for a direction chosen from Yaw, the signed yaw from that direction in
	// the two components that follow it.
	FVector4 CardinalAngles(ECardinalDirection Direction, float Yaw, float ForwardAngle, float BackwardAngle)
	{
		// X, Y, Z and W belong to forward, right, backward and left. The chosen direction and its
		// opposite take D. The two neighbours take the angle they would have at the border shared
		// with the chosen sector, so the values meet when the yaw crosses over. With 45 and 135,
		// yaw 30 gives (30, -45, 30, 45) and yaw 100 gives (45, 10, -45, 10).
		switch (Direction)
		{
		case ECardinalDirection::Forward:
		{
			const float D = -NormalizeAngle(-Yaw);
			return FVector4(D, ForwardAngle - 90.f, D, 90.f - ForwardAngle);
		}
		case ECardinalDirection::Right:
		{
			const float D = -NormalizeAngle(90.f - Yaw);
			return FVector4(ForwardAngle, D, BackwardAngle - 180.f, D);
		}
		case ECardinalDirection::Backward:
		{
			// Yaw 170 gives -10, and yaw -170 gives 10 because 350 wraps to -10 before the sign is
			// turned.
			const float D = -NormalizeAngle(180.f - Yaw);
			return FVector4(D, BackwardAngle - 90.f, D, 90.f - BackwardAngle);
		}
		default:
		{
			const float D = -NormalizeAngle(-90.f - Yaw);
			return FVector4(-ForwardAngle, D, 180.f - BackwardAngle, D);
		}
		}
	}
}

void UPlayerAnimInstance::WorldVectorAndForwardToCardinal(FVector WorldVector, FRotator ForwardRot, float& OutYawOffset, ECardinalDirection& OutCardinalDir, float ForwardAreaAngle,
	float BackwardAreaAngle)
{
	OutYawOffset = YawBetween(WorldVector, ForwardRot);
	OutCardinalDir = DirectionFromYaw(OutYawOffset, ForwardAreaAngle, BackwardAreaAngle);
}

void UPlayerAnimInstance::UpdateCardinalValues(float DeltaTime, bool bUpdateAim, bool bUpdateDash, float YawOffset, float RootYawOffsetInterpSpeed, float TwistReductionForwardBack,
	float TwistReductionLeftRight, float& InOutSmoothedRootYawOffset, FVector Velocity, FRotator CameraRot, FVector4& InOutCardinalAngles, uint8& OutCardinalDir,
	float& OutCardinalRotYaw, FVector4& InOutDashCardinalAngles, uint8& OutDashCardinalDir, float ForwardAreaAngle, float BackwardAreaAngle)
{
	const AActor* Owner = GetOwningActor();
	if (!IsValid(Owner))
	{
		// Every output keeps its last value, the smoothed root yaw included.
		return;
	}
	// The dash is measured from the actor's facing with fixed limits of 45 and 135, whereas aim
	// below is measured from the camera with the caller's limits.
	if (bUpdateDash)
	{
		const float Yaw = YawBetween(Velocity, Owner->GetActorRotation());
		const ECardinalDirection Direction = DirectionFromYaw(Yaw, 45.f, 135.f);
		OutDashCardinalDir = static_cast<uint8>(Direction);
		InOutDashCardinalAngles = CardinalAngles(Direction, Yaw, 45.f, 135.f);
	}
	if (bUpdateAim)
	{
		const float Yaw = YawBetween(Velocity, CameraRot);
		const float F = ForwardAreaAngle;
		const float B = BackwardAreaAngle;
		ECardinalDirection Direction;
		if (FMath::Abs(YawOffset) <= 1e-8f)
		{
			Direction = DirectionFromYaw(Yaw, F, B);
			InOutCardinalAngles = CardinalAngles(Direction, Yaw, F, B);
			// Narrows each sector's range by the reduction at both ends. With F 70, B 130 and a
			// reduction of 10, X stays within 60 either way and Z within 40. The reduction must
			// not exceed F or 180 - B, or the bounds cross.
			if (FMath::Abs(TwistReductionForwardBack) > 1e-8f)
			{
				InOutCardinalAngles.X = FMath::Clamp(InOutCardinalAngles.X, -(F - TwistReductionForwardBack), F - TwistReductionForwardBack);
				InOutCardinalAngles.Z = FMath::Clamp(InOutCardinalAngles.Z, -(180.f - B - TwistReductionForwardBack), 180.f - B - TwistReductionForwardBack);
			}
			if (FMath::Abs(TwistReductionLeftRight) > 1e-8f)
			{
				// With F 70, B 130 and a reduction of 10, Y is held between -10 and 30 and W
				// between -30 and 10. More than half of B - F would make the bounds cross.
				InOutCardinalAngles.Y = FMath::Clamp(InOutCardinalAngles.Y, F - 90.f + TwistReductionLeftRight, B - 90.f - TwistReductionLeftRight);
				InOutCardinalAngles.W = FMath::Clamp(InOutCardinalAngles.W, 90.f - B + TwistReductionLeftRight, 90.f - F - TwistReductionLeftRight);
			}
		}
		else
		{
			// Can leave the -180 to 180 range, so each use normalizes it. Yaw -170 with an offset
			// of 30 gives -200, which is 20 from straight back and so Backward with B at 135. The
			// twist reductions don't apply on this path.
			const float D = Yaw - YawOffset;
			const float Side = NormalizeAngle(90.f - D);
			// The limit itself counts as Forward here, unlike in DirectionFromYaw.
			if (FMath::Abs(NormalizeAngle(D)) <= F)
			{
				Direction = ECardinalDirection::Forward;
			}
			else if (FMath::Abs(NormalizeAngle(D + 180.f)) <= 180.f - B)
			{
				Direction = ECardinalDirection::Backward;
			}
			else if (B - 180.f < Side && Side < F)
			{
				Direction = ECardinalDirection::Right;
			}
			else
			{
				Direction = ECardinalDirection::Left;
			}
			InOutCardinalAngles = CardinalAngles(Direction, D, F, B);
		}
		OutCardinalDir = static_cast<uint8>(Direction);
	}
	// Runs whichever update flags are set. Without the curve the target is 0, so the smoothed
	// offset returns to zero.
	float RootYawOffset = 0.f;
	GetCurveValue(TEXT("RootYawOffset"), RootYawOffset);
	// Moves by at most speed times DeltaTime, so a speed of 90 over 0.1 seconds turns up to 9
	// degrees. YawOffset is added afterwards and so takes effect unsmoothed.
	InOutSmoothedRootYawOffset = FMath::FInterpConstantTo(InOutSmoothedRootYawOffset, RootYawOffset, DeltaTime, RootYawOffsetInterpSpeed);
	OutCardinalRotYaw = InOutSmoothedRootYawOffset + YawOffset;
}
