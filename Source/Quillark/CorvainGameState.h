#pragma once

#include "CoreMinimal.h"
#include "GameFramework/GameStateBase.h"
#include "CorvainGameState.generated.h"

// The game's game state.
UCLASS()
class QUILLARK_API ACorvainGameState : public AGameStateBase
{
	GENERATED_BODY()

public:
	// The map and level-generation seed of the level being played, for the whole process.
	static FString StaticMapName;
	static int32 StaticLevelGenRandomSeed;

	// "<map name>:<seed>", empty while no map is loaded.
	static FString GetCurrentMapId();
};
