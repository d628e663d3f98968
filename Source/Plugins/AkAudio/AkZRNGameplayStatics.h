#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "AkZRNGameplayStatics.generated.h"

// The in-house questions about the platform's audio output.
UCLASS()
class AKAUDIO_API UAkZRNGameplayStatics : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	// The platform's audio output system (ZRNAudio::FAkZRNAudioDevice::SystemAudioOutput); 0
	// without a sound engine.
	UFUNCTION(BlueprintPure, Category = "Audiokinetic|ZRN")
	static int32 GetSystemAudioOutput();

	// Whether the output system is a 3D-audio one; false without a sound engine.
	UFUNCTION(BlueprintPure, Category = "Audiokinetic|ZRN")
	static bool GetIsUsing3DAudio();
};
