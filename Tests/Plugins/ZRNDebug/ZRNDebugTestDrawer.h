#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "ZRNDebugTestDrawer.generated.h"

// Draws into the debug menu's frames; one function forgets to close what it opened.
UCLASS()
class UZRNDebugTestDrawer : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void DoImgui();

	UFUNCTION()
	void DoUnbalancedImgui();

	UFUNCTION()
	void TakesAnArgument(int32 Value) {}

	int32 Calls = 0;
	// Whether each call ran inside an open frame and a window of the object's name.
	bool bInsideItsWindow = true;
};
