/*
 * Asks the sound device for its loudest level on each call.
 */
#include "AkVisualizerComponent.h"

#include "AkAudioDevice.h"

float UAkVisualizerComponent::GetCurrentLevel() const
{
	return FAkAudioDevice::Get()->GetLoudestAudioLevel();
}
