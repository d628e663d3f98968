#pragma once

#include "CoreMinimal.h"
#include "ZRNScreenWidget.h"
#include "FocusLostWidget.generated.h"

// The screen shown while the game window has lost the user's focus; its look is content.
UCLASS(Abstract, Blueprintable)
class QUILLARK_API UFocusLostWidget : public UZRNScreenWidget
{
	GENERATED_BODY()
};
