#include "Game/Cinematics/CinematicInterpolateAction.h"

#include "Components/SceneComponent.h"
#include "Engine/HitResult.h"
#include "GameFramework/Actor.h"
#include "GameFramework/MovementComponent.h"
#include "MathEaseFunction.h"
#include "MathUtil.h"

namespace
{
constexpr float ZeroRotationSizeSquared = 1e-8f;
}

FCinematicInterpolateAction::FCinematicInterpolateAction(AActor* InActor, const FVector& InStartLocation, const FRotator& InStartRotation, const FVector& InTargetLocation,
	const FRotator& InTargetRotation, float InDuration, int32 InEaseType, const FLatentActionInfo& LatentInfo)
	: TotalTime(InDuration)
	, ExecutionFunction(LatentInfo.ExecutionFunction)
	, OutputLink(LatentInfo.Linkage)
	, CallbackTarget(LatentInfo.CallbackTarget)
	, Actor(InActor)
	, MovementComponent(InActor != nullptr ? InActor->FindComponentByClass<UMovementComponent>() : nullptr)
	, StartRotation(InStartRotation)
	, StartLocation(InStartLocation)
	, TargetLocation(InTargetLocation)
	, TargetRotation(InTargetRotation)
	, EaseType(InEaseType)
{
	CacheRotations();
}

void FCinematicInterpolateAction::CacheRotations()
{
	StartQuat = StartRotation.Quaternion();
	TargetQuat = TargetRotation.Quaternion();
}

void FCinematicInterpolateAction::Restart(const FVector& Location, const FRotator& Rotation, const FVector& InTargetLocation, const FRotator& InTargetRotation, float InDuration)
{
	TotalTime = InDuration;
	ElapsedTime = 0.f;
	TargetLocation = InTargetLocation;
	TargetRotation = InTargetRotation;
	StartLocation = Location;
	StartRotation = Rotation;
	CacheRotations();
}

void FCinematicInterpolateAction::Return(const FVector& Location, const FRotator& Rotation)
{
	TotalTime = ElapsedTime;
	TargetLocation = StartLocation;
	TargetRotation = StartRotation;
	ElapsedTime = 0.f;
	StartLocation = Location;
	StartRotation = Rotation;
	CacheRotations();
}

void FCinematicInterpolateAction::UpdateOperation(FLatentResponse& Response)
{
	ElapsedTime += Response.ElapsedTime();
	if (Actor.IsValid() && bInterpolating)
	{
		Interpolate();
	}
	Response.FinishAndTriggerIf(ElapsedTime >= TotalTime || !bInterpolating, ExecutionFunction, OutputLink, CallbackTarget);
}

float FCinematicInterpolateAction::GetAlpha() const
{
	const float Linear = TotalTime > 0.f ? FMath::Clamp(ElapsedTime / TotalTime, 0.f, 1.f) : 1.f;
	return UMathUtil::Ease(static_cast<EMathEaseFunction>(EaseType), Linear);
}

void FCinematicInterpolateAction::Interpolate()
{
	UMovementComponent* Movement = MovementComponent.Get();
	USceneComponent* Moved = Movement != nullptr ? Movement->UpdatedComponent : nullptr;
	if (Moved == nullptr)
	{
		return;
	}
	const float Alpha = GetAlpha();
	FQuat Rotation = FQuat::Slerp_NotNormalized(StartQuat, TargetQuat, Alpha);
	Rotation = Rotation.SizeSquared() < ZeroRotationSizeSquared ? FQuat::Identity : Rotation.GetNormalized();
	const FVector Delta = FMath::Lerp(StartLocation, TargetLocation, Alpha) - Moved->GetComponentLocation();
	FHitResult Hit;
	Movement->SafeMoveUpdatedComponent(Delta, Rotation, false, Hit, ETeleportType::None);
}
