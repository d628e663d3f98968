#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "ZRNSystemDialogManager.generated.h"

// Shows the platform's system dialogs on behalf of the game; owned by the game instance.
UCLASS()
class ZRNGAME_API UZRNSystemDialogManager : public UObject
{
	GENERATED_BODY()
};
