#pragma once

#include "CoreMinimal.h"
#include "InventorySaveData.h"
#include "PersistentGameState.h"
#include "LevelGenParameters.generated.h"

// The inputs of one generated level: the generator's seed and the saved progress it reads.
USTRUCT(BlueprintType)
struct QUILLARK_API FLevelGenParameters
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadOnly, Category = "LevelGen")
	bool bInitialized = false;

	UPROPERTY(BlueprintReadOnly, Category = "LevelGen")
	int32 RandomSeed = 0;

	UPROPERTY(BlueprintReadOnly, Category = "LevelGen")
	FInventorySaveData InventoryData;

	UPROPERTY(BlueprintReadOnly, Category = "LevelGen")
	FPersistentGameState GameState;
};

// A place in a generated level that can be returned to: the level's inputs, where and which map.
USTRUCT(BlueprintType)
struct QUILLARK_API FLevelGenRestorableLocation
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadOnly, Category = "LevelGen")
	FLevelGenParameters LevelGenParams;

	UPROPERTY(BlueprintReadOnly, Category = "LevelGen")
	FTransform Transform;

	UPROPERTY(BlueprintReadOnly, Category = "LevelGen")
	FString MapURL;
};
