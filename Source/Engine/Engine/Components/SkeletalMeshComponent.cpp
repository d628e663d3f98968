#include "Components/SkeletalMeshComponent.h"

USkeletalMeshComponent::USkeletalMeshComponent() = default;

USkeletalMeshComponent::USkeletalMeshComponent(const FObjectInitializer& ObjectInitializer)
	: UMeshComponent(ObjectInitializer)
{
}
