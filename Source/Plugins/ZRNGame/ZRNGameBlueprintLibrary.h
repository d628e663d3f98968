#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "ZRNGameBlueprintLibrary.generated.h"

// The in-house game queries.
UCLASS()
class ZRNGAME_API UZRNGameBlueprintLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	// Whether the game runs inside the editor; the headless host never does.
	UFUNCTION(BlueprintPure, Category = "ZRN|Game")
	static bool IsPIEMode();

	// Tests stand in for an editor session.
	static void SetPIEModeForTesting(bool bPIE);
};
