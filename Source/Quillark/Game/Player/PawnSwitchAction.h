#pragma once

#include "CoreMinimal.h"
#include "Game/Player/PlayerControllerLatentAction.h"

// A switch between the first- and the third-person pawn. To first person it never spawns the
// pawn: it waits for one, asks to possess it, then waits for the possession; to third person
// the switch asked already, and it waits for a player character.
class QUILLARK_API FPawnSwitchAction : public FPlayerControllerLatentAction
{
public:
	FPawnSwitchAction(ACorvainPlayerController* InController, const FLatentActionInfo& LatentInfo, bool bInThirdPerson);

	bool bThirdPerson = false;
	bool bPossessIssued = false;

protected:
	virtual bool IsConditionMet(ACorvainPlayerController& Controller) override;
};
