#pragma once

#include "CoreMinimal.h"
#include "CorvainGameInstance.h"
#include "GameFramework/GameMode.h"
#include "StaticsTestTypes.generated.h"

// An engine match with the game's game state, player state and controller, and the player
// character as every player's pawn.
UCLASS()
class AStaticsTestGameMode : public AGameMode
{
	GENERATED_BODY()

public:
	AStaticsTestGameMode();
};

// The game's instance with a save game and nothing of the game's start-up.
UCLASS()
class UStaticsTestGameInstance : public UCorvainGameInstance
{
	GENERATED_BODY()

public:
	virtual void Init() override;
	virtual void Shutdown() override { UGameInstance::Shutdown(); }
};

// Records how often a latent continuation ran, and with which link.
UCLASS()
class ULatentContinuationRecorder : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void Continue(int32 Linkage) { Links.Add(Linkage); }

	TArray<int32> Links;
};
