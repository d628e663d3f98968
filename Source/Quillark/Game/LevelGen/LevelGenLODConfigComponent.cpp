/*
 * A component that only carries build settings, so it never ticks.
 */
#include "Game/LevelGen/LevelGenLODConfigComponent.h"

ULevelGenLODConfigComponent::ULevelGenLODConfigComponent()
{
	PrimaryComponentTick.bCanEverTick = false;
}
