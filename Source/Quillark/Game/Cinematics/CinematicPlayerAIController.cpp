/*
 * Runs scripted moves for a pawn this controller does not possess. The constructor swaps in the
 * path following that drives the player's pawn, and the two agent overrides make the navigation
 * start from that same player. SetPlayerController has to come before a move is requested, because
 * the path following finds its movement through that player.
 */
#include "Game/Cinematics/CinematicPlayerAIController.h"

#include "AI/Navigation/NavigationTypes.h"
#include "AITypes.h"
#include "Game/Cinematics/CinematicPlayerPathFollowingComponent.h"
#include "GameFramework/PlayerController.h"

ACinematicPlayerAIController::ACinematicPlayerAIController(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer.SetDefaultSubobjectClass<UCinematicPlayerPathFollowingComponent>(TEXT("PathFollowingComponent")))
{
}

TEnumAsByte<EPathFollowingRequestResult::Type> ACinematicPlayerAIController::CinematicMoveToLocation(const FVector& Destination, float AcceptanceRadius, bool UsePathfinding)
{
	if (!bMovementInitialized)
	{
		bMovementInitialized = true;
		if (UPathFollowingComponent* PathFollowing = GetPathFollowingComponent())
		{
			PathFollowing->Initialize();
		}
	}
	const EPathFollowingRequestResult::Type Result = MoveToLocation(Destination, AcceptanceRadius, false, UsePathfinding, true, false, nullptr, true);
	if (Result == EPathFollowingRequestResult::RequestSuccessful)
	{
		// Set after the call on purpose: a request that replaces a running move aborts it inside
		// MoveToLocation, and the abort's OnMoveCompleted would clear a flag set earlier.
		bMoving = true;
	}
	return Result;
}

void ACinematicPlayerAIController::SetPlayerController(APlayerController* NewPlayerController)
{
	PlayerController = NewPlayerController;
}

FVector ACinematicPlayerAIController::GetNavAgentLocation() const
{
	return IsValid(PlayerController) ? PlayerController->GetNavAgentLocation() : Super::GetNavAgentLocation();
}

const FNavAgentProperties& ACinematicPlayerAIController::GetNavAgentPropertiesRef() const
{
	return IsValid(PlayerController) ? PlayerController->GetNavAgentPropertiesRef() : Super::GetNavAgentPropertiesRef();
}

void ACinematicPlayerAIController::OnMoveCompleted(FAIRequestID RequestID, const FPathFollowingResult& Result)
{
	bMoving = false;
	Super::OnMoveCompleted(RequestID, Result);
}
