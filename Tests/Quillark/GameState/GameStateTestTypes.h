#pragma once

#include "CoreMinimal.h"
#include "CorvainGameInstance.h"
#include "CorvainGameState.h"
#include "GameFramework/GameMode.h"
#include "GameStateTestTypes.generated.h"

// The game state with its run-state events recorded and its map buffer reachable, as a host
// that sends whatever bytes it likes would have it.
UCLASS()
class AGameStateUnderTest : public ACorvainGameState
{
	GENERATED_BODY()

public:
	// Records OnCurrentGameStateChanged of every instance of this class.
	static void RecordStateEvents();

	void SetGeneratedMapData(const TArray<uint8>& Bytes) { MapDataBuffer = Bytes; }
	int64 GetGeneratedMapDataCapacity() const { return (int64)MapDataBuffer.GetAllocatedSize(); }

	TArray<EGameState> StateEvents;
};

// An engine match game mode with the game's game state, player state and controller, so the
// game state runs without the rest of the game's rules.
UCLASS()
class AGameStateTestGameMode : public AGameMode
{
	GENERATED_BODY()

public:
	AGameStateTestGameMode();
};

// The game's instance with only what the game state asks of it: a social manager, whose
// challenge manager the test drives. None of the game's start-up runs.
UCLASS()
class UGameStateTestGameInstance : public UCorvainGameInstance
{
	GENERATED_BODY()

public:
	virtual void Init() override;
	virtual void Shutdown() override { UGameInstance::Shutdown(); }
};
