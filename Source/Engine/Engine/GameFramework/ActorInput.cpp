#include "GameFramework/Actor.h"

#include "Components/InputComponent.h"

float AActor::GetInputAxisValue(const FName InputAxisName) const
{
	return InputComponent != nullptr ? InputComponent->GetAxisValue(InputAxisName) : 0.f;
}
