#pragma once

#include "CoreMinimal.h"
#include "Game/Player/PlayerControllerLatentAction.h"
#include "Templates/SubclassOf.h"

class APawn;

// Waits until the controller possesses a pawn of PawnClass; a class that is no pawn class never matches.
class QUILLARK_API FPawnClassWaitAction : public FPlayerControllerLatentAction
{
public:
	FPawnClassWaitAction(ACorvainPlayerController* InController, const FLatentActionInfo& LatentInfo, TSubclassOf<APawn> InPawnClass);

	TSubclassOf<APawn> PawnClass;

protected:
	virtual bool IsConditionMet(ACorvainPlayerController& Controller) override;
};
