#include "Game/Cinematics/CinematicPlayerAIController.h"

#include "AITypes.h"
#include "Game/Cinematics/CinematicPlayerPathFollowingComponent.h"
#include "GameFramework/Pawn.h"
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
	const APawn* Moved = IsValid(PlayerController) ? PlayerController->GetPawn() : nullptr;
	return IsValid(Moved) ? Moved->GetNavAgentLocation() : FAISystem::InvalidLocation;
}

void ACinematicPlayerAIController::OnMoveCompleted(FAIRequestID RequestID, const FPathFollowingResult& Result)
{
	bMoving = false;
	Super::OnMoveCompleted(RequestID, Result);
}
