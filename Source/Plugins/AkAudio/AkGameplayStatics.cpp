/*
 * Routes sound requests to whatever keeps their state: the device for global calls and actor
 * posts, an actor's component for parameters given as assets, and the world's recorder for events
 * at a location. The three location posts share PostAt, and two further functions create
 * components or find attached ones. Calls that go through the device have no effect, or return 0,
 * null or an empty string, when there is none.
 */
#include "AkGameplayStatics.h"

#include "AkAudioDevice.h"
#include "AkAudioNames.h"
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
	if (Device == nullptr)
	{
		return;
	}
	// The component route needs both a valid actor and a valid parameter asset. A parameter given
	// just by name goes to the device, even if the actor has a sound component.
	UAkComponent* Component = IsValid(Actor) && IsValid(RTPCValue) ? Actor->FindComponentByClass<UAkComponent>() : nullptr;
	if (Component != nullptr)
	{
		// The asset supplies the name, so the last argument is not read.
		Component->SetRTPCValue(RTPCValue, Value, InterpolationTimeMs, FString());
		return;
	}
	Device->SetRTPCValue(RTPC, Value, InterpolationTimeMs, Actor);
}

int32 UAkGameplayStatics::PostEvent(UAkAudioEvent* AkEvent, AActor* Actor, int32 CallbackMask, const FOnAkPostEventCallback& PostEventCallback,
	bool bStopWhenAttachedToDestroyed, const FString& EventName)
{
	FAkAudioDevice* Device = FAkAudioDevice::Get();
	if (Device == nullptr)
	{
		return 0;
	}
	// A valid asset wins over EventName, which is used only without one.
	const uint32 PlayingId = IsValid(AkEvent) ? Device->PostEvent(AkEvent, Actor) : Device->PostEvent(EventName, Actor);
	if (PlayingId != 0 && CallbackMask != 0)
	{
		// Registration needs the id, so it follows the post. A zero mask registers nothing and the
		// callback is ignored. The null component means no sound component's id list is tied to
		// this event.
		Device->RegisterEventCallback(PlayingId, CallbackMask, PostEventCallback, nullptr);
	}
	if (PlayingId != 0 && bStopWhenAttachedToDestroyed)
	{
		// The recorder comes from the actor's world, so without an actor the event is still posted
		// but is not tied to any lifetime.
		if (UAkAudioRecorder* Recorder = UAkAudioRecorder::Get(Actor))
		{
			Recorder->StopWhenDestroyed(Actor, PlayingId);
		}
	}
	return int32(PlayingId);
}

void UAkGameplayStatics::SetState(const FString& StateGroup, const FString& State)
{
	if (FAkAudioDevice* Device = FAkAudioDevice::Get())
	{
		Device->SetState(StateGroup, State);
	}
}

void UAkGameplayStatics::ExecuteActionOnPlayingID(EAkActionOnEventType ActionType, int32 PlayingID, int32 TransitionDuration, EAkCurveInterpolation FadeCurve)
{
	FAkAudioDevice* Device = FAkAudioDevice::Get();
	// Posts return 0 on failure, so a caller can pass such a result straight in. The cast back to
	// unsigned restores ids that became negative when returned.
	if (Device != nullptr && PlayingID != 0)
	{
		Device->ExecuteActionOnPlayingId(ActionType, uint32(PlayingID), TransitionDuration, FadeCurve);
	}
}

int32 UAkGameplayStatics::PostEventAtLocationByName(const FString& EventName, FVector Location, FRotator Orientation, UObject* WorldContextObject)
{
	return PostAt(nullptr, Location, Orientation, EventName, WorldContextObject, false);
}

FString UAkGameplayStatics::GetCurrentAudioCulture()
{
	const FAkAudioDevice* Device = FAkAudioDevice::Get();
	return Device != nullptr ? Device->GetCurrentAudioCulture() : FString();
}

void UAkGameplayStatics::StartProfilerCapture(const FString& Filename)
{
	if (FAkAudioDevice* Device = FAkAudioDevice::Get())
	{
		Device->StartProfilerCapture(Filename);
	}
}

void UAkGameplayStatics::StopProfilerCapture()
{
	if (FAkAudioDevice* Device = FAkAudioDevice::Get())
	{
		Device->StopProfilerCapture();
	}
}

int32 UAkGameplayStatics::PostEventAtLocation(UAkAudioEvent* AkEvent, FVector Location, FRotator Orientation, const FString& EventName, UObject* WorldContextObject)
{
	return PostAt(AkEvent, Location, Orientation, EventName, WorldContextObject, false);
}

int32 UAkGameplayStatics::PostManagedEventAtLocation(UAkAudioEvent* AkEvent, FVector Location, FRotator Orientation, const FString& EventName, UObject* WorldContextObject)
{
	// Differs from PostEventAtLocation just in the managed flag, which PostAt stores with the
	// event and logs as grouped.
	return PostAt(AkEvent, Location, Orientation, EventName, WorldContextObject, true);
}

int32 UAkGameplayStatics::PostAt(UAkAudioEvent* AkEvent, const FVector& Location, const FRotator& Orientation, const FString& EventName, UObject* WorldContextObject, bool bManaged)
{
	const FString Name = IsValid(AkEvent) ? AkEvent->GetEventName() : EventName;
	UAkAudioRecorder* Recorder = UAkAudioRecorder::Get(WorldContextObject);
	FAkAudioDevice* Device = FAkAudioDevice::Get();
	// All checks come before NewPlayingId, so a refused post uses up no id and leaves no record.
	if (Name.IsEmpty() || Recorder == nullptr || Device == nullptr || !AkAudioNames::Accepts(Name))
	{
		return 0;
	}
	FAkPostedEvent Posted;
	Posted.EventName = Name;
	Posted.Location = Location;
	Posted.Orientation = Orientation;
	Posted.PlayingId = Device->NewPlayingId();
	// Marks the entry as placed in the world; its Actor stays unset.
	Posted.bAtLocation = true;
	Posted.bManaged = bManaged;
	Recorder->Record(Posted);
	UE_LOG(LogAkAudio, Log, TEXT("post %s at %s (playing id %u)%s"), *Name, *Location.ToString(), Posted.PlayingId, bManaged ? TEXT(" grouped") : TEXT(""));
	return int32(Posted.PlayingId);
}

UAkComponent* UAkGameplayStatics::SpawnAkComponentAtLocation(UObject* WorldContextObject, UAkAudioEvent* AkEvent, FVector Location, FRotator Orientation, bool AutoPost, const FString& EventName, bool AutoDestroy)
{
	UWorld* World = WorldContextObject != nullptr ? WorldContextObject->GetWorld() : nullptr;
	if (World == nullptr || FAkAudioDevice::Get() == nullptr)
	{
		return nullptr;
	}
	// The second false lets a world without settings return null instead of asserting; the world
	// itself then becomes the outer.
	UObject* Outer = World->GetWorldSettings(false, false);
	UAkComponent* Component = NewObject<UAkComponent>(Outer != nullptr ? Outer : static_cast<UObject*>(World));
	// The event, name and position are set before registration and the optional post, so the post
	// finds its event and the component starts in place.
	Component->AkAudioEvent = AkEvent;
	Component->EventName = EventName;
	Component->SetWorldLocationAndRotation(Location, Orientation);
	Component->RegisterComponentWithWorld(World);
	if (AutoPost)
	{
		// The playing id is not returned from here; callers can read it from the component's
		// GetPlayingIds.
		Component->PostAssociatedAkEvent();
	}
	return Component;
}

UAkComponent* UAkGameplayStatics::GetAkComponent(USceneComponent* AttachToComponent, bool& ComponentCreated, FName AttachPointName)
{
	// Set first so that the null return and the reuse of an existing component both report false.
	ComponentCreated = false;
	AActor* Owner = IsValid(AttachToComponent) ? AttachToComponent->GetOwner() : nullptr;
	if (!IsValid(Owner))
	{
		return nullptr;
	}
	for (USceneComponent* Child : AttachToComponent->GetAttachChildren())
	{
		UAkComponent* Existing = Cast<UAkComponent>(Child);
		// Only direct children are searched, and the socket must match too: a component on "Head"
		// is not reused for a request on "Hand".
		if (IsValid(Existing) && Existing->GetAttachSocketName() == AttachPointName)
		{
			return Existing;
		}
	}
	UAkComponent* Component = NewObject<UAkComponent>(Owner);
	// SetupAttachment is meant for components not yet registered, so it must come before
	// RegisterComponent, which then carries out the attachment.
	Component->SetupAttachment(AttachToComponent, AttachPointName);
	Component->RegisterComponent();
	ComponentCreated = true;
	return Component;
}
