#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "Game/Components/PersistentNameInterface.h"
#include "CollectibleBase.generated.h"

class UHUDLabel;

// The base of every pickup in the world; known to the statistics by its class unless a
// subclass names itself.
UCLASS(Abstract, Blueprintable)
class QUILLARK_API ACollectibleBase : public AActor, public IPersistentNameInterface
{
	GENERATED_BODY()

public:
	// The pickup's world label; may be null.
	UPROPERTY(VisibleAnywhere, BlueprintReadOnly, Category = "Collectible")
	UHUDLabel* Label = nullptr;
};
