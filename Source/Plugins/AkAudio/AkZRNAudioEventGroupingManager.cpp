/*
 * Plays located events on a pool of sound components. A post takes the first idle component, else
 * adds one while the pool has space, else stops one in use; it is then moved and posts the event.
 * If the post yields id 0 the caller gets null, but the component stays in the pool for later
 * calls.
 */
#include "AkZRNAudioEventGroupingManager.h"

#include "AkAudioDevice.h"
#include "AkAudioEvent.h"
#include "AkComponent.h"
#include "Engine/World.h"
#include "GameFramework/WorldSettings.h"

UAkZRNAudioEventGroupingManager* UAkZRNAudioEventGroupingManager::Get(const UObject* WorldContextObject)
{
	UWorld* World = WorldContextObject != nullptr ? WorldContextObject->GetWorld() : nullptr;
	return World != nullptr ? World->GetSubsystem<UAkZRNAudioEventGroupingManager>() : nullptr;
}

UAkComponent* UAkZRNAudioEventGroupingManager::PostManagedEventAtLocation(UAkAudioEvent* Event, const FVector& Location, const FRotator& Orientation)
{
	if (!IsValid(Event) || FAkAudioDevice::Get() == nullptr)
	{
		return nullptr;
	}
	UAkComponent* Component = FindFreeComponent();
	if (Component == nullptr)
	{
		return nullptr;
	}
	Component->SetWorldLocationAndRotation(Location, Orientation);
	Component->ResetCachedValues();
	return Component->PostAkEvent(Event) != 0 ? Component : nullptr;
}

UAkComponent* UAkZRNAudioEventGroupingManager::FindFreeComponent()
{
	for (UAkComponent* Component : Pool)
	{
		if (IsValid(Component) && !Component->HasActiveEvents())
		{
			return Component;
		}
	}
	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return nullptr;
	}
	if (Pool.Num() >= MaxPooledComponents)
	{
		// Nothing ends an event here by itself: the oldest use gives way, as a short event
		// would have ended long since.
		UAkComponent* Oldest = Pool[NextToReuse];
		// The cursor walks the slots in turn and wraps from 63 to 0; taking an idle component
		// above does not move it.
		NextToReuse = (NextToReuse + 1) % MaxPooledComponents;
		if (IsValid(Oldest))
		{
			Oldest->Stop();
			return Oldest;
		}
	}
	UObject* Outer = World->GetWorldSettings(false, false);
	UAkComponent* Component = NewObject<UAkComponent>(Outer != nullptr ? Outer : static_cast<UObject*>(World));
	Component->RegisterComponentWithWorld(World);
	if (Pool.Num() >= MaxPooledComponents)
	{
		// Reached when the slot picked above held a dead component. The cursor has already moved
		// on, so this steps back one: for slot 0 it is now 1, and (1 + 63) % 64 gives 0 again.
		Pool[(NextToReuse + MaxPooledComponents - 1) % MaxPooledComponents] = Component;
	}
	else
	{
		Pool.Add(Component);
	}
	return Component;
}

void UAkZRNAudioEventGroupingManager::Deinitialize()
{
	// Only the references are dropped here; the components belong to their outer, and their events
	// are not stopped.
	Pool.Empty();
}
