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
	FLatentActionManager& Manager = World->GetLatentActionManager();
	// A node started again while it waits keeps its one action.
	if (Manager.FindExistingAction<FPlayerControllerLatentAction>(LatentInfo.CallbackTarget, LatentInfo.UUID) != nullptr)
	{
		return false;
	}
	Manager.AddNewAction(LatentInfo.CallbackTarget, LatentInfo.UUID, new FPlayerControllerLatentAction(Controller, Wait, LatentInfo, PawnClass));
	return true;
}

void FPlayerControllerLatentAction::UpdateOperation(FLatentResponse& Response)
{
	const ACorvainPlayerController* Live = Controller.Get();
	if (!IsValid(Live))
	{
		Response.DoneIf(true);
		return;
	}
	Response.FinishAndTriggerIf(IsConditionMet(*Live), ExecutionFunction, OutputLink, CallbackTarget);
}

bool FPlayerControllerLatentAction::IsConditionMet(const ACorvainPlayerController& Live) const
{
	const APawn* Pawn = Live.GetPawn();
	const AFirstPersonPlayerCharacter* FirstPerson = Live.GetFirstPersonPawn();
	switch (Wait)
	{
	case EPlayerControllerWait::FirstPersonPossessed:
		return IsValid(FirstPerson) && Pawn == FirstPerson;
	case EPlayerControllerWait::ThirdPersonPossessed:
		return IsValid(Pawn) && Pawn->IsA<APlayerCharacter>();
	case EPlayerControllerWait::FirstPersonPawnDestroyed:
		return !IsValid(FirstPerson);
	case EPlayerControllerWait::HasFirstPersonPawn:
		return IsValid(FirstPerson);
	case EPlayerControllerWait::PossessedPawnOfClass:
		return IsValid(Pawn) && PawnClass.Get() != nullptr && Pawn->IsA(PawnClass.Get());
	}
	return false;
}
