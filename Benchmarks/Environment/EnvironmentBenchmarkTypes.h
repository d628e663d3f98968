#pragma once

#include "CoreMinimal.h"
#include "Engine/GameInstance.h"
#include "GameFramework/GameMode.h"
#include "EnvironmentBenchmarkTypes.generated.h"

// The game's classes for a shelter world with the host's player.
UCLASS()
class AEnvironmentBenchmarkGameMode : public AGameMode
{
	GENERATED_BODY()

public:
	AEnvironmentBenchmarkGameMode();
};

UCLASS()
class UEnvironmentBenchmarkGameInstance : public UGameInstance
{
	GENERATED_BODY()
};
