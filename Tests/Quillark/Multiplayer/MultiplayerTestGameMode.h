#pragma once

#include "CoreMinimal.h"
#include "GameFramework/GameMode.h"
#include "MultiplayerTestGameMode.generated.h"

// An engine match game mode playing with the game's game state and player state, so the
// multiplayer queries see the classes they ask for without the rest of the game's rules.
UCLASS()
class AMultiplayerTestGameMode : public AGameMode
{
	GENERATED_BODY()

public:
	AMultiplayerTestGameMode();
};
