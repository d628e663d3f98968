#pragma once

#include "CoreMinimal.h"
#include "CorvainGameInstance.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Biomes/BiomeLevelStreamingState.h"
#include "Game/LevelGen/Radud/RoomActivationEventType.h"
#include "GameFramework/GameMode.h"
#include "BiomeTestTypes.generated.h"

class UBiomeBootEnvironment;
class UHouseManager;

// An engine match on the game's game state, player state, controller and player character.
UCLASS()
class ABiomeTestGameMode : public AGameMode
{
	GENERATED_BODY()

public:
	ABiomeTestGameMode();
};

// The game's instance with a save game and nothing of the game's start-up.
UCLASS()
class UBiomeTestGameInstance : public UCorvainGameInstance
{
	GENERATED_BODY()

public:
	virtual void Init() override;
	virtual void Shutdown() override { UGameInstance::Shutdown(); }
};

// Records what the biome manager and boot environments broadcast, in order.
UCLASS()
class UBiomeEventRecorder : public UObject
{
	GENERATED_BODY()

public:
	void Watch(UBiomeManager* Manager);
	void Watch(UBiomeBootEnvironment* Environment);
	void Watch(UHouseManager* House);

	UFUNCTION()
	void OnBiomeChanged(EBiome NewBiome);
	UFUNCTION()
	void OnBiomeStateChanged(EBiome Biome, EBiomeState NewBiomeState);
	UFUNCTION()
	void OnStreamingStateChanged(UBiomeBootEnvironment* Environment, EStreamingAspect Aspect, EStreamingAspectState OldState, EStreamingAspectState NewState);
	UFUNCTION()
	void OnLevelGenShutdown(ALevelGenBaseActor* LevelGen) { ++LevelGenShutdowns; }
	UFUNCTION()
	void OnHouseCountdownActiveChanged(bool IsActive) { Events.Add(IsActive ? TEXT("active") : TEXT("inactive")); }
	UFUNCTION()
	void OnHouseCountdownExpired() { Events.Add(TEXT("expired")); }

	// (room, event type) per room activation event.
	UFUNCTION()
	void OnRoomEvent(int32 RoomIndex, ERoomActivationEventType ActivationEventType) { RoomEvents.Emplace(RoomIndex, int32(ActivationEventType)); }
	TArray<FIntPoint> RoomEvents;

	// "Changed Swamp", "State Swamp Booting", "Load Away>Transitioning" ...
	TArray<FString> Events;
	int32 LevelGenShutdowns = 0;
};
