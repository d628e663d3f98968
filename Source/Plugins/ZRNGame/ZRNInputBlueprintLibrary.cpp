#include "ZRNInputBlueprintLibrary.h"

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
