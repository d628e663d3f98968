#pragma once

#include "CoreMinimal.h"
#include "Engine/World.h"

#include <gtest/gtest.h>

class APlayerCharacter;
class APlayerController;
class ARecordingGun;
class UEngine;
class UWeaponTestGameInstance;

// One world without a network, with a host player and its character, stepped frame by frame.
class FWeaponWorldTest : public ::testing::Test
{
protected:
	virtual void SetUp() override;
	virtual void TearDown() override;

	void Step(int32 Frames = 1, float DeltaSeconds = 1.f / 60.f);
	APlayerCharacter* HostCharacter() const;
	// A recording gun nobody holds, optionally owned by Owner.
	ARecordingGun* SpawnGun(AActor* Owner = nullptr);
	// A recording gun the host's character collected.
	ARecordingGun* SpawnHeldGun();

	UEngine* OwnEngine = nullptr;
	UWeaponTestGameInstance* GameInstance = nullptr;
	UWorld* World = nullptr;
	APlayerController* Host = nullptr;
};
