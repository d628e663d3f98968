#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "AkGameplayStatics.generated.h"

class AActor;

UCLASS()
class AKAUDIO_API UAkGameplayStatics : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	// Stops every sound the sound engine plays.
	UFUNCTION(BlueprintCallable, Category = "Audiokinetic")
	static void StopAll();

	// Sets a real-time parameter by name: on the actor's sound objects, or globally without one.
	static void SetRTPCValue(UObject* RTPCValue, float Value, int32 InterpolationTimeMs, AActor* Actor, FName RTPC);
};
