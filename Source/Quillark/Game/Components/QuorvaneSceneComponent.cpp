/*
 * Forwards transform updates to the base class with both arguments unchanged.
 */
#include "Game/Components/QuorvaneSceneComponent.h"

void UQuorvaneSceneComponent::OnUpdateTransform(EUpdateTransformFlags UpdateTransformFlags, ETeleportType Teleport)
{
	Super::OnUpdateTransform(UpdateTransformFlags, Teleport);
}
