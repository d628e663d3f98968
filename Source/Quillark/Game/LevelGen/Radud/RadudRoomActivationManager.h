#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/Radud/RadudRoomActivationManagerData.h"
#include "Game/LevelGen/Radud/RoomActivationEventType.h"
#include "Game/Spawning/OpenAreaConnectome.h"
#include "UObject/WeakObjectPtr.h"
#include "RadudRoomActivationManager.generated.h"

class ADoor;
class ALevelGenRoomStreamingActor;
class ARoomOverseer;
class ULevelGenMap;
class ULevelGenMapIngame;
class URadudLocatorSpawnInfoComponent;
class URadudRoomActivationComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FRoomEvent, int32, RoomIndex, ERoomActivationEventType, ActivationEventType);

/**
 * Which rooms of the map are active: a player's room and the rooms of its open area (reachable
 * without crossing a physically closing door, which only the first step out of the player's
 * room may cross while it is open). A room activates only once the master overseer reports it
 * game-ready; every active room outside all players' rooms and open areas is deactivated at once.
 * Each machine works from the player rooms reported to it. Doors are indexed by the pair of rooms
 * they join, so a step of the walk looks only at that pair's doors. Owned by the game state.
 */
UCLASS(ClassGroup = (Corvain))
class QUILLARK_API URadudRoomActivationManager : public UActorComponent
{
	GENERATED_BODY()

public:
	// The game state's room activation manager, or null.
	static URadudRoomActivationManager* Get(const UObject* WorldContextObject);

	virtual void BeginPlay() override;

	UFUNCTION(BlueprintCallable, Category = "Activation", meta = (WorldContext = "WorldContextObject"))
	void ActivateRoom(const UObject* WorldContextObject, int32 RoomIndex, ERoomActivationEventType ActivationEventType);
	void DeactivateRoom(const UObject* WorldContextObject, int32 RoomIndex);
	// Activates every game-ready room of the room's open area as adjacent.
	void ActivateAdjacentOpenAreas(const UObject* WorldContextObject, int32 RoomIndex);
	UFUNCTION(BlueprintPure, Category = "Activation")
	bool IsRoomActive(int32 RoomIndex) const { return ActiveRooms.Contains(RoomIndex); }
	const TSet<int32>& GetActiveRooms() const { return ActiveRooms; }

	UFUNCTION(BlueprintPure, Category = "Activation")
	int32 GetLocalPlayerRoom() const { return CurrentLocalPlayerRoom; }
	// The room of the first player character that is not the local player's, -1 for none.
	UFUNCTION(BlueprintPure, Category = "Activation")
	int32 GetRemotePlayerRoom() const;
	void SetLocalPlayerRoom(const UObject* WorldContextObject, int32 RoomIndex);
	// -1 forgets the player; a room the current map does not have changes nothing.
	void SetRemotePlayerRoom(const UObject* WorldContextObject, int32 PlayerId, int32 RoomIndex);
	// Deactivates every active room outside the players' rooms and open areas.
	void UpdateRoomDeactivations(UWorld* World);

	// False (not registered) for null or a component without a room.
	bool RegisterLocator(URadudLocatorSpawnInfoComponent* Locator);
	void UnregisterLocator(URadudLocatorSpawnInfoComponent* Locator);
	// A registered room becomes adjacent-active whenever it becomes game-ready, once per registration.
	void RegisterManualAdjacentRoom(int32 RoomIndex);
	void UnregisterManualAdjacentRoom(int32 RoomIndex);
	bool IsManualAdjacentRoom(int32 RoomIndex) const { return AlwaysAdjacentActivatedRoomsOnRoomReady.Contains(RoomIndex); }
	UFUNCTION(BlueprintCallable, Category = "Activation")
	void ManuallyConnectRooms(int32 RoomA, int32 RoomB);
	bool AreRoomsManuallyConnected(int32 RoomA, int32 RoomB) const;
	TArray<TPair<int32, int32>> GetManuallyOpenlyConnectedRooms() const { return ManualConnections; }
	const TArray<TPair<int32, int32>>& GetManualConnections() const { return ManualConnections; }
	// The first door between the rooms that can close (not bAlwaysOpen); OutDoor is left alone without one.
	bool AreRoomsConnectedWithAPhysicalClosingDoor(int32 RoomA, int32 RoomB, TWeakObjectPtr<ADoor>& OutDoor) const;

	void RemoveAsSpawnedRoom(int32 RoomIndex) { SpawnedRooms.Remove(RoomIndex); }
	bool IsSpawnedRoom(int32 RoomIndex) const { return SpawnedRooms.Contains(RoomIndex); }
	void SaveRoomActivationData(FRadudRoomActivationManagerData& OutData) const { OutData.SpawnedRooms = SpawnedRooms; }
	// A resumed run keeps the rooms whose locator actors were spawned, so they are not spawned twice.
	void LoadRoomActivationData(const FRadudRoomActivationManagerData& Data) { SpawnedRooms = Data.SpawnedRooms; }
	UFUNCTION(BlueprintCallable, Category = "Activation", meta = (WorldContext = "WorldContextObject"))
	void SetDebugCameraEnabled(const UObject* WorldContextObject, bool bDebugCameraEnabled) {}

	// Adds a component once; the component of a room that hides leaves again (OnRoomBeginHide).
	void AddActivationComponent(URadudRoomActivationComponent* Component);
	int32 GetNumActivationComponents() const { return ActivationComponents.Num(); }
	const TSet<int32>& GetAlwaysVisibleRooms() const { return AlwaysVisibleRooms; }

	UFUNCTION()
	void BiomeStateChanged(EBiome Biome, EBiomeState NewBiomeState);
	// Bound to the biome manager on the server only.
	UFUNCTION()
	void OnMapReady(EBiome Biome, EBiomeState NewBiomeState);
	UFUNCTION()
	void OnRoomGameReady(ARoomOverseer* Master, int32 RoomIndex);
	UFUNCTION()
	void OnRoomGameUnready(int32 RoomIndex);
	UFUNCTION()
	void OnRoomShown(ALevelGenRoomStreamingActor* ThisRoom);
	UFUNCTION()
	void OnRoomBeginHide(ALevelGenRoomStreamingActor* ThisRoom);

	UPROPERTY(BlueprintAssignable, Category = "Activation")
	FRoomEvent OnRoomActivated;

	UPROPERTY(BlueprintAssignable, Category = "Activation")
	FRoomEvent OnRoomDeactivated;

private:
	// The current map's data, or null.
	ULevelGenMap* GetMapData() const;
	bool IsValidRoom(int32 RoomIndex) const;
	void ActivateRoomActivationComponentsInRoom_Internal(int32 RoomIndex, ERoomActivationEventType ActivationEventType);
	void AddDoor(ADoor& Door, int32 RoomA, int32 RoomB);
	void RemoveDoor(const ADoor& Door);
	static uint64 RoomPairKey(int32 RoomA, int32 RoomB);
	void KeepPlayerArea(ULevelGenMap& Map, int32 Room);

	UPROPERTY()
	TSet<int32> SpawnedRooms;

	UPROPERTY()
	TSet<int32> ActiveRooms;

	int32 CurrentLocalPlayerRoom = -1;

	UPROPERTY()
	TMap<int32, int32> CurrentRemotePlayerRooms;

	TArray<TWeakObjectPtr<URadudLocatorSpawnInfoComponent>> RoomLocators;
	TArray<TWeakObjectPtr<URadudRoomActivationComponent>> ActivationComponents;

	UPROPERTY(Transient)
	TSet<int32> AlwaysVisibleRooms;

	UPROPERTY(Transient)
	TArray<int32> AlwaysAdjacentActivatedRoomsOnRoomReady;

	TArray<TPair<int32, int32>> ManualConnections;

	// The closing doors between each pair of rooms, and the pair each door is under.
	TMap<uint64, TArray<TWeakObjectPtr<ADoor>, TInlineAllocator<2>>> DoorsByRoomPair;
	TMap<TWeakObjectPtr<ADoor>, uint64> DoorPairs;

	// A room list that outlives listener calls back into the manager: one per nesting depth.
	TArray<int32>& AcquireScratch();
	void ReleaseScratch() { --ScratchDepth; }

	// Reused by every walk and sweep, so a player's room change allocates nothing once warm.
	FOpenAreaConnectome Connectome;
	TArray<uint8> KeepRooms;
	TArray<TUniquePtr<TArray<int32>>> ScratchLists;
	int32 ScratchDepth = 0;
};
