/*
 * A marker component without per-frame work, so its tick is off.
 */
#include "Game/LevelGen/LevelGenLODIncludeDynamicActorComponent.h"

ULevelGenLODIncludeDynamicActorComponent::ULevelGenLODIncludeDynamicActorComponent()
{
	PrimaryComponentTick.bCanEverTick = false;
}
