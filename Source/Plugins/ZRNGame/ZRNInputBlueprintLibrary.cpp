/*
 * Keeps one process-wide set of action and axis bindings in memory and answers lookups by name
 * from it, in several cases falling back to the project's input settings. The bind functions write
 * only to the in-memory set; the settings are read, not changed. Mappings that come from the
 * settings pass through the Make functions, so callers get the same record type from either
 * source. Order matters throughout: the single-result lookups return the first match.
 */
#include "ZRNInputBlueprintLibrary.h"

#include "GameFramework/InputSettings.h"

namespace
{
struct FZRNBindings
{
	TArray<FZRNInputAction> Actions;
	TArray<FZRNInputAxis> Axes;
};

// The static is built on the first call and shared by every later one, so a change made through
// the returned reference is seen by all functions here.
FZRNBindings& GetBindings()
{
	static FZRNBindings Bindings;
	return Bindings;
}

// Puts a key in exactly one kind and returns the flag for that kind. Whatever is neither gamepad
// nor mouse counts as keyboard, an unset key included.
bool IsOfAskedKind(const FKey& Key, bool bKeyboard, bool bMouse, bool bGamepad)
{
	if (Key.IsGamepadKey())
	{
		return bGamepad;
	}
	// The prefix test takes in keys such as MouseX by name, whether or not the engine counts them
	// as buttons.
	const bool bMouseKey = Key.IsMouseButton() || Key.ToString().StartsWith(TEXT("Mouse"));
	return bMouseKey ? bMouse : bKeyboard;
}

bool IsScaledAsAsked(float BindingScale, float Scale)
{
	// Only the sign is compared, not the size: asked -1 accepts a binding of -0.5, and asked 1
	// refuses it. Asked 0 accepts either direction.
	return Scale == 0.f || (Scale > 0.f) == (BindingScale > 0.f);
}

} // namespace

void UZRNInputBlueprintLibrary::BindZRNGamepadInputAction(const FZRNInputAction& Action)
{
	TArray<FZRNInputAction>& Actions = GetBindings().Actions;
	// Devices are told apart only as gamepad or not, so keyboard and mouse share one slot: binding
	// Jump to SpaceBar and then to LeftMouseButton keeps only the mouse button, while a gamepad
	// binding of Jump stays. Equals is case-sensitive by default.
	Actions.RemoveAll([&Action](const FZRNInputAction& Bound)
		{ return Bound.ActionName.Equals(Action.ActionName) && Bound.Key.IsGamepadKey() == Action.Key.IsGamepadKey(); });
	// Added at the end, so a rebound action moves behind the others in the order that the lookups
	// walk.
	Actions.Add(Action);
}

void UZRNInputBlueprintLibrary::BindZRNGamepadInputAxis(const FZRNInputAxis& Axis)
{
	TArray<FZRNInputAxis>& Axes = GetBindings().Axes;
	// Scale is not part of the match. Binding one axis to W at 1 and then to S at -1 leaves only
	// S.
	Axes.RemoveAll([&Axis](const FZRNInputAxis& Bound)
		{ return Bound.AxisName.Equals(Axis.AxisName) && Bound.Key.IsGamepadKey() == Axis.Key.IsGamepadKey(); });
	Axes.Add(Axis);
}

// Searches the in-memory set alone, without the project settings, and leaves OutAction untouched
// when it returns false.
bool UZRNInputBlueprintLibrary::FindZRNInputActionByName(const FString& ActionName, FZRNInputAction& OutAction, bool bGamepad)
{
	for (const FZRNInputAction& Bound : GetBindings().Actions)
	{
		if (Bound.ActionName.Equals(ActionName) && Bound.Key.IsGamepadKey() == bGamepad)
		{
			OutAction = Bound;
			return true;
		}
	}
	return false;
}

bool UZRNInputBlueprintLibrary::GetZRNInputActionKeys(FName ActionName, TArray<FKey>& OutKeys, bool bGamepad, bool bKeyboardAndMouse, bool bIncludeProjectMappings)
{
	OutKeys.Reset();
	const FString Name = ActionName.ToString();
	// Both sources go through this one filter, which drops unset keys and keys of a device not
	// asked for, and keeps a key found in both from being listed twice.
	const auto Offer = [&](const FKey& Key) {
		if (Key.IsValid() && (Key.IsGamepadKey() ? bGamepad : bKeyboardAndMouse))
		{
			OutKeys.AddUnique(Key);
		}
	};
	for (const FZRNInputAction& Bound : GetBindings().Actions)
	{
		if (Bound.ActionName.Equals(Name))
		{
			Offer(Bound.Key);
		}
	}
	// Null also stands for "not asked for", so the one test below covers both cases.
	const UInputSettings* Settings = bIncludeProjectMappings ? UInputSettings::GetInputSettings() : nullptr;
	if (Settings != nullptr)
	{
		for (const FInputActionKeyMapping& Mapping : Settings->GetActionMappings())
		{
			if (Mapping.ActionName == ActionName)
			{
				Offer(Mapping.Key);
			}
		}
	}
	return OutKeys.Num() > 0;
}

// Appends without clearing, so entries already in OutBindings stay in front.
void UZRNInputBlueprintLibrary::GetZRNInputActionBindings(TArray<FZRNInputAction>& OutBindings)
{
	OutBindings.Append(GetBindings().Actions);
	if (const UInputSettings* Settings = UInputSettings::GetInputSettings())
	{
		for (const FInputActionKeyMapping& Mapping : Settings->GetActionMappings())
		{
			// A mapping is listed even when an in-memory binding has the same name; the in-memory
			// one comes earlier.
			OutBindings.Add(UZRNInputBlueprintLibrary::MakeZRNInputAction(Mapping));
		}
	}
}

void UZRNInputBlueprintLibrary::GetZRNInputAxisBindings(TArray<FZRNInputAxis>& OutBindings)
{
	OutBindings.Append(GetBindings().Axes);
	if (const UInputSettings* Settings = UInputSettings::GetInputSettings())
	{
		for (const FInputAxisKeyMapping& Mapping : Settings->GetAxisMappings())
		{
			OutBindings.Add(UZRNInputBlueprintLibrary::MakeZRNInputAxis(Mapping));
		}
	}
}

bool UZRNInputBlueprintLibrary::IsZRNInputActionBound(FName ActionName)
{
	const FString Name = ActionName.ToString();
	// The key is not looked at, so a binding whose key is unset still counts as bound.
	if (GetBindings().Actions.ContainsByPredicate([&Name](const FZRNInputAction& Bound) { return Bound.ActionName == Name; }))
	{
		return true;
	}
	const UInputSettings* Settings = UInputSettings::GetInputSettings();
	return Settings != nullptr
		&& Settings->GetActionMappings().ContainsByPredicate([ActionName](const FInputActionKeyMapping& Mapping) { return Mapping.ActionName == ActionName; });
}

bool UZRNInputBlueprintLibrary::IsZRNInputAxisBound(FName AxisName)
{
	const FString Name = AxisName.ToString();
	if (GetBindings().Axes.ContainsByPredicate([&Name](const FZRNInputAxis& Bound) { return Bound.AxisName == Name; }))
	{
		return true;
	}
	const UInputSettings* Settings = UInputSettings::GetInputSettings();
	return Settings != nullptr
		&& Settings->GetAxisMappings().ContainsByPredicate([AxisName](const FInputAxisKeyMapping& Mapping) { return Mapping.AxisName == AxisName; });
}

FZRNInputAction UZRNInputBlueprintLibrary::FindZRNInputActionByName(FName ActionName, bool bKeyboard, bool bMouse, bool bGamepad)
{
	const FString Name = ActionName.ToString();
	for (const FZRNInputAction& Bound : GetBindings().Actions)
	{
		// A binding of the wrong kind is passed over rather than ending the search: with only a
		// gamepad binding in memory, asking for keyboard goes on to the settings' keyboard
		// mapping.
		if (Bound.ActionName == Name && IsOfAskedKind(Bound.Key, bKeyboard, bMouse, bGamepad))
		{
			return Bound;
		}
	}
	if (const UInputSettings* Settings = UInputSettings::GetInputSettings())
	{
		for (const FInputActionKeyMapping& Mapping : Settings->GetActionMappings())
		{
			if (Mapping.ActionName == ActionName && IsOfAskedKind(Mapping.Key, bKeyboard, bMouse, bGamepad))
			{
				return UZRNInputBlueprintLibrary::MakeZRNInputAction(Mapping);
			}
		}
	}
	FZRNInputAction None;
	None.ActionName = Name;
	return None;
}

FZRNInputAxis UZRNInputBlueprintLibrary::FindZRNInputAxisByName(FName AxisName, float Scale, bool bKeyboard, bool bMouse, bool bGamepad)
{
	const FString Name = AxisName.ToString();
	for (const FZRNInputAxis& Bound : GetBindings().Axes)
	{
		if (Bound.AxisName == Name && IsOfAskedKind(Bound.Key, bKeyboard, bMouse, bGamepad) && IsScaledAsAsked(Bound.Scale, Scale))
		{
			return Bound;
		}
	}
	if (const UInputSettings* Settings = UInputSettings::GetInputSettings())
	{
		for (const FInputAxisKeyMapping& Mapping : Settings->GetAxisMappings())
		{
			if (Mapping.AxisName == AxisName && IsOfAskedKind(Mapping.Key, bKeyboard, bMouse, bGamepad) && IsScaledAsAsked(Mapping.Scale, Scale))
			{
				return UZRNInputBlueprintLibrary::MakeZRNInputAxis(Mapping);
			}
		}
	}
	// Scale keeps its default of 1 here, so a caller detects a miss by the unset Key, not by the
	// scale.
	FZRNInputAxis None;
	None.AxisName = Name;
	return None;
}

FZRNInputAction UZRNInputBlueprintLibrary::MakeZRNInputAction(const FInputActionKeyMapping& Mapping)
{
	FZRNInputAction Action;
	Action.ActionName = Mapping.ActionName.ToString();
	Action.Key = Mapping.Key;
	// This is the key's identifier, such as SpaceBar, not the localized text that GetDisplayName
	// gives.
	Action.KeyName = Mapping.Key.ToString();
	Action.bShift = Mapping.bShift;
	Action.bCtrl = Mapping.bCtrl;
	Action.bAlt = Mapping.bAlt;
	Action.bCmd = Mapping.bCmd;
	return Action;
}

FZRNInputAxis UZRNInputBlueprintLibrary::MakeZRNInputAxis(const FInputAxisKeyMapping& Mapping)
{
	FZRNInputAxis Axis;
	Axis.AxisName = Mapping.AxisName.ToString();
	Axis.Key = Mapping.Key;
	Axis.KeyName = Mapping.Key.ToString();
	Axis.Scale = Mapping.Scale;
	return Axis;
}

// Returns the live array, not a copy. A later bind or reset changes it, so copy an element before
// keeping it or binding it again.
const TArray<FZRNInputAction>& UZRNInputBlueprintLibrary::GetBoundActions()
{
	return GetBindings().Actions;
}

const TArray<FZRNInputAxis>& UZRNInputBlueprintLibrary::GetBoundAxes()
{
	return GetBindings().Axes;
}

// Afterwards the lookups that fall back to the project settings answer from those alone.
void UZRNInputBlueprintLibrary::ResetBindings()
{
	GetBindings().Actions.Empty();
	GetBindings().Axes.Empty();
}
