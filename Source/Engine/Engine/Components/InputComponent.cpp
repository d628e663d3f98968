/*
 * Adds axis and action bindings to their arrays, and zeroes or looks up axis values by name.
 */
#include "Components/InputComponent.h"

UInputComponent::UInputComponent()
{
	bBlockInput = false;
}

UInputComponent::UInputComponent(const FObjectInitializer& ObjectInitializer)
	: UActorComponent(ObjectInitializer)
{
	bBlockInput = false;
}

FInputAxisBinding& UInputComponent::BindAxis(const FName AxisName)
{
	FInputAxisBinding Binding;
	Binding.AxisName = AxisName;
	// The reference points into the array, so use it before another axis is bound: growth can move
	// the elements.
	return AxisBindings.Add_GetRef(MoveTemp(Binding));
}

FInputActionBinding& UInputComponent::AddActionBinding(FInputActionBinding Binding)
{
	return ActionBindings.Add_GetRef(MoveTemp(Binding));
}

void UInputComponent::ClearBindingValues()
{
	for (FInputAxisBinding& Binding : AxisBindings)
	{
		// Only values are reset; the bindings and their handlers stay.
		Binding.AxisValue = 0.f;
	}
}

float UInputComponent::GetAxisValue(const FName AxisName) const
{
	for (const FInputAxisBinding& Binding : AxisBindings)
	{
		if (Binding.AxisName == AxisName)
		{
			return Binding.AxisValue;
		}
	}
	return 0.f;
}
