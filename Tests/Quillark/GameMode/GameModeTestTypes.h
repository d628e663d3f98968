#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "CorvainGameInstance.h"
#include "CorvainGameMode.h"
#include "Game/Components/CorvainPersistentDataInterface.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameModeTestTypes.generated.h"

// Carries a few bytes to the next level, as a weapon or health component of the game would.
UCLASS()
class UGameModeTestBytesComponent : public UActorComponent, public ICorvainPersistentDataInterface
{
	GENERATED_BODY()

public:
	virtual void SerializePersistentData(FArchive& Ar) override;

	TArray<uint8> Bytes;
	int32 LoadCount = 0;
};

UCLASS()
class AGameModeTestCharacter : public APlayerCharacter
{
	GENERATED_BODY()

public:
	AGameModeTestCharacter();

	UPROPERTY()
	UGameModeTestBytesComponent* TestBytes = nullptr;
};

// The game's mode with the test character; the match starts when the test says so, after the
// client joined, as it does once travelling clients are back.
UCLASS()
class AGameModeTestGameMode : public ACorvainGameMode
{
	GENERATED_BODY()

public:
	AGameModeTestGameMode();

	int32 GameOverCount = 0;
	virtual void OnGameOver() override { ++GameOverCount; }
	int32 NumJoinTimes() const { return PlayerJoinTimes.Num(); }
};

// Records the characters the game instance announces.
UCLASS()
class UGameModeTestSpawnListener : public UObject
{
	GENERATED_BODY()

public:
	UFUNCTION()
	void HandleCharacterSpawned(ACorvainCharacter* Character) { Spawned.Add(Character); }

	TArray<ACorvainCharacter*> Spawned;
};

// The game's instance with a social manager chosen by the test and no start-up.
UCLASS()
class UGameModeTestGameInstance : public UCorvainGameInstance
{
	GENERATED_BODY()

public:
	void UseSocialManager(UCorvainSocialManager* Manager) { SocialManager = Manager; }
};
