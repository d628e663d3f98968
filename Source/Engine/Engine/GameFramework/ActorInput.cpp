/*
 * Gives an actor input bindings of its own and reads axis values for it. EnableInput records the
 * controller and pushes the actor's input component onto that controller's stack; DisableInput
 * undoes both.
 */
#include "GameFramework/Actor.h"

#include "Components/InputComponent.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerInput.h"
#include "InputCoreTypes.h"

float AActor::GetInputAxisValue(const FName InputAxisName) const
{
	return InputComponent != nullptr ? InputComponent->GetAxisValue(InputAxisName) : 0.f;
}

float AActor::GetInputAxisKeyValue(const FKey& InputAxisKey) const
{
	// The first valid controller that has a PlayerInput answers, even with 0; later ones are not
	// asked and values are not summed.
	for (const APlayerController* Controller : InputEnabledFor)
	{
		if (IsValid(Controller) && Controller->PlayerInput != nullptr)
		{
			return Controller->PlayerInput->GetKeyValue(InputAxisKey);
		}
	}
	return 0.f;
}

void AActor::EnableInput(APlayerController* PlayerController)
{
	if (PlayerController == nullptr)
	{
		return;
	}
	InputEnabledFor.AddUnique(PlayerController);
	// As the engine does: the actor's bindings live on an input component of its own, pushed onto
	// the controller's input stack.
	if (InputComponent == nullptr)
	{
		InputComponent = NewObject<UInputComponent>(this, UInputComponent::StaticClass(), MakeFreeObjectName(this, UInputComponent::StaticClass(), TEXT("InputComponent")));
		InputComponent->RegisterComponent();
	}
	// The one component is shared by every controller enabled on this actor, and has to exist
	// before this push.
	PlayerController->PushInputComponent(InputComponent);
}

void AActor::DisableInput(APlayerController* PlayerController)
{
	// The input component itself is kept, so its bindings are there again when input is next
	// enabled.
	InputEnabledFor.Remove(PlayerController);
	if (PlayerController != nullptr && InputComponent != nullptr)
	{
		PlayerController->PopInputComponent(InputComponent);
	}
}
