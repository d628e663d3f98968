#include "Game/Player/PlayerControllerLatentAction.h"

#include "Engine/World.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/FirstPersonPlayerCharacter.h"
#include "Game/Player/PlayerCharacter.h"

FPlayerControllerLatentAction::FPlayerControllerLatentAction(ACorvainPlayerController* InController, EPlayerControllerWait InWait, const FLatentActionInfo& LatentInfo, TSubclassOf<APawn> InPawnClass)
	: Controller(InController)
	, Wait(InWait)
	, PawnClass(InPawnClass)
	, ExecutionFunction(LatentInfo.ExecutionFunction)
	, OutputLink(LatentInfo.Linkage)
	, CallbackTarget(LatentInfo.CallbackTarget)
{
}

bool FPlayerControllerLatentAction::Start(ACorvainPlayerController* Controller, EPlayerControllerWait Wait, const FLatentActionInfo& LatentInfo, TSubclassOf<APawn> PawnClass)
{
	UWorld* World = IsValid(Controller) ? Controller->GetWorld() : nullptr;
	if (World == nullptr)
	{
		return false;
	}
	World->GetLatentActionManager().AddNewAction(LatentInfo.CallbackTarget, LatentInfo.UUID, new FPlayerControllerLatentAction(Controller, Wait, LatentInfo, PawnClass));
	return true;
}

void FPlayerControllerLatentAction::UpdateOperation(FLatentResponse& Response)
{
	ACorvainPlayerController* Live = Controller.Get();
	Response.FinishAndTriggerIf(!IsValid(Live) || IsConditionMet(*Live), ExecutionFunction, OutputLink, CallbackTarget);
}

bool FPlayerControllerLatentAction::IsConditionMet(ACorvainPlayerController& Live)
{
	const APawn* Pawn = Live.GetPawn();
	switch (Wait)
	{
	case EPlayerControllerWait::SwitchToFirstPerson:
		// The action never spawns the pawn: it waits for one, asks for it and then waits again.
		if (!bPossessIssued)
		{
			if (Live.FirstPersonPawn != nullptr)
			{
				Live.PossessFirstPersonPawn();
				bPossessIssued = true;
			}
			return false;
		}
		return Pawn != nullptr && Pawn->IsA<AFirstPersonPlayerCharacter>();
	case EPlayerControllerWait::SwitchToThirdPerson:
		return Pawn != nullptr && Pawn->IsA<APlayerCharacter>();
	case EPlayerControllerWait::FirstPersonPawnDestroyed:
		return Live.FirstPersonPawn == nullptr;
	case EPlayerControllerWait::HasFirstPersonPawn:
		return Live.FirstPersonPawn != nullptr;
	case EPlayerControllerWait::PossessedPawnOfClass:
		return Pawn != nullptr && PawnClass.Get() != nullptr && PawnClass.Get()->IsChildOf(APawn::StaticClass()) && Pawn->IsA(PawnClass.Get());
	}
	return false;
}
