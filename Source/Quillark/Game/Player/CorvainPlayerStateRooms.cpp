// The player state's presentability and the rooms the player's machine has loaded: kept by the
// owning machine, sent to the host through the player's relay.
#include "Game/Player/CorvainPlayerState.h"

#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "Game/Social/ServerRelay.h"

void ACorvainPlayerState::SetIsLevelPresentable(bool bPresentable)
{
	if (bIsLevelPresentable == bPresentable)
	{
		return;
	}
	// Stored before the broadcast, so a listener that asks GetIsLevelPresentable gets the new
	// value.
	bIsLevelPresentable = bPresentable;
	OnRoomsPresentableStateChanged.Broadcast(bPresentable);
}

bool ACorvainPlayerState::IsRoomLoaded(int32 RoomIndex) const
{
	return RoomIndex == -1 || LoadedRooms.Contains(RoomIndex);
}

bool ACorvainPlayerState::AreRoomsLoaded(int32 RoomA, int32 RoomB) const
{
	// Because -1 passes, a pair with one side absent depends on the other alone: 4 and -1 are
	// loaded as soon as 4 is.
	return IsRoomLoaded(RoomA) && IsRoomLoaded(RoomB);
}

namespace
{
	// Adds or removes (every copy of) the room; true when the list changed.
	bool UpdateRoom(TArray<int32>& Rooms, int32 RoomIndex, bool bLoaded)
	{
		if (!bLoaded)
		{
			return Rooms.Remove(RoomIndex) > 0;
		}
		if (Rooms.Contains(RoomIndex))
		{
			return false;
		}
		Rooms.Add(RoomIndex);
		return true;
	}
}

void ACorvainPlayerState::SetRoomLoaded(int32 RoomIndex, bool bLoaded)
{
	// The authority's list is the one that replicates, so only a client has to send its own.
	if (UpdateRoom(LoadedRooms, RoomIndex, bLoaded) && !HasAuthority())
	{
		SendLoadedRooms();
	}
}

void ACorvainPlayerState::SetRoomsLoaded(int32 RoomA, bool bLoadedA, int32 RoomB, bool bLoadedB)
{
	// Both updates run before their results are combined; joined in one || expression, a change to
	// room A would skip room B.
	const bool bChangedA = UpdateRoom(LoadedRooms, RoomA, bLoadedA);
	const bool bChangedB = UpdateRoom(LoadedRooms, RoomB, bLoadedB);
	// Or-ed in, so a change still waiting for Tick is not forgotten when this call changes
	// nothing.
	bLoadedRoomsDirty |= bChangedA || bChangedB;
	if (bLoadedRoomsDirty)
	{
		LoadedRooms.Sort();
	}
}

void ACorvainPlayerState::SetLoadedRooms(TArray<int32> Rooms)
{
	// The dirty flag stays as it is: this list came from the client and need not travel back.
	LoadedRooms = MoveTemp(Rooms);
}

void ACorvainPlayerState::RefreshLoadedRooms()
{
	const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(this);
	if (Map == nullptr)
	{
		return;
	}
	for (int32 RoomIndex = 0; RoomIndex < Map->GetRoomCount(); ++RoomIndex)
	{
		const ALevelGenRoomStreamingActor* Room = Map->GetRoomStreamingActor(RoomIndex);
		// A room without a valid streaming actor counts as not loaded. The |= calls UpdateRoom
		// even when the flag is already set, where a short-circuiting || would leave the remaining
		// rooms stale.
		bLoadedRoomsDirty |= UpdateRoom(LoadedRooms, RoomIndex, IsValid(Room) && Room->IsShown());
	}
}

void ACorvainPlayerState::OnRoomGameReady(ARoomOverseer* Overseer, int32 RoomIndex)
{
	// The overseer's event reaches each player state on this machine, but the rooms shown here are
	// only the local player's, so other players' lists must not be rebuilt from them.
	if (IsOwnPawnLocallyControlled())
	{
		RefreshLoadedRooms();
	}
}

void ACorvainPlayerState::OnRoomGameUnReady(int32 RoomIndex)
{
	if (IsOwnPawnLocallyControlled())
	{
		RefreshLoadedRooms();
	}
}

void ACorvainPlayerState::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	// Without a relay yet the list waits for the next tick.
	if (bLoadedRoomsDirty && !HasAuthority() && SendLoadedRooms())
	{
		bLoadedRoomsDirty = false;
	}
}

bool ACorvainPlayerState::SendLoadedRooms()
{
	AServerRelay* Relay = AServerRelay::GetLocalServerRelay(this);
	if (!IsValid(Relay))
	{
		// False leaves the dirty flag set in Tick, which then tries again.
		return false;
	}
	Relay->ServerLoadedRoomsInfo(GetPawn(), LoadedRooms);
	return true;
}

FString ACorvainPlayerState::PrintRoomInfo() const
{
	FString Text = FString::Printf(TEXT("APlayerState::PrintRoomInfo : %s\t numRooms %d\t List: "), *GetName(), LoadedRooms.Num());
	for (const int32 Room : LoadedRooms)
	{
		Text += FString::Printf(TEXT("%d, "), Room);
	}
	return Text;
}
