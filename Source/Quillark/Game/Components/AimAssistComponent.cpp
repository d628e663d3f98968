#include "Game/Components/AimAssistComponent.h"

#include "Components/SceneComponent.h"

UAimAssistComponent::UAimAssistComponent()
{
	SetIsReplicatedByDefault(true);
}

UAimAssistComponent::UAimAssistComponent(const FObjectInitializer& ObjectInitializer)
	: UActorComponent(ObjectInitializer)
{
	SetIsReplicatedByDefault(true);
}

bool UAimAssistComponent::GetAutoHitData(const FVector& Origin, const FRotator& Rotation, FVector& OutPoint) const
{
	// Until the assist scores targets itself, the one it was given is the point to hit.
	if (!IsValid(CurrentAimAssistTarget))
	{
		return false;
	}
	OutPoint = CurrentAimAssistTarget->GetComponentLocation();
	return true;
}
