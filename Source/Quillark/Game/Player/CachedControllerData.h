#pragma once

#include "CoreMinimal.h"
#include "Misc/Guid.h"
#include "CachedControllerData.generated.h"

// One game controller seen since the game started.
USTRUCT(BlueprintType)
struct QUILLARK_API FCachedControllerData
{
	GENERATED_BODY()

	UPROPERTY(VisibleAnywhere, BlueprintReadWrite, SaveGame, Category = "Input")
	FGuid GUID;

	// The pad is a Sandor pad.
	UPROPERTY(VisibleAnywhere, BlueprintReadWrite, SaveGame, Category = "Input")
	bool isSandorController = false;

	UPROPERTY(VisibleAnywhere, BlueprintReadWrite, SaveGame, Category = "Input")
	FString ControllerInterface;

	UPROPERTY(VisibleAnywhere, BlueprintReadWrite, SaveGame, Category = "Input")
	int32 ControllerId = 0;

	UPROPERTY(VisibleAnywhere, BlueprintReadWrite, SaveGame, Category = "Input")
	bool inUse = false;
};
