#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "Game/LevelGen/LevelGenMapDoorInstance.h"
#include "Game/LevelGen/LevelGenMapLocatorInstance.h"
#include "Game/LevelGen/LevelGenMapRoomInstance.h"
#include "Game/LevelGen/LevelGenMapRoomObjectDataInstance.h"
#include "Collision/CollisionMesh.h"
#include "LevelGenMap.generated.h"

class ARadudLevelGenActor;
class ULevelGenRoomInfo;
class ULevelGenRoomObjectData;
class USusResSaveGame;

/**
 * The generated room graph of a biome, in world space. Rooms are placed explicitly or joined
 * door to door: the new room turns so that one of its doors lies on an open door, facing it.
 * The index into Rooms is the room index used everywhere.
 *
 * Operations trust their indexes: the generator, their one writer, only passes open doors,
 * doors of the room being placed and distinct locator indexes, and only loaded descriptions.
 */
UCLASS(BlueprintType)
class QUILLARK_API ULevelGenMap : public UObject
{
	GENERATED_BODY()

	friend class ARadudLevelGenActor;

public:
	virtual bool IsPostLoadThreadSafe() const override { return true; }

	// The box around the collision boxes of all rooms; invalid until a room has collision.
	UPROPERTY()
	FBox MapBounds = FBox(ForceInit);

	UPROPERTY()
	TArray<FLevelGenMapRoomInstance> Rooms;

	// Doors of placed rooms that nothing is attached to yet.
	UPROPERTY()
	TArray<FLevelGenMapDoorInstance> OpenDoors;

	// Connections: the open door a room was attached through, with both room indexes.
	UPROPERTY()
	TArray<FLevelGenMapDoorInstance> UsedDoors;

	// Dead ends: open doors that were closed.
	UPROPERTY()
	TArray<FLevelGenMapDoorInstance> ClosedDoors;

	UPROPERTY()
	TArray<FLevelGenMapLocatorInstance> Locators;

	UPROPERTY()
	TArray<FLevelGenMapRoomObjectDataInstance> ObjectDatas;

	UPROPERTY(Transient, Instanced)
	TArray<ULevelGenRoomObjectData*> RuntimeObjectDatas;

	// The overlap test then works in the XY plane only.
	UPROPERTY()
	bool b2DCollisionsForRooms = false;

	// Places a room explicitly; all its doors open. Returns the new room index.
	int32 AddRoom(ULevelGenRoomInfo* Room, const FMatrix& Matrix);
	// Attaches the room through its door RoomDoorIndex to the open door OpenDoorIndex.
	int32 AddRoom(ULevelGenRoomInfo* Room, int32 OpenDoorIndex, int32 RoomDoorIndex);
	// As the connected AddRoom, only when the room would cut into no room but the door's owner.
	bool AddRoomIfNotOverlapping(ULevelGenRoomInfo* Room, int32 OpenDoorIndex, int32 RoomDoorIndex, int32& OutRoomIndex);

	// Fills the placement fields of a room record from the description and its matrix.
	void SetupRoomInstance(FLevelGenMapRoomInstance& Instance, ULevelGenRoomInfo* Room, const FMatrix& Matrix) const;
	// The world matrix that puts the room's door RoomDoorIndex on the open door, facing it.
	FMatrix CalculateRoomConnectTrn(const ULevelGenRoomInfo* Room, int32 OpenDoorIndex, int32 RoomDoorIndex) const;

	void CloseDoor(int32 OpenDoorIndex);
	void CloseAllDoors();
	// Closes every open door and makes one locator per used ("Door") and closed ("DoorBlocked") door.
	void CreateLocatorsFromDoors();
	void RemoveLocators(const TArray<int32>& Indices);

	// Built on the first query and kept: later rooms and connections do not appear.
	const TSet<int32>* GetRoomNeighbors(int32 RoomIndex);
	bool CheckIfRoomNeighbors(int32 RoomA, int32 RoomB);
	// The room and the rooms directly connected to it.
	void CollectConnectedRooms(TSet<int32>& Out, int32 RoomIndex) const;

	// Takes over another map's content; the definitions the records point to are shared.
	void CopyProperties(const ULevelGenMap* Other);
	void Clear();
	void Set2DRoomCollisions(bool bEnabled) { b2DCollisionsForRooms = bEnabled; }

	// Moves every placed part by T: rooms, doors and minimap meshes by its rotation and
	// translation only, collision, locators and object data by the whole of it (scale too).
	void ApplyTransform(const FTransform& T);
	// Moves the map so the point Fraction of the way across its box lands on the origin;
	// nothing while the box is invalid.
	void CenterMap(const FVector& Fraction);
	// Turns and moves the whole map so the first room named RoomName (ignoring case) lands on
	// the desired place; every part then has scale 1. Without such a room nothing changes, and a
	// record without its description is left where it is.
	UFUNCTION(BlueprintCallable, Category = "LevelGen")
	void RebaseStartRoom(FString RoomName, FVector DesiredRoomLocation, FRotator DesiredRoomRotation);

	// Volumes that bound where trees may grow; kept only in this object, never in a blob.
	UFUNCTION(BlueprintCallable, Category = "LevelGen")
	void AddTreeGenerationLimiter(const FBox& Limiter);
	UFUNCTION(BlueprintCallable, Category = "LevelGen")
	void TransformTreeLimiters(FVector Location, FRotator Rotation);

	TArray<FCollisionMesh> TreeGenerationLimiters;

	void SaveLevelGenMapSuspendData(USusResSaveGame* SaveGame) {}
	void LoadLevelGenMapSuspendData(USusResSaveGame* SaveGame) {}

private:
	// The common placement step; SkippedDoorIndex is the joining door, which never opens.
	int32 AddRoomImpl(ULevelGenRoomInfo* Room, const FMatrix& Matrix, int32 SkippedDoorIndex);
	void GrowMapBounds(const FBox& RoomBox);

	TArray<TSet<int32>> RoomNeighbors;
	bool bRoomNeighborsBuilt = false;
};
