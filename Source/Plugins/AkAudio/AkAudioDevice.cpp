#include "AkAudioDevice.h"

FAkAudioDevice* FAkAudioDevice::Get()
{
	static FAkAudioDevice Device;
	return &Device;
}

void FAkAudioDevice::SetCurrentAudioCulture(const FString& AudioCulture)
{
	AudioCultureRequests.Add(AudioCulture);
	CurrentAudioCulture = AudioCulture;
}

void FAkAudioDevice::StopAllSounds(bool bShouldStopUISounds)
{
	++StopAllRequests;
}

void FAkAudioDevice::SetGlobalRTPCValue(FName RTPC, float Value, int32 InterpolationTimeMs)
{
	GlobalRTPCValues.Add(RTPC, Value);
}

void FAkAudioDevice::ResetRecording()
{
	AudioCultureRequests.Empty();
	StopAllRequests = 0;
	GlobalRTPCValues.Empty();
}
