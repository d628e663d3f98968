/*
 * Runs a ledge climb as two chained animation requests, tracked by a state that the request events
 * advance. Entry goes through the root-motion base, which asks for the target; that search looks
 * for a wall point and records whether it found one, which in turn picks the jump's descriptor.
 * When the jump ends close enough to the wall point, the climb is requested; otherwise the run
 * ends there.
 */
#include "Game/Enemies/Behaviors/JumpClimbEnemyMovementBehaviour.h"

#include "AI/Navigation/NavigationTypes.h"
#include "Engine/World.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyControllerBase.h"
#include "NavigationData.h"

void UJumpClimbEnemyMovementBehaviour::HandleEnter()
{
	State = EJumpClimbMovementState::PreJump;
	Super::HandleEnter();
}

void UJumpClimbEnemyMovementBehaviour::HandleExit()
{
	bWaitingForAnimationRequest = false;
	State = EJumpClimbMovementState::PreJump;
}

const FAnimationRequestDescriptor& UJumpClimbEnemyMovementBehaviour::GetAnimationRequestDescriptor() const
{
	// Relies on the flag left by the latest GetTargetLocation call, so the target has to be
	// fetched before the descriptor.
	return bWasLastLocationValid ? RequestDescriptor : FallbackJumpRequest;
}

FVector UJumpClimbEnemyMovementBehaviour::GetTargetLocation() const
{
	FVector WallPoint;
	bWasLastLocationValid = FindWallPoint(WallPoint);
	return bWasLastLocationValid ? WallPoint : TargetNode.Location + FVector::UpVector * GetScaledHalfHeight();
}

bool UJumpClimbEnemyMovementBehaviour::FindWallPoint(FVector& OutPoint) const
{
	const ANavigationData* NavData = IsValid(EnemyController) ? EnemyController->GetRelevantNavigationData() : nullptr;
	const UWorld* World = GetWorld();
	if (NavData == nullptr || World == nullptr)
	{
		return false;
	}
	const FVector Heading = (TargetNode.Location - CurrentNode.Location).GetSafeNormal2D();
	// The navigation ray runs backwards, from the segment's end towards its start; where it leaves
	// the navigable area is the ledge's edge.
	const FVector Probe = TargetNode.Location - Heading * MaxDistFromEdge;
	FVector Edge;
	if (!NavData->Raycast(TargetNode.Location, Probe, Edge, EnemyController->GetDefaultNavQueryFilter(), EnemyController))
	{
		return false;
	}
	const float Radius = GetScaledRadius();
	const FVector A = Edge + FVector::UpVector * GetScaledHalfHeight();
	// With heading +X, radius 40, half height 90, climbing height 100 and an edge at (0, 0, 300),
	// A is (0, 0, 390), B (-80, 0, 390), C (-80, 0, 290) and D (50, 0, 290). The first two legs
	// must be clear and the last must hit; a wall at X 0 gives the point (-40, 0, 290).
	const FVector B = A - Heading * 2.f * Radius;
	const FVector C = B - FVector::UpVector * ClimbingHeight;
	const FVector D = C + Heading * (2.f * Radius + WallProbeExtra);
	FHitResult Hit;
	if (World->LineTraceSingleByChannel(Hit, A, B, ECC_Visibility) || World->LineTraceSingleByChannel(Hit, B, C, ECC_Visibility)
		|| !World->LineTraceSingleByChannel(Hit, C, D, ECC_Visibility))
	{
		return false;
	}
	OutPoint = Hit.Location - Heading * Radius;
	return true;
}

void UJumpClimbEnemyMovementBehaviour::HandleAnimationRequestEvent_Implementation(UAnimRequestDescriptionData_Base* RequestData, EAnimationRequestEventType EventType)
{
	if (EventType == EAnimationRequestEventType::RequestBegan)
	{
		HandleRequestBegan();
		return;
	}
	HandleRequestFulfilled();
}

void UJumpClimbEnemyMovementBehaviour::HandleRequestBegan()
{
	if (State == EJumpClimbMovementState::PreJump)
	{
		State = EJumpClimbMovementState::Jumping;
	}
	else if (State == EJumpClimbMovementState::Jumping)
	{
		State = EJumpClimbMovementState::Climbing;
	}
}

void UJumpClimbEnemyMovementBehaviour::HandleRequestFulfilled()
{
	if (State == EJumpClimbMovementState::PreJump)
	{
		return;
	}
	if (State == EJumpClimbMovementState::Jumping && IsValid(EnemyCharacter))
	{
		// Searching again also refreshes the validity flag read below.
		const FVector Target = GetTargetLocation();
		const FVector Offset = EnemyCharacter->GetActorRotation().UnrotateVector(Target - EnemyCharacter->GetActorLocation());
		// Only sideways and vertical error count, not the forward gap: with a limit of 50, a local
		// offset of (70, 30, 40) just passes.
		const bool bNearTarget = bWasLastLocationValid && FMath::Square(Offset.Y) + FMath::Square(Offset.Z) <= FMath::Square(MaxDeviationFromJumpTarget);
		// The climb's runtime data gets the ledge's top even when no climb follows.
		SetRequestTarget(ClimbRequest, TargetNode.Location + FVector::UpVector * GetScaledHalfHeight());
		if (bNearTarget && AddRequest(ClimbRequest))
		{
			// The run stays open for the climb, whose own end arrives in the Climbing state and
			// falls through to EndRun.
			return;
		}
	}
	if (IsRunning())
	{
		EndRun();
	}
}
