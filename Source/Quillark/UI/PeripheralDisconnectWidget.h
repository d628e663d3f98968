#pragma once

#include "CoreMinimal.h"
#include "UI/PauseMenu.h"
#include "UI/PeripheralType.h"
#include "PeripheralDisconnectWidget.generated.h"

// The screen that tells the player an input device went away; the HUD hands it the device's kind
// as it opens. Its look is content.
UCLASS(Blueprintable)
class QUILLARK_API UPeripheralDisconnectWidget : public UPauseMenu
{
	GENERATED_BODY()

public:
	UPROPERTY(BlueprintReadOnly, Category = "Peripheral")
	EPeripheralType PeripheralType = EPeripheralType::Controller;
};
