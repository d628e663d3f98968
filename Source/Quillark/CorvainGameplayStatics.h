#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "CorvainGameplayStatics.generated.h"

// The game's questions and actions for Blueprints, reached through a world-context object;
// without the game instance they need, they do nothing.
UCLASS()
class QUILLARK_API UCorvainGameplayStatics : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	// Adds (bDisabled) or removes a blocker of the save writer on the context's game instance.
	UFUNCTION(BlueprintCallable, Category = "Corvain|Save", meta = (WorldContext = "WorldContextObject"))
	static void SetSavingDisabledWithId(const UObject* WorldContextObject, FName Id, bool bDisabled);
};
