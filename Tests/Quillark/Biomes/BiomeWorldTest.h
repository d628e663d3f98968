#pragma once

#include "CoreMinimal.h"
#include "Game/Biomes/BiomeTypes.h"
#include "World/GameWorldTest.h"

class ACorvainGameState;
class UBiomeConfig;
class UBiomeEventRecorder;
class UBiomeManager;

// One world without a network on the game's game state; its level name decides the boot mode.
class FBiomeWorldTest : public FGameWorldTest
{
protected:
	virtual UClass* GameInstanceClass() const override;
	virtual UClass* GameModeClass() const override;
	virtual const TCHAR* MapName() const override { return TEXT("BiomeTest"); }
	virtual void TearDown() override;

	ACorvainGameState* GameState() const;
	UBiomeManager* Biomes() const;
	// A loaded configuration asset of the biome, kept until the test ends.
	UBiomeConfig* MakeConfig(EBiome Biome);
	UBiomeEventRecorder* Record();
	void SetFlag(const TCHAR* Flag);

	TArray<UObject*> Rooted;
};
