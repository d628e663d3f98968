/*
 * Polls from Tick and moves through two one-way flags. The first tick that finds the biome running
 * calls StartRun and sets bStarted; a later tick that finds the visits complete or the game over,
 * or EndPlay, calls EndRun and sets bEnded. Because these methods share the flags, a run is begun
 * at most once and ended at most once.
 */
#include "Game/Debug/TowerRunStarter.h"

#include "CorvainGameInstance.h"
#include "CorvainGameState.h"
#include "CorvainGameplayStatics.h"
#include "Game/Arcade/TimelessTowerManager.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Debug/ArcadeReporter.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/Player/PlayerCharacter.h"
#include "ZRNGameBlueprintLibrary.h"

ATowerRunStarter::ATowerRunStarter()
{
	PrimaryActorTick.bCanEverTick = true;
}

void ATowerRunStarter::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	const UCorvainGameInstance* GameInstance = UCorvainGameInstance::Get(this);
	UTimelessTowerManager* Tower = GameInstance != nullptr ? GameInstance->GetTimelessTowerManager() : nullptr;
	const UBiomeManager* Biomes = UBiomeManager::Get(this);
	if (Tower == nullptr || Biomes == nullptr || bEnded)
	{
		return;
	}
	if (!bStarted)
	{
		if (Biomes->GetCurrentBiomeState() == EBiomeState::Running)
		{
			StartRun(*Tower);
		}
		// The tick that starts the run also leaves here, so the end conditions are first tested
		// one tick later.
		return;
	}
	const ACorvainGameState* GameState = ACorvainGameState::Get(this);
	if (HasVisitedEveryRoom() || (GameState != nullptr && GameState->GetCurrentGameState() == EGameState::GameOver))
	{
		EndRun();
	}
}

void ATowerRunStarter::StartRun(UTimelessTowerManager& Tower)
{
	bStarted = true;
	UZRNGameBlueprintLibrary::SetGameInstanceCounter(this, TEXT("TTPhaseCount"), 0);
	const ULevelGenMapIngame* BiomeMap = UBiomeManager::GetCurrentBiomeMap(this);
	ULevelGenMap* Map = BiomeMap != nullptr ? BiomeMap->MapData : nullptr;
	// With the default index 3 the map needs at least four rooms; on a smaller one no room is
	// tagged and the run still begins.
	if (Map != nullptr && Map->Rooms.IsValidIndex(RewardRoomIndex))
	{
		Map->Rooms[RewardRoomIndex].GenerationTags.Add(RewardRoomTag);
	}
	Reporter = UArcadeReporter::FindOrCreate(Tower);
	// Watching comes before the tower begins, or whatever the manager broadcasts while beginning
	// would go unreported.
	Reporter->WatchManager(&Tower);
	Tower.BeginTimelessTower();
}

void ATowerRunStarter::EndRun()
{
	// Set even when no tower manager is found, so neither Tick nor EndPlay tries again.
	bEnded = true;
	const UCorvainGameInstance* GameInstance = UCorvainGameInstance::Get(this);
	if (UTimelessTowerManager* Tower = GameInstance != nullptr ? GameInstance->GetTimelessTowerManager() : nullptr)
	{
		Tower->EndTimelessTower();
	}
}

bool ATowerRunStarter::HasVisitedEveryRoom() const
{
	const APlayerCharacter* Player = UCorvainGameplayStatics::GetLocalPlayerCharacter(this, 0);
	const ULevelGenMapIngame* BiomeMap = UBiomeManager::GetCurrentBiomeMap(this);
	const ULevelGenMap* Map = BiomeMap != nullptr ? BiomeMap->MapData : nullptr;
	// Counts are compared: five rooms need five visited entries. Without the empty check a map
	// with no rooms would pass as 0 >= 0 and end the run at once.
	return Player != nullptr && Map != nullptr && !Map->Rooms.IsEmpty() && Player->AIVisitedRooms.Num() >= Map->Rooms.Num();
}

void ATowerRunStarter::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	if (bStarted && !bEnded)
	{
		EndRun();
	}
	Super::EndPlay(EndPlayReason);
}
