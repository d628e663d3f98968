// Delta correction: bending a montage action's root motion so that the character arrives at a
// target by the end of one of the action's correction windows.
#include "Game/Components/RootMotionMovementComponent.h"

#include "Animation/AnimMontage.h"
#include "CollisionQueryParams.h"
#include "Components/CapsuleComponent.h"
#include "Engine/World.h"
#include "Game/Animation/CharacterAnimAction_Montage.h"
#include "Game/Animation/CorvainCharacterAnimInstance.h"
#include "Game/Characters/CorvainCharacter.h"
#include "GameFramework/CharacterMovementComponent.h"

namespace RootMotionCorrectionImpl
{
	// ContainsNaN reports infinities as well, so both are rejected.
	bool IsFiniteTarget(const FRootMotionTarget& Target)
	{
		return !Target.TargetDelta.LocationDelta.ContainsNaN() && !Target.TargetDelta.RotationDelta.ContainsNaN();
	}
}

void URootMotionMovementComponent::StartRootDeltaCorrection(UCharacterAnimAction_Montage* Action, uint8 CorrectionWindowID, FRootMotionTarget Target)
{
	using namespace RootMotionCorrectionImpl;
	if (!IsValid(Owner) || Action == nullptr || Action->GetMontage() == nullptr)
	{
		return;
	}
	if (bIsDeltaCorrecting)
	{
		// Null ends the running correction whatever its montage. Its CorrectionEnded goes out
		// before any event of the new one, and it ends even if the new window ID proves unknown.
		EndRootDeltaCorrection(nullptr);
	}
	FAnimDeltaCorrectionWindow Window;
	if (!Action->TryGetCorrectionWindow(CorrectionWindowID, Window))
	{
		return;
	}
	// A fresh instance also resets ConsumedRootMotionDelta, so the distance limit counts for each
	// correction separately.
	DeltaCorrectionInstance = FDeltaCorrectionInstance();
	DeltaCorrectionInstance.Action = Action;
	DeltaCorrectionInstance.Target = Target;
	DeltaCorrectionInstance.CorrectionWindow = Window;
	// A window ending before it starts, or a target that is not a number, cannot be reached: the
	// requester hears at once that the correction is over instead of waiting for it.
	if (Window.CorrectionWindowEnd < Window.CorrectionWindowStart || !IsFiniteTarget(Target))
	{
		OnDeltaCorrectionEvent.Broadcast(Action, EDeltaCorrectionEvent::CorrectionEnded);
		DeltaCorrectionInstance.Action = nullptr;
		return;
	}
	if (!DeltaCorrectionInstance.IsValid())
	{
		return;
	}
	bIsDeltaCorrecting = true;
	// Done before the event, so listeners of CorrectionBegan find the processed target and the
	// speed modifier ready.
	UpdateDeltaCorrectionTarget(Target, true);
	OnDeltaCorrectionEvent.Broadcast(Action, EDeltaCorrectionEvent::CorrectionBegan);
}

void URootMotionMovementComponent::UpdateDeltaCorrectionTarget(const FRootMotionTarget& Target, bool bLocationIsWorldSpace)
{
	if (bIsDeltaCorrecting && !RootMotionCorrectionImpl::IsFiniteTarget(Target))
	{
		EndRootDeltaCorrection(nullptr);
		return;
	}
	DeltaCorrectionInstance.Target = Target;
	AActor* Actor = Target.ActorTarget;
	// With the actor at X 100 and a world target at X 150, the stored offset is 50. An offset that
	// is already relative must come with bLocationIsWorldSpace false, or the actor's position is
	// taken off it as well.
	if (bLocationIsWorldSpace && IsValid(Actor))
	{
		// A world location becomes an offset that follows the actor.
		DeltaCorrectionInstance.Target.TargetDelta.LocationDelta -= Actor->GetRootComponent() != nullptr ? Actor->GetActorLocation() : FVector::ZeroVector;
	}
	PostProcessDeltaCorrectionInstance(true);
}

void URootMotionMovementComponent::EndRootDeltaCorrection(UAnimMontage* AnimMontage)
{
	const UCharacterAnimAction_Montage* Action = DeltaCorrectionInstance.Action;
	// A late call for an earlier montage therefore leaves a newer correction running.
	if (!bIsDeltaCorrecting || (AnimMontage != nullptr && (Action == nullptr || Action->GetMontage() != AnimMontage)))
	{
		return;
	}
	FinishDeltaCorrection();
}

void URootMotionMovementComponent::FinishDeltaCorrection()
{
	// Cleared before the broadcast, so a listener that calls EndRootDeltaCorrection returns at
	// once instead of ending it twice.
	bIsDeltaCorrecting = false;
	UCharacterAnimAction_Montage* Action = DeltaCorrectionInstance.Action;
	if (IsValid(CharacterMovement))
	{
		// Undoes the flying or walking mode that DoDeltaCorrectionForInterval sets during the
		// window.
		CharacterMovement->SetDefaultMovementMode();
		if (Action != nullptr && Action->bResetVelocityAfterAction)
		{
			CharacterMovement->Velocity = FVector::ZeroVector;
		}
	}
	OnDeltaCorrectionEvent.Broadcast(Action, EDeltaCorrectionEvent::CorrectionEnded);
	DeltaCorrectionInstance.Action = nullptr;
}

// Turns the requested target into the point to reach at the window's end, then measures how far
// the montage's remaining root motion misses it from the current position.
void URootMotionMovementComponent::PostProcessDeltaCorrectionInstance(bool bAllowTracking)
{
	FDeltaCorrectionInstance& Instance = DeltaCorrectionInstance;
	if (!Instance.IsValid())
	{
		return;
	}
	const FAnimDeltaCorrectionWindow& Window = Instance.CorrectionWindow;
	UAnimMontage* Montage = Instance.Action->GetMontage();
	if (bAllowTracking)
	{
		// Rebuilt from the request, so that the limits and shifts below do not pile up on the
		// previous result.
		Instance.ProcessedTarget = Instance.Target.GetWorldForm();
	}
	const FAnimMontageInstance* Playing = IsValid(CharacterAnimInstance) ? CharacterAnimInstance->GetActiveInstanceForMontage(Montage) : nullptr;
	const float Position = Playing != nullptr ? Playing->GetPosition() : 0.f;
	const FVector Location = GetOwnerLocation();
	const FVector Way = Instance.ProcessedTarget.LocationDelta - Location;
	const float Distance = Way.Size();
	const FVector Dir = Distance > 1e-8f ? Way / Distance : FVector::ZeroVector;
	float Allowed = 0.f;
	if (Window.MaxRootMotionDistance >= 0.f)
	{
		// With a maximum of 300, 100 consumed and 250 to go, 200 is allowed. A distance of 30
		// under a minimum of 50 gives 50, which aims beyond the target. A negative maximum means
		// no upper limit.
		Allowed = Distance < Window.MinRootMotionDistance ? Window.MinRootMotionDistance
														  : FMath::Min(Window.MaxRootMotionDistance - Instance.ConsumedRootMotionDelta.LocationDelta.Size(), Distance);
	}
	else
	{
		Allowed = FMath::Max(Window.MinRootMotionDistance, Distance);
	}
	Instance.ProcessedTarget.LocationDelta = Location + Dir * Allowed;
	// A target in the air is put just above the ground below it.
	const UCapsuleComponent* Capsule = Owner->GetCapsuleComponent();
	const float HalfHeight = Capsule != nullptr ? Capsule->GetScaledCapsuleHalfHeight() : 0.f;
	FHitResult Hit;
	const FVector Probe = Instance.ProcessedTarget.LocationDelta;
	// The trace reaches one half-height down: with a half-height of 90 and ground at Z 0 the
	// target goes to Z 94.5. With nothing hit it keeps its height.
	if (GetWorld() != nullptr && GetWorld()->LineTraceSingleByChannel(Hit, Probe, Probe - FVector(0.f, 0.f, HalfHeight), ECC_Visibility))
	{
		Instance.ProcessedTarget.LocationDelta = Hit.ImpactPoint + FVector::UpVector * 1.05f * HalfHeight;
	}
	if (Window.TargetReachPoint > Window.CorrectionWindowEnd)
	{
		// The montage's own motion after the window still carries the character: for a target 500
		// away and 80 covered between window end and reach point, the aim is 420.
		Instance.ProcessedTarget -= GetRootMotionOffset(Montage, Window.CorrectionWindowEnd, Window.TargetReachPoint, true);
	}
	const float From = FMath::Max(Window.CorrectionWindowStart, Position);
	const FRootMotionDelta Remaining = GetRootMotionOffset(Montage, From, Window.CorrectionWindowEnd, true);
	const float RemainingLength = Remaining.LocationDelta.Size();
	Instance.SpeedPreservationSpeedModifier = 1.f;
	if (RemainingLength < 1e-8f)
	{
		Instance.RootMotionStretchFactor = 0.f;
	}
	else
	{
		// The miss relative to the motion left: 200 units left towards a target 300 away miss by
		// 100, a factor of 0.5 and a speed of 2 before the limits. A factor of 0 means the montage
		// arrives unaided, and the speed stays 1.
		Instance.RootMotionStretchFactor = (Instance.ProcessedTarget.LocationDelta - (Location + Remaining.LocationDelta)).Size() / RemainingLength;
		if (Instance.RootMotionStretchFactor > 0.f)
		{
			const float Speed = 1.f / Instance.RootMotionStretchFactor;
			Instance.SpeedPreservationSpeedModifier = Speed < Window.MinSpeedPreservationScalingFactor ? Window.MinSpeedPreservationScalingFactor
																									 : FMath::Min(Window.MaxSpeedPreservationScalingFactor, Speed);
		}
	}
	const float TimeLeft = Window.CorrectionWindowEnd - From;
	Instance.AverageLocationDelta = TimeLeft > 0.f ? RemainingLength / TimeLeft : 0.f;
	Instance.AverageRotationDelta = TimeLeft > 0.f ? Remaining.RotationDelta.Yaw / TimeLeft : 0.f;
}

void URootMotionMovementComponent::TickDeltaCorrection(float DeltaTime)
{
	if (!IsDeltaCorrecting() || !IsValid(CharacterAnimInstance))
	{
		return;
	}
	const FAnimDeltaCorrectionWindow& Window = DeltaCorrectionInstance.CorrectionWindow;
	const FAnimMontageInstance* Playing = CharacterAnimInstance->GetActiveInstanceForMontage(DeltaCorrectionInstance.Action->GetMontage());
	if (Playing != nullptr && Playing->GetPosition() <= Window.CorrectionWindowEnd)
	{
		const float Position = Playing->GetPosition();
		const float Next = Position + Playing->GetPlayRate() * DeltaTime;
		if (Next < Window.CorrectionWindowStart)
		{
			return;
		}
		// When a tick steps across the window's start only the part inside counts: with the start
		// at 0.5, a step from 0.49 to 0.51 corrects 0.5 to 0.51.
		const float From = Position < Window.CorrectionWindowStart ? Window.CorrectionWindowStart : FMath::Min(Window.CorrectionWindowEnd, Position);
		const float To = FMath::Min(Window.CorrectionWindowEnd, Next);
		DoDeltaCorrectionForInterval(From, To);
		// Both durations are montage time, so play rate and slowdown make them differ from real
		// seconds.
		OnDeltaCorrectionProgress.Broadcast(DeltaCorrectionInstance.Action, Window.CorrectionWindowEnd - Window.CorrectionWindowStart, Window.CorrectionWindowEnd - To);
		return;
	}
	// Past the window, or the montage stopped.
	FinishDeltaCorrection();
}

void URootMotionMovementComponent::DoDeltaCorrectionForInterval(float StartCorrectionTime, float EndCorrectionTime)
{
	FDeltaCorrectionInstance& Instance = DeltaCorrectionInstance;
	const float From = StartCorrectionTime;
	const float To = EndCorrectionTime;
	if (To - From <= 0.f || !Instance.IsValid() || !IsValid(CharacterMovement))
	{
		return;
	}
	const FAnimDeltaCorrectionWindow& Window = Instance.CorrectionWindow;
	const UAnimMontage* Montage = Instance.Action->GetMontage();
	const bool bFly = Window.bAllowRootMotionZ || CharacterMovement->DefaultLandMovementMode == MOVE_Flying;
	// Walking movement would discard vertical root motion, so a window that allows it needs
	// flying.
	CharacterMovement->SetMovementMode(bFly ? MOVE_Flying : MOVE_Walking);
	const float Span = Window.CorrectionWindowEnd - From;
	// The share of the remaining window this step covers: 0.6 to 0.7 with the end at 1.0 gives
	// 0.25. The error is measured anew each tick, so an error of 40 loses 10 now and a third of
	// the remaining 30 next; a step that reaches the end has a share of 1.
	float Alpha = Span <= 0.f ? 1.f : FMath::Clamp((To - From) / Span, 0.f, 1.f);
	const FRootMotionDelta Interval = GetRootMotionOffset(Montage, From, To, false);
	const FRootMotionDelta Rest = GetRootMotionOffset(Montage, From, Window.CorrectionWindowEnd, true);
	const USceneComponent* Root = Owner->GetRootComponent();
	// Where the montage alone would leave the character at the window's end, which is why the rest
	// is taken in world space; the interval serves only for its length.
	const FRootMotionDelta Predicted = FRootMotionDelta(Root != nullptr ? Root->GetComponentTransform() : FTransform::Identity) + Rest;
	FRootMotionDelta Error = Instance.ProcessedTarget - Predicted;
	if (!Window.bAllowRootMotionZ && CharacterMovement->IsMovingOnGround())
	{
		// The processed target can lie 1.05 half-heights above the ground, and a walking character
		// is not to be lifted towards it.
		Error.LocationDelta.Z = 0.f;
	}
	if (Window.bScaleCorrectionWithRootSpeed && Span > 0.f)
	{
		// More of the correction where the montage itself moves faster.
		const float Average = GetRootMotionOffset(Montage, From, Window.CorrectionWindowEnd, false).LocationDelta.Size() / Span;
		if (Instance.AverageLocationDelta > 1e-8f && Average > 1e-8f)
		{
			// An interval moving at 150 units a second against an average of 100 raises a share of
			// 0.25 to 0.375. In a step that reaches the window's end both speeds are equal, so the
			// share stays 1.
			Alpha *= (Interval.LocationDelta.Size() / (To - From)) / Average;
		}
	}
	FrameRootDelta = Error * Alpha;
	if (Window.bConstrainRootMotionStretching)
	{
		// An interval of 10 units, a deviation of 0.2 and a stretch factor of 0.5 allow 10 * 1.2 *
		// 0.5 = 6 units. A longer correction keeps its direction and is cut to that.
		const float Max = FMath::Max(0.f, Interval.LocationDelta.Size() * (1.f + Window.MaxRootMotionStretchDeviation) * Instance.RootMotionStretchFactor);
		if (FrameRootDelta.LocationDelta.Size() > Max)
		{
			FrameRootDelta.LocationDelta = Max < 0.0001f ? FVector::ZeroVector : FrameRootDelta.LocationDelta.GetSafeNormal() * Max;
		}
	}
	// Added after the cap, so the distance limit counts the correction actually left for the hook.
	Instance.ConsumedRootMotionDelta += FrameRootDelta;
}
