// The master overseer's room readiness.
#include "MasterOverseer.h"

#include "Game/Spawning/RoomOverseer.h"

// Keeps each room's ready flag and owner in its persistence record and answers whether a room is
// ready. SetRoomGameReady writes the flag, then broadcasts, then spawns or destroys the extra
// actors, so listeners see the new flag but run before those actors change. A room overseer claims
// its room by announcing itself, and while that owner is valid no other claim succeeds.
void UMasterOverseer::SetRoomGameReady(int32 RoomIndex, bool bReady)
{
	FRoomPersistenceData& Record = GetRoomPersistenceData(RoomIndex);
	Record.bRoomIsGameReady = bReady;
	if (bReady)
	{
		Record.bAwaitingFirstGameReady = false;
		OnRoomGameReady.Broadcast(Record.OwningOverseer, RoomIndex);
		HandleExtraRoomActorSpawns(RoomIndex);
	}
	else
	{
		OnRoomGameUnready.Broadcast(RoomIndex);
		HandleExtraRoomActorDespawns(RoomIndex);
	}
}

bool UMasterOverseer::IsRoomGameReadyByRoomIndex(int32 RoomIndex) const
{
	const FBiomeData* Biome = FindBiomeData(GetActiveBiome(this));
	// FindRoom gives null for an unknown room, which counts as not ready.
	const FRoomPersistenceData* Record = Biome != nullptr ? Biome->FindRoom(RoomIndex) : nullptr;
	return Record != nullptr && Record->bRoomIsGameReady;
}

bool UMasterOverseer::IsRoomReadyByRoomIndex(const UObject* Context, int32 RoomIndex)
{
	const UMasterOverseer* Overseer = Get(Context);
	return Overseer != nullptr && Overseer->IsRoomGameReadyByRoomIndex(RoomIndex);
}

bool UMasterOverseer::IsRoomReadyAtLocation(const UObject* Context, const FVector& Location, int32 PreferredRoomIndex)
{
	UMasterOverseer* Overseer = Get(Context);
	const int32 RoomIndex = Overseer != nullptr ? Overseer->GetRoomIndexAtLocation(Location, PreferredRoomIndex) : -1;
	if (RoomIndex == -1)
	{
		return false;
	}
	const FRoomPersistenceData& Record = Overseer->GetRoomPersistenceData(RoomIndex);
	// The lookup returns a reference even for a room without a record, so validity is tested
	// before the flag is believed.
	return Record.IsValid() && Record.bRoomIsGameReady;
}

bool UMasterOverseer::TryAnnounceGameReadyRoom(ARoomOverseer* RoomOverseer)
{
	const int32 RoomIndex = IsValid(RoomOverseer) ? RoomOverseer->GetRoomIndex() : -1;
	if (RoomIndex == -1)
	{
		return false;
	}
	FRoomPersistenceData& Record = GetRoomPersistenceData(RoomIndex);
	// A room without a record keeps nothing: an owner written there would be lost at the next
	// lookup, so the overseer is told it does not own the room.
	if (!Record.IsValid() || IsValid(Record.OwningOverseer))
	{
		return false;
	}
	Record.OwningOverseer = RoomOverseer;
	// Copied once, at the claim; a later change on the overseer does not reach the record from
	// here.
	Record.bIsCombatRoom = RoomOverseer->bCombatRoom;
	Record.bRoomActivatesAdjacentOpenAreas = RoomOverseer->bRoomActivatesAdjacentOpenAreas;
	return true;
}

bool UMasterOverseer::DeannounceGameReadyRoom(ARoomOverseer* RoomOverseer)
{
	if (RoomOverseer == nullptr)
	{
		return false;
	}
	FRoomPersistenceData& Record = GetRoomPersistenceData(RoomOverseer->GetRoomIndex());
	// Only the current owner can release the room, so a late call from an earlier one cannot evict
	// its successor.
	if (Record.OwningOverseer != RoomOverseer)
	{
		return false;
	}
	Record.OwningOverseer = nullptr;
	return true;
}
