/*
 * Decides whether the radius test should run: auto-posting on, something to post, and active where
 * that is required.
 */
#include "AkAmbientSoundComponent.h"

bool UAkAmbientSoundComponent::CanEverAutoPostEvents() const
{
	return AutoPostUsingEventRadius && (AkAudioEvent != nullptr || !EventName.IsEmpty());
}

bool UAkAmbientSoundComponent::NeedsParallelTick() const
{
	if (AutoPostUsingEventRadiusOnlyWhenActive && !bIsActive)
	{
		return false;
	}
	return CanEverAutoPostEvents();
}
