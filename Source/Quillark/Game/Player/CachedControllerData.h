#pragma once

#include "CoreMinimal.h"
#include "Misc/Guid.h"
#include "CachedControllerData.generated.h"

// One game controller seen since the game started.
USTRUCT(BlueprintType)
struct QUILLARK_API FCachedControllerData
{
	GENERATED_BODY()

	UPROPERTY(SaveGame, BlueprintReadWrite, Category = "Input")
	FGuid GUID;

	// The pad is a Sandor pad.
	UPROPERTY(SaveGame, BlueprintReadWrite, Category = "Input")
	bool isSandorController = false;

	UPROPERTY(SaveGame, BlueprintReadWrite, Category = "Input")
	FString ControllerInterface;

	UPROPERTY(SaveGame, BlueprintReadWrite, Category = "Input")
	int32 ControllerId = 0;

	UPROPERTY(SaveGame, BlueprintReadWrite, Category = "Input")
	bool inUse = false;
};
