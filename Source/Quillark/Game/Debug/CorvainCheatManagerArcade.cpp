// The cheat manager's tower and arcade commands.
#include "Game/Debug/CorvainCheatManager.h"

#include "CorvainGameInstance.h"
#include "Game/Arcade/CorvainArcadePlayMode.h"
#include "Game/Arcade/CorvainArcadeSystemComponent.h"
#include "Game/Arcade/SocialChallengeScoreBonusArchetype.h"
#include "Game/Arcade/TimelessTowerManager.h"
#include "GameFramework/PlayerController.h"

namespace
{
// Goes from the world context to the game instance and on to its tower manager. Without a game
// instance the result is null, which both tower commands test before they call anything.
UTimelessTowerManager* GetTowerManager(const UObject* WorldContextObject)
{
	const UCorvainGameInstance* GameInstance = UCorvainGameInstance::Get(WorldContextObject);
	return GameInstance != nullptr ? GameInstance->GetTimelessTowerManager() : nullptr;
}
}

void UCorvainCheatManager::BeginTimelessTower()
{
	if (UTimelessTowerManager* Tower = GetTowerManager(GetPlayerController()))
	{
		Tower->BeginManager();
	}
}

void UCorvainCheatManager::EndTimelessTower()
{
	if (UTimelessTowerManager* Tower = GetTowerManager(GetPlayerController()))
	{
		Tower->EndManager();
	}
}

void UCorvainCheatManager::ModifyArcadeMultiplier(float Value)
{
	// A NaN or infinite Value skips the lookup and leaves every later pointer null, so the single
	// test below covers a bad number as well as a missing component, manager or play mode.
	const UCorvainArcadeSystemComponent* Arcade = FMath::IsFinite(Value) ? UCorvainArcadeSystemComponent::Get(GetPlayerController()) : nullptr;
	const UCorvainArcadeManager* Manager = Arcade != nullptr ? Arcade->GetArcadeManager() : nullptr;
	if (UCorvainArcadePlayMode* PlayMode = Manager != nullptr ? Manager->GetPlayMode() : nullptr)
	{
		PlayMode->AdjustMultiplier(ESocialChallengeMultiplierAdjustmentMode::Add, Value, 1);
	}
}
