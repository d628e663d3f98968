#pragma once

#include "CoreMinimal.h"
#include "RelayTestGameInstance.h"
#include "HostileLootGameInstance.generated.h"

// The relay tests' instance with loot tables of one item, the arena coin, which an enemy drops:
// what a client's loot request may name.
UCLASS()
class UHostileLootGameInstance : public URelayTestGameInstance
{
	GENERATED_BODY()

public:
	virtual void Init() override;
};
