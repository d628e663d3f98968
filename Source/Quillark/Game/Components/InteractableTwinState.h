#pragma once

#include "CoreMinimal.h"
#include "Game/Components/InteractableCore.h"
#include "Game/Components/InteractionArgs.h"
#include "Templates/UniquePtr.h"

class ACorvainPlayerController;

// The per-machine state of an interactable component, never replicated.
struct FInteractableTwinState
{
	bool bLocalInteractionsEnabled = true;
	int32 TemporaryDisableCount = 0;
	bool bTemporaryDisabledUntilEveryoneExit = false;
	// Filled by the OnGetInteractArgs handlers.
	FInteractionArgs CurrentArgs;
	TWeakObjectPtr<ACorvainPlayerController> FocusingController;
	// Filled by the OnCalcScore handlers.
	float AppliedScore = 0.f;
	bool bScoreApplied = false;
	// Of the focus or interaction check under way; handlers clear it to refuse.
	bool bAccepted = false;
	bool bInteractLock = false;
	bool bSecondaryInteractionAllowed = true;
	bool bSerializerBound = false;
	// Data loaded from before the first-person properties existed.
	bool bLoadedBeforeFirstPersonData = false;
	TUniquePtr<FInteractableCore> Core;
};
