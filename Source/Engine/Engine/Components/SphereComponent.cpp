#include "Components/SphereComponent.h"

USphereComponent::USphereComponent() = default;

USphereComponent::USphereComponent(const FObjectInitializer& ObjectInitializer)
	: UShapeComponent(ObjectInitializer)
{
}

float USphereComponent::GetScaledSphereRadius() const
{
	return SphereRadius * GetComponentScale().GetAbsMin();
}
