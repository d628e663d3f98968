#pragma once

#include "CoreMinimal.h"
#include "CorvainGameInstance.h"
#include "Game/Loot/LootManager.h"
#include "ShopBenchmarkTypes.generated.h"

// The game instance with its loot manager made as the game's start-up makes it, without loading.
UCLASS()
class UShopBenchmarkGameInstance : public UCorvainGameInstance
{
	GENERATED_BODY()

public:
	ULootManager* MakeLootManager()
	{
		LootManager = NewObject<ULootManager>(this);
		return LootManager;
	}
};
