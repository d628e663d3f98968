#pragma once

#include "CoreMinimal.h"
#include "GameFramework/Actor.h"
#include "PlayerFluidManager.generated.h"

// The world's player fluid manager.
UCLASS()
class QUILLARK_API APlayerFluidManager : public AActor
{
	GENERATED_BODY()

public:
	// The first player fluid manager of the context object's world, or null.
	static APlayerFluidManager* Get(const UObject* WorldContextObject);
};
