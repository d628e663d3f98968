#pragma once

#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"
#include "LevelGenMapRoomObjectDataInstance.generated.h"

class ULevelGenRoomObjectData;
class ULevelGenRoomObjectDataComponent;

// The data of one persistent object of a placed room, in world space.
USTRUCT(BlueprintType)
struct QUILLARK_API FLevelGenMapRoomObjectDataInstance
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadOnly, Category = "Object")
	ULevelGenRoomObjectData* ObjectData = nullptr;

	UPROPERTY(BlueprintReadOnly, Category = "Object")
	int32 RoomIndex = -1;

	UPROPERTY(BlueprintReadOnly, Category = "Object")
	FTransform Transform = FTransform::Identity;

	UPROPERTY(BlueprintReadOnly, Category = "Object")
	TMap<FName, FString> Parameters;

	// The live data component once the room is loaded; filled by the level runtime.
	UPROPERTY(Transient)
	TWeakObjectPtr<ULevelGenRoomObjectDataComponent> Comp;

	UPROPERTY(Transient)
	TArray<FName> ActorEvents;
};
