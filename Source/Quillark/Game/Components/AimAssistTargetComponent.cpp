#include "Game/Components/AimAssistTargetComponent.h"

UAimAssistTargetComponent::UAimAssistTargetComponent()
{
	PrimaryComponentTick.bCanEverTick = false;
}

bool UAimAssistTargetComponent::IsAimAssistable() const
{
	return OverrideTimer > 0.0001f ? OverrideSettings.bEnableAimAssist : bIsAimAssistable;
}
