/*
 * Offers content the world's clock, debug text and a display's fullscreen modes, each passed on to
 * the engine or platform layer with null contexts handled here.
 */
#include "Kismet/KismetSystemLibrary.h"

#include "Engine/Engine.h"
#include "Engine/World.h"
#include "GenericPlatform/GenericApplication.h"

DEFINE_LOG_CATEGORY_STATIC(LogBlueprintUserMessages, Log, All);

float UKismetSystemLibrary::GetGameTimeInSeconds(const UObject* WorldContextObject)
{
	const UWorld* World = WorldContextObject != nullptr ? WorldContextObject->GetWorld() : nullptr;
	return World != nullptr ? static_cast<float>(World->GetTimeSeconds()) : 0.f;
}

void UKismetSystemLibrary::PrintString(const UObject* WorldContextObject, const FString& InString, bool bPrintToScreen, bool bPrintToLog, FLinearColor TextColor, float Duration)
{
	if (bPrintToLog)
	{
		// The text goes in as an argument, not as the format, so a percent sign in it prints as it
		// is.
		UE_LOG(LogBlueprintUserMessages, Log, TEXT("%s"), *InString);
	}
	// Separate from the log branch: either output works without the other.
	if (bPrintToScreen && GEngine != nullptr)
	{
		UWorld* World = WorldContextObject != nullptr ? WorldContextObject->GetWorld() : nullptr;
		GEngine->AddWorldOnScreenDebugMessage(World, Duration, TextColor.ToFColor(true), InString);
	}
}

bool UKismetSystemLibrary::GetSupportedFullscreenResolutionsForDisplayDevice(const FString& DisplayDeviceName, TArray<FIntPoint>& Resolutions)
{
	// Replaces whatever the caller's array held.
	Resolutions = FDisplayMetrics::GetPlatformFullscreenResolutions(DisplayDeviceName);
	return Resolutions.Num() > 0;
}
