#pragma once

#include "CoreMinimal.h"
#include "CorvainGameInstance.h"
#include "EncryptionTestGameInstance.generated.h"

// The game's game instance with only the engine's start-up: its encryption hooks are the game's,
// without the managers and saves its own start-up makes.
UCLASS()
class UEncryptionTestGameInstance : public UCorvainGameInstance
{
	GENERATED_BODY()

public:
	virtual void Init() override { UGameInstance::Init(); }
	virtual void Shutdown() override { UGameInstance::Shutdown(); }
};
