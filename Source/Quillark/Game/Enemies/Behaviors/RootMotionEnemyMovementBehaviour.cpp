/*
 * Hands a path segment over to one animation and waits for its events. Entry fixes the target,
 * stops the character and blocks stuns; ApplyVelocity then keeps the enemy turning towards the
 * segment's end and posts the request once it faces that way. The waiting flag stops a second
 * request while one is held. Delta-correction events switch the capsule's physics collision off
 * and on, and the end of the request restores everything and closes the run.
 */
#include "Game/Enemies/Behaviors/RootMotionEnemyMovementBehaviour.h"

#include "Components/CapsuleComponent.h"
#include "Game/Animation/AnimRequestRuntimeData_EnemyAction.h"
#include "Game/Components/AnimationMessagingComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Enemies/Behaviors/EnemyRotationComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyControllerBase.h"
#include "GameFramework/CharacterMovementComponent.h"

FVector URootMotionEnemyMovementBehaviour::GetTargetLocation() const
{
	// A character's actor location is its capsule's centre, hence the lift by half the height.
	return TargetNode.Location + FVector::UpVector * GetScaledHalfHeight();
}

void URootMotionEnemyMovementBehaviour::HandleEnter()
{
	bWaitingForAnimationRequest = false;
	// Fetched once per run through the virtual call, so a subclass's search runs here, before
	// ApplyVelocity asks for the descriptor.
	TargetLocation = GetTargetLocation();
	MovementComponent->Velocity = FVector::ZeroVector;
	SetStunBlocked(true);
}

void URootMotionEnemyMovementBehaviour::HandleExit()
{
	bWaitingForAnimationRequest = false;
}

void URootMotionEnemyMovementBehaviour::ApplyVelocity(float DeltaTime, const FVector& Direction, float Speed)
{
	if (!IsValid(EnemyCharacter))
	{
		return;
	}
	// Measured from the segment's start, not from the enemy, so the heading stays the same while
	// the animation moves it.
	const FVector Heading = (TargetLocation - CurrentNode.Location).GetSafeNormal2D();
	EnemyCharacter->SetTargetLocomotionVelocity(FVector::ZeroVector);
	UEnemyRotationComponent* Rotation = IsValid(EnemyController) ? EnemyController->GetEnemyRotationComponent() : nullptr;
	if (RotationSpeedOverride >= 0.f && IsValid(Rotation))
	{
		// Renewed on every call with a short time, so nothing has to clear it on exit.
		Rotation->OverrideRotationSpeed(RotationSpeedOverride, 0.05f);
	}
	const FRotator Facing = Heading.Rotation();
	// Two frames' worth bridges the gap to the next call: at 0.02 seconds a frame the request
	// lasts 0.04, then lapses by itself once the calls stop.
	SendRotationRequest(FEnemyRotationRequest(EEnemyRotationSource::ERS_Movement, Facing, 2.f * DeltaTime));
	SendRotationRequest(FEnemyRotationRequest(EEnemyRotationSource::ERS_RootLookAt, Facing, 2.f * DeltaTime));
	if (bWaitingForAnimationRequest)
	{
		return;
	}
	// Both vectors are flattened, so pitch does not count; the default 0.99 allows about 8 degrees
	// of yaw error.
	if (bRequireCharacterFacingDirection && FVector::DotProduct(GetEnemyForward().GetSafeNormal2D(), Heading) < DirectionFacingDotThreshold)
	{
		return;
	}
	// A refused request is asked for again on the next frame.
	const FAnimationRequestDescriptor& Descriptor = GetAnimationRequestDescriptor();
	// The target is written first, so that it is in place when the request is added.
	SetRequestTarget(Descriptor, TargetLocation);
	bWaitingForAnimationRequest = AddRequest(Descriptor);
}

UAnimationMessagingComponent* URootMotionEnemyMovementBehaviour::GetMessaging() const
{
	UAnimationMessagingComponent* Messaging = IsValid(EnemyCharacter) ? EnemyCharacter->GetAnimationMessagingComponent() : nullptr;
	return IsValid(Messaging) ? Messaging : nullptr;
}

void URootMotionEnemyMovementBehaviour::SetRequestTarget(const FAnimationRequestDescriptor& Descriptor, const FVector& Location) const
{
	UAnimationMessagingComponent* Messaging = GetMessaging();
	UAnimRequestRuntimeData_EnemyAction* Action = Messaging != nullptr ? Cast<UAnimRequestRuntimeData_EnemyAction>(Messaging->GetRuntimeDataOfClass(Descriptor.RuntimeDataClass)) : nullptr;
	// Without a messaging component or runtime data of the enemy-action type, the target is
	// silently left unset.
	if (IsValid(Action))
	{
		Action->Location = Location;
		Action->TargetActor = nullptr;
	}
}

bool URootMotionEnemyMovementBehaviour::AddRequest(const FAnimationRequestDescriptor& Descriptor)
{
	UAnimationMessagingComponent* Messaging = GetMessaging();
	return Messaging != nullptr && Messaging->AddAnimationRequestFromDescriptor(this, Descriptor, true);
}

void URootMotionEnemyMovementBehaviour::SetCapsuleCollision(bool bWithPhysics) const
{
	UCapsuleComponent* Capsule = IsValid(EnemyCharacter) ? EnemyCharacter->GetCapsuleComponent() : nullptr;
	if (Capsule != nullptr)
	{
		// QueryOnly still answers traces, sweeps and overlaps but takes the capsule out of physics
		// simulation.
		Capsule->SetCollisionEnabled(bWithPhysics ? ECollisionEnabled::QueryAndPhysics : ECollisionEnabled::QueryOnly);
	}
}

void URootMotionEnemyMovementBehaviour::SetStunBlocked(bool bBlocked)
{
	UHealthComponent* Health = IsValid(EnemyCharacter) ? EnemyCharacter->GetHealthComponent() : nullptr;
	if (!IsValid(Health))
	{
		return;
	}
	if (bBlocked)
	{
		Health->AddStunBlockingObject(this);
	}
	else
	{
		Health->RemoveStunBlockingObject(this);
	}
}

void URootMotionEnemyMovementBehaviour::HandleRequestEnded()
{
	// Restored here as well as at the correction's end, which covers a request that ends while a
	// correction is still under way.
	SetCapsuleCollision(true);
	SetStunBlocked(false);
	if (IsRunning())
	{
		EndRun();
	}
}

void URootMotionEnemyMovementBehaviour::HandleAnimationRequestEvent_Implementation(UAnimRequestDescriptionData_Base* RequestData, EAnimationRequestEventType EventType)
{
	// Whatever ends the request, the segment ends with it; there is no separate path for a
	// failure.
	if (EventType != EAnimationRequestEventType::RequestBegan)
	{
		HandleRequestEnded();
	}
}

void URootMotionEnemyMovementBehaviour::HandleDeltaCorrectionEvent_Implementation(UAnimRequestDescriptionData_Base* RequestData, EDeltaCorrectionEvent Event)
{
	if (Event == EDeltaCorrectionEvent::CorrectionBegan)
	{
		SetCapsuleCollision(false);
		return;
	}
	SetCapsuleCollision(true);
	// Stuns are possible again from the correction's end, even if the request is still playing.
	SetStunBlocked(false);
}

void URootMotionEnemyMovementBehaviour::HandleDeltaCorrectionProgress_Implementation(UAnimRequestDescriptionData_Base* RequestData, float TotalDuration, float TimeRemaining)
{
	// Collision returns slightly early: 0.05 seconds left restores it, 0.1 does not. The flag,
	// cleared on exit, makes progress reported after the run have no effect.
	if (TimeRemaining < CollisionRestoreTimeRemaining && bWaitingForAnimationRequest)
	{
		SetCapsuleCollision(true);
	}
}
