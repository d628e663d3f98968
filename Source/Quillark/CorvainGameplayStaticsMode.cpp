// What kind of run is played, and whether photo mode may open.
#include "CorvainGameplayStatics.h"

#include "CorvainGameInstance.h"
#include "CorvainMultiplayerStatics.h"
#include "CorvainSaveGame.h"
#include "Engine/LocalPlayer.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Arcade/CorvainArcadeManager.h"
#include "Game/Arcade/CorvainArcadeSystemComponent.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Cinematics/CinematicsBlueprintLibrary.h"
#include "Game/Debug/BenchmarkManager.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/FirstPersonPlayerCharacter.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialLobbyDevice.h"
#include "UI/PhotoModeManagerComponent.h"

// Answers questions about the current run from live state: the arcade manager, the game instance,
// the player controllers and the save game. The arcade lookups chain from system component to
// manager to play mode and pass null along, so a missing link means no active play mode, though
// challenge mode alone still counts as arcade. Photo mode is asked about in two independent ways:
// one reads the game instance's switch, the other ORs together the conditions that forbid it,
// using the helpers in the unnamed namespace. No result is stored here, so each call looks the
// state up again.
bool UCorvainGameplayStatics::IsArcadeMode(const UObject* WorldContextObject)
{
	return IsChallengeMode(WorldContextObject) || GetActiveArcadePlayMode(WorldContextObject) != nullptr;
}

UCorvainArcadeManager* UCorvainGameplayStatics::GetActiveArcadeManager(const UObject* WorldContextObject)
{
	const UCorvainArcadeSystemComponent* System = UCorvainArcadeSystemComponent::Get(WorldContextObject);
	return System != nullptr ? System->ActiveArcadeManager : nullptr;
}

UCorvainArcadePlayMode* UCorvainGameplayStatics::GetActiveArcadePlayMode(const UObject* WorldContextObject)
{
	const UCorvainArcadeManager* Manager = GetActiveArcadeManager(WorldContextObject);
	return IsValid(Manager) ? Manager->GetPlayMode() : nullptr;
}

bool UCorvainGameplayStatics::IsInBenchmark(const UObject* WorldContextObject)
{
	const UWorld* World = IsValid(WorldContextObject) ? WorldContextObject->GetWorld() : nullptr;
	const UCorvainGameInstance* GameInstance = World != nullptr ? Cast<UCorvainGameInstance>(World->GetGameInstance()) : nullptr;
	return GameInstance != nullptr && GameInstance->GetBenchmarkManager()->bIsInBenchmarkScene;
}

bool UCorvainGameplayStatics::IsInFirstPerson(const UObject* WorldContextObject)
{
	UWorld* World = IsValid(WorldContextObject) ? WorldContextObject->GetWorld() : nullptr;
	if (World == nullptr)
	{
		return false;
	}
	for (TActorIterator<ACorvainPlayerController> It(World); It; ++It)
	{
		// Both tests must hold for the same controller, so a first-person pawn driven over the
		// network does not count.
		if (Cast<ULocalPlayer>(It->Player) != nullptr && Cast<AFirstPersonPlayerCharacter>(It->GetPawn()) != nullptr)
		{
			return true;
		}
	}
	return false;
}

// Plain negation, so this is also true with no world or no pawn. It does not prove that a
// third-person character exists.
bool UCorvainGameplayStatics::IsInThirdPerson(const UObject* WorldContextObject)
{
	return !IsInFirstPerson(WorldContextObject);
}

int32 UCorvainGameplayStatics::GetMultiplayerRank(const UObject* WorldContextObject)
{
	const UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(WorldContextObject);
	// A missing save game gives 0, which a caller cannot tell from a stored rank of 0.
	return SaveGame != nullptr ? SaveGame->MultiplayerData.Rank : 0;
}

bool UCorvainGameplayStatics::IsPhotoModeEnabled(const UObject* WorldContextObject)
{
	const UWorld* World = IsValid(WorldContextObject) ? WorldContextObject->GetWorld() : nullptr;
	const UCorvainGameInstance* GameInstance = World != nullptr ? Cast<UCorvainGameInstance>(World->GetGameInstance()) : nullptr;
	return GameInstance != nullptr && GameInstance->IsPhotoModeEnabled();
}

namespace
{
// A connection to or from a peer is open or being made. The open-connection queries of the
// multiplayer state machine are not there yet: only the connection to a host being made counts.
bool HasPeerConnection(const UObject* WorldContextObject)
{
	const UCorvainSocialManager* Social = UCorvainSocialManager::Get(WorldContextObject);
	return Social != nullptr && Social->IsConnectingToHost();
}

bool IsLobbyDeviceInUse(const UObject* WorldContextObject)
{
	const UCorvainSocialManager* Social = UCorvainSocialManager::Get(WorldContextObject);
	const ASocialLobbyDevice* Device = Social != nullptr ? Social->GetActiveLobbyDevice() : nullptr;
	// Compares by enum order: a state valued above Active counts as in use, Active itself does
	// not. Reordering the enum changes the answer.
	return Device != nullptr && Device->CurrentState > ESocialLobbyDeviceState::Active;
}

bool IsLocalControllerBusy(const UObject* WorldContextObject)
{
	const APlayerController* Controller = UCorvainGameplayStatics::GetLocalPlayerController(WorldContextObject, 0);
	// With no local controller there is nothing to be busy, so this does not restrict photo mode.
	if (Controller == nullptr)
	{
		return false;
	}
	const UPhotoModeManagerComponent* PhotoMode = Controller->FindComponentByClass<UPhotoModeManagerComponent>();
	return UCinematicsBlueprintLibrary::IsCinematicRunning(Controller) || (PhotoMode != nullptr && PhotoMode->IsPhotoModeBlocked());
}

bool IsBiomeNotRunning(const UObject* WorldContextObject)
{
	UBiomeManager* BiomeManager = UBiomeManager::Get(WorldContextObject);
	// Single-room boot is exempt, as is a world without a biome manager. Otherwise a state other
	// than Running restricts photo mode.
	return BiomeManager != nullptr && BiomeManager->GetBootMode() != EBootMode::SingleRoomPIE && BiomeManager->GetCurrentBiomeState() != EBiomeState::Running;
}
}

bool UCorvainGameplayStatics::IsPhotoModeRestricted(const UObject* WorldContextObject)
{
	// An invalid context reports no restriction and keeps the helpers below from being called with
	// it.
	if (!IsValid(WorldContextObject))
	{
		return false;
	}
	// One true condition is enough and evaluation stops there. For a solo third-person player with
	// no peer, lobby device or cinematic, the answer rests on the last test, whether the biome is
	// running.
	return UCorvainMultiplayerStatics::IsMultiplayer(WorldContextObject)
		|| HasPeerConnection(WorldContextObject)
		|| IsLobbyDeviceInUse(WorldContextObject)
		|| IsInFirstPerson(WorldContextObject)
		|| IsLocalControllerBusy(WorldContextObject)
		|| IsBiomeNotRunning(WorldContextObject);
}
