#pragma once

#include "CoreMinimal.h"
#include "Game/Player/PlayerControllerLatentAction.h"

// Waits until the controller's first-person pawn is gone (bWaitForNone) or there.
class QUILLARK_API FFirstPersonPawnWaitAction : public FPlayerControllerLatentAction
{
public:
	FFirstPersonPawnWaitAction(ACorvainPlayerController* InController, const FLatentActionInfo& LatentInfo, bool bInWaitForNone);

	bool bWaitForNone = false;

protected:
	virtual bool IsConditionMet(ACorvainPlayerController& Controller) override;
};
