#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "FocusLostWidget.generated.h"

// The screen shown while the game window has lost the user's focus; its look is content.
UCLASS(Abstract, Blueprintable)
class QUILLARK_API UFocusLostWidget : public UObject
{
	GENERATED_BODY()
};
