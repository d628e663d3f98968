#pragma once

#include "CoreMinimal.h"
#include "RoomsWorldTest.h"

class APlayerCharacter;
class ARoomSideTestBlock;

/*
 * Three rooms in a row, running in AlienForest. Room 1's level is the shipped Corner_Small
 * placed as a level instance at the room's centre: a floor 600 wide with its top at Z = 0 and
 * walls 400 high. Every room is game-ready, so players enter them. Each room's description spans -500 to 500 in room space, so room 1's kill plane
 * is at Z = -500; rooms 0 and 2 have no level of their own. A player is spawned on demand and
 * possessed by the host controller, whose player state is the game's.
 */
class FRoomSideWorldTest : public FRoomsWorldTest
{
protected:
	virtual void SetUp() override;
	virtual UClass* GameModeClass() const override;

	APlayerCharacter* SpawnPlayer(const FVector& Location);
	ARoomSideTestBlock* SpawnBlock(const FVector& Centre, const FVector& Extent, bool bMovable = false);

	// Standing on room 1's floor, at X offset OffsetX from its centre.
	FVector OnRoomOneFloor(float OffsetX = 0.f) const;
};
