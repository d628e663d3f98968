#include "AkGameplayStatics.h"

#include "AkAudioDevice.h"

void UAkGameplayStatics::StopAll()
{
	if (FAkAudioDevice* Device = FAkAudioDevice::Get())
	{
		Device->StopAllSounds();
	}
}
