#pragma once

#include "CoreMinimal.h"

class ULevelGenMap;
class URadudRoomActivationManager;

/**
 * The open area of a room: the rooms reachable from it, itself excluded, by a depth-first walk
 * over room neighbours (the map's and the activation manager's manual connections) that never
 * crosses a physically closing door. With bFirstStepCrossesOpenDoors the first step out of the
 * start room also crosses such a door while it is open. Reused, it allocates nothing once its
 * buffers have grown to the map.
 */
class QUILLARK_API FOpenAreaConnectome
{
public:
	void SolveConnectome(const URadudRoomActivationManager& Manager, ULevelGenMap& Map, int32 StartRoom, bool bFirstStepCrossesOpenDoors);
	const TArray<int32>& GetRooms() const { return Rooms; }
	bool Contains(int32 Room) const { return Reached.IsValidIndex(Room) && Reached[Room] != 0; }

private:
	void TryStep(const URadudRoomActivationManager& Manager, int32 From, int32 To, int32 StartRoom, bool bFirstStepCrossesOpenDoors);

	TArray<int32> Rooms;
	TArray<int32> Stack;
	// Per room index: 1 once reached (the start room too).
	TArray<uint8> Reached;
};
