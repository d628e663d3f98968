#include "GameFramework/InputSettings.h"

#include "UObject/UObjectIterator.h"

UInputSettings::UInputSettings() = default;

UInputSettings::UInputSettings(const FObjectInitializer& ObjectInitializer)
	: UObject(ObjectInitializer)
{
}

UInputSettings* UInputSettings::GetInputSettings()
{
	UInputSettings* Settings = GetMutableDefault<UInputSettings>();
	// The class default may be made before the input ini is read: the first request reads it.
	static bool bConfigRead = false;
	if (!bConfigRead && Settings != nullptr)
	{
		bConfigRead = true;
		Settings->LoadConfig();
	}
	return Settings;
}

void UInputSettings::ForceRebuildKeymaps()
{
	for (UPlayerInput* PlayerInput : TObjectRange<UPlayerInput>())
	{
		if (IsValid(PlayerInput))
		{
			PlayerInput->ForceRebuildingKeyMaps(true);
		}
	}
	OnInputSettingsChanged.Broadcast();
}
