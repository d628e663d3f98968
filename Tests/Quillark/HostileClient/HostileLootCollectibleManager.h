#pragma once

#include "CoreMinimal.h"
#include "Game/Pickups/CollectibleManager.h"
#include "HostileLootCollectibleManager.generated.h"

// The collectible manager with its classes given by the test instead of loaded from content.
UCLASS()
class UHostileLootCollectibleManager : public UCollectibleManager
{
	GENERATED_BODY()

public:
	void Register(UClass* Class);
};
