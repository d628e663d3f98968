#pragma once

#include "CoreMinimal.h"
#include "Engine/World.h"
#include "EngineTestActors.h"

#include <gtest/gtest.h>

// A fixture with a fresh game world that has begun play; tests step it frame by frame.
class FEngineWorldTest : public ::testing::Test
{
protected:
	virtual void SetUp() override;
	virtual void TearDown() override;

	// Spawns a test actor labelled Label; Setup runs before construction finishes and play begins.
	ATestTickActor* SpawnTestActor(const FString& Label, TFunction<void(ATestTickActor&)> Setup = nullptr);
	void Step(float DeltaSeconds = 0.1f, int32 Frames = 1);
	// Pauses through the world settings, as the game mode does for a player.
	void SetPaused(bool bPaused);

	UWorld* World = nullptr;
};
