/*
 * Checks, logs and stores what the game asks of the sound engine, for reading back later. Get
 * hands out one static device while sound runs. Events posted on plain actors go to the actor's
 * recorder; a sound component at the root posts for itself. An id registered with
 * RegisterEventCallback counts as playing until CompleteEvent ends it and runs its callback, or a
 * stop, a drop or a reset removes it silently.
 */
#include "AkAudioDevice.h"

#include "AkAudioEvent.h"
#include "AkAudioNames.h"
#include "AkAudioRecorder.h"
#include "AkComponent.h"
#include "GameFramework/Actor.h"
#include "Misc/CommandLine.h"
#include "Misc/Parse.h"

DEFINE_LOG_CATEGORY(LogAkAudio);

namespace
{
	// -nosound is read once, when the device is first asked for; tests switch it directly.
	bool& SoundEngineRunning()
	{
		static bool bRunning = !FParse::Param(FCommandLine::Get(), TEXT("nosound"));
		return bRunning;
	}

	FString DescribeRTPCTarget(const AActor* Actor)
	{
		return Actor != nullptr ? Actor->GetName() : FString(TEXT("global"));
	}
}

FAkAudioDevice* FAkAudioDevice::Get()
{
	// The device outlives a switch to not running, so its recordings are still there when sound is
	// switched on again.
	static FAkAudioDevice Device;
	return SoundEngineRunning() ? &Device : nullptr;
}

void FAkAudioDevice::SetSoundEngineRunning(bool bRunning)
{
	// Writes through the returned reference. If this is the first use, -nosound is still parsed,
	// and then this value replaces the result.
	SoundEngineRunning() = bRunning;
}

void FAkAudioDevice::SetCurrentAudioCulture(const FString& AudioCulture)
{
	if (!AkAudioNames::Accepts(AudioCulture))
	{
		return;
	}
	// The request list keeps repeats: asking for one culture twice leaves two entries here but one
	// current culture.
	AudioCultureRequests.Add(AudioCulture);
	CurrentAudioCulture = AudioCulture;
	UE_LOG(LogAkAudio, Log, TEXT("culture %s"), *AudioCulture);
}

void FAkAudioDevice::StopAllSounds(bool bShouldStopUISounds)
{
	++StopAllRequests;
	UE_LOG(LogAkAudio, Log, TEXT("stop all%s"), bShouldStopUISounds ? TEXT(" (with interface sounds)") : TEXT(""));
}

void FAkAudioDevice::StartProfilerCapture(const FString& FileName)
{
	ProfilerCaptureFile = FileName;
	UE_LOG(LogAkAudio, Log, TEXT("profiler capture to %s"), *FileName);
}

void FAkAudioDevice::StopProfilerCapture()
{
	UE_LOG(LogAkAudio, Log, TEXT("profiler capture to %s stopped"), ProfilerCaptureFile.IsEmpty() ? TEXT("nothing") : *ProfilerCaptureFile);
	ProfilerCaptureFile.Reset();
}

void FAkAudioDevice::SetRTPCValue(FName RTPC, float Value, int32 InterpolationTimeMs, AActor* Actor)
{
	if (Actor == nullptr)
	{
		SetGlobalRTPCValue(RTPC, Value, InterpolationTimeMs);
		return;
	}
	// Only a null actor means a global value. An actor that is set but no longer valid fails both
	// lookups below, and the value is dropped rather than applied globally.
	UAkComponent* Component = IsValid(Actor) ? Actor->FindComponentByClass<UAkComponent>() : nullptr;
	if (Component != nullptr)
	{
		// The name's text in a buffer that keeps its storage: no allocation a call.
		static FString NameText;
		// The one buffer is shared by all calls, so this relies on the device being used on the
		// game thread only.
		RTPC.ToString(NameText);
		Component->SetRTPCValue(nullptr, Value, InterpolationTimeMs, NameText);
		return;
	}
	UAkAudioRecorder* Recorder = IsValid(Actor) ? UAkAudioRecorder::Get(Actor) : nullptr;
	// The length is taken from the name itself, so an overlong name is turned away without
	// building its text.
	if (Recorder != nullptr && int32(RTPC.GetStringLength()) <= AkAudioNames::MaxNameLength)
	{
		Recorder->RecordActorRTPC(Actor, RTPC, Value);
		UE_LOG(LogAkAudio, Verbose, TEXT("parameter %s = %g (%d ms) on %s"), *RTPC.ToString(), Value, InterpolationTimeMs, *Actor->GetName());
	}
}

void FAkAudioDevice::SetGlobalRTPCValue(FName RTPC, float Value, int32 InterpolationTimeMs)
{
	if (int32(RTPC.GetStringLength()) > AkAudioNames::MaxNameLength)
	{
		// The text is built for Accepts only on this refused path. Its result is not needed, as
		// the call returns either way.
		AkAudioNames::Accepts(RTPC.ToString());
		return;
	}
	// The interpolation time is only logged: the stored value jumps to its target at once.
	GlobalRTPCValues.Add(RTPC, Value);
	UE_LOG(LogAkAudio, Verbose, TEXT("parameter %s = %g (%d ms) %s"), *RTPC.ToString(), Value, InterpolationTimeMs, *DescribeRTPCTarget(nullptr));
}

void FAkAudioDevice::SetState(const FString& StateGroup, const FString& State)
{
	// The group is the map's key, so an empty one is refused. A later state replaces the group's
	// earlier one.
	if (StateGroup.IsEmpty() || !AkAudioNames::Accepts(StateGroup) || !AkAudioNames::Accepts(State))
	{
		return;
	}
	States.Add(StateGroup, State);
	UE_LOG(LogAkAudio, Log, TEXT("state %s = %s"), *StateGroup, *State);
}

int32 FAkAudioDevice::LoadBank(const FString& BankName)
{
	if (BankName.IsEmpty() || !AkAudioNames::Accepts(BankName) || FailingBanks.Contains(BankName))
	{
		// The name may have been refused for its length, so the log shows at most MaxNameLength
		// characters of it.
		UE_LOG(LogAkAudio, Log, TEXT("load bank %s failed"), *BankName.Left(AkAudioNames::MaxNameLength));
		return AkResult::Fail;
	}
	// A set, not a count: loading a bank twice succeeds twice, yet a single unload removes it.
	LoadedBanks.Add(BankName);
	UE_LOG(LogAkAudio, Log, TEXT("load bank %s"), *BankName);
	return AkResult::Success;
}

int32 FAkAudioDevice::UnloadBank(const FString& BankName)
{
	// Remove reports how many entries it took out, so lookup and removal are one step and a second
	// unload fails.
	if (LoadedBanks.Remove(BankName) == 0)
	{
		UE_LOG(LogAkAudio, Log, TEXT("unload bank %s failed: not loaded"), *BankName.Left(AkAudioNames::MaxNameLength));
		return AkResult::Fail;
	}
	UE_LOG(LogAkAudio, Log, TEXT("unload bank %s"), *BankName);
	return AkResult::Success;
}

void FAkAudioDevice::SetBankLoadFails(const FString& BankName, bool bFails)
{
	// Affects later loads only: a bank that is already loaded stays loaded.
	if (bFails)
	{
		FailingBanks.Add(BankName);
	}
	else
	{
		FailingBanks.Remove(BankName);
	}
}

void FAkAudioDevice::SetBusConfig(const FString& BusName, uint32 ChannelConfig)
{
	if (BusName.IsEmpty() || !AkAudioNames::Accepts(BusName))
	{
		return;
	}
	BusConfigs.Add(BusName, ChannelConfig);
	// Unpacked only for the log line; the map holds the packed word.
	const FAkChannelConfiguration Config = FAkChannelConfiguration::FromWord(ChannelConfig);
	UE_LOG(LogAkAudio, Log, TEXT("bus %s config 0x%x (%u channels, type %u, mask 0x%x)"), *BusName, ChannelConfig, Config.NumChannels, Config.ConfigType,
		Config.ChannelMask);
}

void FAkAudioDevice::SetAttenuationScalingFactor(AActor* Actor, float ScalingFactor)
{
	// Unlike SetRTPCValue, nothing is kept for an actor without a sound component.
	UAkComponent* Component = IsValid(Actor) ? Actor->FindComponentByClass<UAkComponent>() : nullptr;
	if (Component != nullptr)
	{
		Component->SetAttenuationScalingFactor(ScalingFactor);
	}
}

void FAkAudioDevice::SetSpatialAudioListener(UAkComponent* Listener)
{
	// Held weakly: once the component is destroyed the getter returns null, with no call needed to
	// clear it.
	SpatialAudioListener = Listener;
	UE_LOG(LogAkAudio, Log, TEXT("spatial audio listener %s"), *AkAudioNames::Describe(Listener));
}

const TCHAR* FAkAudioDevice::GetWindowsDeviceName(int32 DeviceIndex) const
{
	// The pointer leads into the stored names, so it must not be kept past the next
	// SetActiveOutputDeviceNames.
	return ActiveOutputDeviceNames.IsValidIndex(DeviceIndex) ? *ActiveOutputDeviceNames[DeviceIndex] : nullptr;
}

uint32 FAkAudioDevice::NewPlayingId()
{
	// 0 stands for a failed post, so the wrap must skip it: after 4294967295 the first increment
	// gives 0 and the second gives 1.
	if (++LastPlayingId == 0)
	{
		++LastPlayingId;
	}
	return LastPlayingId;
}

uint32 FAkAudioDevice::PostEvent(UAkAudioEvent* Event, AActor* Actor)
{
	return IsValid(Event) ? PostEvent(Event->GetEventName(), Actor) : 0;
}

uint32 FAkAudioDevice::PostEvent(const FString& EventName, AActor* Actor)
{
	UAkAudioRecorder* Recorder = UAkAudioRecorder::Get(Actor);
	if (EventName.IsEmpty() || !IsValid(Actor) || Recorder == nullptr || !AkAudioNames::Accepts(EventName))
	{
		return 0;
	}
	FAkPostedEvent Posted;
	Posted.EventName = EventName;
	Posted.Actor = Actor;
	// The location is a snapshot; later movement of the actor does not change the record.
	Posted.Location = Actor->GetActorLocation();
	// Drawn after the checks, so a refused post uses up no id.
	Posted.PlayingId = NewPlayingId();
	Recorder->Record(Posted);
	UE_LOG(LogAkAudio, Log, TEXT("post %s on %s (playing id %u)"), *EventName, *Actor->GetName(), Posted.PlayingId);
	return Posted.PlayingId;
}

uint32 FAkAudioDevice::PostEventOnActor(const FString& EventName, AActor* Actor, uint32 /*Flags*/, bool bStopWhenOwnerDestroyed)
{
	if (!IsValid(Actor))
	{
		return 0;
	}
	// Only the root is looked at. A sound component attached further down does not take the post,
	// which then goes to the actor.
	if (UAkComponent* Root = Cast<UAkComponent>(Actor->GetRootComponent()))
	{
		// Set before posting, and on the component as a whole rather than on this one playing id.
		Root->SetStopWhenOwnerDestroyed(bStopWhenOwnerDestroyed);
		return uint32(Root->PostAkEventByName(EventName));
	}
	const uint32 PlayingId = PostEvent(EventName, Actor);
	if (PlayingId != 0 && bStopWhenOwnerDestroyed)
	{
		if (UAkAudioRecorder* Recorder = UAkAudioRecorder::Get(Actor))
		{
			Recorder->StopWhenDestroyed(Actor, PlayingId);
		}
	}
	return PlayingId;
}

bool FAkAudioDevice::ExecuteActionOnPlayingId(EAkActionOnEventType Action, uint32 PlayingId, int32 TransitionDurationMs, EAkCurveInterpolation FadeCurve)
{
	// Recorded before the lookup, so actions on unknown ids are kept too.
	FPlayingIdAction& Recorded = PlayingIdActions.Add_GetRef();
	Recorded.Action = Action;
	Recorded.PlayingId = PlayingId;
	Recorded.TransitionDurationMs = TransitionDurationMs;
	Recorded.FadeCurve = FadeCurve;
	UE_LOG(LogAkAudio, Log, TEXT("action %d on playing id %u (%d ms)"), int32(Action), PlayingId, TransitionDurationMs);
	// Ids become known through RegisterEventCallback, which PostEvent does not itself call.
	const FEventCallback* Entry = EventCallbacks.Find(PlayingId);
	if (Entry == nullptr)
	{
		return false;
	}
	if (Action == EAkActionOnEventType::Stop)
	{
		// Entry points into the map and dangles once DropEventCallback removes it, so the
		// component is read out first.
		UAkComponent* Component = Entry->Component.Get();
		DropEventCallback(PlayingId);
		if (Component != nullptr)
		{
			Component->FinishPlayingId(PlayingId);
		}
	}
	// Actions other than a stop leave the entry in place and still return true.
	return true;
}

void FAkAudioDevice::AddControllerOutput(uint32 OutputType, int32 ControllerIndex)
{
	ControllerOutputs.Add(ControllerIndex);
}

void FAkAudioDevice::RemoveControllerOutput()
{
	ControllerOutputs.Reset();
}

void FAkAudioDevice::RemoveControllerDevice()
{
	++NumControllerDeviceRemovals;
	ControllerDevice.Reset();
	UE_LOG(LogAkAudio, Log, TEXT("controller device removed"));
}

void FAkAudioDevice::AddMotionForWindowsControllerDevice(const FGuid& DeviceGuid, int32 ControllerId, const FString& InterfaceName)
{
	ControllerDevice = FControllerDevice{DeviceGuid, ControllerId, InterfaceName};
	UE_LOG(LogAkAudio, Log, TEXT("controller device %s (%d, %s)"), *DeviceGuid.ToString(), ControllerId, *InterfaceName);
}

void FAkAudioDevice::SetSpeakerState(bool bActive)
{
	SpeakerState = bActive;
	UE_LOG(LogAkAudio, Log, TEXT("pad speaker %s"), bActive ? TEXT("on") : TEXT("off"));
}

void FAkAudioDevice::StopPlayingID(uint32 PlayingId, int32 TransitionDurationMs, EAkCurveInterpolation FadeCurve)
{
	ExecuteActionOnPlayingId(EAkActionOnEventType::Stop, PlayingId, TransitionDurationMs, FadeCurve);
}

// Registered callbacks are forgotten without running. LastPlayingId is kept, so ids given out
// before a reset are not soon handed out again; the current culture, the spatial audio listener
// and the output device names stay as well.
void FAkAudioDevice::ResetRecording()
{
	ControllerOutputs.Reset();
	ControllerDevice.Reset();
	NumControllerDeviceRemovals = 0;
	SpeakerState.Reset();
	AudioCultureRequests.Empty();
	ProfilerCaptureFile.Reset();
	StopAllRequests = 0;
	GlobalRTPCValues.Empty();
	EventCallbacks.Empty();
	AudioLevels.Empty();
	PlayingIdActions.Empty();
	States.Empty();
	LoadedBanks.Empty();
	FailingBanks.Empty();
	BusConfigs.Empty();
	NumRoomReverbParamClears = 0;
}

void FAkAudioDevice::RegisterEventCallback(uint32 PlayingId, int32 CallbackMask, const FOnAkPostEventCallback& Callback, UAkComponent* Component)
{
	// A failed post's 0 may be passed straight in; it must not become a playing entry.
	if (PlayingId == 0)
	{
		return;
	}
	// An entry marks the id as playing even when the callback is unbound. Registering the same id
	// again overwrites the earlier entry.
	FEventCallback& Entry = EventCallbacks.Add(PlayingId);
	Entry.CallbackMask = CallbackMask;
	Entry.Callback = Callback;
	Entry.Component = Component;
}

bool FAkAudioDevice::CompleteEvent(uint32 PlayingId)
{
	FEventCallback Entry;
	// Taken out of the map before anything else runs, so the callback may post or register events
	// without upsetting Entry, and completing the same id again returns false instead of calling
	// back twice.
	if (!EventCallbacks.RemoveAndCopyValue(PlayingId, Entry))
	{
		return false;
	}
	AudioLevels.Remove(PlayingId);
	// The component is told first, so the callback finds the id already finished. If the component
	// is gone, the callback still runs.
	if (UAkComponent* Component = Entry.Component.Get())
	{
		Component->FinishPlayingId(PlayingId);
	}
	if ((Entry.CallbackMask & AkCallbackMaskOf(EAkCallbackType::EndOfEvent)) != 0 && Entry.Callback.IsBound())
	{
		UAkEventCallbackInfo* Info = NewObject<UAkEventCallbackInfo>();
		// Ids above 2147483647 turn negative here; casting back to uint32 restores them.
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
	// The id is not checked, so a level can be set before or without registration. Completing a
	// registered event, dropping the id or a reset removes it.
	AudioLevels.Add(PlayingId, Level);
}

float FAkAudioDevice::GetAudioLevel(uint32 PlayingId) const
{
	const float* Level = AudioLevels.Find(PlayingId);
	return Level != nullptr ? *Level : 0.f;
}

float FAkAudioDevice::GetLoudestAudioLevel() const
{
	// Starting from 0 gives 0 when there are no levels and also hides negative ones: -3 alone
	// yields 0, -3 and 0.4 yield 0.4.
	float Loudest = 0.f;
	for (const TPair<uint32, float>& Level : AudioLevels)
	{
		Loudest = FMath::Max(Loudest, Level.Value);
	}
	return Loudest;
}
