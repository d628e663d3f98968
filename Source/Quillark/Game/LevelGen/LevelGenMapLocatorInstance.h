#pragma once

#include "CoreMinimal.h"
#include "Engine/EngineTypes.h"
#include "UObject/SoftObjectPtr.h"
#include "LevelGenMapLocatorInstance.generated.h"

class AActor;
class ULevelGenRoomLocator;

UENUM(BlueprintType)
enum class ELevelGenLocatorSpawnBehavior : uint8
{
	SpawnAtLevelStart = 0,
	SpawnWhenRoomActivated = 1,
};

// One spawn point of a generated map.
USTRUCT(BlueprintType)
struct QUILLARK_API FLevelGenMapLocatorInstance
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadOnly, Category = "Locator")
	ULevelGenRoomLocator* Locator = nullptr;

	UPROPERTY(BlueprintReadOnly, SaveGame, Category = "Locator")
	int32 RoomIndex = -1;

	// For locators made from used doors: the room on the other side.
	UPROPERTY(BlueprintReadOnly, SaveGame, Category = "Locator")
	int32 ReferredRoomIndex = -1;

	UPROPERTY(BlueprintReadOnly, SaveGame, Category = "Locator")
	FTransform Transform = FTransform::Identity;

	// Chosen by the generator's locator rules.
	UPROPERTY(BlueprintReadOnly, SaveGame, Category = "Locator")
	TSoftClassPtr<AActor> SelectedActorClass;

	UPROPERTY(BlueprintReadOnly, SaveGame, Category = "Locator")
	ESpawnActorCollisionHandlingMethod CollisionHandlingMethod = ESpawnActorCollisionHandlingMethod::Undefined;

	UPROPERTY(BlueprintReadOnly, SaveGame, Category = "Locator")
	ELevelGenLocatorSpawnBehavior SpawnBehavior = ELevelGenLocatorSpawnBehavior::SpawnAtLevelStart;
};
