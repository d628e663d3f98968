#include "GameFramework/InputSettings.h"

UInputSettings::UInputSettings() = default;

UInputSettings::UInputSettings(const FObjectInitializer& ObjectInitializer)
	: UObject(ObjectInitializer)
{
}

UInputSettings* UInputSettings::GetInputSettings()
{
	return GetMutableDefault<UInputSettings>();
}
