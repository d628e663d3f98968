#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "CollectibleManager.generated.h"

// Loads the collectible classes; owned by the game instance.
UCLASS()
class QUILLARK_API UCollectibleManager : public UObject
{
	GENERATED_BODY()

public:
	// The game instance's collectible manager, or null.
	static UCollectibleManager* Get(const UObject* WorldContextObject);
};
