#include "OpenAreaConnectome.h"

#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/Radud/RadudRoomActivationManager.h"
#include "Game/Pickups/Door.h"

void FOpenAreaConnectome::SolveConnectome(const URadudRoomActivationManager& Manager, ULevelGenMap& Map, int32 StartRoom, bool bFirstStepCrossesOpenDoors)
{
	Rooms.Reset();
	Stack.Reset();
	Reached.SetNumZeroed(Map.Rooms.Num(), false);
	for (uint8& Flag : Reached)
	{
		Flag = 0;
	}
	if (!Reached.IsValidIndex(StartRoom))
	{
		return;
	}
	Reached[StartRoom] = 1;
	Stack.Add(StartRoom);
	while (Stack.Num() > 0)
	{
		const int32 Room = Stack.Pop(false);
		if (const TSet<int32>* Neighbours = Map.GetRoomNeighbors(Room))
		{
			for (const int32 Neighbour : *Neighbours)
			{
				TryStep(Manager, Room, Neighbour, StartRoom, bFirstStepCrossesOpenDoors);
			}
		}
		for (const TPair<int32, int32>& Pair : Manager.GetManualConnections())
		{
			if (Pair.Key == Room || Pair.Value == Room)
			{
				TryStep(Manager, Room, Pair.Key == Room ? Pair.Value : Pair.Key, StartRoom, bFirstStepCrossesOpenDoors);
			}
		}
	}
}

void FOpenAreaConnectome::TryStep(const URadudRoomActivationManager& Manager, int32 From, int32 To, int32 StartRoom, bool bFirstStepCrossesOpenDoors)
{
	if (!Reached.IsValidIndex(To) || Reached[To] != 0)
	{
		return;
	}
	TWeakObjectPtr<ADoor> Door;
	if (Manager.AreRoomsConnectedWithAPhysicalClosingDoor(From, To, Door))
	{
		const bool bCrossOpenDoor = bFirstStepCrossesOpenDoors && From == StartRoom && Door.IsValid() && Door->bIsOpen;
		if (!bCrossOpenDoor)
		{
			return;
		}
	}
	Reached[To] = 1;
	Rooms.Add(To);
	Stack.Add(To);
}
