#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "AkGameplayStatics.generated.h"

UCLASS()
class AKAUDIO_API UAkGameplayStatics : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	// Stops every sound the sound engine plays.
	UFUNCTION(BlueprintCallable, Category = "Audiokinetic")
	static void StopAll();
};
