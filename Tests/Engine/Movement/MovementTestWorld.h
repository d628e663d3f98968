#pragma once

#include "CoreMinimal.h"
#include "Engine/World.h"
#include "MovementTestTypes.h"

#include <gtest/gtest.h>

class APlayerController;

// The project's collision profiles and input mappings, loaded once for a test suite.
void LoadMovementTestConfig();

// Spawns a static box (BlockAll) centred at Location.
ATestBlock* SpawnTestBlock(UWorld* World, const FVector& Location, const FVector& HalfExtent);
// Spawns a test character standing with its capsule centre at Location (capsule 34 x 88).
ATestCharacter* SpawnTestCharacter(UWorld* World, const FVector& Location);

// One game world stepped at 60 frames a second, with a floor at Z = 0 (top face) around the origin.
class FMovementWorldTest : public ::testing::Test
{
protected:
	static void SetUpTestSuite() { LoadMovementTestConfig(); }
	virtual void SetUp() override;
	virtual void TearDown() override;

	void Step(int32 Frames = 1);
	// Steps until Predicate holds; false after MaxFrames.
	bool StepUntil(TFunctionRef<bool()> Predicate, int32 MaxFrames = 600);
	// A character that runs its physics without a controller.
	ATestCharacter* SpawnFreeCharacter(const FVector& Location);
	// A character possessed by a local player controller.
	ATestCharacter* SpawnControlledCharacter(const FVector& Location, APlayerController*& OutController);

	UWorld* World = nullptr;
	static constexpr float DeltaSeconds = 1.f / 60.f;
	// The capsule centre of a character standing on the floor at Z = 0.
	static constexpr float StandZ = 88.f + 2.15f;
};
