/*
 * Supplies the test for a latent wait on the controller's pawn, comparing the current pawn with
 * the stored class afresh on each call.
 */
#include "Game/Player/PawnClassWaitAction.h"

#include "Game/Player/CorvainPlayerController.h"
#include "GameFramework/Pawn.h"

FPawnClassWaitAction::FPawnClassWaitAction(ACorvainPlayerController* InController, const FLatentActionInfo& LatentInfo, TSubclassOf<APawn> InPawnClass)
	: FPlayerControllerLatentAction(InController, LatentInfo)
	, PawnClass(InPawnClass)
{
}

bool FPawnClassWaitAction::IsConditionMet(ACorvainPlayerController& Controller)
{
	const APawn* Pawn = Controller.GetPawn();
	UClass* Class = PawnClass.Get();
	// Subclasses of PawnClass match too; a missing pawn or class gives false.
	return Pawn != nullptr && Class != nullptr && Class->IsChildOf(APawn::StaticClass()) && Pawn->IsA(Class);
}
