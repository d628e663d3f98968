/*
 * Polls a condition on a player controller for a waiting Blueprint node and resumes the node once
 * it holds. The controller is held weakly, so a waiting action does not keep it alive.
 */
#include "Game/Player/PlayerControllerLatentAction.h"

#include "Engine/World.h"
#include "Game/Player/CorvainPlayerController.h"

FPlayerControllerLatentAction::FPlayerControllerLatentAction(ACorvainPlayerController* InController, const FLatentActionInfo& LatentInfo)
	: Controller(InController)
	, ExecutionFunction(LatentInfo.ExecutionFunction)
	, OutputLink(LatentInfo.Linkage)
	, CallbackTarget(LatentInfo.CallbackTarget)
{
}

FLatentActionManager* FPlayerControllerLatentAction::GetLatentActionManager(ACorvainPlayerController* Controller)
{
	UWorld* World = IsValid(Controller) ? Controller->GetWorld() : nullptr;
	return World != nullptr ? &World->GetLatentActionManager() : nullptr;
}

void FPlayerControllerLatentAction::UpdateOperation(FLatentResponse& Response)
{
	ACorvainPlayerController* Live = Controller.Get();
	// The validity test comes first, so IsConditionMet is never called with a controller that is
	// gone.
	Response.FinishAndTriggerIf(!IsValid(Live) || IsConditionMet(*Live), ExecutionFunction, OutputLink, CallbackTarget);
}
