/*
 * Defines both constructors; the component's state comes from its in-class defaults.
 */
#include "Components/ShapeComponent.h"

UShapeComponent::UShapeComponent() = default;

UShapeComponent::UShapeComponent(const FObjectInitializer& ObjectInitializer)
	: UPrimitiveComponent(ObjectInitializer)
{
}
