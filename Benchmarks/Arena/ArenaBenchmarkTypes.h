#pragma once

#include "CoreMinimal.h"
#include "CorvainGameInstance.h"
#include "GameFramework/GameMode.h"
#include "ArenaBenchmarkTypes.generated.h"

// The game's game state, player state and controller, with the player character as pawn.
UCLASS()
class AArenaBenchmarkGameMode : public AGameMode
{
	GENERATED_BODY()

public:
	AArenaBenchmarkGameMode();
};

// The game's instance with a save game and a social manager, without the game's start-up.
UCLASS()
class UArenaBenchmarkGameInstance : public UCorvainGameInstance
{
	GENERATED_BODY()

public:
	virtual void Init() override;
	virtual void Shutdown() override { UGameInstance::Shutdown(); }
};
