#pragma once

#include "CoreMinimal.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "KismetSystemLibrary.generated.h"

UCLASS()
class ENGINE_API UKismetSystemLibrary : public UBlueprintFunctionLibrary
{
	GENERATED_BODY()

public:
	// A development text: to the log and, for Duration seconds, to the screen (recorded on the
	// engine with the context's world). Nothing reaches the screen without an engine.
	UFUNCTION(BlueprintCallable, Category = "Development", meta = (WorldContext = "WorldContextObject"))
	static void PrintString(const UObject* WorldContextObject, const FString& InString = TEXT("Hello"), bool bPrintToScreen = true, bool bPrintToLog = true, FLinearColor TextColor = FLinearColor(0.f, 0.66f, 1.f), float Duration = 2.f);

	// The context world's time in seconds (it follows pause and time dilation); 0 without a world.
	UFUNCTION(BlueprintPure, Category = "Utilities|Time", meta = (WorldContext = "WorldContextObject"))
	static float GetGameTimeInSeconds(const UObject* WorldContextObject);

	// The fullscreen resolutions of one display device, ascending; false when it offers none.
	UFUNCTION(BlueprintCallable, Category = "Rendering")
	static bool GetSupportedFullscreenResolutionsForDisplayDevice(const FString& DisplayDeviceName, TArray<FIntPoint>& Resolutions);
};
