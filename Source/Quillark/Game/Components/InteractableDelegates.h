/*
 * Declares the event types an interactable component broadcasts, grouped by payload; being dynamic
 * they can be bound from Blueprint, and since they return nothing, a handler that has to answer
 * does so by calling back into the component.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/Components/InteractionArgs.h"
#include "InteractableDelegates.generated.h"

class AController;
class ACorvainPlayerController;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FInteractableControllerSignature, AController*, InteractingController);
/* The flag passes on TwinState.bTemporaryDisabledUntilEveryoneExit, so it is true while a
   single-use disable waits for the volume to empty. */
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FInteractableUninteractableSignature, AController*, InteractingController, bool, bTemporaryDisabledUntilEveryoneExit);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FInteractableDelayedInteractSignature, AController*, InteractingController, EInteractMode, Mode);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FInteractableEndDelayedInteractSignature, AController*, InteractingController, EInteractMode, Mode, bool, Complete);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_ThreeParams(FInteractableDelayedProgressSignature, AController*, InteractingController, EInteractMode, Mode, float, Progress);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FInteractablePlayerControllerSignature, ACorvainPlayerController*, InteractingController);
DECLARE_DYNAMIC_MULTICAST_DELEGATE(FInteractableSignature);
/* A handler answers by calling ApplyInteractScore during the broadcast. */
DECLARE_DYNAMIC_MULTICAST_DELEGATE_FiveParams(FInteractableCalcScoreSignature, ACorvainPlayerController*, InteractingController, FVector, CharacterLocation, FVector,
	CameraLocation, FVector, CameraForward, float, DeltaTime);
