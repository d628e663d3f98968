/*
 * Finds the rooms reachable from a root room without passing a closing door, by a depth-first
 * walk. The constructor stores the root and solves at once, and the recursion shares one visited
 * list and one result list. Neighbours come from the current map and the activation manager's
 * manual connections; that manager also answers for the doors.
 */
#include "OpenAreaConnectome.h"

#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/Radud/RadudRoomActivationManager.h"
#include "Game/LevelObjects/Door.h"

namespace OpenAreaConnectomeImpl
{
	template <typename AllocatorType>
	void AppendRoomNeighbourIndexes(const UObject* WorldContextObject, int32 RoomIndex, TArray<int32, AllocatorType>& OutRooms)
	{
		if (!IsValid(WorldContextObject))
		{
			return;
		}
		const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(WorldContextObject);
		if (Map != nullptr && Map->MapData != nullptr)
		{
			if (const TSet<int32>* Neighbours = Map->MapData->GetRoomNeighbors(RoomIndex))
			{
				for (const int32 Neighbour : *Neighbours)
				{
					OutRooms.Add(Neighbour);
				}
			}
		}
		const URadudRoomActivationManager* Manager = URadudRoomActivationManager::Get(WorldContextObject);
		if (!IsValid(Manager))
		{
			return;
		}
		// A pair links both ways: (3, 8) gives 8 for room 3 and 3 for room 8. AddUnique skips a
		// room the map already supplied.
		for (const TPair<int32, int32>& Pair : Manager->GetManualConnections())
		{
			if (Pair.Key == RoomIndex)
			{
				OutRooms.AddUnique(Pair.Value);
			}
			else if (Pair.Value == RoomIndex)
			{
				OutRooms.AddUnique(Pair.Key);
			}
		}
	}
}

FOpenAreaConnectome::FOpenAreaConnectome(const UObject* WorldContextObject, int32 RoomIndex, bool bAllowOpenDoors)
	: RootRoomIndex(RoomIndex)
{
	SolveConnectome(WorldContextObject, bAllowOpenDoors);
}

TArray<int32> FOpenAreaConnectome::GetRoomNeighbourIndexes(const UObject* WorldContextObject, int32 RoomIndex)
{
	TArray<int32> Rooms;
	OpenAreaConnectomeImpl::AppendRoomNeighbourIndexes(WorldContextObject, RoomIndex, Rooms);
	return Rooms;
}

void FOpenAreaConnectome::SolveConnectome(const UObject* WorldContextObject, bool bAllowOpenDoors)
{
	FRoomList Result;
	FRoomList Visited;
	// Marked from the start, so a loop cannot list the root among its own connected rooms.
	Visited.Add(RootRoomIndex);
	SolveConnectome_Internal(WorldContextObject, Result, RootRoomIndex, Visited, bAllowOpenDoors);
	ConnectedRoomIndexes.Reset();
	ConnectedRoomIndexes.Append(Result);
}

void FOpenAreaConnectome::SolveConnectome_Internal(const UObject* WorldContextObject, FRoomList& Result, int32 Room, FRoomList& Visited, bool bAllowOpenDoors) const
{
	TArray<int32, TInlineAllocator<16>> Neighbours;
	OpenAreaConnectomeImpl::AppendRoomNeighbourIndexes(WorldContextObject, Room, Neighbours);
	const URadudRoomActivationManager* Manager = URadudRoomActivationManager::Get(WorldContextObject);
	for (const int32 Neighbour : Neighbours)
	{
		if (Visited.Contains(Neighbour) || !IsValid(Manager))
		{
			continue;
		}
		TWeakObjectPtr<ADoor> Door;
		// A closing door blocks unless open doors are allowed and this one is known to be open.
		if (Manager->AreRoomsConnectedWithAPhysicalClosingDoor(Room, Neighbour, Door) && !(bAllowOpenDoors && Door.IsValid() && Door->bIsOpen))
		{
			continue;
		}
		// Marked before descending, or two adjoining rooms would recurse into each other forever.
		Visited.Add(Neighbour);
		// Passing false limits the open-door allowance to the root's own doors.
		SolveConnectome_Internal(WorldContextObject, Result, Neighbour, Visited, false);
		// Added after its branch: a chain 1, 2, 3 from root 1 gives "3, 2".
		Result.Add(Neighbour);
	}
}

FString FOpenAreaConnectome::ConnectomeAsString() const
{
	FString Text;
	for (int32 Index = 0; Index < ConnectedRoomIndexes.Num(); ++Index)
	{
		Text += Index > 0 ? FString::Printf(TEXT(", %d"), ConnectedRoomIndexes[Index]) : FString::Printf(TEXT("%d"), ConnectedRoomIndexes[Index]);
	}
	return Text;
}
