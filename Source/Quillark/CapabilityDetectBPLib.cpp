/*
 * Answers which quality preset suits the machine and whether its memory meets the ray tracing
 * requirements.
 */
#include "CapabilityDetectBPLib.h"

#include "Engine/Engine.h"
#include "Engine/SystemCapabilities.h"
#include "GameFramework/GameUserSettings.h"

EQualityPreset UCapabilityDetectBPLib::GetOptimalQualityPreset()
{
	// The capabilities are initialized before the match that draws on them.
	FSystemCapabilities::InitializeSystemCapabilities();
	return GetDefault<UGameUserSettings>()->GetClosestMatchingQualityPresetFromSystemCapabilities();
}

EQualityPreset UCapabilityDetectBPLib::GetOptimalQualityPresetCached()
{
	const UGameUserSettings* Settings = IsValid(GEngine) ? GEngine->GetGameUserSettings() : nullptr;
	// Without an engine or settings object there is no stored preset to read, so a full detection
	// runs instead.
	return Settings ? Settings->OptimalQualityPresetCached : GetOptimalQualityPreset();
}

bool UCapabilityDetectBPLib::HasEnoughSystemMemoryForRayTracing()
{
	// Having exactly the required amount is enough.
	return FSystemCapabilities::GetSystemMemoryInMB() >= FSystemCapabilities::GetRequiredSystemMemoryForRayTracingInMB();
}

bool UCapabilityDetectBPLib::HasEnoughVideoMemoryForRayTracing()
{
	return FSystemCapabilities::GetVideoMemoryInMB() >= FSystemCapabilities::GetRequiredVideoMemoryForRayTracingInMB();
}
