// The helper library's machine and launch queries: the minimum hardware requirement, the graphics
// device, the graphics settings, the editor and the launch options.
#include "CorvainHelperLibrary.h"

#include "CorvainRHISettings.h"
#include "Engine/SystemCapabilities.h"
#include "ZRNGameBlueprintLibrary.h"

bool UCorvainHelperLibrary::IsBelowMinimumSpecificationHardware()
{
	FSystemCapabilities::InitializeSystemCapabilities();
	return !FSystemCapabilities::CapabilitiesMatchMinimumSpecificationRequirement();
}

bool UCorvainHelperLibrary::IsIntegratedGPU()
{
	return FSystemCapabilities::IsIntegratedDevice();
}

bool UCorvainHelperLibrary::IsUnsupportedGPU()
{
	return FSystemCapabilities::IsUnsupportedDevice();
}

UCorvainRHISettings* UCorvainHelperLibrary::GetCorvainRHISettings()
{
	return UCorvainRHISettings::GetSettings();
}

bool UCorvainHelperLibrary::IsRunningEditor(const UObject* AnyWorldObject)
{
	return UZRNGameBlueprintLibrary::IsPIEMode();
}

bool UCorvainHelperLibrary::TryParseLaunchString(const FString& Key, FString& Value)
{
	return UZRNGameBlueprintLibrary::TryParseZRNCommandLineOption(Key, Value);
}
