#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "CrosshairWidget.generated.h"

// The crosshair a gun asks the HUD to show; its look is content.
UCLASS(Abstract, Blueprintable)
class QUILLARK_API UCrosshairWidget : public UObject
{
	GENERATED_BODY()
};
