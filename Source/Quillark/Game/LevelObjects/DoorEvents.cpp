// What the door hears: focus and interaction questions, characters in its trigger, its rooms'
// activation and streaming, the biome, and room snapshots; and its ticking switch.
#include "Game/LevelObjects/Door.h"

#include "Components/BoxComponent.h"
#include "EffectContainer.h"
#include "Game/Audio/AudioManager.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Components/DespawnableActorSerializer.h"
#include "Game/Components/InteractableComponent.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "Game/LevelGen/Radud/RadudLocatorSpawnInfoComponent.h"
#include "Game/LevelGen/Radud/RadudRoomActivationManager.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Spawning/RoomOverseer.h"
#include "ZRNGameBlueprintLibrary.h"

// ---- The interaction's questions

void ADoor::HandleGetInteractArgs(AController* InteractingController)
{
	// The answer comes from the characters in the trigger, whichever controller asks; OnWantsFocus
	// instead checks the conditions for the asking controller.
	FInteractionArgs Args;
	GetOverlapInteractArgs(Args);
	Interactable->InjectInteractArgs(Args, true);
}

void ADoor::OnWantsFocus(ACorvainPlayerController* InteractingController)
{
	FInteractionArgs Args;
	GatherBlockedArgs(Args, true);
	GatherConditionArgs(Args, InteractingController);
	// A door that opens by itself is never focused.
	if (Args.Mode == EInteractionMode::None)
	{
		Interactable->RejectInteraction();
	}
}

void ADoor::InteractFailure(AController* InteractingController)
{
	SpawnEffect(CannotUnlockEffect.Get(), false);
}

// ---- The trigger

void ADoor::OnBeginOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex, bool bFromSweep,
	const FHitResult& SweepResult)
{
	ACorvainCharacter* Character = Cast<ACorvainCharacter>(OtherActor);
	// Only the root component counts, so a character with several colliding parts is entered once;
	// OnEndOverlap applies the same test to keep entries and removals paired.
	if (!IsValid(Character) || OverlappedComponent != Trigger || OtherComp == nullptr || OtherComp != Character->GetRootComponent())
	{
		return;
	}
	OverlappedActors.Add(Character);
	Character->OnDestroyed.AddUniqueDynamic(this, &ADoor::OnOverlappedActorDestroyed);
	// A player can reach a door whose tick is off; without this wake-up Tick would never get to
	// open it.
	if (!IsActorTickEnabled() && IsValid(RadudSpawnInfo) && UZRNGameBlueprintLibrary::IsPlayerActor(Character))
	{
		SetDoorTicking(true);
		CheckConnectingRooms();
	}
}

void ADoor::OnEndOverlap(UPrimitiveComponent* OverlappedComponent, AActor* OtherActor, UPrimitiveComponent* OtherComp, int32 OtherBodyIndex)
{
	if (OtherActor != nullptr && OtherComp != nullptr && OverlappedComponent == Trigger && OtherComp == OtherActor->GetRootComponent())
	{
		RemoveOverlappedActor(OtherActor);
	}
}

void ADoor::OnOverlappedActorDestroyed(AActor* DestroyedActor)
{
	RemoveOverlappedActor(DestroyedActor);
}

void ADoor::RemoveOverlappedActor(AActor* Actor)
{
	// An actor may be reported both by the end of its overlap and by its destruction; the second
	// report finds no entry and merely tries to close again. RemoveAtSwap moves the last entry
	// into the gap, so the array does not keep the order of arrival.
	const int32 Index = OverlappedActors.Find(Actor);
	if (Index != INDEX_NONE)
	{
		OverlappedActors.RemoveAtSwap(Index);
	}
	if (IsValid(Actor))
	{
		Actor->OnDestroyed.RemoveDynamic(this, &ADoor::OnOverlappedActorDestroyed);
	}
	// Must follow the removal, since TryCloseDoor refuses while the array has entries.
	TryCloseDoor();
}

// ---- Ticking and rooms

void ADoor::SetDoorTicking(bool bTicking)
{
	SetActorTickEnabled(bTicking);
	if (AAudioManager* Audio = AAudioManager::Get(this))
	{
		Audio->UpdateDoorTickStatus(this, bTicking);
	}
}

// Can only stop the ticking, never start it. A generated door keeps its current state while its
// own room is unknown or either room is active: with rooms 3 and 6, the end of room 3 changes
// nothing while 6 is active. A door not spawned by level generation stops at once.
void ADoor::UpdateTickFromRooms()
{
	if (IsValid(RadudSpawnInfo) && RadudSpawnInfo->DoorSpawnedInLevelGen)
	{
		if (RadudSpawnInfo->RoomIndex < 0)
		{
			return;
		}
		const URadudRoomActivationManager* Activation = URadudRoomActivationManager::Get(this);
		if (Activation != nullptr && (Activation->IsRoomActive(RadudSpawnInfo->RoomIndex) || Activation->IsRoomActive(RadudSpawnInfo->ReferredRoomIndex)))
		{
			return;
		}
	}
	SetDoorTicking(false);
}

void ADoor::OnRoomActivated(int32 RoomIndex, ERoomActivationEventType ActivationEventType)
{
	// The -1 test matters because a door with an unset index would otherwise match it.
	if (IsConnectedToRoom(RoomIndex) && RoomIndex != -1)
	{
		SetDoorTicking(true);
		CheckConnectingRooms();
	}
}

void ADoor::OnRoomDeactivated(int32 RoomIndex, ERoomActivationEventType ActivationEventType)
{
	// The room is not compared, because both of the door's rooms are looked up again anyway.
	UpdateTickFromRooms();
}

void ADoor::CheckConnectingRooms()
{
	const bool bReady = IsValid(RadudSpawnInfo) && RadudSpawnInfo->AreConnectingRoomsLoadedAndReady();
	if (bReady)
	{
		OnConnectingRoomsLoaded.Broadcast(this);
	}
	if (bAlwaysOpen && bReady)
	{
		// Skips the decision, so a lockdown does not hold an always-open door here. Passing false
		// keeps this from activating rooms, as it may itself be running in answer to an
		// activation.
		OpenDoor(false);
	}
	else
	{
		UpdateMinimapIcon();
	}
}

void ADoor::OnRoomLoaded(ALevelGenRoomStreamingActor* StreamingRoom)
{
	// Bound to both the loaded and the shown event of each room, since readiness may change at
	// either.
	CheckConnectingRooms();
}

void ADoor::BiomeStateChanged(EBiome Biome, EBiomeState NewBiomeState)
{
	ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(this);
	if (Biome != EBiome::NoBiome && NewBiomeState == EBiomeState::Running && Map != nullptr)
	{
		OnMapReady(Map);
	}
}

void ADoor::OnMapReady_Implementation(ULevelGenMapIngame* Map)
{
	// Only an unset index is looked up, so one assigned earlier stays. This comes first because
	// the tick decision and the bindings below both use it.
	if (IsValid(RadudSpawnInfo) && RadudSpawnInfo->RoomIndex == -1)
	{
		RadudSpawnInfo->RoomIndex = ARoomOverseer::GetActorRoomIndex(this, -1);
	}
	UpdateTickFromRooms();
	if (!IsValid(Map) || !IsValid(RadudSpawnInfo))
	{
		return;
	}
	for (const int32 Room : {RadudSpawnInfo->RoomIndex, RadudSpawnInfo->ReferredRoomIndex})
	{
		// IsValidIndex also rejects -1, so a door with one room binds to that room alone.
		ALevelGenRoomStreamingActor* Streaming = Map->RoomLevels.IsValidIndex(Room) ? Map->RoomLevels[Room] : nullptr;
		if (IsValid(Streaming))
		{
			Streaming->OnRoomLoaded.AddUniqueDynamic(this, &ADoor::OnRoomLoaded);
			Streaming->OnRoomShown.AddUniqueDynamic(this, &ADoor::OnRoomLoaded);
		}
	}
}

// ---- Room snapshots

void ADoor::OnSerializeState(TScriptInterface<IDespawnableActorSerializer> Serializer)
{
	// GetInterface returns null for an object that implements the interface only in Blueprint, so
	// such a serializer is skipped.
	IDespawnableActorSerializer* Target = Serializer.GetInterface();
	if (Target == nullptr)
	{
		return;
	}
	Target->SerializeBool(bIsOpen);
	Target->SerializeBool(bFirstOpen);
	Target->SerializeBool(bHasBeenOpened);
	// A respawn does not pass through OpenDoor: no effect is spawned and no room activated from
	// here, so the icon of an open door is refreshed by hand before HandleRespawned lets content
	// react.
	if (Target->IsRespawn())
	{
		if (bIsOpen)
		{
			UpdateMinimapIcon();
		}
		HandleRespawned();
	}
}
