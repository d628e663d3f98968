#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "CinematicsBlueprintLibrary.generated.h"

// Questions about the cinematics of a player.
UCLASS()
class QUILLARK_API UCinematicsBlueprintLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	// Whether a cinematic runs for the player controller given as the context.
	UFUNCTION(BlueprintPure, Category = "Cinematic", meta = (WorldContext = "WorldContextObject"))
	static bool IsCinematicRunning(const UObject* WorldContextObject);
};
