#pragma once

#include "CoreMinimal.h"
#include "CorvainGameInstance.h"
#include "GameFramework/GameMode.h"
#include "AutomationTestTypes.generated.h"

// The game's instance with a save game and nothing loaded.
UCLASS()
class UAutomationTestGameInstance : public UCorvainGameInstance
{
	GENERATED_BODY()

public:
	virtual void Init() override;
	virtual void Shutdown() override { UGameInstance::Shutdown(); }
};

// The game's state (with its progress manager), controller and player character.
UCLASS()
class AAutomationTestGameMode : public AGameMode
{
	GENERATED_BODY()

public:
	AAutomationTestGameMode();
};
