#pragma once

#include "CoreMinimal.h"
#include "OpenAreaConnectome.generated.h"

/**
 * The open area of a room: the rooms reachable from the root, the root excluded, by a
 * depth-first walk over room neighbours (the map's and the activation manager's manual links)
 * that never crosses a physically closing door. With bAllowOpenDoors the first step out of the
 * root also crosses such a door while it is open. Rooms are listed as the walk finishes them
 * (after the rooms beyond them). Without an activation manager the area is empty. The walk's
 * lists live on the stack for maps of up to 100 rooms, so solving allocates nothing once
 * ConnectedRoomIndexes has grown.
 */
USTRUCT()
struct QUILLARK_API FOpenAreaConnectome
{
	GENERATED_BODY()

	FOpenAreaConnectome() = default;
	FOpenAreaConnectome(const UObject* WorldContextObject, int32 RoomIndex, bool bAllowOpenDoors);

	// The room's map neighbours in the map's order, then its manual links not listed yet.
	static TArray<int32> GetRoomNeighbourIndexes(const UObject* WorldContextObject, int32 RoomIndex);
	// "4, 7, 2".
	FString ConnectomeAsString() const;
	bool Contains(int32 Room) const { return ConnectedRoomIndexes.Contains(Room); }

	int32 RootRoomIndex = -1;
	TArray<int32> ConnectedRoomIndexes;

private:
	friend class URadudRoomActivationManager;

	using FRoomList = TArray<int32, TInlineAllocator<100>>;

	// Solves from RootRoomIndex.
	void SolveConnectome(const UObject* WorldContextObject, bool bAllowOpenDoors);
	void SolveConnectome_Internal(const UObject* WorldContextObject, FRoomList& Result, int32 Room, FRoomList& Visited, bool bAllowOpenDoors) const;
};
