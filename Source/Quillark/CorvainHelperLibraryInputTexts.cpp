// The helper library's input texts: the icon of the key bound to an action or axis, prompts whose
// "{Action_...}" and "{ActionType_...}" placeholders become icons and trigger wordings, and the
// analogue axis of a trigger or stick direction.

#include "CorvainHelperLibrary.h"

#include "Containers/StringFormatArg.h"
#include "CorvainSaveGame.h"
#include "CorvainSaveGameTypes.h"
#include "InputCoreTypes.h"
#include "ZRNInputBlueprintLibrary.h"

namespace
{
const TCHAR* const ActionMarker = TEXT("{Action_");
const TCHAR* const ActionTypeMarker = TEXT("{ActionType_");
const TCHAR* const IconPrefix = TEXT("action_");
const TCHAR* const TypePrefix = TEXT("actiontype_");
// The two prefixes together, spelt out so a prompt builds no string to look a held action up.
const TCHAR* const HoldTypePrefix = TEXT("actiontype_hold_");

// The settings a prompt is drawn for.
struct FIconSettings
{
	bool bIsController;
	bool bIsTavonixController;
	EControllerVendor Vendor;
};

// Lowers the ASCII capitals of every complete placeholder opening with Marker (any case); the
// scan ends at a marker without a later closing brace. The number of placeholders lowered.
int32 LowerPlaceholders(FString& Text, const TCHAR* Marker)
{
	int32 Lowered = 0;
	int32 From = 0;
	while (true)
	{
		const int32 Open = Text.Find(Marker, ESearchCase::IgnoreCase, ESearchDir::FromStart, From);
		if (Open == INDEX_NONE)
		{
			return Lowered;
		}
		const int32 Close = Text.Find(TEXT("}"), ESearchCase::CaseSensitive, ESearchDir::FromStart, Open);
		if (Close == INDEX_NONE)
		{
			return Lowered;
		}
		for (int32 Index = Open; Index < Close; ++Index)
		{
			const TCHAR Character = Text[Index];
			if (Character >= 'A' && Character <= 'Z')
			{
				Text[Index] = TCHAR(Character - 'A' + 'a');
			}
		}
		++Lowered;
		From = Close;
	}
}

// The binding name of an argument name with the given prefix (case as the argument map's keys
// compare); none when the name has another prefix or no binding has that name. Names unknown to
// the process are not added to it.
FName BindingName(const FString& ArgumentName, const TCHAR* Prefix)
{
	if (!ArgumentName.StartsWith(Prefix, ESearchCase::IgnoreCase))
	{
		return NAME_None;
	}
	return FName(*ArgumentName.Mid(FCString::Strlen(Prefix)), FNAME_Find);
}

// The key a prompt shows for the binding name: axis bindings follow action bindings and win over
// them. False when neither kind has a binding of that name.
bool FindPromptKey(FName Name, bool bIsController, FKey& OutKey)
{
	if (Name.IsNone())
	{
		return false;
	}
	if (UZRNInputBlueprintLibrary::IsZRNInputAxisBound(Name))
	{
		OutKey = UZRNInputBlueprintLibrary::FindZRNInputAxisByName(Name, 0.f, !bIsController, !bIsController, bIsController).Key;
		return true;
	}
	if (UZRNInputBlueprintLibrary::IsZRNInputActionBound(Name))
	{
		OutKey = UZRNInputBlueprintLibrary::FindZRNInputActionByName(Name, !bIsController, !bIsController, bIsController).Key;
		return true;
	}
	return false;
}

// Fills the lowered text's arguments as the named-argument formatter does with one argument per
// binding, resolving only the placeholders the text holds.
FText FormatLowered(const FString& Lowered, TFunctionRef<bool(const FString& Name, FString& OutValue)> Resolve)
{
	return FText::FromString(StringFormat::FormatPattern(Lowered, Resolve));
}

const TArray<FKey>& ScrollKeys()
{
	static const TArray<FKey> Keys = {FKey(TEXT("MouseScrollDown")), FKey(TEXT("MouseScrollUp"))};
	return Keys;
}
} // namespace

FText UCorvainHelperLibrary::GetInputActionIconText(FName ActionName)
{
	return GetKeyIconText(UZRNInputBlueprintLibrary::FindZRNInputActionByName(ActionName, false, false, true).Key);
}

FText UCorvainHelperLibrary::GetInputActionIconTextOfType(FName ActionName, bool IsController, bool IsTavonixController, EControllerVendor ControllerVendor)
{
	const FKey Key = UZRNInputBlueprintLibrary::FindZRNInputActionByName(ActionName, !IsController, !IsController, IsController).Key;
	return GetKeyIconTextOfType(Key, IsController, IsTavonixController, ControllerVendor);
}

FText UCorvainHelperLibrary::GetInputAxisIconText(FName AxisName)
{
	return GetKeyIconText(UZRNInputBlueprintLibrary::FindZRNInputAxisByName(AxisName, 0.f, false, false, true).Key);
}

FText UCorvainHelperLibrary::GetInputAxisIconTextOfType(FName AxisName, bool IsController, bool IsTavonixController, EControllerVendor ControllerVendor)
{
	return GetInputAxisIconTextOfTypeAdvanced(AxisName, 0.f, IsController, IsTavonixController, ControllerVendor);
}

FText UCorvainHelperLibrary::GetInputAxisIconTextOfTypeAdvanced(FName AxisName, float Scale, bool IsController, bool IsTavonixController, EControllerVendor ControllerVendor)
{
	const float LookupScale = IsController ? 0.f : Scale;
	const FKey Key = UZRNInputBlueprintLibrary::FindZRNInputAxisByName(AxisName, LookupScale, !IsController, !IsController, IsController).Key;
	return GetKeyIconTextOfType(Key, IsController, IsTavonixController, ControllerVendor);
}

FText UCorvainHelperLibrary::FormatInputAction(FText Text)
{
	FString Lowered = Text.ToString();
	if (LowerPlaceholders(Lowered, ActionMarker) == 0)
	{
		return Text;
	}
	FStringFormatNamedArguments Arguments;
	TArray<FZRNInputAction> Actions;
	UZRNInputBlueprintLibrary::GetZRNInputActionBindings(Actions);
	for (const FZRNInputAction& Action : Actions)
	{
		if (Action.Key.IsGamepadKey())
		{
			Arguments.Add(IconPrefix + Action.ActionName.ToLower(), GetKeyIconText(Action.Key).ToString());
		}
	}
	TArray<FZRNInputAxis> Axes;
	UZRNInputBlueprintLibrary::GetZRNInputAxisBindings(Axes);
	for (const FZRNInputAxis& Axis : Axes)
	{
		if (Axis.Key.IsGamepadKey())
		{
			Arguments.Add(IconPrefix + Axis.AxisName.ToLower(), GetKeyIconText(Axis.Key).ToString());
		}
	}
	return FText::FromString(FString::Format(*Lowered, Arguments));
}

FText UCorvainHelperLibrary::FormatInputActionPC(const UObject* WorldContextObject, FText Text)
{
	const UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(WorldContextObject);
	if (SaveGame == nullptr)
	{
		return FormatInputActionPC_Manual(WorldContextObject, Text, true, true, EControllerVendor::Sandor);
	}
	return FormatInputActionPC_Manual(WorldContextObject, Text, SaveGame->bIsControllerUsed, SaveGame->bIsTavonixControllerUsed, SaveGame->ControllerVendor);
}

FText UCorvainHelperLibrary::FormatInputActionPC_Manual(const UObject* WorldContextObject, FText Text, bool bIsController, bool bIsTavonixController, EControllerVendor ControllerVendor)
{
	FString Lowered = Text.ToString();
	if (LowerPlaceholders(Lowered, ActionMarker) == 0)
	{
		return Text;
	}
	const FIconSettings Settings{bIsController, bIsTavonixController, ControllerVendor};
	return FormatLowered(Lowered, [&Settings](const FString& Name, FString& OutValue) {
		FKey Key;
		if (!FindPromptKey(BindingName(Name, IconPrefix), Settings.bIsController, Key))
		{
			return false;
		}
		OutValue = GetKeyIconTextOfType(Key, Settings.bIsController, Settings.bIsTavonixController, Settings.Vendor).ToString();
		return true;
	});
}

FText UCorvainHelperLibrary::FormatInputActionTutorial(const UObject* WorldContextObject, FText Text, const TMap<EInputActionType, FText>& ActionTypes)
{
	const UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(WorldContextObject);
	if (SaveGame == nullptr)
	{
		return FormatInputActionTutorial_Manual(WorldContextObject, Text, ActionTypes, true, true, EControllerVendor::Sandor);
	}
	return FormatInputActionTutorial_Manual(
		WorldContextObject, Text, ActionTypes, SaveGame->bIsControllerUsed, SaveGame->bIsTavonixControllerUsed, SaveGame->ControllerVendor);
}

FText UCorvainHelperLibrary::FormatInputActionTutorial_Manual(const UObject* WorldContextObject, FText Text, const TMap<EInputActionType, FText>& ActionTypes,
	bool bIsController, bool bIsTavonixController, EControllerVendor ControllerVendor)
{
	FString Lowered = Text.ToString();
	if (LowerPlaceholders(Lowered, ActionTypeMarker) == 0)
	{
		return FormatInputActionPC_Manual(WorldContextObject, Text, bIsController, bIsTavonixController, ControllerVendor);
	}
	const FText Worded = FormatLowered(Lowered, [&ActionTypes, bIsController](const FString& Name, FString& OutValue) {
		FKey Key;
		const FName Hold = BindingName(Name, HoldTypePrefix);
		if (FindPromptKey(Hold, bIsController, Key))
		{
			OutValue = GetInputActionType(ActionTypes, true, Key).ToString();
			return true;
		}
		if (!FindPromptKey(BindingName(Name, TypePrefix), bIsController, Key))
		{
			return false;
		}
		OutValue = GetInputActionType(ActionTypes, false, Key).ToString();
		return true;
	});
	return FormatInputActionPC_Manual(WorldContextObject, Worded, bIsController, bIsTavonixController, ControllerVendor);
}

FText UCorvainHelperLibrary::GetInputActionType(const TMap<EInputActionType, FText>& ActionTypes, bool bHold, const FKey& Key)
{
	const EInputActionType Type = ScrollKeys().Contains(Key) ? EInputActionType::SCROLL : bHold ? EInputActionType::HOLD : EInputActionType::PRESS;
	const FText* Wording = ActionTypes.Find(Type);
	return Wording != nullptr ? *Wording : FText();
}

FKey UCorvainHelperLibrary::ConvertActionKeyToTriggerAxis(FKey Key)
{
	static const TMap<FKey, FKey> Axes = {
		{FKey(TEXT("Gamepad_RightTrigger")), FKey(TEXT("Gamepad_RightTriggerAxis"))},
		{FKey(TEXT("Gamepad_LeftTrigger")), FKey(TEXT("Gamepad_LeftTriggerAxis"))},
		{FKey(TEXT("Gamepad_LeftStick_Up")), FKey(TEXT("Gamepad_LeftY"))},
		{FKey(TEXT("Gamepad_LeftStick_Down")), FKey(TEXT("Gamepad_LeftY"))},
		{FKey(TEXT("Gamepad_LeftStick_Right")), FKey(TEXT("Gamepad_LeftX"))},
		{FKey(TEXT("Gamepad_LeftStick_Left")), FKey(TEXT("Gamepad_LeftX"))},
		{FKey(TEXT("Gamepad_RightStick_Up")), FKey(TEXT("Gamepad_RightY"))},
		{FKey(TEXT("Gamepad_RightStick_Down")), FKey(TEXT("Gamepad_RightY"))},
		{FKey(TEXT("Gamepad_RightStick_Right")), FKey(TEXT("Gamepad_RightX"))},
		{FKey(TEXT("Gamepad_RightStick_Left")), FKey(TEXT("Gamepad_RightX"))},
	};
	const FKey* Axis = Axes.Find(Key);
	return Axis != nullptr ? *Axis : Key;
}
