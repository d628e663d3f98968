#pragma once

#include "CoreMinimal.h"
#include "Engine/World.h"
#include "EnemyTestTypes.h"

#include <gtest/gtest.h>

class ACorvainGameState;
class APlayerCharacter;
class UZRNActorActivatorComponent;
class AEnemyManager;
class APlayerController;
class UEngine;
class UGameInstance;

// One world without a network on the game's game state, with a host player, stepped at 60 frames
// a second. MapName decides whether it boots as a generated level.
class FEnemyWorldTest : public ::testing::Test
{
protected:
	virtual void SetUp() override;
	virtual void TearDown() override;

	// No boot prefix: a hand-made level, where enemies join the manager at once.
	virtual const TCHAR* MapName() const { return TEXT("Enemies"); }

	void Step(int32 Frames = 1, float Delta = DeltaSeconds);
	// The host's character, standing at Location and looking along +X.
	APlayerCharacter* PlaceHost(const FVector& Location);
	// A further local player (two players count as multiplayer).
	APlayerController* AddLocalPlayer(int32 ControllerId);
	// An activator on the enemy, measured at once.
	UZRNActorActivatorComponent* AddActivator(AEnemyBase* Enemy);
	ACorvainGameState* GameState() const;
	AEnemyManager* Manager() const;
	// A test enemy at Location, its construction finished after Prepare (when given).
	AEnemyTestEnemy* SpawnEnemy(const FVector& Location = FVector::ZeroVector, TFunction<void(AEnemyTestEnemy*)> Prepare = nullptr,
		UClass* Class = nullptr);

	static constexpr float DeltaSeconds = 1.f / 60.f;
	UEngine* OwnEngine = nullptr;
	UEnemyTestGameInstance* GameInstance = nullptr;
	UWorld* World = nullptr;
	APlayerController* Host = nullptr;
};
