#include "Components/BoxComponent.h"

UBoxComponent::UBoxComponent() = default;

UBoxComponent::UBoxComponent(const FObjectInitializer& ObjectInitializer)
	: UShapeComponent(ObjectInitializer)
{
}
