#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "RespawnTestTypes.generated.h"

class UExtraLifeObjectComponent;

// Hears what the death and respawn components broadcast, in order.
UCLASS()
class URespawnTestListener : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void HandlePrepare(UExtraLifeObjectComponent* Object) { Prepared.Add(Object); }

	TArray<UExtraLifeObjectComponent*> Prepared;
};
