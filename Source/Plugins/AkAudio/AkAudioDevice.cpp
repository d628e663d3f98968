#include "AkAudioDevice.h"

#include "AkAudioRecorder.h"
#include "AkComponent.h"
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
	EventCallbacks.Empty();
	AudioLevels.Empty();
}

void FAkAudioDevice::RegisterEventCallback(uint32 PlayingId, int32 CallbackMask, const FOnAkPostEventCallback& Callback, UAkComponent* Component)
{
	if (PlayingId == 0)
	{
		return;
	}
	FEventCallback& Entry = EventCallbacks.Add(PlayingId);
	Entry.CallbackMask = CallbackMask;
	Entry.Callback = Callback;
	Entry.Component = Component;
}

bool FAkAudioDevice::CompleteEvent(uint32 PlayingId)
{
	FEventCallback Entry;
	if (!EventCallbacks.RemoveAndCopyValue(PlayingId, Entry))
	{
		return false;
	}
	AudioLevels.Remove(PlayingId);
	if (UAkComponent* Component = Entry.Component.Get())
	{
		Component->FinishPlayingId(PlayingId);
	}
	if ((Entry.CallbackMask & AkCallbackMaskOf(EAkCallbackType::EndOfEvent)) != 0 && Entry.Callback.IsBound())
	{
		UAkEventCallbackInfo* Info = NewObject<UAkEventCallbackInfo>();
		Info->PlayingID = int32(PlayingId);
		Entry.Callback.Execute(EAkCallbackType::EndOfEvent, Info);
	}
	return true;
}

void FAkAudioDevice::DropEventCallback(uint32 PlayingId)
{
	EventCallbacks.Remove(PlayingId);
	AudioLevels.Remove(PlayingId);
}

void FAkAudioDevice::SetAudioLevel(uint32 PlayingId, float Level)
{
	AudioLevels.Add(PlayingId, Level);
}

float FAkAudioDevice::GetAudioLevel(uint32 PlayingId) const
{
	const float* Level = AudioLevels.Find(PlayingId);
	return Level != nullptr ? *Level : 0.f;
}

float FAkAudioDevice::GetLoudestAudioLevel() const
{
	float Loudest = 0.f;
	for (const TPair<uint32, float>& Level : AudioLevels)
	{
		Loudest = FMath::Max(Loudest, Level.Value);
	}
	return Loudest;
}
