/*
 * Tracks which rooms are active and tells components and listeners when that changes. Player room
 * reports arrive through the two setters, which store the room and then call ActivateRoom; that
 * spawns the room's locator actors once, notifies its components and, for a player, sweeps out
 * rooms no longer needed. Overseer events activate rooms that become ready later and deactivate
 * those that stop being ready. The walk result in Connectome is shared and overwritten by each
 * solve, and listeners may call back in, so room lists are copied to scratch arrays before anyone
 * is notified.
 */
#include "RadudRoomActivationManager.h"

#include "CorvainGameState.h"
#include "CorvainGameplayStatics.h"
#include "Engine/Level.h"
#include "Engine/LevelStreamingDynamic.h"
#include "Engine/World.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomAttributes.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/LevelGen/LevelGenRoomLevelActors.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "Game/LevelGen/Radud/RadudLocatorSpawnInfoComponent.h"
#include "Game/LevelGen/Radud/RadudRoomActivationComponent.h"
#include "Game/LevelObjects/Door.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Spawning/MasterOverseer.h"
#include "Game/Spawning/RoomOverseer.h"
#include "GameFramework/PlayerState.h"
#include "HAL/PlatformTime.h"

URadudRoomActivationManager* URadudRoomActivationManager::Get(const UObject* WorldContextObject)
{
	if (!IsValid(WorldContextObject))
	{
		return nullptr;
	}
	const ACorvainGameState* GameState = ACorvainGameState::Get(WorldContextObject);
	return GameState ? GameState->GetRoomActivationManager() : nullptr;
}

void URadudRoomActivationManager::BeginPlay()
{
	Super::BeginPlay();
	if (UBiomeManager* BiomeManager = UBiomeManager::Get(this))
	{
		// Adding the same dynamic binding twice trips an engine check, so each delegate is tested
		// first.
		if (!BiomeManager->OnBiomeStateChanged.IsAlreadyBound(this, &URadudRoomActivationManager::BiomeStateChanged))
		{
			BiomeManager->OnBiomeStateChanged.AddDynamic(this, &URadudRoomActivationManager::BiomeStateChanged);
		}
	}
	if (UMasterOverseer* Overseer = UMasterOverseer::Get(this))
	{
		if (!Overseer->OnRoomGameReady.IsAlreadyBound(this, &URadudRoomActivationManager::OnRoomGameReady))
		{
			Overseer->OnRoomGameReady.AddDynamic(this, &URadudRoomActivationManager::OnRoomGameReady);
		}
		if (!Overseer->OnRoomGameUnready.IsAlreadyBound(this, &URadudRoomActivationManager::OnRoomGameUnready))
		{
			Overseer->OnRoomGameUnready.AddDynamic(this, &URadudRoomActivationManager::OnRoomGameUnready);
		}
	}
}

ULevelGenMap* URadudRoomActivationManager::GetMapData() const
{
	const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(this);
	return Map ? Map->MapData : nullptr;
}

bool URadudRoomActivationManager::IsValidRoom(int32 RoomIndex) const
{
	const ULevelGenMap* Map = GetMapData();
	return Map != nullptr && Map->Rooms.IsValidIndex(RoomIndex);
}

void URadudRoomActivationManager::ActivateRoom(const UObject* WorldContextObject, int32 RoomIndex, ERoomActivationEventType ActivationEventType)
{
	if (RoomIndex == -1)
	{
		return;
	}
	const UMasterOverseer* Overseer = UMasterOverseer::Get(this);
	// A room that is not ready is dropped here, not queued; rooms of an open area get another
	// chance in OnRoomGameReady. Without an overseer, rooms count as ready.
	if (Overseer != nullptr && !Overseer->IsRoomGameReadyByRoomIndex(RoomIndex))
	{
		return;
	}
	ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(this);
	ALevelGenRoomStreamingActor* Streaming = Map ? Map->GetRoomStreamingActor(RoomIndex) : nullptr;
	const bool bPlayer = ActivationEventType == ERoomActivationEventType::PlayerActivation;
	// Added before anything is spawned or notified, so IsRoomActive already answers true inside
	// those calls.
	ActiveRooms.Add(RoomIndex);
	if (bPlayer && Streaming != nullptr)
	{
		Streaming->ActivateStartTime = FPlatformTime::Seconds();
	}
	// SpawnedRooms is kept apart from ActiveRooms because it outlives deactivation: a player who
	// leaves and returns activates the room again but does not spawn its locator actors a second
	// time.
	if (!SpawnedRooms.Contains(RoomIndex))
	{
		SpawnedRooms.Add(RoomIndex);
		if (Map != nullptr)
		{
			Map->SpawnLocatorActors(GetWorld(), ELocatorSpawnMode::RoomActivated, RoomIndex, FSimpleDelegate());
		}
	}
	ActivateRoomActivationComponentsInRoom_Internal(RoomIndex, ActivationEventType);
	if (bPlayer)
	{
		// The sweep keeps only the areas of stored player rooms, so the setters store the room
		// before they activate it. With a map present, a player activation of a room outside those
		// areas would be undone right here.
		UpdateRoomDeactivations(GetWorld());
	}
	OnRoomActivated.Broadcast(RoomIndex, ActivationEventType);
	if (bPlayer && Streaming != nullptr)
	{
		Streaming->ActivateEndTime = FPlatformTime::Seconds();
	}
}

void URadudRoomActivationManager::ActivateRoomActivationComponentsInRoom_Internal(int32 RoomIndex, ERoomActivationEventType ActivationEventType)
{
	// A listener may show a room and so grow the array: walk by index.
	for (int32 Index = 0; Index < ActivationComponents.Num(); ++Index)
	{
		URadudRoomActivationComponent* Component = ActivationComponents[Index].Get();
		// Entries are weak, so destroyed components are passed over. The room is asked for now,
		// not remembered from when the component was added.
		if (Component != nullptr && IsValid(Component->GetOwner()) && Component->GetRoomIndex() == RoomIndex)
		{
			Component->NotifyRoomActivated(ActivationEventType);
		}
	}
}

void URadudRoomActivationManager::DeactivateRoom(const UObject* WorldContextObject, int32 RoomIndex)
{
	// Makes a repeated call harmless, which nested sweeps rely on when both have listed the same
	// room.
	if (!ActiveRooms.Contains(RoomIndex))
	{
		return;
	}
	for (int32 Index = 0; Index < ActivationComponents.Num(); ++Index)
	{
		URadudRoomActivationComponent* Component = ActivationComponents[Index].Get();
		if (Component != nullptr && IsValid(Component->GetOwner()) && Component->GetRoomIndex() == RoomIndex)
		{
			Component->NotifyRoomDeactivated();
		}
	}
	// Components are told while the room still counts as active; listeners of the manager's own
	// event are told after it has left the set.
	ActiveRooms.Remove(RoomIndex);
	OnRoomDeactivated.Broadcast(RoomIndex, ERoomActivationEventType::Deactivation);
}

void URadudRoomActivationManager::ActivateAdjacentOpenAreas(const UObject* WorldContextObject, int32 RoomIndex)
{
	ULevelGenMap* Map = GetMapData();
	if (Map == nullptr)
	{
		return;
	}
	const UMasterOverseer* Overseer = UMasterOverseer::Get(this);
	// The root has to be set before the solve, which refills ConnectedRoomIndexes for that room.
	Connectome.RootRoomIndex = RoomIndex;
	Connectome.SolveConnectome(this, true);
	// Activation listeners may solve again: walk a copy.
	TArray<int32>& Rooms = AcquireScratch();
	Rooms.Append(Connectome.ConnectedRoomIndexes);
	for (const int32 Room : Rooms)
	{
		if (Overseer == nullptr || Overseer->IsRoomGameReadyByRoomIndex(Room))
		{
			ActivateRoom(WorldContextObject, Room, ERoomActivationEventType::AdjacentActivation);
		}
	}
	// Pairs with AcquireScratch; a return between the two would leave the depth one too high.
	ReleaseScratch();
}

TArray<int32>& URadudRoomActivationManager::AcquireScratch()
{
	// ScratchDepth is the index of the next free list. If an outer sweep holds list 0, the depth
	// is 1; a nested call finds one list, adds a second, takes list 1 and raises the depth to 2.
	// The lists sit behind unique pointers, so growing ScratchLists does not move the array the
	// outer caller is still walking.
	if (ScratchLists.Num() <= ScratchDepth)
	{
		ScratchLists.Add(MakeUnique<TArray<int32>>());
	}
	TArray<int32>& List = *ScratchLists[ScratchDepth++];
	List.Reset();
	return List;
}

int32 URadudRoomActivationManager::GetRemotePlayerRoom() const
{
	const APlayerCharacter* Remote = UCorvainGameplayStatics::GetRemotePlayerCharacter(this, 0);
	const APlayerState* PlayerState = Remote ? Remote->GetPlayerState() : nullptr;
	const int32* Room = PlayerState ? CurrentRemotePlayerRooms.Find(PlayerState->GetPlayerId()) : nullptr;
	// Gives -1 if any link is absent: the character, its player state or a stored room for its id.
	return Room ? *Room : -1;
}

void URadudRoomActivationManager::SetLocalPlayerRoom(const UObject* WorldContextObject, int32 RoomIndex)
{
	if (RoomIndex == CurrentLocalPlayerRoom)
	{
		return;
	}
	// Stored first, because the sweep inside ActivateRoom reads it to decide what stays.
	CurrentLocalPlayerRoom = RoomIndex;
	ActivateRoom(WorldContextObject, RoomIndex, ERoomActivationEventType::PlayerActivation);
}

void URadudRoomActivationManager::SetRemotePlayerRoom(const UObject* WorldContextObject, int32 PlayerId, int32 RoomIndex)
{
	if (RoomIndex == -1)
	{
		// Sweeps only if the player was known; forgetting an unknown id changes no area.
		if (CurrentRemotePlayerRooms.Remove(PlayerId) > 0)
		{
			UpdateRoomDeactivations(GetWorld());
		}
		return;
	}
	// Remote rooms come from peers: one the current map does not have is never stored.
	if (!IsValidRoom(RoomIndex))
	{
		return;
	}
	const int32* Existing = CurrentRemotePlayerRooms.Find(PlayerId);
	// A repeated report of the same room stops here, so it does not notify listeners again.
	if (Existing != nullptr && *Existing == RoomIndex)
	{
		return;
	}
	CurrentRemotePlayerRooms.Add(PlayerId, RoomIndex);
	ActivateRoom(WorldContextObject, RoomIndex, ERoomActivationEventType::PlayerActivation);
}

void URadudRoomActivationManager::KeepPlayerArea(ULevelGenMap& Map, int32 Room)
{
	// A stored room may lie outside the current map's range; it then keeps nothing.
	if (!KeepRooms.IsValidIndex(Room))
	{
		return;
	}
	// The player's own room is marked directly, so keeping it does not depend on the walk listing
	// it.
	KeepRooms[Room] = 1;
	Connectome.RootRoomIndex = Room;
	Connectome.SolveConnectome(this, true);
	for (const int32 Reached : Connectome.ConnectedRoomIndexes)
	{
		if (KeepRooms.IsValidIndex(Reached))
		{
			KeepRooms[Reached] = 1;
		}
	}
}

void URadudRoomActivationManager::UpdateRoomDeactivations(UWorld* World)
{
	ULevelGenMap* Map = GetMapData();
	if (World == nullptr || Map == nullptr)
	{
		return;
	}
	// SetNumZeroed clears only the elements it adds, so the loop below resets the old ones: flags
	// 1,0,1 resized to five become 1,0,1,0,0 and only then all zero. Passing false keeps the
	// allocation when the map is smaller.
	KeepRooms.SetNumZeroed(Map->Rooms.Num(), false);
	for (uint8& Flag : KeepRooms)
	{
		Flag = 0;
	}
	if (CurrentLocalPlayerRoom != -1)
	{
		KeepPlayerArea(*Map, CurrentLocalPlayerRoom);
	}
	for (const TPair<int32, int32>& Remote : CurrentRemotePlayerRooms)
	{
		if (Remote.Value != -1)
		{
			KeepPlayerArea(*Map, Remote.Value);
		}
	}
	// Deactivation listeners may sweep again: collect first, then deactivate.
	TArray<int32>& Leaving = AcquireScratch();
	for (const int32 Room : ActiveRooms)
	{
		// With the player in room 2, room 3 in the open area and rooms 1, 2 and 3 active, only 1
		// is collected. An active index beyond the current map's rooms is collected too.
		if (!KeepRooms.IsValidIndex(Room) || KeepRooms[Room] == 0)
		{
			Leaving.Add(Room);
		}
	}
	for (const int32 Room : Leaving)
	{
		DeactivateRoom(World, Room);
	}
	ReleaseScratch();
}

uint64 URadudRoomActivationManager::RoomPairKey(int32 RoomA, int32 RoomB)
{
	// Sorting makes the key the same in both directions: (5, 2) and (2, 5) both give 5 in the
	// upper half and 2 in the lower. The cast to 32 bits unsigned matters for -1, which would
	// otherwise sign-extend and overwrite the upper half.
	const uint32 Low = static_cast<uint32>(FMath::Min(RoomA, RoomB));
	const uint32 High = static_cast<uint32>(FMath::Max(RoomA, RoomB));
	return (static_cast<uint64>(High) << 32) | Low;
}

void URadudRoomActivationManager::AddDoor(ADoor& Door, int32 RoomA, int32 RoomB)
{
	// Takes the door out of its old pair first, so registering it again with other rooms moves it
	// and never lists it twice.
	RemoveDoor(Door);
	const uint64 Key = RoomPairKey(RoomA, RoomB);
	DoorsByRoomPair.FindOrAdd(Key).Add(&Door);
	DoorPairs.Add(&Door, Key);
}

void URadudRoomActivationManager::RemoveDoor(const ADoor& Door)
{
	const TWeakObjectPtr<ADoor> Weak(const_cast<ADoor*>(&Door));
	uint64 Key = 0;
	// DoorPairs gives the key the door was filed under, so removal works even if its locator's
	// rooms have changed since. An unknown door is ignored.
	if (!DoorPairs.RemoveAndCopyValue(Weak, Key))
	{
		return;
	}
	if (auto* Doors = DoorsByRoomPair.Find(Key))
	{
		// Entries whose door has been destroyed are cleared out of this pair along the way.
		Doors->RemoveAll([&Door](const TWeakObjectPtr<ADoor>& Entry) { return !Entry.IsValid() || Entry.Get() == &Door; });
		if (Doors->Num() == 0)
		{
			DoorsByRoomPair.Remove(Key);
		}
	}
}

bool URadudRoomActivationManager::AreRoomsConnectedWithAPhysicalClosingDoor(int32 RoomA, int32 RoomB, TWeakObjectPtr<ADoor>& OutDoor) const
{
	const auto* Doors = DoorsByRoomPair.Find(RoomPairKey(RoomA, RoomB));
	if (Doors == nullptr)
	{
		return false;
	}
	for (const TWeakObjectPtr<ADoor>& Entry : *Doors)
	{
		ADoor* Door = Entry.Get();
		// The flag is read on each query, so a door that changes bAlwaysOpen needs no new
		// registration.
		if (IsValid(Door) && !Door->bAlwaysOpen)
		{
			OutDoor = Door;
			return true;
		}
	}
	return false;
}

bool URadudRoomActivationManager::RegisterLocator(URadudLocatorSpawnInfoComponent* Locator)
{
	if (Locator == nullptr || Locator->RoomIndex == -1)
	{
		return false;
	}
	RoomLocators.AddUnique(Locator);
	if (ADoor* Door = Cast<ADoor>(Locator->GetOwner()))
	{
		// Only the component the door itself names as its spawn info may file it; another locator
		// on the same actor is registered without touching the door index.
		if (Door->RadudSpawnInfo == Locator)
		{
			AddDoor(*Door, Locator->RoomIndex, Locator->ReferredRoomIndex);
		}
	}
	return true;
}

void URadudRoomActivationManager::UnregisterLocator(URadudLocatorSpawnInfoComponent* Locator)
{
	if (Locator == nullptr)
	{
		return;
	}
	RoomLocators.RemoveAll([Locator](const TWeakObjectPtr<URadudLocatorSpawnInfoComponent>& Entry) { return Entry.Get() == Locator; });
	if (const ADoor* Door = Cast<ADoor>(Locator->GetOwner()))
	{
		// Same test as in RegisterLocator, so removing some other locator of the actor leaves the
		// door filed.
		if (Door->RadudSpawnInfo == Locator)
		{
			RemoveDoor(*Door);
		}
	}
}

void URadudRoomActivationManager::RegisterManualAdjacentRoom(int32 RoomIndex)
{
	if (RoomIndex >= 0)
	{
		// Duplicates are kept on purpose, as a count: after two registrations of room 4, one
		// unregister still leaves it registered.
		AlwaysAdjacentActivatedRoomsOnRoomReady.Add(RoomIndex);
	}
}

void URadudRoomActivationManager::UnregisterManualAdjacentRoom(int32 RoomIndex)
{
	if (RoomIndex >= 0)
	{
		const int32 Found = AlwaysAdjacentActivatedRoomsOnRoomReady.Find(RoomIndex);
		if (Found != INDEX_NONE)
		{
			// Removes a single entry. The swap changes the order, which nothing here depends on.
			AlwaysAdjacentActivatedRoomsOnRoomReady.RemoveAtSwap(Found);
		}
	}
}

void URadudRoomActivationManager::ManuallyConnectRooms(int32 RoomA, int32 RoomB)
{
	// The check covers both orders, so connecting 5 to 2 after 2 to 5 adds nothing.
	if (RoomA == -1 || RoomB == -1 || AreRoomsManuallyConnected(RoomA, RoomB))
	{
		return;
	}
	ManualConnections.Emplace(RoomA, RoomB);
}

bool URadudRoomActivationManager::AreRoomsManuallyConnected(int32 RoomA, int32 RoomB) const
{
	if (RoomA == -1 || RoomB == -1)
	{
		return false;
	}
	for (const TPair<int32, int32>& Pair : ManualConnections)
	{
		if ((Pair.Key == RoomA && Pair.Value == RoomB) || (Pair.Key == RoomB && Pair.Value == RoomA))
		{
			return true;
		}
	}
	return false;
}

void URadudRoomActivationManager::AddActivationComponent(URadudRoomActivationComponent* Component)
{
	if (Component != nullptr)
	{
		ActivationComponents.AddUnique(Component);
	}
}

void URadudRoomActivationManager::BiomeStateChanged(EBiome Biome, EBiomeState NewBiomeState)
{
	if (NewBiomeState == EBiomeState::Running)
	{
		// Drops active rooms that lie outside the players' areas on the map now running.
		UpdateRoomDeactivations(GetWorld());
	}
	else if (NewBiomeState == EBiomeState::Shutdown)
	{
		CurrentLocalPlayerRoom = -1;
		AlwaysAdjacentActivatedRoomsOnRoomReady.Reset();
		// Room indexes are positions in a map's room array, so an entry kept past shutdown would
		// stop the same index from spawning in the next map.
		SpawnedRooms.Reset();
	}
}

void URadudRoomActivationManager::OnMapReady(EBiome Biome, EBiomeState NewBiomeState)
{
	if (NewBiomeState != EBiomeState::Running)
	{
		return;
	}
	// Reset before the map is looked up, so a missing map leaves the set empty rather than stale.
	AlwaysVisibleRooms.Reset();
	const ULevelGenMap* Map = GetMapData();
	if (Map == nullptr)
	{
		return;
	}
	static const FName AlwaysShow(TEXT("AlwaysShow"));
	for (int32 Room = 0; Room < Map->Rooms.Num(); ++Room)
	{
		const ULevelGenRoomInfo* Info = Map->Rooms[Room].Room;
		if (Info != nullptr && Info->Attributes != nullptr && Info->Attributes->RoomAttributes.Contains(AlwaysShow))
		{
			AlwaysVisibleRooms.Add(Room);
		}
	}
}

void URadudRoomActivationManager::OnRoomGameReady(ARoomOverseer* Master, int32 RoomIndex)
{
	ULevelGenMap* Map = GetMapData();
	if (Map == nullptr)
	{
		// Without a map no room has an open area: only registered rooms activate.
		if (AlwaysAdjacentActivatedRoomsOnRoomReady.Contains(RoomIndex))
		{
			ActivateRoom(this, RoomIndex, ERoomActivationEventType::AdjacentActivation);
		}
		return;
	}
	Connectome.RootRoomIndex = CurrentLocalPlayerRoom;
	Connectome.SolveConnectome(this, true);
	// The player's own room is left out because it is activated as PlayerActivation by the setter,
	// not as adjacent.
	if (Connectome.Contains(RoomIndex) && RoomIndex != CurrentLocalPlayerRoom)
	{
		ActivateRoom(this, RoomIndex, ERoomActivationEventType::AdjacentActivation);
	}
	else if (AlwaysAdjacentActivatedRoomsOnRoomReady.Contains(RoomIndex))
	{
		ActivateRoom(this, RoomIndex, ERoomActivationEventType::AdjacentActivation);
	}
	for (const TPair<int32, int32>& Remote : CurrentRemotePlayerRooms)
	{
		// Each remote player needs a solve of its own, since the shared Connectome still holds the
		// previous walk.
		Connectome.RootRoomIndex = Remote.Value;
		Connectome.SolveConnectome(this, true);
		if (Connectome.Contains(RoomIndex) && RoomIndex != Remote.Value)
		{
			ActivateRoom(this, RoomIndex, ERoomActivationEventType::AdjacentActivation);
			// One remote area containing the room is enough. Leaving at once also means the map is
			// not walked further after listeners have run, which might have changed it.
			break;
		}
	}
}

void URadudRoomActivationManager::OnRoomGameUnready(int32 RoomIndex)
{
	if (ActiveRooms.Contains(RoomIndex))
	{
		// Applies even to a room a player is standing in: readiness outranks presence.
		DeactivateRoom(this, RoomIndex);
	}
}

void URadudRoomActivationManager::OnRoomShown(ALevelGenRoomStreamingActor* ThisRoom)
{
	if (!IsValid(ThisRoom))
	{
		return;
	}
	ForEachLoadedRoomLevelActor(*ThisRoom, [this](AActor& Actor)
	{
		// Finds one component per actor. Showing a room again is harmless, as
		// AddActivationComponent skips those already listed.
		if (URadudRoomActivationComponent* Component = Actor.FindComponentByClass<URadudRoomActivationComponent>())
		{
			AddActivationComponent(Component);
		}
	});
}

void URadudRoomActivationManager::OnRoomBeginHide(ALevelGenRoomStreamingActor* ThisRoom)
{
	if (ThisRoom == nullptr)
	{
		return;
	}
	const int32 Room = ThisRoom->RoomIndex;
	ActivationComponents.RemoveAll([Room](const TWeakObjectPtr<URadudRoomActivationComponent>& Entry)
	{
		// Matches by the room the component reports now, and clears dead entries of other rooms in
		// the same pass.
		return !Entry.IsValid() || Entry->GetRoomIndex() == Room;
	});
}
