/*
 * Compares the controller's first-person pawn with the wanted outcome.
 */
#include "Game/Player/FirstPersonPawnWaitAction.h"

#include "Game/Player/CorvainPlayerController.h"

FFirstPersonPawnWaitAction::FFirstPersonPawnWaitAction(ACorvainPlayerController* InController, const FLatentActionInfo& LatentInfo, bool bInWaitForNone)
	: FPlayerControllerLatentAction(InController, LatentInfo)
	, bWaitForNone(bInWaitForNone)
{
}

bool FFirstPersonPawnWaitAction::IsConditionMet(ACorvainPlayerController& Controller)
{
	// Two truths are compared: a null pawn satisfies bWaitForNone, a present one its opposite.
	return (Controller.FirstPersonPawn == nullptr) == bWaitForNone;
}
