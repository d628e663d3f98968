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

void UInputSettings::GetActionMappingByName(FName InActionName, TArray<FInputActionKeyMapping>& OutMappings) const
{
	for (const FInputActionKeyMapping& Mapping : ActionMappings)
	{
		if (Mapping.ActionName == InActionName)
		{
			OutMappings.Add(Mapping);
		}
	}
}

void UInputSettings::GetAxisMappingByName(FName InAxisName, TArray<FInputAxisKeyMapping>& OutMappings) const
{
	for (const FInputAxisKeyMapping& Mapping : AxisMappings)
	{
		if (Mapping.AxisName == InAxisName)
		{
			OutMappings.Add(Mapping);
		}
	}
}

namespace
{
struct FKeySwap
{
	const TCHAR* English;
	const TCHAR* Culture;
};

// The letters that trade places with the English layout: layouts 1 and 8 have A and Q, Z and W
// swapped, layout 9 Y and Z. The other layouts move only punctuation, which keeps its key names.
const FKeySwap AzertySwaps[] = {{TEXT("A"), TEXT("Q")}, {TEXT("Q"), TEXT("A")}, {TEXT("Z"), TEXT("W")}, {TEXT("W"), TEXT("Z")}};
const FKeySwap QwertzSwaps[] = {{TEXT("Y"), TEXT("Z")}, {TEXT("Z"), TEXT("Y")}};

template <int32 N>
FKey Swap(const FKeySwap (&Swaps)[N], const FKey& Key)
{
	for (const FKeySwap& Entry : Swaps)
	{
		if (Key == FKey(Entry.English))
		{
			return FKey(Entry.Culture);
		}
	}
	return Key;
}
} // namespace

FKey UInputSettings::ConvertKeyEnglishToCulture(const FKey& Key) const
{
	switch (KeyboardLayout)
	{
	case 1:
	case 8: return Swap(AzertySwaps, Key);
	case 9: return Swap(QwertzSwaps, Key);
	default: return Key;
	}
}
