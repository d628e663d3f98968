#pragma once

#include "CoreMinimal.h"
#include "Engine/GameInstance.h"
#include "GameFramework/GameMode.h"
#include "BiomeBenchmarkTypes.generated.h"

// The game's game state in a shelter world, for the forest's benchmarks.
UCLASS()
class ABiomeBenchmarkGameMode : public AGameMode
{
	GENERATED_BODY()

public:
	ABiomeBenchmarkGameMode();
};

UCLASS()
class UBiomeBenchmarkGameInstance : public UGameInstance
{
	GENERATED_BODY()
};
