#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Game/LevelGen/LevelGenMapRoomObjectDataHandle.h"
#include "LevelGenRoomObjectDataComponent.generated.h"

class ULevelGenRoomObjectDataComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FLevelGenRoomObjectDataChangedSignature, ULevelGenRoomObjectDataComponent*, Component);

// Marks its actor as a persistent object of the room; extraction records it with its parameters.
// Once the room is loaded it mirrors the object's map data: its identity across streaming (the
// GUID), its room, its instance in the map and the parameters it carries while loaded.
UCLASS(ClassGroup = (LevelGen), meta = (BlueprintSpawnableComponent))
class QUILLARK_API ULevelGenRoomObjectDataComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	// This component's handle: its data id, room, itself and its GUID.
	UFUNCTION(BlueprintPure, Category = "Object")
	FLevelGenMapRoomObjectDataHandle GetDataHandle();

	void BroadcastDataChanged() { OnDataChanged.Broadcast(this); }

	UPROPERTY(BlueprintAssignable, Category = "Object")
	FLevelGenRoomObjectDataChangedSignature OnDataChanged;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Object")
	FGuid Guid;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Object")
	TMap<FName, FString> Parameters;

	// The object's instance in the current map's ObjectDatas, -1 for none.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "Object")
	int32 DataId = -1;

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Object")
	int32 RoomIndex = -1;
};
