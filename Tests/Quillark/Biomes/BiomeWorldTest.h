#pragma once

#include "CoreMinimal.h"
#include "Game/Biomes/BiomeTypes.h"
#include "World/GameWorldTest.h"

class ACorvainGameState;
class UBiomeConfig;
class UBiomeEventRecorder;
class UBiomeManager;
class UBiomeTransitionManager;
class ULevelGenMapIngame;
class UStaticMesh;
struct FBootLayerConfig;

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
	// A map of one room whose collision is the box, kept until the test ends and made the
	// biome manager's current map.
	ULevelGenMapIngame* UseOneRoomMap(const FBox& RoomBox);
	// A static mesh of those bounds, kept until the test ends.
	UStaticMesh* MakeStaticMesh(const FBox& Bounds);
	UBiomeEventRecorder* Record();
	void SetFlag(const TCHAR* Flag);

	TArray<UObject*> Rooted;
};

// The biome world with small level files a boot environment can stream: Boot_Sky, Boot_Ground,
// Boot_Intro and Global_Water under /Game/Biomes/, in a content folder of the test's own.
class FBiomeLevelFilesTest : public FBiomeWorldTest
{
protected:
	virtual void SetUp() override;
	virtual void TearDown() override;

	static FBootLayerConfig Layer(const TCHAR* Name, bool bVisible = true, const TCHAR* Required = nullptr, const TCHAR* Ignored = nullptr);
	UBiomeTransitionManager* Manager() const;
	void AdvanceTimeBy(float Seconds) { Step(FMath::CeilToInt(Seconds / DeltaSeconds)); }

	FString SavedContentDir;
	FString ContentDir;
};
