/*
 * Runs the host's side of a session: it admits, places and removes players, restarts runs and
 * carries player data between levels. A FastBoot restart keeps the level open: a timer waits for
 * the biome to be Running, the match leaves the map, and biome state events then step the match
 * state until play starts again. Other boot modes reload the level. Before travel to a next level,
 * player components are serialised into a static buffer, which the next game mode reads as each
 * pawn restarts and empties once the match has started.
 */
#include "CorvainGameMode.h"

#include "AkGameplayStatics.h"
#include "CorvainGameplayStatics.h"
#include "CorvainAnalytics.h"
#include "CorvainGameInstance.h"
#include "CorvainGameState.h"
#include "CorvainSaveGame.h"
#include "EngineUtils.h"
#include "Engine/World.h"
#include "Game/LevelGen/LevelRuntimeConsoleVariables.h"
#include "Game/Biomes/BiomeConfig.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Biomes/BiomeLoader.h"
#include "Game/Biomes/BiomeTransitionManager.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Components/CorvainPersistentDataComponent.h"
#include "Game/Components/HealthComponent.h"
#include "Game/LevelGen/LevelGenBaseActor.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/ProgressManager.h"
#include "Engine/NetDriver.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialChallengeManager.h"
#include "Game/SuspendAndResume/GameTransitionScreenComponent.h"
#include "Game/Components/PocketsComponent.h"
#include "Game/Social/SocialLobbyDevice.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/GameSession.h"
#include "GameFramework/HUD.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/PlayerStart.h"
#include "GameFramework/PlayerState.h"
#include "HAL/IConsoleManager.h"
#include "Kismet/GameplayStatics.h"
#include "Serialization/MemoryReader.h"
#include "Serialization/MemoryWriter.h"
#include "TimeDilationManagerComponent.h"
#include "TimerManager.h"
#include "ZRNGameBlueprintLibrary.h"
#include "ZRNLevelBlueprintLibrary.h"

const FName ACorvainGameMode::StaticDebugEnemySpawnerComponentName(TEXT("DebugEnemySpawner"));
const FName ACorvainGameMode::StaticDebugCollectibleSpawnerComponentName(TEXT("DebugCollectibleSpawner"));
// Static because the game mode object is destroyed on level travel and the bytes must outlast it.
// WritePersistentDataForNextLevel fills it, and HandleMatchHasStarted empties it.
TArray<uint8> ACorvainGameMode::PersistentDataForNextLevel;

DEFINE_LOG_CATEGORY_STATIC(LogCorvainGameMode, Log, All);

namespace
{
// Actors with this tag, and actors they own, survive NukeActors when its caller passes the same
// text.
const FName PersistentTagName(TEXT("Persistent"));
// Seconds between checks whether a restart may begin.
constexpr float BiomeRestartCheckRate = 0.15f;
}

ACorvainGameMode::ACorvainGameMode()
{
	AddPersistentTag();
}

ACorvainGameMode::ACorvainGameMode(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	AddPersistentTag();
}

// Also sets the default gameplay classes, so both constructors have to call it.
void ACorvainGameMode::AddPersistentTag()
{
	Tags.Add(PersistentTagName);
	GameStateClass = ACorvainGameState::StaticClass();
	PlayerControllerClass = ACorvainPlayerController::StaticClass();
	PlayerStateClass = ACorvainPlayerState::StaticClass();
	DefaultPawnClass = APlayerCharacter::StaticClass();
}

void ACorvainGameMode::BeginPlay()
{
	Super::BeginPlay();
}

float ACorvainGameMode::GetWorldTimeSeconds() const
{
	const UWorld* World = GetWorld();
	return World != nullptr ? static_cast<float>(World->GetTimeSeconds()) : 0.f;
}

void ACorvainGameMode::PreInitializeComponents()
{
	StartingOptionsString = OptionsString;
	Super::PreInitializeComponents();
}

void ACorvainGameMode::InitGame(const FString& MapName, const FString& Options, FString& ErrorMessage)
{
	Super::InitGame(MapName, Options, ErrorMessage);
	// Replaces the HUD only while it is still the engine's plain AHUD, so a class set elsewhere
	// wins. If loading fails, AHUD stays.
	if (HUDClass.Get() == AHUD::StaticClass() && !GameHUDClass.IsNull())
	{
		// A content class loads from its file on first use (a soft pointer only finds loaded ones).
		if (UClass* Configured = LoadClass<AHUD>(nullptr, *GameHUDClass.ToString()))
		{
			HUDClass = Configured;
		}
	}
	// The engine creates the game session inside Super::InitGame, so it can be tagged only after
	// that call.
	if (GameSession != nullptr && !GameSession->Tags.Contains(PersistentTagName))
	{
		GameSession->Tags.Add(PersistentTagName);
	}
}

void ACorvainGameMode::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	static const FName TimeFactorName(TEXT("Time_Factor"));
	const UTimeDilationManagerComponent* TimeDilation = UTimeDilationManagerComponent::TryGetInstance(this);
	// Without a dilation manager the audio engine is told 1, normal speed. The null actor in the
	// call below makes the value global instead of tied to one sound source.
	const float WorldDilation = TimeDilation != nullptr ? TimeDilation->GetTrackTimeDilation(FTransientTimeDilation::WorldTrackName) : 1.f;
	UAkGameplayStatics::SetRTPCValue(nullptr, WorldDilation, 0, nullptr, TimeFactorName);
}

// Splits host and guest: a local controller just gets its own random seed, while a remote one is
// announced, sent the host's save state and linked to the host.
void ACorvainGameMode::PostLogin(APlayerController* NewPlayer)
{
	Super::PostLogin(NewPlayer);
	if (!IsValid(NewPlayer))
	{
		return;
	}
	ACorvainPlayerController* CorvainPlayer = Cast<ACorvainPlayerController>(NewPlayer);
	if (NewPlayer->IsLocalController())
	{
		if (CorvainPlayer != nullptr)
		{
			CorvainPlayer->SetRandomSeed();
		}
		return;
	}

	// Logout takes this entry out again to work out how long the player stayed.
	PlayerJoinTimes.Add(NewPlayer, GetWorldTimeSeconds());
	if (ACorvainGameState* CorvainGameState = Cast<ACorvainGameState>(GameState))
	{
		CorvainGameState->HostTransitionInfo.TransitionType = EBiomeTransitionType::Teleport;
		CorvainGameState->HostUnloadTransitionInfo = FBiomeTransitionInfo();
	}
	if (UCorvainSocialManager* SocialManager = UCorvainSocialManager::Get(this))
	{
		SocialManager->ClientJoined(NewPlayer);
	}
	if (CorvainPlayer != nullptr)
	{
		if (UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this))
		{
			// The guest is given the state and abilities of the save on this machine, not its own.
			CorvainPlayer->ClientReceiveSaveState(SaveGame->GameState, SaveGame->InventoryData.GameplayAbilities);
		}
		if (ACorvainPlayerController* Host = Cast<ACorvainPlayerController>(UCorvainGameplayStatics::GetLocalPlayerController(this, 0)))
		{
			// Passing the host's seed gives both controllers the same one. Tethering is then set
			// up in both directions, so each side knows the other.
			CorvainPlayer->SetRandomSeed(Host->RandomSeed);
			CorvainPlayer->InitTethering(Host);
			Host->InitTethering(CorvainPlayer);
		}
	}
	SendAnalyticsEvent(TEXT("PlayerJoin"));
}

// Clean-up that needs the player state runs before Super::Logout; the reports about a departed
// guest come after it and are skipped for a local controller.
void ACorvainGameMode::Logout(AController* Exiting)
{
	APlayerController* ExitingPlayer = Cast<APlayerController>(Exiting);
	// The entry goes whatever else happens: a controller key must not outlive its controller.
	float JoinTime = 0.f;
	if (ExitingPlayer != nullptr)
	{
		PlayerJoinTimes.RemoveAndCopyValue(ExitingPlayer, JoinTime);
	}
	ACorvainPlayerState* ExitingState = ExitingPlayer != nullptr ? ExitingPlayer->GetPlayerState<ACorvainPlayerState>() : nullptr;
	if (UProgressManager* ProgressManager = UProgressManager::Get(this); ProgressManager != nullptr && ExitingState != nullptr)
	{
		// Listeners are told before the player's room is reset, so they can still look it up.
		OnPlayerLoggedOut.Broadcast(ExitingState);
		ProgressManager->SetPlayerRoom(ExitingState, -1);
	}
	if (ACorvainPlayerController* Host = Cast<ACorvainPlayerController>(UCorvainGameplayStatics::GetLocalPlayerController(this, 0)))
	{
		Host->ShutdownTethering();
	}
	Super::Logout(Exiting);
	if (!IsValid(Exiting) || Exiting->IsLocalController())
	{
		return;
	}
	if (ACorvainGameState* CorvainGameState = Cast<ACorvainGameState>(GameState))
	{
		// A guest who leaves goes through the same game state call as a player who dies.
		CorvainGameState->OnPlayerDeath(FVector::ZeroVector);
	}
	if (UCorvainSocialManager* SocialManager = UCorvainSocialManager::Get(this))
	{
		SocialManager->ClientLeft(Exiting);
	}
	// Join time 120 and world time 300 give 180 seconds. JoinTime stays 0 if no entry was found.
	const float Duration = GetWorld() != nullptr ? GetWorldTimeSeconds() - JoinTime : 0.f;
	SendAnalyticsEvent(TEXT("PlayerLeave"), TEXT("float:duration_secs"), Duration);
}

// A guest is let in only while the host is in one of four online states, has an active lobby
// device, stands in a joinable area and has unlocked multiplayer. Without a social manager the
// answer is no.
bool ACorvainGameMode::CanPlayerConnect(UNetConnection* Connection)
{
	const UCorvainSocialManager* SocialManager = UCorvainSocialManager::Get(this);
	if (SocialManager == nullptr)
	{
		return false;
	}
	const ESocialMultiplayerState State = SocialManager->GetMultiplayerState();
	const bool bHosting = State == ESocialMultiplayerState::Online || State == ESocialMultiplayerState::Matchmaking
		|| State == ESocialMultiplayerState::JoiningVoiceChat || State == ESocialMultiplayerState::RegisteringVoiceChatSession;
	return bHosting && SocialManager->GetActiveLobbyDevice() != nullptr && SocialManager->InJoinableArea(true) && SocialManager->HasUnlockedMultiplayer();
}

// Guests appear at the active lobby device and get its loadout; local players, and guests when no
// device is active, use the normal player starts.
void ACorvainGameMode::RestartPlayer(AController* NewPlayer)
{
	if (!IsValid(NewPlayer))
	{
		return;
	}
	const UCorvainSocialManager* SocialManager = UCorvainSocialManager::Get(this);
	// Stays null for local controllers, so every later test of Device also means that the player
	// is remote.
	ASocialLobbyDevice* Device = SocialManager != nullptr && !NewPlayer->IsLocalController() ? SocialManager->GetActiveLobbyDevice() : nullptr;
	AActor* StartSpot = nullptr;
	if (Device != nullptr)
	{
		const FTransform SpawnTransform = Device->GetFloorCorrectedJoinSpawnTransform();
		// The engine's restart call takes an actor as its start spot, so the device's transform is
		// wrapped in a player start made for it.
		StartSpot = GetWorld()->SpawnActor<APlayerStart>(APlayerStart::StaticClass(), SpawnTransform);
	}
	// Also reached when the spawn above failed. The controller's own start spot is the last
	// resort, and StartSpot may still be null after it.
	if (StartSpot == nullptr)
	{
		StartSpot = FindPlayerStart(NewPlayer, FString());
		if (StartSpot == nullptr && IsValid(NewPlayer->StartSpot.Get()))
		{
			StartSpot = NewPlayer->StartSpot.Get();
		}
	}
	RestartPlayerAtPlayerStart(NewPlayer, StartSpot);
	if (APlayerCharacter* Character = NewPlayer->GetPawn<APlayerCharacter>())
	{
		Character->SetupLobbyDeviceSpawn(Device != nullptr, Device);
	}
	// The loadout goes onto the pawn, so it can be given only after the restart has created one.
	if (IsValid(Device) && !NewPlayer->IsLocalController())
	{
		GiveLobbyDeviceLoadout(NewPlayer, Device);
	}
}

void ACorvainGameMode::GiveLobbyDeviceLoadout(AController* NewPlayer, ASocialLobbyDevice* Device)
{
	ACorvainCharacter* Character = NewPlayer->GetPawn<ACorvainCharacter>();
	if (Character != nullptr)
	{
		UHealthComponent* Health = Character->GetHealthComponent();
		// The maximum is set first, so that the large heal below works against the new value and
		// not the old one.
		Health->SetMaxHealth(Device->ClientLoadout.MaxHealth);
		Health->Heal(99999.f, true, false, EHealType::OneTime);
	}
	if (UPocketsComponent* Pockets = Character != nullptr ? Character->FindComponentByClass<UPocketsComponent>() : nullptr)
	{
		Pockets->SetMinimumPocketCount(Device->ClientLoadout.ConsumableSlots);
	}
}

void ACorvainGameMode::FinishRestartPlayer(AController* NewPlayer, const FRotator& StartRotation)
{
	if (APlayerController* Controller = Cast<APlayerController>(NewPlayer))
	{
		// The engine has already assigned the pawn to the controller here, but possesses it only
		// in Super. The carried data is therefore in place before possession.
		ReadPersistentDataForPlayer(Controller);
	}
	Super::FinishRestartPlayer(NewPlayer, StartRotation);
}

// Walks the records left by WritePersistentDataForNextLevel: a count, then for each player two
// ids, a size and that many bytes. The buffer is not consumed, so each restarting player can look
// for its own record.
void ACorvainGameMode::ReadPersistentDataForPlayer(APlayerController* Controller)
{
	APlayerState* ControllerState = Controller->PlayerState;
	if (PersistentDataForNextLevel.Num() == 0 || ControllerState == nullptr || !IsValid(ControllerState))
	{
		return;
	}
	const bool bPIE = UZRNGameBlueprintLibrary::IsPIEMode();
	APlayerCharacter* Character = Controller->GetPawn<APlayerCharacter>();
	UCorvainPersistentDataComponent* Component = Character != nullptr ? Character->GetPersistentDataComponent() : nullptr;

	FMemoryReader Reader(PersistentDataForNextLevel);
	int32 Count = 0;
	Reader << Count;
	for (int32 Index = 0; Index < Count && !Reader.IsError(); ++Index)
	{
		int32 PlayerId = -1;
		int32 ControllerId = -1;
		int32 Size = 0;
		Reader << PlayerId << ControllerId << Size;
		// A player without a persistent data component was written with size 0. Nothing follows
		// such a header, so the reader already stands at the next record.
		if (Reader.IsError() || Size <= 0)
		{
			continue;
		}
		// The count takes 4 bytes and a record header 12, so the first data starts at 16. A size
		// of 40 ends at 56; with a buffer of 50 bytes the loop stops.
		const int64 DataEnd = Reader.Tell() + Size;
		if (DataEnd > Reader.TotalSize())
		{
			// A record that claims more than the buffer holds ends the reading.
			break;
		}
		// The player id decides. When playing in the editor, a matching controller id is accepted
		// as well.
		const bool bMatches = PlayerId == ControllerState->GetPlayerId() || (bPIE && ControllerId == UGameplayStatics::GetPlayerControllerID(Controller));
		if (bMatches && Component != nullptr)
		{
			Component->SerializeOwnerPersistentData(Reader);
		}
		// Every record ends where its size says, whatever the component read.
		Reader.Seek(DataEnd);
	}
}

void ACorvainGameMode::RestartGame()
{
	if (UCorvainGameInstance* GameInstance = UCorvainGameInstance::Get(this))
	{
		// Sent before any of the checks below, so listeners also hear of a request that is then
		// refused.
		GameInstance->OnRestartGame.Broadcast();
	}
	// The game mode's game state makes the biome manager, so a restart always finds one.
	UBiomeManager* BiomeManager = UBiomeManager::Get(this);
	if (!ensureMsgf(BiomeManager, TEXT("A restart found no biome manager")))
	{
		return;
	}
	// LeavingMap means that a restart is already under way, so a second request does nothing.
	if ((GameSession != nullptr && !GameSession->CanRestartGame()) || GetMatchState() == MatchState::LeavingMap)
	{
		return;
	}
	// Only FastBoot can restart inside the open level; any other mode loads the level anew.
	if (BiomeManager->GetAndCacheBootMode() != EBootMode::FastBoot)
	{
		ReloadLevel();
		return;
	}
	if (ACorvainGameState* CorvainGameState = Cast<ACorvainGameState>(GameState))
	{
		CorvainGameState->SetCurrentGameState(EGameState::Restarting);
	}
	BiomeRestartGamePrepare();
}

void ACorvainGameMode::ReloadLevel()
{
	OpenLevel(UGameplayStatics::GetCurrentLevelName(this, true));
}

void ACorvainGameMode::OpenLevel(const FString& LevelName)
{
	if (UZRNGameBlueprintLibrary::IsPIEMode())
	{
		// The third argument makes the travel absolute, which drops the current URL options. They
		// are therefore passed on explicitly.
		UGameplayStatics::OpenLevel(this, FName(*LevelName), true, OptionsString);
	}
	else
	{
		UZRNLevelBlueprintLibrary::ServerOpenLevel(this, FName(*LevelName), true, OptionsString);
	}
}

// Shows the transition screen, then waits for the biome by polling. On a map that is not generated
// it stops after the screen.
void ACorvainGameMode::BiomeRestartGamePrepare()
{
	StartRestartTransitionScreen();
	ACorvainGameState* CorvainGameState = Cast<ACorvainGameState>(GameState);
	if (IsPendingKillPending() || CorvainGameState == nullptr || !CorvainGameState->IsGeneratedMap())
	{
		return;
	}
	// The timer loops and first fires after 0.15 seconds. Setting it again with the same handle
	// replaces the running one, so repeated requests do not stack.
	GetWorld()->GetTimerManager().SetTimer(BiomeRestartTimerHandle, this, &ACorvainGameMode::BiomeRestartGameTimer, BiomeRestartCheckRate, true, BiomeRestartCheckRate);
}

void ACorvainGameMode::StartRestartTransitionScreen()
{
	// Coming back from a daily challenge, the return has its own screen.
	const UCorvainSocialManager* Social = UCorvainSocialManager::Get(this);
	USocialChallengeManager* Challenges = Social != nullptr ? Social->GetChallengeManager() : nullptr;
	UGameTransitionScreenComponent* Screen = UGameTransitionScreenComponent::Get(this);
	if ((Challenges != nullptr && Challenges->IsReturningFromChallenge(false)) || Screen == nullptr)
	{
		return;
	}
	// AddUnique keeps a second restart from binding the same handler twice.
	// HandleGameTransitionScreenFinish removes the binding when the screen is done.
	Screen->OnFinishTransition.AddUniqueDynamic(this, &ACorvainGameMode::HandleGameTransitionScreenFinish);
	Screen->StartRestartTransition();
}

void ACorvainGameMode::HandleGameTransitionScreenFinish(UGameTransitionScreenComponent* GameTransitionScreen)
{
	if (GameTransitionScreen != nullptr)
	{
		GameTransitionScreen->RemoveFinishBindings(this);
	}
}

// True while a restart has been asked for but the biome is not yet ready to be left.
bool ACorvainGameMode::IsBiomeRestartTimerActive() const
{
	const UWorld* World = GetWorld();
	return World != nullptr && World->GetTimerManager().IsTimerActive(BiomeRestartTimerHandle);
}

void ACorvainGameMode::BiomeRestartGameTimer()
{
	UBiomeManager* BiomeManager = UBiomeManager::Get(this);
	// Returning without clearing the timer is the wait itself: the next check comes one interval
	// later.
	if (BiomeManager == nullptr || BiomeManager->GetCurrentBiomeState() != EBiomeState::Running)
	{
		return;
	}
	GetWorld()->GetTimerManager().ClearTimer(BiomeRestartTimerHandle);
	BiomeRestartTimerHandle.Invalidate();
	BiomeRestartGameStart();
}

// Resets the level state and sends the biome system to the restart biome. From here on
// HandleBiomeStateChanged drives the match.
void ACorvainGameMode::BiomeRestartGameStart()
{
	if (ACorvainGameState* CorvainGameState = Cast<ACorvainGameState>(GameState))
	{
		CorvainGameState->ResetLevel();
	}
	UBiomeManager* BiomeManager = UBiomeManager::Get(this);
	if (!ensureMsgf(BiomeManager, TEXT("A biome restart found no biome manager")))
	{
		return;
	}
	// Bound before the transition starts, so that its first state change is not missed.
	BiomeManager->OnBiomeStateChanged.AddUniqueDynamic(this, &ACorvainGameMode::HandleBiomeStateChanged);
	// Puts the match into LeavingMap, the state HandleBiomeStateChanged expects first.
	StartToLeaveMap();
	if (BiomeManager->BiomeTransitionSystem_Version == 2)
	{
		// Looked up before the restart biome may be cleared below, so this transition still goes
		// to it. A tower biome stays set for the next restart; any other choice counts once.
		UBiomeConfig* Config = BiomeManager->GetBiomeConfigByBiome(BiomeManager->GetRestartBiome());
		if (!IsValid(Config) || !IsTowerBiome(Config->Biome))
		{
			BiomeManager->SetRestartBiome(EBiome::NoBiome);
		}
		if (BiomeManager->GetBiomeTransitionManager() != nullptr)
		{
			BiomeManager->GetBiomeTransitionManager()->EnterBiome_Async(Config, EBiomeTransitionType::Teleport, NAME_None);
		}
	}
	else if (BiomeManager->BiomeTransitionSystem_Version == 1)
	{
		if (ABiomeLoader* Loader = ABiomeLoader::Get(this))
		{
			Loader->PerformBiomeTransition(BiomeManager->GetRestartBiome());
		}
	}
}

// Accepts two events in a fixed order: NoBiome becoming Incomplete moves LeavingMap to
// EnteringMap, then a real biome that is Booting starts the match. Anything else is ignored.
void ACorvainGameMode::HandleBiomeStateChanged(EBiome Biome, EBiomeState NewBiomeState)
{
	if (GetMatchState() == MatchState::LeavingMap && Biome == EBiome::NoBiome && NewBiomeState == EBiomeState::Incomplete)
	{
		SetMatchState(MatchState::EnteringMap);
		return;
	}
	if (GetMatchState() != MatchState::EnteringMap || Biome == EBiome::NoBiome || NewBiomeState != EBiomeState::Booting)
	{
		return;
	}
	if (UBiomeManager* BiomeManager = UBiomeManager::Get(this))
	{
		// The restart is over for this handler. Unbinding keeps ordinary biome changes during play
		// from reaching it.
		BiomeManager->OnBiomeStateChanged.RemoveDynamic(this, &ACorvainGameMode::HandleBiomeStateChanged);
	}
	// The match passes through WaitingToStart as on a first start, so StartMatch sees a match that
	// has not begun.
	SetMatchState(MatchState::WaitingToStart);
	StartMatch();
	if (ACorvainGameState* CorvainGameState = Cast<ACorvainGameState>(GameState))
	{
		CorvainGameState->SetCurrentGameState(EGameState::Game);
	}
}

void ACorvainGameMode::AbortLeavingMap()
{
	// The engine handles entering InProgress as a match start, so HandleMatchHasStarted runs again
	// and empties the carried player data.
	SetMatchState(MatchState::InProgress);
}

void ACorvainGameMode::HandleDisconnect(UWorld* InWorld, UNetDriver* NetDriver)
{
	UCorvainSocialManager* Social = UCorvainSocialManager::Get(this);
	const bool bGameDriver = NetDriver != nullptr && NetDriver->NetDriverName == NAME_GameNetDriver;
	// Returning without Super keeps the host in the current map, since the engine's own handling
	// would travel away. This holds only for the game net driver; a lost connection on another
	// driver goes to Super.
	if (Social != nullptr && bGameDriver && Social->ShouldRemainInMapOnNetworkError())
	{
		Social->AbortPendingNetGameTravel();
		return;
	}
	if (Social != nullptr)
	{
		Social->AbortPendingNetGameTravel();
	}
	Super::HandleDisconnect(InWorld, NetDriver);
}

void ACorvainGameMode::ForceRestartBiome(EBiome Biome)
{
	if (UBiomeManager* BiomeManager = UBiomeManager::Get(this))
	{
		BiomeManager->SetRestartBiome(Biome);
	}
}

void ACorvainGameMode::ForceRestartBiomeConfig(UBiomeConfig* BiomeConfig)
{
	if (UBiomeManager* BiomeManager = UBiomeManager::Get(this))
	{
		BiomeManager->SetRestartBiomeConfig(BiomeConfig);
	}
}

// Returns the biome as it was before any clearing. With a non-tower biome set and the flag true,
// the first call returns that biome and the next one NoBiome.
EBiome ACorvainGameMode::GetRestartBiome(bool bClearUnlessTower)
{
	UBiomeManager* BiomeManager = UBiomeManager::Get(this);
	if (BiomeManager == nullptr)
	{
		return EBiome::NoBiome;
	}
	const EBiome Biome = BiomeManager->GetRestartBiome();
	if (bClearUnlessTower && !IsTowerBiome(Biome))
	{
		BiomeManager->SetRestartBiome(EBiome::NoBiome);
	}
	return Biome;
}

UBiomeConfig* ACorvainGameMode::GetRestartBiomeConfig(bool bClearUnlessTower)
{
	UBiomeManager* BiomeManager = UBiomeManager::Get(this);
	if (BiomeManager == nullptr)
	{
		return nullptr;
	}
	// Fetched before the reset below, so the caller still gets the config of the biome being
	// cleared. A missing config also causes the reset.
	UBiomeConfig* Config = BiomeManager->GetBiomeConfigByBiome(BiomeManager->GetRestartBiome());
	if (bClearUnlessTower && (!IsValid(Config) || !IsTowerBiome(Config->Biome)))
	{
		BiomeManager->SetRestartBiome(EBiome::NoBiome);
	}
	return Config;
}

// Only remembers the destination and tells listeners; the travel itself happens in StartNextLevel.
void ACorvainGameMode::OnFinishLevel(TSoftObjectPtr<UWorld> InNextLevel)
{
	NextLevel = InNextLevel;
	if (UCorvainGameInstance* GameInstance = UCorvainGameInstance::Get(this))
	{
		GameInstance->OnFinishLevel.Broadcast();
	}
}

void ACorvainGameMode::StartNextLevel()
{
	if (NextLevel.IsNull())
	{
		RestartGame();
		return;
	}
	// Must come before OpenLevel, while the characters and their components still exist.
	WritePersistentDataForNextLevel();
	OpenLevel(UZRNLevelBlueprintLibrary::MakeLevelName(NextLevel.ToSoftObjectPath()));
}

// Writes a count, then for each player the two ids, a size and the component's bytes.
// ReadPersistentDataForPlayer expects exactly this layout, so change both together.
void ACorvainGameMode::WritePersistentDataForNextLevel()
{
	PersistentDataForNextLevel.Reset();
	FMemoryWriter Writer(PersistentDataForNextLevel);
	TArray<APlayerCharacter*> Characters;
	for (TActorIterator<APlayerCharacter> It(GetWorld()); It; ++It)
	{
		APlayerCharacter* Character = *It;
		ACorvainPlayerController* Controller = Character->CachedController;
		// Filtering comes before the count is written, so the count always equals the number of
		// records. The loop below can also use the controller and player state without checking
		// again.
		if (!Character->IsPendingKillPending() && Controller != nullptr && IsValid(Controller->PlayerState))
		{
			Characters.Add(Character);
		}
	}
	int32 Count = Characters.Num();
	Writer << Count;
	for (APlayerCharacter* Character : Characters)
	{
		ACorvainPlayerController* Controller = Character->CachedController;
		int32 PlayerId = Controller->PlayerState->GetPlayerId();
		int32 ControllerId = UGameplayStatics::GetPlayerControllerID(Controller);
		Writer << PlayerId << ControllerId;
		// The size is known only after the component has written, so a zero holds its place. For
		// the first record it sits at byte 12 and the data starts at 16; if the data ends at 56,
		// the zero is replaced by 40.
		const int64 SizeOffset = Writer.Tell();
		int32 Size = 0;
		Writer << Size;
		const int64 DataStart = Writer.Tell();
		if (UCorvainPersistentDataComponent* Component = Character->GetPersistentDataComponent())
		{
			Component->SerializeOwnerPersistentData(Writer);
		}
		const int64 DataEnd = Writer.Tell();
		Size = static_cast<int32>(DataEnd - DataStart);
		Writer.Seek(SizeOffset);
		Writer << Size;
		// Back to the end of the data; otherwise the next record would overwrite this one.
		Writer.Seek(DataEnd);
	}
}

void ACorvainGameMode::HandleMatchHasStarted()
{
	Super::HandleMatchHasStarted();
	// Super restarts the waiting players, and their pawns read the buffer on the way, so it can be
	// emptied only afterwards. Later respawns in this level find nothing to restore.
	PersistentDataForNextLevel.Reset();
	if (const ACorvainGameState* CorvainGameState = Cast<ACorvainGameState>(GameState))
	{
		UE_LOG(LogCorvainGameMode, Log, TEXT("Run starts on %s with level-generation seed %d"), *UGameplayStatics::GetCurrentLevelName(this, true), CorvainGameState->GetLevelGenerationSeed());
	}
}

void ACorvainGameMode::HandleMatchHasEnded()
{
	Super::HandleMatchHasEnded();
	// Controllers are gathered first because UnPossess changes the pawn's links, which the loop
	// above is still reading.
	TArray<ACorvainPlayerController*> Controllers;
	for (TActorIterator<APlayerCharacter> It(GetWorld()); It; ++It)
	{
		if (!It->IsPendingKillPending() && It->CachedController != nullptr)
		{
			Controllers.Add(It->CachedController);
		}
	}
	for (ACorvainPlayerController* Controller : Controllers)
	{
		Controller->UnPossess();
	}
}

void ACorvainGameMode::OnCharacterSpawned(ACorvainCharacter* Character)
{
	if (UCorvainGameInstance* GameInstance = UCorvainGameInstance::Get(this))
	{
		GameInstance->OnCharacterSpawned.Broadcast(Character);
	}
}

int32 ACorvainGameMode::GetNumPlayerControllers()
{
	int32 Count = 0;
	if (const UWorld* World = GetWorld())
	{
		for (FConstPlayerControllerIterator It = World->GetPlayerControllerIterator(); It; ++It)
		{
			Count += It->IsValid() ? 1 : 0;
		}
	}
	return Count;
}

TArray<TWeakObjectPtr<APlayerController>> ACorvainGameMode::GetSpectateableControllerLst()
{
	TArray<TWeakObjectPtr<APlayerController>> Result;
	if (const UWorld* World = GetWorld())
	{
		for (FConstPlayerControllerIterator It = World->GetPlayerControllerIterator(); It; ++It)
		{
			APlayerController* Controller = It->Get();
			// Controllers that must spectate themselves are left out, as they have no play to
			// watch.
			if (IsValid(Controller) && !MustSpectate(Controller))
			{
				Result.AddUnique(Controller);
			}
		}
	}
	return Result;
}

// Destroys the listed actors except those that are tagged, loaded from disk with a level, part of
// the boot layer or owned by a tagged actor.
void ACorvainGameMode::NukeActors(UObject* WorldContext, const FString& PersistentTag, TArray<AActor*>& Actors)
{
	const FName Tag(*PersistentTag);
	const bool bBiomeManagerDestroysLevelGen = LevelRuntimeConsoleVariables::CVarHandleLevelGenBaseActorDestroy.GetValueOnGameThread();
	for (AActor* Actor : Actors)
	{
		// Validity is tested for each actor in turn, because destroying an earlier one may have
		// taken this one with it.
		if (!IsValid(Actor) || Actor->ActorHasTag(Tag) || Actor->HasAnyFlags(RF_WasLoaded))
		{
			continue;
		}
		// The full name includes the outer objects, so a level with this text in its name protects
		// all its actors.
		if (Actor->GetFullName().Contains(TEXT("BootLayer")))
		{
			continue;
		}
		// With this console variable on, level generation actors are left for the biome manager to
		// destroy.
		if (bBiomeManagerDestroysLevelGen && Actor->IsA<ALevelGenBaseActor>())
		{
			continue;
		}
		bool bOwnedByPersistent = false;
		// Follows the owners upwards, so an item owned by a weapon whose owner is a tagged
		// character survives. The walk stops at an owner that is itself being destroyed, which
		// then gives no protection.
		for (AActor* Owner = Actor->GetOwner(); Owner != nullptr && !Owner->IsPendingKillPending(); Owner = Owner->GetOwner())
		{
			if (Owner->ActorHasTag(Tag))
			{
				bOwnedByPersistent = true;
				break;
			}
		}
		if (!bOwnedByPersistent)
		{
			Actor->Destroy(false, true);
		}
	}
}

// The list holds every actor in the world, including this game mode and its session. They survive
// only if the caller passes the tag they carry.
void ACorvainGameMode::NukeAllNonPersistentActors(UObject* WorldContext, const FString& PersistentTag)
{
	TArray<AActor*> Actors;
	UGameplayStatics::GetAllActorsOfClass(WorldContext, AActor::StaticClass(), Actors);
	NukeActors(WorldContext, PersistentTag, Actors);
}
