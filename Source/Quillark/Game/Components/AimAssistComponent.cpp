#include "Game/Components/AimAssistComponent.h"

UAimAssistComponent::UAimAssistComponent()
{
	SetIsReplicatedByDefault(true);
}

UAimAssistComponent::UAimAssistComponent(const FObjectInitializer& ObjectInitializer)
	: UActorComponent(ObjectInitializer)
{
	SetIsReplicatedByDefault(true);
}
