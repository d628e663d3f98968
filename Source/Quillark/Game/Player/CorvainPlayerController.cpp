#include "Game/Player/CorvainPlayerController.h"

#include "CorvainGameInstance.h"
#include "CorvainGameMode.h"
#include "CorvainGameState.h"
#include "CorvainHelperLibrary.h"
#include "CorvainSaveGame.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Components/PlayerTetheringComponent.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "Game/Player/FirstPersonPlayerCharacter.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Social/ServerRelay.h"
#include "Net/UnrealNetwork.h"

ACorvainPlayerController::ACorvainPlayerController()
{
	TetheringComponent = CreateDefaultSubobject<UPlayerTetheringComponent>(TEXT("TetheringComponent"));
}

ACorvainPlayerController::ACorvainPlayerController(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	TetheringComponent = CreateDefaultSubobject<UPlayerTetheringComponent>(TEXT("TetheringComponent"));
}

void ACorvainPlayerController::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(ACorvainPlayerController, RandomSeed);
	DOREPLIFETIME(ACorvainPlayerController, ServerRelay);
}

void ACorvainPlayerController::PostInitializeComponents()
{
	Super::PostInitializeComponents();
	UWorld* World = GetWorld();
	if (HasAuthority() && GetNetMode() != NM_Client && World != nullptr && ServerRelay == nullptr)
	{
		FActorSpawnParameters Params;
		Params.Owner = this;
		ServerRelay = World->SpawnActor<AServerRelay>(Params);
	}
}

void ACorvainPlayerController::SetRandomSeed()
{
	SetRandomSeed(UCorvainHelperLibrary::GetFullRandomInt());
}

void ACorvainPlayerController::SetRandomSeed(int32 NewSeed)
{
	RandomSeed = NewSeed;
	ForceNetUpdate();
}

void ACorvainPlayerController::InitTethering(ACorvainPlayerController* Other)
{
	TetherPartner = Other;
}

void ACorvainPlayerController::ShutdownTethering()
{
	TetherPartner.Reset();
}

APlayerCharacter* ACorvainPlayerController::GetThirdPersonPawn() const
{
	return GetPawn<APlayerCharacter>();
}

AFirstPersonPlayerCharacter* ACorvainPlayerController::GetFirstPersonPawn() const
{
	return GetPawn<AFirstPersonPlayerCharacter>();
}

bool ACorvainPlayerController::IsRoomMPGameReadyByRoomIndex(int32 RoomIndex) const
{
	const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(this);
	const ALevelGenRoomStreamingActor* Room = Map ? Map->GetRoomStreamingActor(RoomIndex) : nullptr;
	return IsValid(Room) && Room->IsLoaded() && Room->IsShown();
}

void ACorvainPlayerController::ClientReceiveSaveState_Implementation(const FPersistentGameState& HostGameState, const TArray<FInventoryGameplayAbility>& HostGameplayAbilities)
{
	UCorvainGameInstance* GameInstance = UCorvainGameInstance::Get(this);
	if (GameInstance == nullptr || GameInstance->SaveGame == nullptr)
	{
		return;
	}
	// The co-op game plays on the host's state; the player's own save stays untouched.
	GameInstance->SetTransientSave(true);
	GameInstance->SaveGame->GameState = HostGameState;
	GameInstance->SaveGame->InventoryData.GameplayAbilities = HostGameplayAbilities;
	if (!WorldCleanupHandle.IsValid())
	{
		WorldCleanupHandle = FWorldDelegates::OnWorldCleanup.AddUObject(this, &ACorvainPlayerController::HandleWorldCleanup);
	}
}

void ACorvainPlayerController::HandleWorldCleanup(UWorld* World)
{
	(void)World;
	if (UCorvainGameInstance* GameInstance = UCorvainGameInstance::Get(this))
	{
		GameInstance->SetTransientSave(false);
	}
	FWorldDelegates::OnWorldCleanup.Remove(WorldCleanupHandle);
	WorldCleanupHandle.Reset();
}

void ACorvainPlayerController::OnDismissGameOver(bool RestartGame)
{
	if (RestartGame)
	{
		ServerOnDismissGameOver();
	}
}

void ACorvainPlayerController::ServerOnDismissGameOver_Implementation()
{
	UWorld* World = GetWorld();
	ACorvainGameMode* GameMode = World != nullptr ? World->GetAuthGameMode<ACorvainGameMode>() : nullptr;
	if (GameMode == nullptr)
	{
		return;
	}
	const ACorvainGameState* GameState = World->GetGameState<ACorvainGameState>();
	if (GameState != nullptr && GameState->GetCurrentGameState() == EGameState::LevelComplete)
	{
		GameMode->StartNextLevel();
	}
	else
	{
		GameMode->RestartGame();
	}
}

void ACorvainPlayerController::ClientHandleRestartGame_Implementation()
{
	UCorvainGameInstance* GameInstance = UCorvainGameInstance::Get(this);
	if (IsLocalController() && GameInstance)
	{
		GameInstance->RestartGame(false, EBiome::NoBiome, nullptr);
	}
}
