/*
 * Turns input actions into ability input. Each entry of the bind enum gets a pressed and a
 * released binding that carry its value as InputID, which the handlers match against the
 * abilities. Confirm and cancel arrive through actions of their own or through their InputIDs, and
 * both ways end in the same broadcasts.
 */
#include "AbilitySystemComponent.h"

#include "Components/InputComponent.h"
#include "UObject/Enum.h"

DEFINE_LOG_CATEGORY_STATIC(LogAbilityInput, Log, All);

void UAbilitySystemComponent::BindAbilityActivationToInputComponent(UInputComponent* InputComponent, FGameplayAbilityInputBinds BindInfo)
{
	if (InputComponent == nullptr)
	{
		return;
	}
	if (const UEnum* EnumBinds = BindInfo.GetBindEnum())
	{
		// The generated "_MAX" entry names no input.
		const int32 NumInputs = EnumBinds->ContainsExistingMax() ? EnumBinds->NumEnums() - 1 : EnumBinds->NumEnums();
		for (int32 Index = 0; Index < NumInputs; ++Index)
		{
			const FName ActionName(*EnumBinds->GetNameStringByIndex(Index));
			// The ID is the entry's value, not its position: an entry Fire = 5 binds the action
			// "Fire" to InputID 5.
			const int32 InputID = int32(EnumBinds->GetValueByIndex(Index));
			FInputActionBinding Pressed;
			Pressed.ActionName = ActionName;
			Pressed.KeyEvent = IE_Pressed;
			Pressed.ActionDelegate.BindUObject(this, &UAbilitySystemComponent::AbilityLocalInputPressed, InputID);
			InputComponent->AddActionBinding(MoveTemp(Pressed));
			FInputActionBinding Released;
			Released.ActionName = ActionName;
			Released.KeyEvent = IE_Released;
			Released.ActionDelegate.BindUObject(this, &UAbilitySystemComponent::AbilityLocalInputReleased, InputID);
			InputComponent->AddActionBinding(MoveTemp(Released));
		}
	}
	else
	{
		UE_LOG(LogAbilityInput, Error, TEXT("%s: no enum \"%s\" names the ability inputs; only confirm and cancel are bound"), *GetName(), *BindInfo.EnumName);
	}
	InputComponent->BindAction(FName(*BindInfo.ConfirmTargetCommand), IE_Pressed, this, &UAbilitySystemComponent::LocalInputConfirm);
	InputComponent->BindAction(FName(*BindInfo.CancelTargetCommand), IE_Pressed, this, &UAbilitySystemComponent::LocalInputCancel);
	// AbilityLocalInputPressed compares presses with these two IDs before it looks at any ability.
	GenericConfirmInputID = BindInfo.ConfirmTargetInputID;
	GenericCancelInputID = BindInfo.CancelTargetInputID;
}

void UAbilitySystemComponent::LocalInputConfirm()
{
	GenericLocalConfirmCallbacks.Broadcast();
}

void UAbilitySystemComponent::LocalInputCancel()
{
	GenericLocalCancelCallbacks.Broadcast();
}
