#include "BiomeWorldTest.h"

#include "BiomeTestTypes.h"
#include "CorvainGameState.h"
#include "CorvainSaveGame.h"
#include "Game/Biomes/BiomeConfig.h"

UClass* FBiomeWorldTest::GameInstanceClass() const
{
	return UBiomeTestGameInstance::StaticClass();
}

UClass* FBiomeWorldTest::GameModeClass() const
{
	return ABiomeTestGameMode::StaticClass();
}

void FBiomeWorldTest::TearDown()
{
	for (UObject* Object : Rooted)
	{
		Object->RemoveFromRoot();
		Object->MarkAsGarbage();
	}
	Rooted.Reset();
	UBiomeManager::SetOverrideBiome(EBiome::NoBiome);
	FGameWorldTest::TearDown();
}

ACorvainGameState* FBiomeWorldTest::GameState() const
{
	return World->GetGameState<ACorvainGameState>();
}

UBiomeManager* FBiomeWorldTest::Biomes() const
{
	return GameState()->GetBiomeManager();
}

UBiomeConfig* FBiomeWorldTest::MakeConfig(EBiome Biome)
{
	UBiomeConfig* Config = NewObject<UBiomeConfig>(GetTransientPackage());
	Config->Biome = Biome;
	Config->AddToRoot();
	Rooted.Add(Config);
	return Config;
}

UBiomeEventRecorder* FBiomeWorldTest::Record()
{
	UBiomeEventRecorder* Recorder = NewObject<UBiomeEventRecorder>(GetTransientPackage());
	Recorder->AddToRoot();
	Rooted.Add(Recorder);
	Recorder->Watch(Biomes());
	return Recorder;
}

void FBiomeWorldTest::SetFlag(const TCHAR* Flag)
{
	UCorvainSaveGame::Get(World)->SetFlag(FName(Flag));
}
