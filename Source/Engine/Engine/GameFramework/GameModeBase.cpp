/*
 * Runs the server's side of a game: it spawns the game state and the session, admits players and
 * gives them pawns. A join goes through Login, which approves the options, spawns the controller
 * and runs InitNewPlayer, and then through PostLogin, which sets the HUD and starts the player.
 * Restarts at a start spot or at a transform share GiveRestartPawn and FinishRestartPlayer. Login
 * needs the session that InitGame spawns. Login errors travel as text, where an empty string means
 * success.
 */
#include "GameFramework/GameModeBase.h"

#include "Engine/Engine.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "GameFramework/GameSession.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/HUD.h"
#include "GameFramework/OnlineReplStructs.h"
#include "GameFramework/Pawn.h"
#include "GameFramework/PlayerStart.h"
#include "GameFramework/PlayerState.h"
#include "GameFramework/WorldSettings.h"
#include "Kismet/GameplayStatics.h"

DEFINE_LOG_CATEGORY_STATIC(LogGameMode, Log, All);

// A static member, so one event object serves all game modes in the process.
FGameModeEvents::FGameModeMatchStateSetEvent FGameModeEvents::GameModeMatchStateSetEvent;

AGameModeBase::AGameModeBase()
{
	InitGameModeDefaults();
}

AGameModeBase::AGameModeBase(const FObjectInitializer& ObjectInitializer)
	: AInfo(ObjectInitializer)
{
	InitGameModeDefaults();
}

// Shared by both constructors so that their defaults cannot drift apart. A subclass constructor
// runs later and may replace any of them, as AGameMode does with GameStateClass.
void AGameModeBase::InitGameModeDefaults()
{
	bUseSeamlessTravel = false;
	bStartPlayersAsSpectators = false;
	bPauseable = true;
	// The mode itself is not sent to clients; what they need to know goes through the game state.
	bReplicates = false;
	GameSessionClass = AGameSession::StaticClass();
	GameStateClass = AGameStateBase::StaticClass();
	PlayerControllerClass = APlayerController::StaticClass();
	PlayerStateClass = APlayerState::StaticClass();
	HUDClass = AHUD::StaticClass();
	DefaultPawnClass = APawn::StaticClass();
	DefaultPlayerName = FText::FromString(TEXT("Player"));
}

// Spawns the game state this early so that it is known to the world before play starts. The order
// matters: the world and the back pointer are set first, then InitGameState runs, whose overrides
// can rely on both.
void AGameModeBase::PreInitializeComponents()
{
	Super::PreInitializeComponents();
	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return;
	}
	if (GameStateClass.Get() == nullptr)
	{
		UE_LOG(LogGameMode, Warning, TEXT("No GameStateClass was specified in %s"), *GetName());
		GameStateClass = AGameStateBase::StaticClass();
	}
	FActorSpawnParameters Params;
	Params.Instigator = GetInstigator();
	// Transient keeps the spawned actor out of a saved map.
	Params.ObjectFlags = Params.ObjectFlags | RF_Transient;
	GameState = World->SpawnActor<AGameStateBase>(GameStateClass.Get(), Params);
	World->SetGameState(GameState);
	if (GameState != nullptr)
	{
		GameState->AuthorityGameMode = this;
	}
	InitGameState();
}

void AGameModeBase::InitGame(const FString& MapName, const FString& Options, FString& ErrorMessage)
{
	UWorld* World = GetWorld();
	OptionsString = Options;
	FActorSpawnParameters Params;
	Params.Instigator = GetInstigator();
	Params.ObjectFlags = Params.ObjectFlags | RF_Transient;
	// Without a world there is no session, and Login then refuses every player.
	GameSession = World != nullptr ? World->SpawnActor<AGameSession>(GetGameSessionClass().Get(), Params) : nullptr;
	if (GameSession != nullptr)
	{
		GameSession->InitOptions(Options);
	}
}

void AGameModeBase::InitGameState()
{
	if (GameState != nullptr)
	{
		GameState->GameModeClass = GetClass();
	}
}

void AGameModeBase::StartPlay()
{
	if (GameState != nullptr)
	{
		GameState->HandleBeginPlay();
	}
}

bool AGameModeBase::HasMatchStarted() const
{
	return GameState != nullptr && GameState->HasMatchStarted();
}

bool AGameModeBase::HasMatchEnded() const
{
	return GameState != nullptr && GameState->HasMatchEnded();
}

// Calls Reset on the actors of the world except this game mode and the controllers, which keep
// their state.
void AGameModeBase::ResetLevel()
{
	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return;
	}
	for (AActor* Actor : TActorRange<AActor>(World))
	{
		if (Actor != this && !Actor->IsA<AController>())
		{
			Actor->Reset();
		}
	}
}

void AGameModeBase::RestartGame()
{
	if (UWorld* World = GetWorld())
	{
		// The travel URL holds just the option and names no map.
		World->ServerTravel(TEXT("?Restart"));
	}
}

void AGameModeBase::PreLogin(const FString& Options, const FString& Address, FString& ErrorMessage)
{
	// The session's refusal text, or an empty string when the player may go on to Login.
	ErrorMessage = GameSession != nullptr ? GameSession->ApproveLogin(Options) : FString();
}

APlayerController* AGameModeBase::Login(UPlayer* NewPlayer, ENetRole InRemoteRole, const FString& Portal, const FString& Options, FString& ErrorMessage)
{
	if (GameSession == nullptr)
	{
		ErrorMessage = TEXT("Failed to spawn player controller, GameSession is null");
		return nullptr;
	}
	// Asked again here, so a caller that skipped PreLogin still cannot bring in a refused player.
	ErrorMessage = GameSession->ApproveLogin(Options);
	if (!ErrorMessage.IsEmpty())
	{
		return nullptr;
	}
	APlayerController* NewPlayerController = SpawnPlayerController(InRemoteRole, Options);
	if (NewPlayerController == nullptr)
	{
		ErrorMessage = FString::Printf(TEXT("Failed to spawn player controller"));
		return nullptr;
	}
	ErrorMessage = InitNewPlayer(NewPlayerController, Portal, Options);
	if (!ErrorMessage.IsEmpty())
	{
		// The controller is already in the world, so a failed setup has to destroy it before null
		// is returned.
		NewPlayerController->Destroy();
		return nullptr;
	}
	return NewPlayerController;
}

// Spawns the controller in two steps, with the roles set in between. IsLocalController reads these
// roles: on a server ROLE_SimulatedProxy marks a local player, ROLE_AutonomousProxy one behind a
// connection.
APlayerController* AGameModeBase::SpawnPlayerController(ENetRole InRemoteRole, const FString& Options)
{
	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return nullptr;
	}
	FActorSpawnParameters Params;
	Params.Instigator = GetInstigator();
	Params.ObjectFlags = Params.ObjectFlags | RF_Transient;
	// The roles are set before the controller's start, so its BeginPlay already knows whether a
	// local player or a remote connection drives it.
	Params.bDeferConstruction = true;
	UClass* ControllerClass = PlayerControllerClass.Get() != nullptr ? PlayerControllerClass.Get() : APlayerController::StaticClass();
	APlayerController* NewController = World->SpawnActor<APlayerController>(ControllerClass, FVector::ZeroVector, FRotator::ZeroRotator, Params);
	if (NewController == nullptr)
	{
		return nullptr;
	}
	if (InRemoteRole == ROLE_SimulatedProxy)
	{
		// A local player's controller.
		NewController->SetRemoteRoleForBackwardsCompat(ROLE_SimulatedProxy);
	}
	else if (InRemoteRole == ROLE_AutonomousProxy)
	{
		NewController->SetReplicates(true);
		NewController->SetAutonomousProxy(true);
	}
	NewController->FinishSpawning(FTransform::Identity, true);
	// Finishing the spawn runs the controller's own start code, which may destroy it; the caller
	// then gets null.
	return IsValid(NewController) ? NewController : nullptr;
}

// Applies the login options to a new controller: name, session registration and first start spot.
// The returned text is an error, and Login destroys the controller if it is not empty.
FString AGameModeBase::InitNewPlayer(APlayerController* NewPlayerController, const FString& Portal, const FString& Options)
{
	if (NewPlayerController == nullptr)
	{
		return TEXT("InitNewPlayer called with a null controller");
	}
	// Names are cut to 20 characters: one of 25 keeps its first 20. Without a name option the
	// player state keeps the default from InitPlayerState.
	const FString InName = UGameplayStatics::ParseOption(Options, TEXT("Name")).Left(20);
	if (!InName.IsEmpty())
	{
		ChangeName(NewPlayerController, InName, false);
	}
	if (GameSession != nullptr)
	{
		const FUniqueNetIdRepl UniqueId = FUniqueNetIdRepl::FromLoginOption(UGameplayStatics::ParseOption(Options, TEXT("UniqueNetId")));
		GameSession->RegisterPlayer(NewPlayerController, UniqueId, UGameplayStatics::HasOption(Options, TEXT("bIsFromInvite")));
	}
	// Remembered as the fallback for RestartPlayer. The portal, if given, is matched against the
	// tags of the player starts.
	NewPlayerController->StartSpot = FindPlayerStart(NewPlayerController, Portal);
	return FString();
}

void AGameModeBase::ChangeName(AController* Controller, const FString& NewName, bool bNameChange)
{
	if (Controller != nullptr && Controller->PlayerState != nullptr && !NewName.IsEmpty())
	{
		Controller->PlayerState->SetPlayerName(NewName);
	}
}

void AGameModeBase::GenericPlayerInitialization(AController* C)
{
	APlayerController* PC = Cast<APlayerController>(C);
	// Other controllers, and null, end here: only players have a session login and a HUD.
	if (PC == nullptr)
	{
		return;
	}
	if (GameSession != nullptr)
	{
		GameSession->PostLogin(PC);
	}
	PC->ClientSetHUD(HUDClass);
}

// The HUD and session steps come first, so they are done before the player can receive a pawn.
// AGameMode counts the player before calling this.
void AGameModeBase::PostLogin(APlayerController* NewPlayer)
{
	GenericPlayerInitialization(NewPlayer);
	HandleStartingNewPlayer(NewPlayer);
}

void AGameModeBase::Logout(AController* Exiting)
{
	if (APlayerController* PC = Cast<APlayerController>(Exiting))
	{
		if (GameSession != nullptr)
		{
			GameSession->UnregisterPlayer(PC);
		}
	}
}

int32 AGameModeBase::GetNumPlayers()
{
	return CountPlayerControllers(false);
}

int32 AGameModeBase::GetNumSpectators()
{
	return CountPlayerControllers(true);
}

// Counts the controllers whose spectator flag equals the argument. One without a player state is
// in neither total: with two players, one spectator and one such controller, the results are 2 and
// 1.
int32 AGameModeBase::CountPlayerControllers(bool bSpectators) const
{
	int32 Count = 0;
	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return 0;
	}
	for (FConstPlayerControllerIterator It = World->GetPlayerControllerIterator(); It; ++It)
	{
		APlayerController* PC = It->Get();
		if (PC != nullptr && PC->PlayerState != nullptr && PC->PlayerState->IsOnlyASpectator() == bSpectators)
		{
			++Count;
		}
	}
	return Count;
}

void AGameModeBase::HandleStartingNewPlayer_Implementation(APlayerController* NewPlayer)
{
	// In AGameMode, PlayerCanRestart is false until the match is in progress, so an early player
	// passes through here without a pawn.
	if (NewPlayer != nullptr && !bStartPlayersAsSpectators && !MustSpectate(NewPlayer) && PlayerCanRestart(NewPlayer))
	{
		RestartPlayer(NewPlayer);
	}
}

bool AGameModeBase::PlayerCanRestart_Implementation(APlayerController* Player)
{
	return Player != nullptr && !Player->IsPendingKillPending();
}

bool AGameModeBase::MustSpectate_Implementation(APlayerController* NewPlayerController) const
{
	return NewPlayerController != nullptr && NewPlayerController->PlayerState != nullptr && NewPlayerController->PlayerState->IsOnlyASpectator();
}

// Looks for a start without a portal name, so each restart may choose another one. The remembered
// spot is used only if that search returns null.
void AGameModeBase::RestartPlayer(AController* NewPlayer)
{
	if (NewPlayer == nullptr || NewPlayer->IsPendingKillPending())
	{
		return;
	}
	AActor* StartSpot = FindPlayerStart(NewPlayer, FString());
	if (StartSpot == nullptr && NewPlayer->StartSpot.IsValid())
	{
		StartSpot = NewPlayer->StartSpot.Get();
		UE_LOG(LogGameMode, Warning, TEXT("RestartPlayer: Player start not found, using last start spot"));
	}
	RestartPlayerAtPlayerStart(NewPlayer, StartSpot);
}

void AGameModeBase::RestartPlayerAtPlayerStart(AController* NewPlayer, AActor* StartSpot)
{
	if (NewPlayer == nullptr || NewPlayer->IsPendingKillPending())
	{
		return;
	}
	if (StartSpot == nullptr)
	{
		UE_LOG(LogGameMode, Warning, TEXT("RestartPlayerAtPlayerStart: Player start not found"));
		return;
	}
	// Read before the pawn is spawned, so nothing that happens in the spawn can change the
	// direction used below.
	const FRotator SpawnRotation = StartSpot->GetActorRotation();
	// The lambda captures by reference, which holds because GiveRestartPawn calls it at once and
	// does not store it.
	if (!GiveRestartPawn(NewPlayer, [&] { return SpawnDefaultPawnFor(NewPlayer, StartSpot); }))
	{
		return;
	}
	// Updated only after a pawn was found, so a failed restart leaves the last good spot in place.
	NewPlayer->StartSpot = StartSpot;
	FinishRestartPlayer(NewPlayer, SpawnRotation);
}

// Like RestartPlayerAtPlayerStart, but the place is given directly and StartSpot stays as it was.
void AGameModeBase::RestartPlayerAtTransform(AController* NewPlayer, const FTransform& SpawnTransform)
{
	if (NewPlayer == nullptr || NewPlayer->IsPendingKillPending())
	{
		return;
	}
	if (!GiveRestartPawn(NewPlayer, [&] { return SpawnDefaultPawnAtTransform(NewPlayer, SpawnTransform); }))
	{
		return;
	}
	FinishRestartPlayer(NewPlayer, SpawnTransform.Rotator());
}

// Makes sure the controller has a valid pawn, spawning one only if it has none and a pawn class
// exists. On failure it has already called FailedToRestartPlayer, so callers just return.
bool AGameModeBase::GiveRestartPawn(AController* NewPlayer, TFunctionRef<APawn*()> SpawnPawn)
{
	// A controller that kept its pawn restarts with it.
	if (NewPlayer->GetPawn() == nullptr && GetDefaultPawnClassForController(NewPlayer) != nullptr)
	{
		APawn* NewPawn = SpawnPawn();
		if (IsValid(NewPawn))
		{
			// Sets only the controller's side; the Possess call in FinishRestartPlayer completes
			// the link.
			NewPlayer->SetPawn(NewPawn);
		}
	}
	if (!IsValid(NewPlayer->GetPawn()))
	{
		FailedToRestartPlayer(NewPlayer);
		return false;
	}
	return true;
}

void AGameModeBase::FinishRestartPlayer(AController* NewPlayer, const FRotator& StartRotation)
{
	// Possession runs pawn and controller code that can drop the pawn again, hence the test after
	// it.
	NewPlayer->Possess(NewPlayer->GetPawn());
	if (NewPlayer->GetPawn() == nullptr)
	{
		FailedToRestartPlayer(NewPlayer);
		return;
	}
	// Must follow Possess, which sets the control rotation from the pawn. Only yaw is kept: a
	// start with pitch 30 and yaw 90 gives (0, 90, 0), a level view.
	NewPlayer->SetControlRotation(FRotator(0.f, StartRotation.Yaw, 0.f));
}

void AGameModeBase::FailedToRestartPlayer(AController* NewPlayer)
{
	UE_LOG(LogGameMode, Warning, TEXT("FailedToRestartPlayer: %s"), NewPlayer != nullptr ? *NewPlayer->GetName() : TEXT("None"));
}

// Tries the tagged start first, then ChoosePlayerStart, then the world settings actor. A name that
// matches no tag is not an error; it falls through to the general choice.
AActor* AGameModeBase::FindPlayerStart_Implementation(AController* Player, const FString& IncomingName)
{
	UWorld* World = GetWorld();
	if (World == nullptr)
	{
		return nullptr;
	}
	if (!IncomingName.IsEmpty())
	{
		// Converted once, outside the loop. FName comparison ignores case, so "East" finds a start
		// tagged "east".
		const FName IncomingPlayerStartTag(*IncomingName);
		for (APlayerStart* Start : TActorRange<APlayerStart>(World))
		{
			if (Start->PlayerStartTag == IncomingPlayerStartTag)
			{
				return Start;
			}
		}
	}
	AActor* BestStart = ChoosePlayerStart(Player);
	if (BestStart == nullptr)
	{
		// No start: the origin, where the world settings actor sits.
		BestStart = World->GetWorldSettings(false, false);
	}
	return BestStart;
}

AActor* AGameModeBase::ChoosePlayerStart_Implementation(AController* Player)
{
	TArray<APlayerStart*> Starts;
	for (APlayerStart* Start : TActorRange<APlayerStart>(GetWorld()))
	{
		Starts.Add(Start);
	}
	if (Starts.Num() == 0)
	{
		return nullptr;
	}
	// RandRange includes both ends: three starts give an index from 0 to 2, and a single start
	// gives 0. An empty list has already returned above, since its upper end would be -1.
	return Starts[FMath::RandRange(0, Starts.Num() - 1)];
}

// Null is a valid answer from an override: GiveRestartPawn then spawns nothing and the restart
// works only if the controller still has a pawn.
UClass* AGameModeBase::GetDefaultPawnClassForController_Implementation(AController* InController)
{
	return DefaultPawnClass.Get();
}

// StartSpot must not be null; RestartPlayerAtPlayerStart tests it before coming here. Pitch and
// roll are dropped so that a tilted start still gives an upright pawn.
APawn* AGameModeBase::SpawnDefaultPawnFor_Implementation(AController* NewPlayer, AActor* StartSpot)
{
	const FRotator StartRotation(0.f, StartSpot->GetActorRotation().Yaw, 0.f);
	const FTransform Transform(StartRotation, StartSpot->GetActorLocation());
	return SpawnDefaultPawnAtTransform(NewPlayer, Transform);
}

APawn* AGameModeBase::SpawnDefaultPawnAtTransform_Implementation(AController* NewPlayer, const FTransform& SpawnTransform)
{
	UWorld* World = GetWorld();
	// Asked per controller, so an override can give each player a different pawn class.
	UClass* PawnClass = GetDefaultPawnClassForController(NewPlayer);
	if (World == nullptr || PawnClass == nullptr)
	{
		return nullptr;
	}
	FActorSpawnParameters Params;
	Params.Instigator = GetInstigator();
	Params.ObjectFlags = Params.ObjectFlags | RF_Transient;
	APawn* Result = World->SpawnActor<APawn>(PawnClass, SpawnTransform, Params);
	// The spawn can fail, for example when the place is blocked; the null goes back to
	// GiveRestartPawn, which reports the failed restart.
	if (Result == nullptr)
	{
		UE_LOG(LogGameMode, Warning, TEXT("SpawnDefaultPawnAtTransform: Couldn't spawn Pawn of type %s"), *PawnClass->GetName());
	}
	return Result;
}

bool AGameModeBase::AllowPausing(APlayerController* PC)
{
	// A standalone game can be paused even with bPauseable off.
	return bPauseable || GetNetMode() == NM_Standalone;
}

bool AGameModeBase::SetPause(APlayerController* PC, FCanUnpause CanUnpauseDelegate)
{
	if (!AllowPausing(PC))
	{
		return false;
	}
	if (CanUnpauseDelegate.IsBound())
	{
		Pausers.Add(CanUnpauseDelegate);
	}
	AWorldSettings* Settings = GetWorldSettings();
	if (Settings == nullptr || PC == nullptr || PC->PlayerState == nullptr)
	{
		return false;
	}
	// The pause is recorded as the player state of whoever asked, so a controller without one
	// cannot pause.
	Settings->SetPauserPlayerState(PC->PlayerState);
	return true;
}

bool AGameModeBase::ClearPause()
{
	Pausers.Empty();
	if (AWorldSettings* Settings = GetWorldSettings())
	{
		// Null withdraws the player state that SetPause stored.
		Settings->SetPauserPlayerState(nullptr);
		return true;
	}
	return false;
}

bool AGameModeBase::IsPaused() const
{
	const UWorld* World = GetWorld();
	return World != nullptr && World->IsPaused();
}

bool AGameModeBase::AllowCheats(APlayerController* P)
{
	// Decided by the net mode alone: false on a listen server, even for its host.
	return GetNetMode() == NM_Standalone;
}

TSubclassOf<AGameSession> AGameModeBase::GetGameSessionClass() const
{
	// A cleared class falls back to AGameSession, so InitGame has a class to spawn.
	return GameSessionClass.Get() != nullptr ? GameSessionClass : TSubclassOf<AGameSession>(AGameSession::StaticClass());
}

// Leaves the handling to the engine; without an engine object nothing happens.
void AGameModeBase::HandleDisconnect(UWorld* InWorld, UNetDriver* NetDriver)
{
	if (GEngine != nullptr)
	{
		GEngine->HandleDisconnectDefault(InWorld, NetDriver);
	}
}
