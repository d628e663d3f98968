/*
 * Decides when a pawn switch has finished by testing the class of the controller's current pawn;
 * only the first-person direction acts, asking for possession once and remembering that in
 * bPossessIssued.
 */
#include "Game/Player/PawnSwitchAction.h"

#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/FirstPersonPlayerCharacter.h"
#include "Game/Player/PlayerCharacter.h"

FPawnSwitchAction::FPawnSwitchAction(ACorvainPlayerController* InController, const FLatentActionInfo& LatentInfo, bool bInThirdPerson)
	: FPlayerControllerLatentAction(InController, LatentInfo)
	, bThirdPerson(bInThirdPerson)
{
}

bool FPawnSwitchAction::IsConditionMet(ACorvainPlayerController& Controller)
{
	const APawn* Pawn = Controller.GetPawn();
	if (bThirdPerson)
	{
		return Pawn != nullptr && Pawn->IsA<APlayerCharacter>();
	}
	if (!bPossessIssued)
	{
		// The possession is asked for in one update and awaited from the next.
		if (Controller.FirstPersonPawn != nullptr)
		{
			Controller.PossessFirstPersonPawn();
			// Set only once there was a pawn to possess; until then each call looks again.
			bPossessIssued = true;
		}
		return false;
	}
	return Pawn != nullptr && Pawn->IsA<AFirstPersonPlayerCharacter>();
}
