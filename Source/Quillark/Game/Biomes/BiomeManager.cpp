#include "BiomeManager.h"

#include "BiomeConfig.h"
#include "CorvainGameState.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeTransitionManager.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Kismet/GameplayStatics.h"

UBiomeManager* UBiomeManager::Get(const UObject* WorldContextObject)
{
	ACorvainGameState* GameState = ACorvainGameState::Get(WorldContextObject);
	return GameState ? GameState->GetBiomeManager() : nullptr;
}

ULevelGenMapIngame* UBiomeManager::GetCurrentBiomeMap(const UObject* WorldContextObject)
{
	UBiomeManager* Manager = Get(WorldContextObject);
	return Manager ? Manager->m_biomeMap : nullptr;
}

EBootMode UBiomeManager::GetAndCacheBootMode()
{
	if (!bBootModeCached)
	{
		const FString LevelName = UGameplayStatics::GetCurrentLevelName(this, true);
		if (LevelName.StartsWith(TEXT("FastBoot")))
		{
			CachedBootMode = EBootMode::FastBoot;
		}
		else if (LevelName.StartsWith(TEXT("Shelter")) || LevelName.Equals(PersistentLevelName_Shelter_MainMenu, ESearchCase::IgnoreCase))
		{
			CachedBootMode = EBootMode::Shelter;
		}
		else
		{
			CachedBootMode = EBootMode::SingleRoomPIE;
		}
		bBootModeCached = true;
	}
	return CachedBootMode;
}

void UBiomeManager::Initialize(UBiomeTransitionManager* InTransitionManager)
{
	TransitionManager = InTransitionManager;
}

void UBiomeManager::SetCurrentBiome(EBiome NewBiome)
{
	CurrentBiome = NewBiome;
	CurrentBiomeState = EBiomeState::Incomplete;
	OnBiomeChanged.Broadcast(NewBiome);
}

void UBiomeManager::SetCurrentBiomeState(EBiomeState NewState)
{
	CurrentBiomeState = NewState;
	OnBiomeStateChanged.Broadcast(CurrentBiome, NewState);
}

void UBiomeManager::SetCurrentBiomeStateToRunning(ALevelGenBaseActor* LevelGen_Sink)
{
	m_biomeLevelGen = LevelGen_Sink;
	SetCurrentBiomeState(EBiomeState::Running);
}

void UBiomeManager::SetCurrentBiomeMap(ULevelGenMapIngame* Map, ALevelGenBaseActor* LevelGen)
{
	m_biomeMap = Map;
	m_biomeLevelGen = LevelGen;
}

void UBiomeManager::SetRestartBiomeConfig(UBiomeConfig* Config)
{
	RestartBiome = Config != nullptr ? Config->Biome : EBiome::NoBiome;
}

UBiomeConfig* UBiomeManager::GetBiomeConfigByBiome(EBiome Biome) const
{
	for (UBiomeConfig* Config : BiomeConfigs)
	{
		if (Config != nullptr && Config->Biome == Biome)
		{
			return Config;
		}
	}
	return nullptr;
}
