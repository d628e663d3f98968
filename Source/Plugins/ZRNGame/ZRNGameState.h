#pragma once

#include "CoreMinimal.h"
#include "GameFramework/GameState.h"
#include "ZRNGameState.generated.h"

// The in-house game-state base: the engine's game state, which games extend.
UCLASS()
class ZRNGAME_API AZRNGameState : public AGameState
{
	GENERATED_BODY()

public:
	AZRNGameState();
	explicit AZRNGameState(const FObjectInitializer& ObjectInitializer);
};
