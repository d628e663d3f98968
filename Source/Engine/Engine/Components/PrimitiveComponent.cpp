#include "Components/PrimitiveComponent.h"

UPrimitiveComponent::UPrimitiveComponent() = default;

UPrimitiveComponent::UPrimitiveComponent(const FObjectInitializer& ObjectInitializer)
	: USceneComponent(ObjectInitializer)
{
}
