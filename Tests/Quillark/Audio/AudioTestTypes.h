#pragma once

#include "CoreMinimal.h"
#include "GameFramework/GameMode.h"
#include "ZRNScreenWidget.h"
#include "AudioTestTypes.generated.h"

// The game's controller, state and player character.
UCLASS()
class AAudioTestGameMode : public AGameMode
{
	GENERATED_BODY()

public:
	AAudioTestGameMode();
};

// A screen whose name is the main menu's.
UCLASS()
class UMainMenu : public UZRNScreenWidget
{
	GENERATED_BODY()
};
