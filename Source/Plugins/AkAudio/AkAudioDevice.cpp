#include "AkAudioDevice.h"

#include "AkAudioRecorder.h"
#include "GameFramework/Actor.h"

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

uint32 FAkAudioDevice::NewPlayingId()
{
	if (++LastPlayingId == 0)
	{
		++LastPlayingId;
	}
	return LastPlayingId;
}

uint32 FAkAudioDevice::PostEvent(const FString& EventName, AActor* Actor)
{
	UAkAudioRecorder* Recorder = UAkAudioRecorder::Get(Actor);
	if (EventName.IsEmpty() || !IsValid(Actor) || Recorder == nullptr)
	{
		return 0;
	}
	FAkPostedEvent Posted;
	Posted.EventName = EventName;
	Posted.Actor = Actor;
	Posted.Location = Actor->GetActorLocation();
	Posted.PlayingId = NewPlayingId();
	Recorder->Record(Posted);
	return Posted.PlayingId;
}

void FAkAudioDevice::AddControllerOutput(uint32 OutputType, int32 ControllerIndex)
{
	ControllerOutputs.Add(ControllerIndex);
}

void FAkAudioDevice::RemoveControllerOutput()
{
	ControllerOutputs.Reset();
}

void FAkAudioDevice::ResetRecording()
{
	ControllerOutputs.Reset();
	AudioCultureRequests.Empty();
	StopAllRequests = 0;
	GlobalRTPCValues.Empty();
}
