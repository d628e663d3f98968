#include "AkComponent.h"

#include "AkAudioDevice.h"

UAkComponent::UAkComponent() = default;

UAkComponent::UAkComponent(const FObjectInitializer& ObjectInitializer)
	: USceneComponent(ObjectInitializer)
{
}

int32 UAkComponent::PostAkEvent(UAkAudioEvent* Event, int32 CallbackMask, const FString& InEventName)
{
	if (IsValid(Event))
	{
		return PostEventNamed(Event->GetEventName());
	}
	return PostEventNamed(InEventName);
}

int32 UAkComponent::PostAkEvent(UAkAudioEvent* Event, int32 CallbackMask, const FOnAkPostEventCallback& PostEventCallback, const FString& InEventName)
{
	return PostEventNamed(IsValid(Event) ? Event->GetEventName() : InEventName, CallbackMask, &PostEventCallback);
}

int32 UAkComponent::PostAkEventByName(const FString& InEventName)
{
	return PostEventNamed(InEventName);
}

int32 UAkComponent::PostAssociatedAkEvent(int32 CallbackMask)
{
	return PostAkEvent(AkAudioEvent, CallbackMask, EventName);
}

int32 UAkComponent::PostEventNamed(const FString& Name, int32 CallbackMask, const FOnAkPostEventCallback* Callback)
{
	if (Name.IsEmpty())
	{
		return 0;
	}
	FAkAudioDevice* Device = FAkAudioDevice::Get();
	const uint32 PlayingId = Device->NewPlayingId();
	PlayingIds.Add(PlayingId);
	Device->RegisterEventCallback(PlayingId, CallbackMask, Callback != nullptr ? *Callback : FOnAkPostEventCallback(), this);
	Record(EAkComponentCallKind::PostEvent, Name).PlayingId = PlayingId;
	return int32(PlayingId);
}

void UAkComponent::Stop()
{
	for (const uint32 PlayingId : PlayingIds)
	{
		FAkAudioDevice::Get()->DropEventCallback(PlayingId);
	}
	PlayingIds.Reset();
	Record(EAkComponentCallKind::Stop, FString());
}

void UAkComponent::SetRTPCValue(UObject* RTPCValue, float Value, int32 InterpolationTimeMs, const FString& RTPC)
{
	// Set every frame by many objects: a parameter already known costs no allocation.
	FString ObjectName;
	if (IsValid(RTPCValue))
	{
		ObjectName = RTPCValue->GetName();
	}
	const FString& Name = IsValid(RTPCValue) ? ObjectName : RTPC;
	if (Name.IsEmpty())
	{
		return;
	}
	if (float* Known = RTPCValues.Find(Name))
	{
		*Known = Value;
	}
	else
	{
		RTPCValues.Add(Name, Value);
	}
	FAkComponentCall& Call = Record(EAkComponentCallKind::SetRTPC, Name);
	Call.Value = Value;
	Call.InterpolationTimeMs = InterpolationTimeMs;
}

void UAkComponent::SetSwitch(UObject* SwitchValue, FString SwitchGroup, FString SwitchState)
{
	if (SwitchGroup.IsEmpty())
	{
		return;
	}
	SwitchStates.Add(SwitchGroup, SwitchState);
	Record(EAkComponentCallKind::SetSwitch, SwitchGroup).State = SwitchState;
}

void UAkComponent::ResetCachedValues()
{
	RTPCValues.Empty();
	SwitchStates.Empty();
	Record(EAkComponentCallKind::ResetCachedValues, FString());
}

void UAkComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (StopWhenOwnerDestroyed && EndPlayReason == EEndPlayReason::Destroyed && IsPlaying())
	{
		Stop();
	}
	USceneComponent::EndPlay(EndPlayReason);
}

FAkComponentCall& UAkComponent::Record(EAkComponentCallKind Kind, const FString& Name)
{
	// A reused slot keeps its texts' storage.
	FAkComponentCall& Call = Calls.Add_GetRef();
	Call.Kind = Kind;
	Call.Name = Name;
	Call.State.Reset();
	Call.Value = 0.f;
	Call.InterpolationTimeMs = 0;
	Call.PlayingId = 0;
	return Call;
}
