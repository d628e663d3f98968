#include "ZRNInputBlueprintLibrary.h"

#include "GameFramework/InputSettings.h"

namespace
{
struct FZRNBindings
{
	TArray<FZRNInputAction> Actions;
	TArray<FZRNInputAxis> Axes;
};

FZRNBindings& GetBindings()
{
	static FZRNBindings Bindings;
	return Bindings;
}
}

void UZRNInputBlueprintLibrary::BindZRNGamepadInputAction(const FZRNInputAction& Action)
{
	TArray<FZRNInputAction>& Actions = GetBindings().Actions;
	Actions.RemoveAll([&Action](const FZRNInputAction& Bound)
		{ return Bound.ActionName.Equals(Action.ActionName) && Bound.Key.IsGamepadKey() == Action.Key.IsGamepadKey(); });
	Actions.Add(Action);
}

void UZRNInputBlueprintLibrary::BindZRNGamepadInputAxis(const FZRNInputAxis& Axis)
{
	TArray<FZRNInputAxis>& Axes = GetBindings().Axes;
	Axes.RemoveAll([&Axis](const FZRNInputAxis& Bound)
		{ return Bound.AxisName.Equals(Axis.AxisName) && Bound.Key.IsGamepadKey() == Axis.Key.IsGamepadKey(); });
	Axes.Add(Axis);
}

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

const TArray<FZRNInputAction>& UZRNInputBlueprintLibrary::GetBoundActions()
{
	return GetBindings().Actions;
}

const TArray<FZRNInputAxis>& UZRNInputBlueprintLibrary::GetBoundAxes()
{
	return GetBindings().Axes;
}

void UZRNInputBlueprintLibrary::ResetBindings()
{
	GetBindings().Actions.Empty();
	GetBindings().Axes.Empty();
}
