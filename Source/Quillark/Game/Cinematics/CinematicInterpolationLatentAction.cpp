#include "Game/Cinematics/CinematicInterpolationLatentAction.h"

#include "Components/SceneComponent.h"
#include "GameFramework/Actor.h"
#include "GameFramework/MovementComponent.h"
#include "MathUtil.h"

namespace
{
constexpr float ZeroRotationSizeSquared = 1e-8f;
}

FCinematicInterpolationLatentAction::FCinematicInterpolationLatentAction(UObject* InStarter, UMovementComponent* InMovement, AActor* InTarget, float InDuration,
	EMathEaseFunction InEase, const FLatentActionInfo& LatentInfo)
	: Duration(InDuration)
	, EaseFunction(InEase)
	, Starter(InStarter)
	, Movement(InMovement)
	, Target(InTarget)
	, ExecutionFunction(LatentInfo.ExecutionFunction)
	, OutputLink(LatentInfo.Linkage)
	, CallbackTarget(LatentInfo.CallbackTarget)
{
	if (const USceneComponent* Moved = IsValid(InMovement) ? InMovement->UpdatedComponent : nullptr)
	{
		StartLocation = Moved->GetComponentLocation();
		StartRotation = Moved->GetComponentQuat();
	}
	if (IsValid(InTarget))
	{
		TargetLocation = InTarget->GetActorLocation();
		TargetRotation = InTarget->GetActorQuat();
	}
}

void FCinematicInterpolationLatentAction::UpdateOperation(FLatentResponse& Response)
{
	Elapsed += Response.ElapsedTime();
	if (Starter.IsValid() && Target.IsValid())
	{
		Interpolate();
	}
	Response.FinishAndTriggerIf(Duration <= Elapsed || !Target.IsValid(), ExecutionFunction, OutputLink, CallbackTarget);
}

float FCinematicInterpolationLatentAction::GetAlpha() const
{
	return UMathUtil::Ease(EaseFunction, Duration > 0.f ? FMath::Clamp(Elapsed / Duration, 0.f, 1.f) : 1.f);
}

void FCinematicInterpolationLatentAction::Interpolate()
{
	const float Alpha = GetAlpha();
	FQuat Rotation = FQuat::Slerp_NotNormalized(StartRotation, TargetRotation, Alpha);
	Rotation = Rotation.SizeSquared() < ZeroRotationSizeSquared ? FQuat::Identity : Rotation.GetNormalized();
	UMovementComponent* MovementComponent = Movement.Get();
	if (MovementComponent == nullptr || MovementComponent->UpdatedComponent == nullptr)
	{
		return;
	}
	const FVector Delta = FMath::Lerp(StartLocation, TargetLocation, Alpha) - MovementComponent->UpdatedComponent->GetComponentLocation();
	FHitResult Hit;
	MovementComponent->SafeMoveUpdatedComponent(Delta, Rotation.Rotator(), false, Hit, ETeleportType::None);
}
