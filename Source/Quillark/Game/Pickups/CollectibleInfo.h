#pragma once

#include "CoreMinimal.h"
#include "Game/Pickups/CollectibleType.h"
#include "Templates/SubclassOf.h"
#include "CollectibleInfo.generated.h"

class ACollectibleBase;

// The collectible manager's spawn pick: the class, its type and the loot result's price and name.
USTRUCT(BlueprintType)
struct QUILLARK_API FCollectibleInfo
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadOnly, Category = "Collectible")
	TSubclassOf<ACollectibleBase> CollectibleClass;
	UPROPERTY(BlueprintReadOnly, Category = "Collectible")
	ECollectibleType CollectibleType = ECollectibleType::UNKNOWN;
	UPROPERTY(BlueprintReadOnly, Category = "Collectible")
	int32 Price = 0;
	UPROPERTY(BlueprintReadOnly, Category = "Collectible")
	float DropWeight = 0.f;
	UPROPERTY(BlueprintReadOnly, Category = "Collectible")
	FName CollectibleClassName;
};
