/*
 * Turns requests on a sound component into kept state: parameter and switch values, position,
 * room, reverbs and occlusion timing. Posts, parameter sets, switch sets and resets also enter the
 * call script through Record. TickComponent drives the per-frame position and the timed occlusion
 * work, while rooms and reverbs wait for a caller to ask.
 */
#include "AkComponent.h"

#include "AkAudioDevice.h"
#include "AkAudioEvent.h"
#include "AkAudioNames.h"
#include "AkLateReverbComponent.h"
#include "AkRoomComponent.h"
#include "AkSpatialAudioSubsystem.h"
#include "Engine/World.h"

UAkComponent::UAkComponent() = default;

UAkComponent::UAkComponent(const FObjectInitializer& ObjectInitializer)
	: UAkGameObject(ObjectInitializer)
{
}

int32 UAkComponent::PostAkEvent(UAkAudioEvent* Event, int32 CallbackMask, const FString& InEventName)
{
	return PostEventNamed(IsValid(Event) ? Event->GetEventName() : InEventName, CallbackMask);
}

int32 UAkComponent::PostAkEvent(UAkAudioEvent* Event, int32 CallbackMask, const FOnAkPostEventCallback& PostEventCallback, const FString& InEventName)
{
	return PostEventNamed(IsValid(Event) ? Event->GetEventName() : InEventName, CallbackMask, &PostEventCallback);
}

int32 UAkComponent::PostAkEventByName(const FString& InEventName)
{
	return PostEventNamed(InEventName);
}

void UAkComponent::SetRTPCValue(UObject* RTPCValue, float Value, int32 InterpolationTimeMs, const FString& RTPC)
{
	// Set every frame by many objects: a parameter already known costs no allocation.
	FString ObjectName;
	if (IsValid(RTPCValue))
	{
		ObjectName = RTPCValue->GetName();
	}
	// Both choices are named strings, so Name refers to one of them without a copy; ObjectName
	// sits outside the if block to outlive that reference.
	const FString& Name = IsValid(RTPCValue) ? ObjectName : RTPC;
	if (Name.IsEmpty() || FAkAudioDevice::Get() == nullptr || !AkAudioNames::Accepts(Name))
	{
		return;
	}
	// The target value is stored at once and the interpolation time is only recorded: 5 over 200
	// ms reads back as 5 immediately.
	FindOrAddRTPCValue(Name) = Value;
	FAkComponentCall& Call = Record(EAkComponentCallKind::SetRTPC, Name);
	Call.Value = Value;
	Call.InterpolationTimeMs = InterpolationTimeMs;
	UE_LOG(LogAkAudio, Verbose, TEXT("parameter %s = %g (%d ms) on %s"), *Name, Value, InterpolationTimeMs, *AkAudioNames::Describe(GetOwner()));
}

void UAkComponent::SetSwitch(UObject* SwitchValue, FString SwitchGroup, FString SwitchState)
{
	if (SwitchGroup.IsEmpty() || FAkAudioDevice::Get() == nullptr || !AkAudioNames::Accepts(SwitchGroup) || !AkAudioNames::Accepts(SwitchState))
	{
		return;
	}
	// Add replaces the group's earlier state, so a group holds one state at a time.
	SwitchStates.Add(SwitchGroup, SwitchState);
	Record(EAkComponentCallKind::SetSwitch, SwitchGroup).State = SwitchState;
	UE_LOG(LogAkAudio, Log, TEXT("switch %s = %s on %s"), *SwitchGroup, *SwitchState, *AkAudioNames::Describe(GetOwner()));
}

void UAkComponent::SetAttenuationScalingFactor(float Value)
{
	AttenuationScalingFactor = Value;
	UE_LOG(LogAkAudio, Verbose, TEXT("attenuation scaling %g on %s"), Value, *AkAudioNames::Describe(GetOwner()));
}

float UAkComponent::GetAttenuationRadius() const
{
	// A radius of 2000 with a factor of 1.5 gives 3000. A component that has just an event name
	// gets 0, since the radius comes from the asset.
	return IsValid(AkAudioEvent) ? AkAudioEvent->GetMaxAttenuationRadius() * AttenuationScalingFactor : 0.f;
}

void UAkComponent::SetAutoPauseState(bool bPaused)
{
	bAutoPaused = bPaused;
}

void UAkComponent::UpdateGameObjectPosition()
{
	if (FAkAudioDevice::Get() == nullptr)
	{
		return;
	}
	LastGameObjectPosition = GetComponentLocation();
	++NumPositionUpdates;
}

void UAkComponent::EnsureRegisteredWithWwise()
{
	// Once set, the flag stays set even if the device later goes away.
	bRegisteredWithSoundEngine = bRegisteredWithSoundEngine || FAkAudioDevice::Get() != nullptr;
}

void UAkComponent::UpdateOcclusionObstruction()
{
	// Restarting the timer here means a direct call also puts off the next timed check by a full
	// interval.
	SinceOcclusionUpdate = 0.f;
	++NumOcclusionUpdates;
}

void UAkComponent::UpdateSpatialAudioRoomImmediate()
{
	FAkAudioDevice* Device = FAkAudioDevice::Get();
	UAkSpatialAudioSubsystem* Rooms = GetWorld() != nullptr ? GetWorld()->GetSubsystem<UAkSpatialAudioSubsystem>() : nullptr;
	if (Device == nullptr || Rooms == nullptr)
	{
		return;
	}
	UAkRoomComponent* Room = Rooms->FindRoomAt(GetComponentLocation());
	// A destroyed current room reads as null here, so going from it to no room counts as no change
	// and logs nothing.
	if (Room == CurrentRoom.Get())
	{
		return;
	}
	CurrentRoom = Room;
	if (Device->GetSpatialAudioListener() == this)
	{
		UE_LOG(LogAkAudio, Log, TEXT("listener room %s"), Room != nullptr ? *Room->GetName() : TEXT("none"));
	}
}

void UAkComponent::UpdateAkLateReverbComponentList(const FVector& Location)
{
	// Emptied before the checks, so an early return leaves no reverbs from an earlier location.
	LateReverbComponents.Reset();
	UAkSpatialAudioSubsystem* Rooms = GetWorld() != nullptr ? GetWorld()->GetSubsystem<UAkSpatialAudioSubsystem>() : nullptr;
	if (FAkAudioDevice::Get() == nullptr || Rooms == nullptr || !bUseReverbVolumes)
	{
		return;
	}
	Rooms->FindLateReverbsAt(Location, LateReverbComponents);
}

float& UAkComponent::FindOrAddRTPCValue(const FString& Name)
{
	const int32 Len = Name.Len();
	for (const FKnownRTPC& Known : KnownRTPCs)
	{
		// This match is case-sensitive but the map's is not, so "Volume" and "volume" take two
		// entries here that point to the same map value.
		if (Known.Name.Len() == Len && FCString::Strcmp(*Known.Name, *Name) == 0)
		{
			return *Known.Value;
		}
	}
	float* Value = RTPCValues.Find(Name);
	if (Value == nullptr)
	{
		// The map may move every value it holds as it grows.
		KnownRTPCs.Reset();
		Value = &RTPCValues.Add(Name, 0.f);
	}
	if (KnownRTPCs.Num() == MaxKnownRTPCs)
	{
		// A ninth name drops all eight shortcuts and becomes the first of a new set, which keeps
		// the array in its inline storage. The values stay in the map.
		KnownRTPCs.Reset();
	}
	KnownRTPCs.Add({Name, Value});
	return *Value;
}

void UAkComponent::ResetCachedValues()
{
	// The shortcuts point into RTPCValues and must go with it, or the next set of a known name
	// would write to freed memory.
	KnownRTPCs.Reset();
	RTPCValues.Empty();
	SwitchStates.Empty();
	Record(EAkComponentCallKind::ResetCachedValues, FString());
}

void UAkComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	UAkGameObject::TickComponent(DeltaTime, TickType, ThisTickFunction);
	if (bWantsPerFrameUpdate)
	{
		UpdateGameObjectPosition();
	}
	if (OcclusionRefreshInterval > 0.f && HasActiveEvents())
	{
		SinceOcclusionUpdate += DeltaTime;
		// Time adds up only while events are active. With an interval of 0.2 and ticks of 0.0625,
		// the fourth tick reaches 0.25 and checks; the timer then restarts from 0, dropping the
		// extra 0.05.
		if (SinceOcclusionUpdate >= OcclusionRefreshInterval)
		{
			UpdateOcclusionObstruction();
		}
	}
}

void UAkComponent::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// Other end reasons, such as a level being unloaded, leave the ids in place, and a silent
	// component records no Stop.
	if (StopWhenOwnerDestroyed && EndPlayReason == EEndPlayReason::Destroyed && IsPlaying())
	{
		Stop();
	}
	UAkGameObject::EndPlay(EndPlayReason);
}
