#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "CorvainAudioStatics.generated.h"

// Switches for every placed ambient sound of a world at once.
UCLASS()
class QUILLARK_API UCorvainAudioStatics : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	// Activates the ambient sounds that post themselves; those that do not wait for the listener's
	// distance start now.
	UFUNCTION(BlueprintCallable, BlueprintCosmetic, Category = "Audio", meta = (WorldContext = "WorldContextObject"))
	static void StartAllAmbientSounds(UObject* WorldContextObject);
	// Deactivates and stops every ambient sound.
	UFUNCTION(BlueprintCallable, BlueprintCosmetic, Category = "Audio", meta = (WorldContext = "WorldContextObject"))
	static void StopAllAmbientSounds(UObject* WorldContextObject);
};
