#pragma once

#include "CoreMinimal.h"
#include "PlayerWorldTest.h"

class ACollectibleBase;
class AEnemyBase;
class ALevelGenBaseActor;
class ALevelGenRoomStreamingActor;
class ULevelGenMap;
class ULevelGenMapIngame;

/*
 * A generated map of four shipped rooms in a chain along X, each joined to the next through its
 * door as the generator joins rooms: Start_Pod (room 0, at the origin), two Corridor_Small (1
 * and 2) and Corner_Small (3). Each room's level (its floor and walls as collision boxes) streams
 * in at the room's place, and the navigation inside one bounds volume is built round whatever is
 * shown. The biome runs with the map; the host's character stands in the start room with the
 * arena rifle and sword, one collectible lies 600 units from it, and one enemy stands in each
 * later room once that room is shown. The auto-pilot is on for the test.
 */
class FAutoPilotFixture : public FPlayerWorldTest
{
protected:
	static constexpr int32 NumRooms = 4;
	static constexpr float CollectibleDistance = 600.f;

	virtual void SetUp() override;
	virtual void TearDown() override;

	// Streams the room's level in, marks its streaming actor loaded and, in a later room, spawns
	// its enemy; a room held back is not loaded.
	void ShowRoom(int32 Room);
	void HoldBackRoom(int32 Room);
	// Frames until the navigation has no build left.
	void SettleNavigation();
	// The game thread's tasks, then one world frame.
	void Frame();

	FVector RoomCenter(int32 Room) const;
	const APlayerCharacter& AutoPilot() const;
	TArray<AEnemyBase*> LiveEnemies() const;

	APlayerTestCharacter* Player = nullptr;
	ULevelGenMap* Map = nullptr;
	ULevelGenMapIngame* MapView = nullptr;
	ALevelGenBaseActor* LevelGen = nullptr;
	TArray<ALevelGenRoomStreamingActor*> Rooms;
	ACollectibleBase* Collectible = nullptr;
	TArray<AEnemyBase*> Enemies;

private:
	FString PreviousContentDir;
	bool bPreviousAutoPilot = false;
	UClass* GruntClass = nullptr;
	int32 NextLevelInstance = 1;
};
