/*
 * Keeps weak pointers to the registered rooms of one world and answers which room or late reverbs
 * hold a point. Both queries first fetch the location providers' data once for the point, then
 * hand it to the virtual test of each volume they need to ask. After the actors tick, the listener
 * is told to update its room, so it works from the positions of that frame.
 */
#include "AkSpatialAudioSubsystem.h"

#include "AkAudioDevice.h"
#include "AkComponent.h"
#include "AkLateReverbComponent.h"
#include "AkRoomComponent.h"
#include "AkSpatialAudioVolume.h"
#include "Engine/World.h"

namespace
{
	const AAkSpatialAudioVolume* LiveVolumeOf(const TWeakObjectPtr<UAkRoomComponent>& Room)
	{
		// The weak pointer yields null for a destroyed room, and a room whose owner is not a
		// spatial-audio volume gives null as well, so callers may use Room freely once this
		// returns a volume.
		const UAkRoomComponent* Component = Room.Get();
		const AAkSpatialAudioVolume* Volume = IsValid(Component) ? Component->GetVolume() : nullptr;
		return IsValid(Volume) ? Volume : nullptr;
	}

	void LocationDataAt(const FVector& Point, FAkLocationAccelerationData& OutData)
	{
		if (FAkAudioDevice* Device = FAkAudioDevice::Get())
		{
			Device->GetZRNDevice()->GetLocationAccelerationData(Point, OutData);
		}
	}
}

void UAkSpatialAudioSubsystem::Initialize()
{
	PostActorTickHandle = FWorldDelegates::OnWorldPostActorTick.AddUObject(this, &UAkSpatialAudioSubsystem::UpdateListenerRoom);
}

void UAkSpatialAudioSubsystem::Deinitialize()
{
	FWorldDelegates::OnWorldPostActorTick.Remove(PostActorTickHandle);
	Rooms.Empty();
}

void UAkSpatialAudioSubsystem::AddRoom(UAkRoomComponent* Room)
{
	Rooms.AddUnique(Room);
}

void UAkSpatialAudioSubsystem::RemoveRoom(UAkRoomComponent* Room)
{
	Rooms.Remove(Room);
}

UAkRoomComponent* UAkSpatialAudioSubsystem::FindRoomAt(const FVector& Point) const
{
	FAkLocationAccelerationData Data;
	LocationDataAt(Point, Data);
	UAkRoomComponent* Best = nullptr;
	for (const TWeakObjectPtr<UAkRoomComponent>& Room : Rooms)
	{
		const AAkSpatialAudioVolume* Volume = LiveVolumeOf(Room);
		// Comparing priorities first spares the volume test for rooms that cannot win. With
		// priorities 1, 3 and 3 all holding the point, the second replaces the first and the third
		// is skipped, as equal does not beat Best.
		if (Volume == nullptr || (Best != nullptr && Room->Priority <= Best->Priority))
		{
			continue;
		}
		if (Volume->EncompassesPointAccelerated(Point, 0.f, Data))
		{
			Best = Room.Get();
		}
	}
	return Best;
}

void UAkSpatialAudioSubsystem::FindLateReverbsAt(const FVector& Point, TArray<TWeakObjectPtr<UAkLateReverbComponent>>& OutLateReverbs) const
{
	FAkLocationAccelerationData Data;
	LocationDataAt(Point, Data);
	for (const TWeakObjectPtr<UAkRoomComponent>& Room : Rooms)
	{
		const AAkSpatialAudioVolume* Volume = LiveVolumeOf(Room);
		UAkLateReverbComponent* LateReverb = Volume != nullptr ? Volume->LateReverb : nullptr;
		if (IsValid(LateReverb) && LateReverb->bEnable && Volume->EncompassesPointAccelerated(Point, 0.f, Data))
		{
			OutLateReverbs.Add(LateReverb);
		}
	}
	// The array is not emptied first, so entries the caller left in it are sorted along and must
	// still be live, as the comparison dereferences them. Equal priorities keep their order.
	OutLateReverbs.StableSort([](const TWeakObjectPtr<UAkLateReverbComponent>& A, const TWeakObjectPtr<UAkLateReverbComponent>& B) { return A->Priority > B->Priority; });
}

void UAkSpatialAudioSubsystem::UpdateListenerRoom(UWorld* TickedWorld, ELevelTick TickType, float DeltaSeconds)
{
	FAkAudioDevice* Device = FAkAudioDevice::Get();
	UAkComponent* Listener = Device != nullptr ? Device->GetSpatialAudioListener() : nullptr;
	// The delegate is shared by all worlds, so ticks of other worlds arrive here too and are
	// dropped, as is a listener that lives elsewhere.
	if (TickedWorld != GetWorld() || !IsValid(Listener) || Listener->GetWorld() != TickedWorld)
	{
		return;
	}
	Listener->UpdateSpatialAudioRoomImmediate();
}
