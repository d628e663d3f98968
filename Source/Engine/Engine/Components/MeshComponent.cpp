#include "Components/MeshComponent.h"

UMeshComponent::UMeshComponent() = default;

UMeshComponent::UMeshComponent(const FObjectInitializer& ObjectInitializer)
	: UPrimitiveComponent(ObjectInitializer)
{
}
