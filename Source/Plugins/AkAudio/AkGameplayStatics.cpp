#include "AkGameplayStatics.h"

#include "AkAudioDevice.h"
#include "AkAudioRecorder.h"
#include "AkComponent.h"
#include "Engine/World.h"
#include "GameFramework/WorldSettings.h"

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
		return;
	}
	UAkComponent* Component = IsValid(Actor) ? Actor->FindComponentByClass<UAkComponent>() : nullptr;
	if (Component != nullptr)
	{
		// The name's text in a buffer that keeps its storage: no allocation a call.
		static FString NameText;
		RTPC.ToString(NameText);
		Component->SetRTPCValue(RTPCValue, Value, InterpolationTimeMs, NameText);
	}
}

int32 UAkGameplayStatics::PostEvent(UAkAudioEvent* AkEvent, AActor* Actor)
{
	FAkAudioDevice* Device = FAkAudioDevice::Get();
	return AkEvent != nullptr && Device != nullptr ? static_cast<int32>(Device->PostEvent(AkEvent->GetEventName(), Actor)) : 0;
}

int32 UAkGameplayStatics::PostEventAtLocation(UAkAudioEvent* AkEvent, FVector Location, FRotator Orientation, const FString& EventName, UObject* WorldContextObject)
{
	return PostAt(AkEvent, Location, Orientation, EventName, WorldContextObject, false);
}

int32 UAkGameplayStatics::PostManagedEventAtLocation(UAkAudioEvent* AkEvent, FVector Location, FRotator Orientation, const FString& EventName, UObject* WorldContextObject)
{
	return PostAt(AkEvent, Location, Orientation, EventName, WorldContextObject, true);
}

int32 UAkGameplayStatics::PostAt(UAkAudioEvent* AkEvent, const FVector& Location, const FRotator& Orientation, const FString& EventName, UObject* WorldContextObject, bool bManaged)
{
	const FString Name = IsValid(AkEvent) ? AkEvent->GetEventName() : EventName;
	UAkAudioRecorder* Recorder = UAkAudioRecorder::Get(WorldContextObject);
	if (Name.IsEmpty() || Recorder == nullptr)
	{
		return 0;
	}
	FAkPostedEvent Posted;
	Posted.EventName = Name;
	Posted.Location = Location;
	Posted.Orientation = Orientation;
	Posted.PlayingId = FAkAudioDevice::Get()->NewPlayingId();
	Posted.bAtLocation = true;
	Posted.bManaged = bManaged;
	Recorder->Record(Posted);
	return int32(Posted.PlayingId);
}

UAkComponent* UAkGameplayStatics::SpawnAkComponentAtLocation(UObject* WorldContextObject, UAkAudioEvent* AkEvent, FVector Location, FRotator Orientation, bool AutoPost, const FString& EventName, bool AutoDestroy)
{
	UWorld* World = WorldContextObject != nullptr ? WorldContextObject->GetWorld() : nullptr;
	if (World == nullptr)
	{
		return nullptr;
	}
	UObject* Outer = World->GetWorldSettings(false, false);
	UAkComponent* Component = NewObject<UAkComponent>(Outer != nullptr ? Outer : static_cast<UObject*>(World));
	Component->AkAudioEvent = AkEvent;
	Component->EventName = EventName;
	Component->SetWorldLocationAndRotation(Location, Orientation);
	Component->RegisterComponentWithWorld(World);
	if (AutoPost)
	{
		Component->PostAssociatedAkEvent();
	}
	return Component;
}
