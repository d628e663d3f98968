// The game state's run analytics: the session id and the events sent when a run starts and ends.
#include "CorvainGameState.h"

#include "Analytics.h"
#include "CorvainGameplayStatics.h"
#include "CorvainAnalytics.h"
#include "CorvainGameInstance.h"
#include "CorvainGameMode.h"
#include "CorvainHelperLibrary.h"
#include "CorvainMultiplayerStatics.h"
#include "CorvainSaveGame.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Audio/AudioManager.h"
#include "Game/Biomes/BiomeConfig.h"
#include "Game/Biomes/BiomeTransitionManager.h"
#include "Game/Biomes/HouseManager.h"
#include "Game/Biomes/PlayerFluidManager.h"
#include "Game/Bullets/BeamManager.h"
#include "Game/Bullets/BulletManager.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Debug/RoomSpawnerDebugActor.h"
#include "Game/Damage/DamageShapeManager.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/Enemies/EnemyMessageManager.h"
#include "Game/LevelGen/LevelGenBaseActor.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/LevelGen/Radud/RadudLevelGenActor.h"
#include "Game/LevelGen/Radud/RadudRoomActivationManager.h"
#include "Game/LevelObjects/Door.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Player/ProgressManager.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/ServerRelay.h"
#include "Game/Spawning/MasterOverseer.h"
#include "Interfaces/IAnalyticsProvider.h"
#include "Kismet/GameplayStatics.h"
#include "Misc/Guid.h"
#include "Net/UnrealNetwork.h"
#include "TimeDilationManagerComponent.h"
#include "TimerManager.h"
#include "UI/Map/MinimapObject.h"
#include "UI/Map/MinimapPainter.h"
#include "ZRNScreenBlueprintLibrary.h"

namespace
{
// Joins the converted elements with commas and no spaces, so room numbers 3, 7 and 12 become
// "3,7,12". ElementType is the whole container, not one element; it only has to work in a
// range-based for. An empty container gives an empty string.
template <typename ElementType, typename ToText>
FString JoinForAnalytics(const ElementType& Elements, ToText&& Convert)
{
	FString Joined;
	for (const auto& Element : Elements)
	{
		if (!Joined.IsEmpty())
		{
			Joined += TEXT(",");
		}
		Joined += Convert(Element);
	}
	return Joined;
}

// Without a social manager the run counts as offline, so callers need no null check of their own.
bool IsOnline(const UObject* WorldContext)
{
	const UCorvainSocialManager* SocialManager = UCorvainSocialManager::Get(WorldContext);
	return SocialManager != nullptr && SocialManager->IsConnectedAndInGame();
}

// Does nothing when no default analytics provider is configured.
void SetAnalyticsSessionId(const FString& SessionId)
{
	if (TSharedPtr<IAnalyticsProvider> Provider = FAnalytics::Get().GetDefaultConfiguredProvider())
	{
		Provider->SetSessionID(SessionId);
	}
}
}

// ---------------------------------------------------------------------------------------------
// Run analytics

void ACorvainGameState::SendGameStartAnalytics()
{
	// The new session id is set before "GameStart" is sent, so that the event already falls into
	// the new session. The GUID is written as 32 hexadecimal digits without hyphens.
	if (FAnalytics::Get().GetDefaultConfiguredProvider())
	{
		SetAnalyticsSessionId(FGuid::NewGuid().ToString(EGuidFormats::Digits));
	}
	// The arguments alternate between a key and its value, so a new field needs both, in that
	// order. Passing true to GetCurrentLevelName strips the prefix that play-in-editor worlds
	// carry, which keeps a map's name the same there.
	SendAnalyticsEvent(TEXT("GameStart"),
		TEXT("int32:player_count"), PlayerCount,
		TEXT("int32:player_count_local"), LocalPlayerCount,
		TEXT("bool:is_online"), IsOnline(this),
		TEXT("*map_name"), UGameplayStatics::GetCurrentLevelName(this, true),
		TEXT("*int32:generator_random_seed"), LevelGenParameters.RandomSeed);
}

// Reads live world state, so call it while the player states, the biome map and the doors still
// exist; what is already gone is missing from the report. On a host, the controllers of remote
// players fail the IsLocalController test and are skipped.
void ACorvainGameState::PostLevelEndStats(const FString& EndReason)
{
	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return;
	}
	// The cast drops any fraction, so 92.8 is reported as 92; without a valid progress manager the
	// duration is 0.
	const int32 Duration = IsValid(ProgressManager) ? (int32)ProgressManager->GetGameplayTime() : 0;
	for (FConstPlayerControllerIterator It = World->GetPlayerControllerIterator(); It; ++It)
	{
		APlayerController* Controller = It->Get();
		if (!IsValid(Controller) || Controller->IsPendingKillPending() || !Controller->IsLocalController())
		{
			continue;
		}
		// The typed getter gives null for a player state of another class, and such a player sends
		// no event.
		const ACorvainPlayerState* PlayerState = Controller->GetPlayerState<ACorvainPlayerState>();
		if (!IsValid(PlayerState))
		{
			continue;
		}
		const FPlayerStats& Stats = PlayerState->Stats;
		FString Rooms;
		// Room names are listed in room index order; without a current biome map the field stays
		// empty.
		if (const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(this))
		{
			TArray<FString> RoomNames;
			for (int32 RoomIndex = 0; RoomIndex < Map->GetRoomCount(); ++RoomIndex)
			{
				RoomNames.Add(Map->GetRoomName(RoomIndex));
			}
			Rooms = JoinForAnalytics(RoomNames, [](const FString& Name) { return Name; });
		}
		int32 LockedDoorsLeft = 0;
		for (TActorIterator<ADoor> DoorIt(World); DoorIt; ++DoorIt)
		{
			// Only bHasBeenOpened decides: with five doors in the world and two of them opened,
			// the count is 3.
			LockedDoorsLeft += DoorIt->bHasBeenOpened ? 0 : 1;
		}
		// Every reason except "game_over", in whatever letter case, reports the run as completed.
		// Duration, player counts, rooms and doors describe the shared level, while the fields
		// read from Stats belong to this player alone.
		SendAnalyticsEvent(TEXT("GameEnd"),
			TEXT("end_reason"), EndReason,
			TEXT("bool:is_completed"), !EndReason.Equals(TEXT("game_over"), ESearchCase::IgnoreCase),
			TEXT("bool:is_online"), IsOnline(this),
			TEXT("int32:duration_secs"), Duration,
			TEXT("int32:player_count"), PlayerCount,
			TEXT("int32:player_count_local"), LocalPlayerCount,
			TEXT("*string[]:artefacts_collected"), JoinForAnalytics(Stats.ArtefactsCollected, [](const FName& Name) { return Name.ToString(); }),
			TEXT("*int32:enemies_killed"), Stats.EnemiesKilled,
			TEXT("*int32:health_collected"), Stats.HealthCollected,
			TEXT("*int32:keys_collected"), Stats.KeysCollected,
			TEXT("*int32:max_kill_combo"), Stats.MaxKillCombo,
			TEXT("*int32:money_collected"), Stats.MoneyCollected,
			TEXT("*string[]:rooms"), Rooms,
			TEXT("*int32[]:rooms_explored"), JoinForAnalytics(Stats.RoomsExplored, [](int32 Room) { return FString::Printf(TEXT("%d"), Room); }),
			TEXT("*int32:teleports_used"), Stats.TeleportsUsed,
			TEXT("*string[]:weapons_collected"), JoinForAnalytics(Stats.WeaponsCollected, [](const FString& Name) { return Name; }),
			TEXT("*int32:weapon_pickup_count"), Stats.WeaponPickupCount,
			TEXT("*string[]:weapon_upgrades_collected"), JoinForAnalytics(Stats.WeaponUpgradesCollected, [](const FString& Name) { return Name; }),
			TEXT("*int32:weapon_upgrade_pickup_count"), Stats.WeaponUpgradePickupCount,
			TEXT("*int32:locked_doors_left"), LockedDoorsLeft);
		SetAnalyticsSessionId(FString());
	}
}
