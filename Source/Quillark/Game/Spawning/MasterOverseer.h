#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Game/Spawning/RoomPersistenceData.h"
#include "UObject/WeakObjectPtr.h"
#include "MasterOverseer.generated.h"

class ARoomOverseer;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FMasterOverseerRoomGameReadySignature, ARoomOverseer*, RoomOverseer, int32, RoomIndex);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FMasterOverseerRoomGameUnreadySignature, int32, RoomIndex);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FMasterOverseerRoomEnemyCountSignature, int32, RoomIndex, int32, NewEnemyCount);

// Keeps what the rooms of each biome remember; owned by the game state.
UCLASS(ClassGroup = (Corvain))
class QUILLARK_API UMasterOverseer : public UActorComponent
{
	GENERATED_BODY()

public:
	// The master overseer of the context's world (its game state's), or null.
	static UMasterOverseer* Get(const UObject* WorldContextObject);

	// A room's gameplay became ready, or stopped being ready, on this machine.
	UPROPERTY(BlueprintAssignable)
	FMasterOverseerRoomGameReadySignature OnRoomGameReady;

	UPROPERTY(BlueprintAssignable)
	FMasterOverseerRoomGameUnreadySignature OnRoomGameUnready;

	// A room's count of living enemies changed.
	UPROPERTY(BlueprintAssignable)
	FMasterOverseerRoomEnemyCountSignature OnRoomEnemyCountChanged;

	// Whether the room is loaded and its snapshot restored, so its gameplay may start.
	bool IsRoomGameReadyByRoomIndex(int32 RoomIndex) const { return GameReadyRooms.Contains(RoomIndex); }
	// Marks the room ready or not and broadcasts the change; an unchanged state broadcasts nothing.
	void SetRoomGameReady(int32 RoomIndex, bool bReady);

	// Forgets what every biome's rooms remember.
	virtual void ResetAllBiomeData();

	int32 GetNumBiomeDataResets() const { return NumBiomeDataResets; }

	// The actors registered in a room of the context's world (empty without an overseer).
	static TArray<AActor*> GetRoomActors(const UObject* WorldContextObject, int32 RoomIndex);
	// The room of the current map that holds Position (PreferredRoomIndex where rooms overlap), else -1.
	static int32 GetRoomIndexAtPosition(const UObject* WorldContextObject, const FVector& Position, int32 PreferredRoomIndex);

	// Whether the overseer keeps the rooms' memory yet, and whether a room is loaded and shown.
	bool IsReady() const { return true; }
	bool IsRoomReadyByRoomIndex(int32 RoomIndex) const;

	// What is kept of a room (an empty record until the room gives it something).
	FRoomPersistenceData& GetRoomPersistenceData(int32 RoomIndex) { return RoomPersistence.FindOrAdd(RoomIndex); }

	// Rooms own the actors that stand in them for snapshots and spawning; an actor is in one room.
	void RegisterRoomActor(AActor* Actor, int32 RoomIndex);
	void UnregisterRoomActor(AActor* Actor);

private:
	TMap<int32, TArray<TWeakObjectPtr<AActor>>> RoomActors;
	int32 NumBiomeDataResets = 0;
	TSet<int32> GameReadyRooms;
	UPROPERTY()
	TMap<int32, FRoomPersistenceData> RoomPersistence;
};
