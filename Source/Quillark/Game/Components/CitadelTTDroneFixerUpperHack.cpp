/*
 * Enables ticking and automatic activation for Blueprints built on this component.
 */
#include "Game/Components/CitadelTTDroneFixerUpperHack.h"

UCitadelTTDroneFixerUpperHack::UCitadelTTDroneFixerUpperHack()
{
	PrimaryComponentTick.bCanEverTick = true;
	bAutoActivate = true;
}
