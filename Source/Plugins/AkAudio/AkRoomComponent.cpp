/*
 * Gives each room component an id at construction and keeps the world's room list in step with the
 * component's registration. Registering adds the room to the world's UAkSpatialAudioSubsystem and
 * unregistering takes it out, so point queries there find the room only in between. Name, volume
 * and reverb are looked up through the owner on each call, so a change of owner needs no update
 * here.
 */
#include "AkRoomComponent.h"

#include "AkAudioDevice.h"
#include "AkAudioEvent.h"
#include "AkAuxBus.h"
#include "AkLateReverbComponent.h"
#include "AkSpatialAudioSubsystem.h"
#include "AkSpatialAudioVolume.h"
#include "Engine/World.h"

namespace
{
	int64 NewRoomId()
	{
		// One counter serves both constructors and all worlds: it starts at 0, so the first id is
		// 1 and the next 2. Class default objects draw ids too, so placed rooms need not start at
		// 1.
		static int64 LastRoomId = 0;
		do
		{
			++LastRoomId;
		} while (LastRoomId == AkRoomId::None || LastRoomId == AkRoomId::NoBackgroundRoom || LastRoomId == 0);
		return LastRoomId;
	}
}

UAkRoomComponent::UAkRoomComponent()
	: RoomId(NewRoomId())
{
}

UAkRoomComponent::UAkRoomComponent(const FObjectInitializer& ObjectInitializer)
	: UAkGameObject(ObjectInitializer)
	, RoomId(NewRoomId())
{
}

FString UAkRoomComponent::GetName() const
{
	return GetOwner() != nullptr ? GetOwner()->GetName() : UObject::GetName();
}

FString UAkRoomComponent::GetAuxBusName() const
{
	const UAkLateReverbComponent* LateReverb = GetLateReverb();
	return LateReverb != nullptr && IsValid(LateReverb->AuxBus) ? LateReverb->AuxBus->GetName() : FString();
}

void UAkRoomComponent::Reinitialize()
{
	++NumReinitializations;
	UE_LOG(LogAkAudio, Log, TEXT("room %s (id %lld) priority %g, wall occlusion %g"), *GetName(), RoomId, Priority, WallOcclusion);
}

void UAkRoomComponent::InvokeBecameActiveListenerEnvironment()
{
	if (IsValid(BecameActiveListenerEvent))
	{
		PostEventNamed(BecameActiveListenerEvent->GetEventName());
	}
}

AAkSpatialAudioVolume* UAkRoomComponent::GetVolume() const
{
	return Cast<AAkSpatialAudioVolume>(GetOwner());
}

UAkLateReverbComponent* UAkRoomComponent::GetLateReverb() const
{
	return GetOwner() != nullptr ? GetOwner()->FindComponentByClass<UAkLateReverbComponent>() : nullptr;
}

void UAkRoomComponent::OnRegister()
{
	UAkGameObject::OnRegister();
	if (UAkSpatialAudioSubsystem* Rooms = GetWorld() != nullptr ? GetWorld()->GetSubsystem<UAkSpatialAudioSubsystem>() : nullptr)
	{
		// A room that unregisters and registers again goes to the end of the list, which matters
		// for ties between equal priorities.
		Rooms->AddRoom(this);
	}
}

void UAkRoomComponent::OnUnregister()
{
	if (UAkSpatialAudioSubsystem* Rooms = GetWorld() != nullptr ? GetWorld()->GetSubsystem<UAkSpatialAudioSubsystem>() : nullptr)
	{
		Rooms->RemoveRoom(this);
	}
	UAkGameObject::OnUnregister();
}
