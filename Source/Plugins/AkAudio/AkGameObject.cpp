/*
 * Posts and stops events for a sound object, keeping the ids taken to be playing and the script of
 * calls. Ids enter through PostEventNamed and leave through Stop, FinishPlayingId or the size
 * bound. UAkComponent uses the same PostEventNamed and Record for its own requests.
 */
#include "AkGameObject.h"

#include "AkAudioDevice.h"
#include "AkAudioEvent.h"
#include "AkAudioNames.h"
#include "AkComponent.h"

UAkGameObject::UAkGameObject() = default;

UAkGameObject::UAkGameObject(const FObjectInitializer& ObjectInitializer)
	: USceneComponent(ObjectInitializer)
{
}

int32 UAkGameObject::PostAssociatedAkEvent(int32 CallbackMask)
{
	return PostEventNamed(IsValid(AkAudioEvent) ? AkAudioEvent->GetEventName() : EventName, CallbackMask);
}

int32 UAkGameObject::PostEventNamed(const FString& Name, int32 CallbackMask, const FOnAkPostEventCallback* Callback)
{
	FAkAudioDevice* Device = FAkAudioDevice::Get();
	if (Device == nullptr || Name.IsEmpty() || !AkAudioNames::Accepts(Name))
	{
		return 0;
	}
	// Room is made before adding: with 256 ids held, the next post drops the first and the count
	// stays at 256.
	if (PlayingIds.Num() >= MaxPlayingIds)
	{
		Device->DropEventCallback(PlayingIds[0]);
		PlayingIds.RemoveAt(0);
	}
	const uint32 PlayingId = Device->NewPlayingId();
	PlayingIds.Add(PlayingId);
	// Only sound components end by the device's callbacks; the id is known to it either way.
	Device->RegisterEventCallback(PlayingId, CallbackMask, Callback != nullptr ? *Callback : FOnAkPostEventCallback(), Cast<UAkComponent>(this));
	Record(EAkComponentCallKind::PostEvent, Name).PlayingId = PlayingId;
	UE_LOG(LogAkAudio, Log, TEXT("post %s on %s (playing id %u)"), *Name, *AkAudioNames::Describe(GetOwner() != nullptr ? static_cast<const UObject*>(GetOwner()) : this),
		PlayingId);
	// Callers should compare the result with 0, not test for a positive number, because a large
	// unsigned id turns negative here.
	return int32(PlayingId);
}

void UAkGameObject::Stop()
{
	FAkAudioDevice* Device = FAkAudioDevice::Get();
	if (Device == nullptr)
	{
		return;
	}
	for (const uint32 PlayingId : PlayingIds)
	{
		// The callbacks go first, because this loop needs the ids that Reset clears.
		Device->DropEventCallback(PlayingId);
	}
	PlayingIds.Reset();
	Record(EAkComponentCallKind::Stop, FString());
	UE_LOG(LogAkAudio, Log, TEXT("stop %s"), *AkAudioNames::Describe(GetOwner() != nullptr ? static_cast<const UObject*>(GetOwner()) : this));
}

bool UAkGameObject::bRecordCalls = true;

FAkComponentCall& UAkGameObject::Record(EAkComponentCallKind Kind, const FString& Name)
{
	// Unrecorded, the caller fills one slot no one reads; a reused slot keeps its texts' storage.
	static FAkComponentCall Unrecorded;
	FAkComponentCall& Call = bRecordCalls ? Calls.Add_GetRef() : Unrecorded;
	// Every field is rewritten, since the shared slot still holds the previous call. Callers fill
	// in their own fields before the next Record, which may hand out the same slot.
	Call.Kind = Kind;
	Call.Name = Name;
	Call.State.Reset();
	Call.Value = 0.f;
	Call.InterpolationTimeMs = 0;
	Call.PlayingId = 0;
	return Call;
}
