#pragma once

#include "CoreMinimal.h"
#include "InputCoreTypes.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "KismetInputLibrary.generated.h"

// Key queries for content.
UCLASS()
class ENGINE_API UKismetInputLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	// A key of the keyboard: a known key that is neither a gamepad key nor one of the mouse's
	// buttons, axes or wheel directions.
	UFUNCTION(BlueprintPure, Category = "Utilities|Key")
	static bool Key_IsKeyboardKey(const FKey& Key);
};
