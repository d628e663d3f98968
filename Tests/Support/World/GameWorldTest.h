#pragma once

/*
 * A game world without a network, booted as the engine boots a map for its first local player,
 * stepped frame by frame.
 *
 * Usage (link QuillarkWorldTestSupport, include "World/GameWorldTest.h"):
 *
 *   class FMyWorldTest : public FGameWorldTest
 *   {
 *   protected:
 *       virtual UClass* GameInstanceClass() const override { return UMyTestGameInstance::StaticClass(); }
 *       virtual UClass* GameModeClass() const override { return AMyTestGameMode::StaticClass(); }
 *       virtual const TCHAR* MapName() const override { return TEXT("MyMap"); }
 *   };
 *
 * SetUp calls StartWorld: a GEngine when the test has none, the game instance (initialised, a
 * local player made), the world with the map's game mode (from "<MapName>?game=<mode>"), the
 * local player's controller spawned through the game mode (Host), play begun, one frame stepped.
 * A fixture that picks its classes per test overrides SetUp to do nothing and calls StartWorld
 * from the test. TearDown destroys the world, releases what SetUp rooted and collects garbage.
 */

#include "CoreMinimal.h"
#include "Engine/World.h"

#include <gtest/gtest.h>

class APlayerController;
class UEngine;
class UGameInstance;

class FGameWorldTest : public ::testing::Test
{
protected:
	virtual void SetUp() override { StartWorld(); }
	virtual void TearDown() override;

	void StartWorld();

	// What the world boots with; the map name decides e.g. whether the game boots a generated level.
	virtual UClass* GameInstanceClass() const;
	virtual UClass* GameModeClass() const;
	virtual const TCHAR* MapName() const { return TEXT("GameWorldTest"); }

	// Each frame also advances the engine's frame number, as the host's loop does.
	void Step(int32 Frames = 1, float Delta = DeltaSeconds);

	static constexpr float DeltaSeconds = 1.f / 60.f;
	UEngine* OwnEngine = nullptr;
	UGameInstance* GameInstance = nullptr;
	UWorld* World = nullptr;
	APlayerController* Host = nullptr;
};
