/*
 * Answers two queries about the platform's audio output from the current sound engine's ZRN
 * device, falling back to a fixed value without one.
 */
#include "AkZRNGameplayStatics.h"

#include "AkAudioDevice.h"

int32 UAkZRNGameplayStatics::GetSystemAudioOutput()
{
	FAkAudioDevice* Device = FAkAudioDevice::Get();
	return Device != nullptr ? Device->GetZRNDevice()->SystemAudioOutput : 0;
}

bool UAkZRNGameplayStatics::GetIsUsing3DAudio()
{
	FAkAudioDevice* Device = FAkAudioDevice::Get();
	return Device != nullptr && Device->GetZRNDevice()->bUsing3DAudio;
}
