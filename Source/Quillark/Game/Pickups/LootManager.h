#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "LootManager.generated.h"

// The loot tables and the item classes they name; owned by the game instance.
UCLASS()
class QUILLARK_API ULootManager : public UObject
{
	GENERATED_BODY()

public:
	// The game instance's loot manager, or null.
	static ULootManager* Get(const UObject* WorldContextObject);
};
