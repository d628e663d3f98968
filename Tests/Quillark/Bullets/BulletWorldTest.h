#pragma once

#include "CoreMinimal.h"
#include "BulletTestTypes.h"
#include "Engine/World.h"
#include "Game/Bullets/BulletInstance.h"
#include "Game/Bullets/BulletSpawnData.h"

#include <gtest/gtest.h>

class ABulletManager;
class ACommandScriptManager;

// The project's collision profiles, loaded once for a suite that sweeps.
void LoadBulletTestConfig();

// A game world that has begun play with a bullet manager and the command-script manager its
// tick needs, stepped at 60 frames a second unless a test says otherwise. Console variables a
// test sets go back to their values at the end of the test.
class FBulletWorldTest : public ::testing::Test
{
protected:
	static void SetUpTestSuite() { LoadBulletTestConfig(); }
	virtual void SetUp() override;
	virtual void TearDown() override;

	ABulletTestWall* SpawnWall(const FVector& Center, const FVector& Extent, ECollisionChannel ObjectType = ECC_WorldStatic);
	// A character with a capsule of radius 40; a pierceable one overlaps bullets instead of blocking them.
	ABulletTestTarget* SpawnTarget(const FVector& Location, float Health = 100.f, bool bPierceable = false);
	// A bullet of Speed that damages everything with one entry of Damage.
	static FBulletSpawnData MakeBullet(float Speed = 1000.f, float Damage = 10.f);
	FBulletInstance* Fire(const FBulletSpawnData& Data, const FVector& Location, const FVector& Direction, FBulletInstance::FBulletID* OutHandle = nullptr);
	void Step(int32 Frames = 1, float DeltaSeconds = 1.f / 60.f);
	void SetConsoleValue(const TCHAR* Name, const TCHAR* Value);

	UWorld* World = nullptr;
	ABulletManager* Manager = nullptr;
	ACommandScriptManager* Scripts = nullptr;

private:
	TArray<TPair<FString, FString>> SavedConsoleValues;
};
