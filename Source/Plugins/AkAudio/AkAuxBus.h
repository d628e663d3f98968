#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "AkAuxBus.generated.h"

// A sound-engine auxiliary bus asset (a room's reverb); the sound engine knows it by the asset's
// name.
UCLASS(BlueprintType)
class AKAUDIO_API UAkAuxBus : public UObject
{
	GENERATED_BODY()
};
