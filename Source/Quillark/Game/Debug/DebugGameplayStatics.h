#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "DebugGameplayStatics.generated.h"

// Debug queries content's tools call.
UCLASS()
class QUILLARK_API UDebugGameplayStatics : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	// When the current level's rooms were last generated offline: no such record is kept in a
	// running game, so the zero date.
	UFUNCTION(BlueprintPure, Category = "Debug", meta = (WorldContext = "WorldContextObject"))
	static FDateTime GetCurrentLevelHoudiniTimestamp(const UObject* WorldContextObject) { return FDateTime(); }
};
