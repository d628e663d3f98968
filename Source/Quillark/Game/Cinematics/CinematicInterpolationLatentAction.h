#pragma once

#include "CoreMinimal.h"
#include "Engine/LatentActionManager.h"
#include "MathEaseFunction.h"
#include "UObject/WeakObjectPtr.h"

class UMovementComponent;

/*
 * Moves a movement component's updated component from where it stood to a target place and
 * facing over a duration, eased, without sweeping; fires its output link once when the duration
 * has passed or the target is gone. Stops moving (and waits out the duration) once the object
 * that started it is gone; a movement component that is gone is simply not moved.
 */
class QUILLARK_API FCinematicInterpolationLatentAction : public FPendingLatentAction
{
public:
	FCinematicInterpolationLatentAction(UObject* InStarter, UMovementComponent* InMovement, AActor* InTarget, float InDuration, EMathEaseFunction InEase,
		const FLatentActionInfo& LatentInfo);

	virtual void UpdateOperation(FLatentResponse& Response) override;

	float Duration = 0.f;
	float Elapsed = 0.f;
	EMathEaseFunction EaseFunction = EMathEaseFunction::Linear;
	FVector StartLocation = FVector::ZeroVector;
	FVector TargetLocation = FVector::ZeroVector;
	FQuat StartRotation = FQuat::Identity;
	FQuat TargetRotation = FQuat::Identity;
	TWeakObjectPtr<UObject> Starter;
	TWeakObjectPtr<UMovementComponent> Movement;
	TWeakObjectPtr<AActor> Target;
	FName ExecutionFunction;
	int32 OutputLink = -1;
	FWeakObjectPtr CallbackTarget;

private:
	void Interpolate();
	// The share of the way made: a duration of 0 (or less) is there at once.
	float GetAlpha() const;
};
