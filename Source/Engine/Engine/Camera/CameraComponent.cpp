/*
 * Holds just the constructors; the starting values are the header's member initializers.
 */
#include "Camera/CameraComponent.h"

UCameraComponent::UCameraComponent() = default;

UCameraComponent::UCameraComponent(const FObjectInitializer& ObjectInitializer)
	: USceneComponent(ObjectInitializer)
{
}
