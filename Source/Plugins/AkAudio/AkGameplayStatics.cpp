#include "AkGameplayStatics.h"

#include "AkAudioDevice.h"

void UAkGameplayStatics::StopAll()
{
	if (FAkAudioDevice* Device = FAkAudioDevice::Get())
	{
		Device->StopAllSounds();
	}
}

void UAkGameplayStatics::SetRTPCValue(UObject* RTPCValue, float Value, int32 InterpolationTimeMs, AActor* Actor, FName RTPC)
{
	FAkAudioDevice* Device = FAkAudioDevice::Get();
	if (Device != nullptr && Actor == nullptr)
	{
		Device->SetGlobalRTPCValue(RTPC, Value, InterpolationTimeMs);
	}
}
