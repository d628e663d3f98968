#pragma once

#include "CoreMinimal.h"
#include "CorvainGameInstance.h"
#include "RelayTestGameInstance.generated.h"

// The game's instance with a save game of its own and none of the start-up's work: each peer
// of a pair keeps its own flags.
UCLASS()
class URelayTestGameInstance : public UCorvainGameInstance
{
	GENERATED_BODY()

public:
	virtual void Init() override;
	virtual void Shutdown() override { UGameInstance::Shutdown(); }
};
