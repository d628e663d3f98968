#pragma once

#include "CoreMinimal.h"
#include "Engine/LatentActionManager.h"
#include "UObject/WeakObjectPtr.h"

class AActor;
class UMovementComponent;

/*
 * A cinematic's latent glide of an actor to a place and facing: each update eases the way made
 * so far and moves the actor's movement component's updated component there, without sweeping.
 * It fires its output once, when its time has run or a stop was asked for. A move request on a
 * running action restarts it from where the actor stands; a return sends it back the way it came.
 * Nothing moves while the actor is gone or stopping, nor without a movement component, yet the
 * output still fires when the time has run.
 */
class QUILLARK_API FCinematicInterpolateAction : public FPendingLatentAction
{
public:
	FCinematicInterpolateAction(AActor* InActor, const FVector& InStartLocation, const FRotator& InStartRotation, const FVector& InTargetLocation,
		const FRotator& InTargetRotation, float InDuration, int32 InEaseType, const FLatentActionInfo& LatentInfo);

	virtual void UpdateOperation(FLatentResponse& Response) override;

	// Starts again from Location and Rotation towards a new target; the stop flag stays as it is.
	void Restart(const FVector& Location, const FRotator& Rotation, const FVector& InTargetLocation, const FRotator& InTargetRotation, float InDuration);
	// Back to where the current run began, in the time it has run so far.
	void Return(const FVector& Location, const FRotator& Rotation);
	// Finishes on the next update, where the actor is.
	void Stop() { bInterpolating = false; }

	float TotalTime = 0.f;
	float ElapsedTime = 0.f;
	bool bInterpolating = true;
	FName ExecutionFunction;
	int32 OutputLink = -1;
	FWeakObjectPtr CallbackTarget;
	TWeakObjectPtr<AActor> Actor;
	TWeakObjectPtr<UMovementComponent> MovementComponent;
	FRotator StartRotation = FRotator::ZeroRotator;
	FVector StartLocation = FVector::ZeroVector;
	FVector TargetLocation = FVector::ZeroVector;
	FRotator TargetRotation = FRotator::ZeroRotator;
	int32 EaseType = 0;

private:
	void Interpolate();
	// The eased share of the way made: no time at all is there at once.
	float GetAlpha() const;
	// The start and target rotations as quaternions, kept from each (re)start so that a frame
	// does not turn them again.
	void CacheRotations();

	FQuat StartQuat = FQuat::Identity;
	FQuat TargetQuat = FQuat::Identity;
};
