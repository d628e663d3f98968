#pragma once

#include "CoreMinimal.h"
#include "Engine/World.h"

#include <gtest/gtest.h>

class APlayerController;
class APlayerTestCharacter;
class UEngine;
class UPlayerTestGameInstance;

// One world without a network on the game's game state ("PlayerTest": no boot prefix, so
// gameplay is ready at once), a host player with a test character, stepped frame by frame.
class FPlayerWorldTest : public ::testing::Test
{
protected:
	virtual void SetUp() override;
	virtual void TearDown() override;

	void Step(int32 Frames = 1);
	APlayerTestCharacter* HostCharacter() const;
	// A character nobody on this machine controls.
	APlayerTestCharacter* SpawnCharacter(const FVector& Location = FVector::ZeroVector);

	UEngine* OwnEngine = nullptr;
	UPlayerTestGameInstance* GameInstance = nullptr;
	UWorld* World = nullptr;
	APlayerController* Host = nullptr;
};
