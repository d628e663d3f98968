/*
 * Turns ticking off, since this component acts only when one of its broadcast functions is called.
 */
#include "Game/Cinematics/CinematicWrapperComponent.h"

UCinematicWrapperComponent::UCinematicWrapperComponent()
{
	PrimaryComponentTick.bCanEverTick = false;
}
