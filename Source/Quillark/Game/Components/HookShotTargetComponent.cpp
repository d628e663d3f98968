#include "Game/Components/HookShotTargetComponent.h"

UHookShotTargetComponent::UHookShotTargetComponent()
{
	PrimaryComponentTick.bCanEverTick = false;
	bAutoActivate = true;
}

FVector UHookShotTargetComponent::GetLandingLocation() const
{
	return IsValid(LandingArrowComponent) ? LandingArrowComponent->GetComponentLocation() : GetComponentLocation();
}

void UHookShotTargetComponent::SetArrowComponents(USceneComponent* OrientationArrow, USceneComponent* LandingArrow)
{
	OrientationArrowComponent = OrientationArrow;
	LandingArrowComponent = LandingArrow;
}
