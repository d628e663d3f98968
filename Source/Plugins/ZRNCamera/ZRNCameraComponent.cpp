/*
 * Picks the modifier class that registration uses unless another is set.
 */
#include "ZRNCameraComponent.h"

#include "CameraModifier_ZRNCameraComponent.h"

UZRNCameraComponent::UZRNCameraComponent()
{
	ModifierClass = UCameraModifier_ZRNCameraComponent::StaticClass();
}
