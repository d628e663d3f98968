/*
 * Keeps the state of a run that server and clients share, and reacts to its changes the same way
 * on both. The constructors create the manager components, PostInitializeComponents settles the
 * generation parameters and wires the managers up, and BeginPlay starts a timer that polls until
 * the map counts as complete. Run state is written through StoreGameState, which calls the
 * replication handler by hand so that the server runs the code a client runs on receipt. The
 * host's biome transitions are replicated as info structs, which clients replay through their own
 * transition manager.
 */
#include "CorvainGameState.h"

#include "AkVisualizerComponent.h"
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
#include "Game/Biomes/BiomeManager.h"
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
#include "Game/Say/SayManagerComponent.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/LevelGen/Radud/RadudLevelGenActor.h"
#include "Game/LevelGen/Radud/RadudRoomActivationManager.h"
#include "Game/LevelObjects/Door.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Game/Player/CorvainPlayerState.h"
#include "Game/Player/PlayerCharacter.h"
#include "Game/Environment/MapLandscapeComponent.h"
#include "Game/Environment/EnvironmentControllerComponent.h"
#include "Game/Environment/MapEnvironmentComponent.h"
#include "Game/Player/ProgressManager.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/ServerRelay.h"
#include "Game/Spawning/MasterOverseer.h"
#include "Game/SuspendAndResume/GameTransitionScreenComponent.h"
#include "Game/SuspendAndResume/GameTransitionScreenVideo.h"
#include "Game/SuspendAndResume/SuspendAndResume.h"
#include "Interfaces/IAnalyticsProvider.h"
#include "Kismet/GameplayStatics.h"
#include "Misc/Guid.h"
#include "Net/UnrealNetwork.h"
#include "TimeDilationManagerComponent.h"
#include "TimerManager.h"
#include "UI/Map/MinimapObject.h"
#include "UI/Map/MinimapPainter.h"
#include "ZRNScreenBlueprintLibrary.h"

DEFINE_LOG_CATEGORY(LogCorvainGameState);

// Both statics describe the level now in play: BeginPlay sets them, EndPlay clears them, and
// GetCurrentMapId joins them into one id.
FString ACorvainGameState::StaticMapName;
int32 ACorvainGameState::StaticLevelGenRandomSeed = 0;

namespace
{
// Seconds between two polls of CompleteTimer, so a map that becomes ready just after one poll is
// noticed up to a quarter of a second later.
constexpr float CompleteTimerRate = 0.25f;
constexpr float BiomeRestartTimerRate = 0.15f;
// Saving is switched off and on again under this one id; a different id at either end would leave
// the block standing.
const FName SavingDisabledId(TEXT("GameState"));
}

ACorvainGameState::ACorvainGameState()
{
	InitGameStateDefaults();
}

ACorvainGameState::ACorvainGameState(const FObjectInitializer& ObjectInitializer)
	: AZRNGameState(ObjectInitializer)
{
	InitGameStateDefaults();
}

// Shared by both constructors and callable only from them, because the engine allows
// CreateDefaultSubobject only while the object is being constructed.
void ACorvainGameState::InitGameStateDefaults()
{
	TimeDilationManager = CreateDefaultSubobject<UTimeDilationManagerComponent>(TEXT("TimeDilationManager"));
	RoomActivationManager = CreateDefaultSubobject<URadudRoomActivationManager>(TEXT("RoomActivationManager"));
	ProgressManager = CreateDefaultSubobject<UProgressManager>(TEXT("ProgressManager"));
	BiomeTransitionManager = CreateDefaultSubobject<UBiomeTransitionManager>(TEXT("BiomeTransitionManager"));
	BiomeManager = CreateDefaultSubobject<UBiomeManager>(TEXT("BiomeManager"));
	HouseManager = CreateDefaultSubobject<UHouseManager>(TEXT("HouseManager"));
	MasterOverseer = CreateDefaultSubobject<UMasterOverseer>(TEXT("MasterOverseer"));
	MapLandscape = CreateDefaultSubobject<UMapLandscapeComponent>(TEXT("MapLandscape"));
	EnvironmentController = CreateDefaultSubobject<UEnvironmentControllerComponent>(TEXT("EnvironmentController"));
	MapEnvironment = CreateDefaultSubobject<UMapEnvironmentComponent>(TEXT("MapEnvironment"));
	// The first type is what the field is declared as, the second the class created by default, so
	// the rest of the code sees only the base component.
	GameTransitionScreen = CreateDefaultSubobject<UGameTransitionScreenComponent, UGameTransitionScreenVideo>(TEXT("GameTransitionScreen"));
	SayManager = CreateDefaultSubobject<USayManagerComponent>(TEXT("SayManager"));
	SayVisualizer = CreateDefaultSubobject<UAkVisualizerComponent>(TEXT("AkVisualizerSay"));
	MinimapPainterClass = AMinimapPainter::StaticClass();
	EnemyManagerClass = AEnemyManager::StaticClass();
	AudioManagerClass = AAudioManager::StaticClass();
	PlayerFluidManagerClass = APlayerFluidManager::StaticClass();
	// Survives the destruction of a biome's actors.
	Tags.Add(FName(TEXT("Persistent")));
}

// Returns null for an invalid context, for an object outside a world, and while the world has no
// game state of this class, so callers must test the result.
ACorvainGameState* ACorvainGameState::Get(const UObject* WorldContext)
{
	if (!IsValid(WorldContext))
	{
		return nullptr;
	}
	const UWorld* World = WorldContext->GetWorld();
	return IsValid(World) ? World->GetGameState<ACorvainGameState>() : nullptr;
}

// A map named Cave with seed 0 gives "Cave:0". Outside the span from BeginPlay to EndPlay the name
// is empty, and so is the id.
FString ACorvainGameState::GetCurrentMapId()
{
	return StaticMapName.IsEmpty() ? FString() : FString::Printf(TEXT("%s:%d"), *StaticMapName, StaticLevelGenRandomSeed);
}

void ACorvainGameState::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	// The base class registers its own properties here; without this call they would stop
	// replicating.
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(ACorvainGameState, CurrentGameState);
	DOREPLIFETIME(ACorvainGameState, LevelGenParameters);
	DOREPLIFETIME(ACorvainGameState, MatchId);
	DOREPLIFETIME(ACorvainGameState, HostUnloadTransitionInfo);
	DOREPLIFETIME(ACorvainGameState, HostLoadTransitionInfo);
	DOREPLIFETIME(ACorvainGameState, HostTransitionInfo);
	DOREPLIFETIME(ACorvainGameState, bHostEnteringDelayed);
}

// ---------------------------------------------------------------------------------------------
// Start-up

void ACorvainGameState::PostInitializeComponents()
{
	Super::PostInitializeComponents();
	if (HasAuthority())
	{
		// AddDynamic does not accept the same object and function twice, hence the test before
		// binding.
		if (!BiomeManager->OnBiomeStateChanged.IsAlreadyBound(RoomActivationManager, &URadudRoomActivationManager::OnMapReady))
		{
			BiomeManager->OnBiomeStateChanged.AddDynamic(RoomActivationManager, &URadudRoomActivationManager::OnMapReady);
		}
		// The random seed is drawn first because the next call may replace it with a fixed one; in
		// the other order the fixed seed would be lost.
		LevelGenParameters.RandomSeed = UCorvainHelperLibrary::GetFullRandomInt();
		UpdateLevelGenParameters();
	}
	// From here on the steps run on clients too, not just with authority.
	FindOrSpawnManagers();
	AAudioManager::Get(this);
	ABeamManager::Get(this);
	ABulletManager::Get(this);
	APlayerFluidManager::Get(this);
	AEnemyManager::Get(this);
	ADamageShapeManager::Get(this);
	// The handlers are bound before Initialize, so that a biome change broadcast during it would
	// already reach this game state.
	BindBiomeManagerEvents();
	BiomeManager->Initialize(BiomeTransitionManager);
}

namespace
{
// Returns the first actor of Class, or of a class derived from it, that is not being destroyed,
// and spawns one only if none is found. The result is null without a world or class, or when the
// spawn fails.
template <class T>
T* FindOrSpawnActor(UWorld* World, UClass* Class)
{
	if (World == nullptr || Class == nullptr)
	{
		return nullptr;
	}
	for (TActorIterator<T> It(World, Class); It; ++It)
	{
		// An actor already on its way out would leave the caller with a pointer that soon goes
		// stale, so the search passes over it.
		if (!It->IsPendingKillPending())
		{
			return *It;
		}
	}
	return World->SpawnActor<T>(Class);
}
}

void ACorvainGameState::FindOrSpawnManagers()
{
	UWorld* World = GetWorld();
	MinimapPainter = FindOrSpawnActor<AMinimapPainter>(World, MinimapPainterClass.Get());
	EnemyMessageManager = FindOrSpawnActor<AEnemyMessageManager>(World, AEnemyMessageManager::StaticClass());
	RoomSpawnerDebug = FindOrSpawnActor<ARoomSpawnerDebugActor>(World, ARoomSpawnerDebugActor::StaticClass());
}

void ACorvainGameState::BindBiomeManagerEvents()
{
	// Every game state makes its biome manager in its constructor.
	if (!ensureMsgf(BiomeManager, TEXT("The game state %s has no biome manager"), *GetName()))
	{
		return;
	}
	// The tests for an existing binding make this method repeatable without doubling the handlers.
	if (!BiomeManager->OnBiomeChanged.IsAlreadyBound(this, &ACorvainGameState::OnBiomeChanged))
	{
		BiomeManager->OnBiomeChanged.AddDynamic(this, &ACorvainGameState::OnBiomeChanged);
	}
	if (!BiomeManager->OnBiomeStateChanged.IsAlreadyBound(this, &ACorvainGameState::OnBiomeStateChanged))
	{
		BiomeManager->OnBiomeStateChanged.AddDynamic(this, &ACorvainGameState::OnBiomeStateChanged);
	}
	// The game instance's managers set up for this level (the loot candidates follow its biome).
	if (UCorvainGameInstance* Instance = UCorvainGameInstance::Get(this))
	{
		Instance->InitializeManagersPostGameState(GetWorld());
	}
}

void ACorvainGameState::BeginPlay()
{
	// The statics are set before Super::BeginPlay, which begins the components, so a component
	// that asks for the map id there gets this level's. The true argument strips the level name's
	// prefix, so the id is the same in the editor and in a packaged game.
	StaticMapName = UGameplayStatics::GetCurrentLevelName(this, true);
	StaticLevelGenRandomSeed = 0;
	Super::BeginPlay();
	if (USuspendAndResume* SuspendAndResume = USuspendAndResume::Get(this))
	{
		SuspendAndResume->BindToWorld(GetWorld());
		SuspendAndResume->StartResumeRunIfAsked(*GetWorld());
	}
	const EBootMode BootMode = BiomeManager->GetAndCacheBootMode();
	if (BootMode == EBootMode::Shelter)
	{
		UZRNScreenBlueprintLibrary::LockLoadingScreen();
		// Remembers that this game state took the lock, so that ReleaseLoadingScreen undoes it
		// exactly once and never releases one taken by somebody else.
		bHoldsLoadingScreen = true;
	}
	else if (BootMode == EBootMode::SingleRoomPIE)
	{
		// OnBiomeStateChanged leaves this boot mode out when a biome boots, so the managers are
		// initialized here instead.
		if (UCorvainGameInstance* GameInstance = GetWorld()->GetGameInstance<UCorvainGameInstance>())
		{
			GameInstance->InitializeManagers();
		}
	}
	// The timer repeats until CompleteTimer clears it; the first poll comes one interval from now,
	// even if the map is ready already.
	GetWorld()->GetTimerManager().SetTimer(CompleteTimerHandle, this, &ACorvainGameState::CompleteTimer, CompleteTimerRate, true);
}

void ACorvainGameState::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	StaticMapName.Empty();
	StaticLevelGenRandomSeed = 0;
	// A world that ends before its map completed must not keep the next one behind the loading
	// screen: the lock is process-wide.
	ReleaseLoadingScreen();
	Super::EndPlay(EndPlayReason);
}

// Called both when the map completes and when the world ends. Clearing the flag first makes the
// second call do nothing, which keeps one unlock to each lock.
void ACorvainGameState::ReleaseLoadingScreen()
{
	if (bHoldsLoadingScreen)
	{
		bHoldsLoadingScreen = false;
		UZRNScreenBlueprintLibrary::UnlockLoadingScreen();
	}
}

void ACorvainGameState::OnBiomeChanged(EBiome NewBiome)
{
	if (NewBiome == EBiome::NoBiome && GetNetMode() == NM_Client)
	{
		// The next biome's map is fetched from the start.
		ClientMapDataRequestState = EClientMapDataRequestState::Idle;
		bMapTransferFailed = false;
	}
}

// Starts the managers when a biome boots, cancels local interactions and cinematics when it shuts
// down, and serializes the map once it runs. ProcessBiomeStateChanged comes last and so finds
// these steps done.
void ACorvainGameState::OnBiomeStateChanged(EBiome Biome, EBiomeState NewBiomeState)
{
	const EBootMode BootMode = BiomeManager->GetAndCacheBootMode();
	if (Biome != EBiome::NoBiome)
	{
		if (NewBiomeState == EBiomeState::Booting && BootMode != EBootMode::SingleRoomPIE)
		{
			if (UCorvainGameInstance* GameInstance = GetWorld() ? GetWorld()->GetGameInstance<UCorvainGameInstance>() : nullptr)
			{
				GameInstance->InitializeManagers();
			}
		}
		else if (NewBiomeState == EBiomeState::Shutdown)
		{
			OnCancelLocalPlayerInteraction.Broadcast();
			OnCancelLocalPlayerCinematics.Broadcast();
		}
		else if (NewBiomeState == EBiomeState::Running)
		{
			// Every machine drops the bytes of the previous map here; only the authority then goes
			// on to serialize the new one.
			MapDataBuffer.Empty();
			if (HasAuthority())
			{
				SerializeGeneratedMap();
			}
		}
	}
	// Shutdown turns saving off and Running turns it on again; the states between them leave the
	// block as it is. Unlike the block above, this also applies when the biome is NoBiome.
	if (BootMode != EBootMode::SingleRoomPIE && (NewBiomeState == EBiomeState::Shutdown || NewBiomeState == EBiomeState::Running))
	{
		if (UCorvainGameInstance* GameInstance = UCorvainGameInstance::Get(this))
		{
			GameInstance->SetSavingDisabledWithId(SavingDisabledId, NewBiomeState == EBiomeState::Shutdown);
		}
	}
	ProcessBiomeStateChanged(Biome, NewBiomeState);
}

// Undoes the room's translation, rotation and scale. For an unrotated, unscaled room at (1000, 0,
// 0), the world point (1200, 50, 0) becomes (200, 50, 0). The zero vector returned for a missing
// map or a bad index is also the valid answer for the room's own origin, so callers can't tell the
// two apart.
FVector ACorvainGameState::WorldToRoomLocation(const FVector& Location, int32 RoomIndex) const
{
	const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(this);
	if (Map == nullptr || Map->MapData == nullptr || !Map->MapData->Rooms.IsValidIndex(RoomIndex))
	{
		return FVector::ZeroVector;
	}
	return Map->MapData->Rooms[RoomIndex].Transform.InverseTransformPosition(Location);
}

void ACorvainGameState::PushDebugString(const FString& String, float Duration)
{
}

void ACorvainGameState::GetDebugString(FString& OutString, bool& OutNeedsToUpdateEveryFrame)
{
	// Read before the timed entries are appended, so the flag reflects only text put into
	// DebugString itself. With "A" there and one timed entry "B", the result is "AB" and true; if
	// nothing is added, the next call gives "B" and false.
	OutNeedsToUpdateEveryFrame = !DebugString.IsEmpty();
	for (const FString& Entry : TimedDebugStrings)
	{
		DebugString += Entry;
	}
	OutString = DebugString;
	// Emptied after each read; otherwise the timed entries would pile up in it from call to call.
	DebugString.Empty();
}

// ---------------------------------------------------------------------------------------------
// Run state

void ACorvainGameState::StoreGameState(EGameState NewGameState)
{
	// The value must be stored before the handler runs, because the handler switches on it.
	// Neither authority nor a repeated value is tested here; the callers do that.
	CurrentGameState = NewGameState;
	// In C++ the engine calls replication handlers only on receiving clients, so the authority has
	// to call this one itself.
	OnRep_CurrentGameState();
	ForceNetUpdate();
}

void ACorvainGameState::SetCurrentGameState(EGameState NewGameState)
{
	// Rejects values past LevelComplete, and the current value too, since storing it again would
	// rerun its handler and with it the statistics post and reset.
	if (!HasAuthority() || (uint8)NewGameState > (uint8)EGameState::LevelComplete || NewGameState == CurrentGameState)
	{
		return;
	}
	StoreGameState(NewGameState);
}

void ACorvainGameState::NotifyGameStarting()
{
	// Taken before the state is overwritten: the branches below choose between restart, next level
	// and first start by what the run was in, and would otherwise see only Game.
	const EGameState PreviousState = CurrentGameState;
	if (HasAuthority() && CurrentGameState != EGameState::Game)
	{
		StoreGameState(EGameState::Game);
	}
	// Clients have no game mode, so the pointer is null there, the casts below fail and nothing is
	// started.
	AGameModeBase* GameMode = GetWorld() ? GetWorld()->GetAuthGameMode() : nullptr;
	if (PreviousState == EGameState::GameOver)
	{
		if (ACorvainGameMode* CorvainGameMode = Cast<ACorvainGameMode>(GameMode))
		{
			CorvainGameMode->RestartGame();
		}
	}
	else if (PreviousState == EGameState::LevelComplete)
	{
		if (ACorvainGameMode* CorvainGameMode = Cast<ACorvainGameMode>(GameMode))
		{
			CorvainGameMode->StartNextLevel();
		}
	}
	else if (AGameMode* EngineGameMode = Cast<AGameMode>(GameMode))
	{
		EngineGameMode->StartMatch();
	}
}

void ACorvainGameState::OnPlayerReadyAtLobby()
{
	if (!HasAuthority())
	{
		return;
	}
	// Only a player who is waiting and not yet ready holds the start back. With one ready, one not
	// waiting and one waiting but unready, nothing happens until the third is ready; with no
	// active players the game starts at once.
	for (const ACorvainPlayerState* PlayerState : UCorvainMultiplayerStatics::GetActivePlayerStates(this))
	{
		if (PlayerState->bWaitingForReady && !PlayerState->bReadyToPlay)
		{
			return;
		}
	}
	NotifyGameStarting();
}

void ACorvainGameState::OnRep_CurrentGameState()
{
	switch (CurrentGameState)
	{
	case EGameState::GameOver:
		HandleGameOverState();
		break;
	case EGameState::Restarting:
		HandleRestartingState();
		break;
	case EGameState::LevelComplete:
		HandleLevelCompleteState();
		break;
	// States without a handler of their own only send the notification; the handlers above send it
	// themselves as their last step.
	default:
		OnCurrentGameStateChanged(CurrentGameState);
		break;
	}
}

void ACorvainGameState::HandleGameOverState()
{
	if (IsValid(ProgressManager))
	{
		ProgressManager->EndGameplay();
	}
	UCorvainSaveGame::MarkDirty(this);
	// The statistics are posted before ResetStatsAndNotify clears them; the other order would post
	// an empty run.
	PostLevelEndStats(TEXT("game_over"));
	if (GetNetMode() == NM_Client)
	{
		if (UCorvainSocialManager* SocialManager = UCorvainSocialManager::Get(this))
		{
			SocialManager->NotifyClientRestarting();
		}
	}
	ResetStatsAndNotify();
}

void ACorvainGameState::HandleRestartingState()
{
	// A client runs its own transition screen and restart timer on receiving this state; the
	// server only resets the statistics and notifies.
	if (GetNetMode() == NM_Client)
	{
		if (UCorvainSocialManager* SocialManager = UCorvainSocialManager::Get(this))
		{
			SocialManager->NotifyClientRestarting();
		}
		// The unique form keeps a second restart, arriving before the screen has finished, from
		// binding the handler twice. The handler removes the binding when it fires.
		GameTransitionScreen->OnFinishTransition.AddUniqueDynamic(this, &ACorvainGameState::HandleGameTransitionScreenFinish);
		GameTransitionScreen->StartRestartTransition();
		// Set up as a looping timer, but BiomeRestartGameTimer clears it on its first call, so it
		// fires once, 0.15 seconds from now.
		GetWorld()->GetTimerManager().SetTimer(BiomeRestartTimerHandle, this, &ACorvainGameState::BiomeRestartGameTimer, BiomeRestartTimerRate, true, BiomeRestartTimerRate);
	}
	ResetStatsAndNotify();
}

void ACorvainGameState::HandleGameTransitionScreenFinish(UGameTransitionScreenComponent* GameTransitionScreen)
{
	GameTransitionScreen->RemoveFinishBindings(this);
}

void ACorvainGameState::HandleLevelCompleteState()
{
	if (IsValid(ProgressManager))
	{
		ProgressManager->EndGameplay();
	}
	UCorvainSaveGame::MarkDirty(this);
	DisableLocalPlayersInput();
	PostLevelEndStats(TEXT("level_complete"));
	// A daily challenge keeps its statistics for its own scoring.
	if (!UCorvainGameplayStatics::IsChallengeMode(this))
	{
		ACorvainPlayerState::ResetStatsForAllPlayers(this);
	}
	// OnFinishLevel sets the flag before it stores the state. The early return skips the
	// LevelComplete notification; if the first local controller is missing or of another class,
	// the code falls through to it.
	if (HasAuthority() && bContinueNextLevelImmediately)
	{
		if (ACorvainPlayerController* Controller = Cast<ACorvainPlayerController>(UCorvainGameplayStatics::GetLocalPlayerController(this, 0)))
		{
			Controller->OnDismissGameOver(true);
			return;
		}
	}
	OnCurrentGameStateChanged(EGameState::LevelComplete);
}

void ACorvainGameState::ResetStatsAndNotify()
{
	// A daily challenge keeps its statistics for its own scoring.
	if (!UCorvainGameplayStatics::IsChallengeMode(this))
	{
		ACorvainPlayerState::ResetStatsForAllPlayers(this);
	}
	OnCurrentGameStateChanged(CurrentGameState);
}

void ACorvainGameState::DisableLocalPlayersInput()
{
	for (FConstPlayerControllerIterator It = GetWorld()->GetPlayerControllerIterator(); It; ++It)
	{
		APlayerController* Controller = It->Get();
		// On a server the iterator also yields the controllers of remote players, whose pawns must
		// be left alone here.
		APawn* Pawn = IsValid(Controller) && Controller->IsLocalController() ? Controller->GetPawn() : nullptr;
		if (IsValid(Pawn) && !Pawn->IsPendingKillPending())
		{
			Pawn->DisableInput(Controller);
			if (APlayerCharacter* Character = Cast<APlayerCharacter>(Pawn))
			{
				// With input disabled, the release of a held fire button no longer reaches the
				// pawn, so the wish to fire is cleared by hand.
				Character->SetWantsToFire(false);
			}
		}
	}
}

void ACorvainGameState::BiomeRestartGameTimer()
{
	GetWorld()->GetTimerManager().ClearTimer(BiomeRestartTimerHandle);
	BiomeRestartTimerHandle.Invalidate();
	// Only a fast boot resets the level from here; in the other modes the timer ends without
	// further effect.
	if (BiomeManager->GetAndCacheBootMode() == EBootMode::FastBoot)
	{
		ResetLevel();
	}
}

void ACorvainGameState::OnRep_HostTransitionInfo()
{
	const FBiomeTransitionInfo& Info = HostTransitionInfo;
	// An info without a usable config, such as a default one, names no biome to enter and is
	// passed over. The two handlers below follow the same rule.
	if (IsValid(Info.Config))
	{
		BiomeTransitionManager->EnterBiomeWithBin_Async(Info.Config, Info.TransitionType, Info.RequestedBiomeBinIndex, Info.RequestedStartRoomTransform, true,
			Info.TransitionId, Info.BiomeBootEnvironmentId);
	}
}

void ACorvainGameState::OnRep_HostLoadTransitionInfo()
{
	const FBiomeTransitionInfo& Info = HostLoadTransitionInfo;
	if (IsValid(Info.Config))
	{
		// Unlike the handler above, this one loads and shows a biome without entering it, and it
		// passes on whether the biome starts hidden.
		BiomeTransitionManager->LoadAndShowBiomeWithBin_Async(Info.Config, Info.TransitionType, Info.RequestedBiomeBinIndex, Info.RequestedStartRoomTransform,
			Info.TransitionId, Info.BiomeBootEnvironmentId, Info.bInitiallyHidden);
	}
}

void ACorvainGameState::OnRep_HostUnloadTransitionInfo()
{
	if (IsValid(HostUnloadTransitionInfo.Config))
	{
		BiomeTransitionManager->HideAndUnloadBiome_Async(HostUnloadTransitionInfo.Config, true);
	}
}

void ACorvainGameState::OnRep_MatchId()
{
	UCorvainSocialManager* SocialManager = UCorvainSocialManager::Get(this);
	// An empty id means that no match has been named yet, so there is nothing to queue.
	if (!MatchId.IsEmpty() && SocialManager != nullptr)
	{
		SocialManager->QueueMatchForReview(MatchId);
	}
}

// ---------------------------------------------------------------------------------------------
// Map completion and readiness

void ACorvainGameState::CompleteTimer()
{
	const EBootMode BootMode = BiomeManager->GetAndCacheBootMode();
	// The single-room mode has no generated map to wait for, but it still has to wait for the
	// locks below.
	if (BootMode != EBootMode::SingleRoomPIE && !CheckMapComplete())
	{
		bMapComplete = false;
		return;
	}
	// The timer keeps running while locks are held. With the map ready and two locks, polls pass
	// without effect until both are released, and the next one completes the map.
	if (MapCompletionLockCount != 0)
	{
		bMapComplete = false;
		return;
	}
	// Set before the broadcast, so a listener that asks IsGameplayReady in a shelter sees the
	// finished state. As the timer is cleared next, completion is announced once, and a lock taken
	// afterwards no longer withdraws it.
	bMapComplete = true;
	GetWorld()->GetTimerManager().ClearTimer(CompleteTimerHandle);
	CompleteTimerHandle.Invalidate();
	ReleaseLoadingScreen();
	OnMapComplete.Broadcast();
}

// Native body of an event that a Blueprint may override. CompleteTimer goes through the event,
// while IsMapReadyNEW reads the pointer directly and so ignores an override.
bool ACorvainGameState::CheckMapComplete_Implementation() const
{
	return GeneratedMap != nullptr;
}

bool ACorvainGameState::IsMapReadyNEW() const
{
	return GeneratedMap != nullptr;
}

// Locks are counted, so several holders can overlap; each must call UnlockMapCompletion once.
void ACorvainGameState::LockMapCompletion()
{
	++MapCompletionLockCount;
}

void ACorvainGameState::UnlockMapCompletion()
{
	// The floor matters because CompleteTimer waits for exactly zero: a surplus unlock that took
	// the count to -1 would hold completion back. It isn't saved up either, so the next lock still
	// counts as 1.
	MapCompletionLockCount = FMath::Max(0, MapCompletionLockCount - 1);
}

bool ACorvainGameState::IsGameplayReady() const
{
	// Nobody plays behind a transition screen (the statics' test, on this game state's own screen).
	if (IsValid(GameTransitionScreen) && GameTransitionScreen->IsActive())
	{
		return false;
	}
	// What counts as ready depends on the boot mode: a shelter waits for the completed map, a fast
	// boot looks at the biome's state, and the rest need no more than the screen test above.
	switch (BiomeManager->GetAndCacheBootMode())
	{
	case EBootMode::Shelter:
		return bMapComplete;
	case EBootMode::FastBoot:
		// Booting is accepted as well as Running, so play may begin before the biome has finished
		// booting.
		return BiomeManager->GetCurrentBiomeState() == EBiomeState::Booting || BiomeManager->GetCurrentBiomeState() == EBiomeState::Running;
	default:
		return true;
	}
}

bool ACorvainGameState::IsGeneratedMap() const
{
	// Answers from the boot mode alone, so it is true even while GeneratedMap is still null.
	return BiomeManager->GetAndCacheBootMode() != EBootMode::SingleRoomPIE;
}

bool ACorvainGameState::IsFastBooting() const
{
	return BiomeManager->GetAndCacheBootMode() == EBootMode::FastBoot;
}

// ---------------------------------------------------------------------------------------------
// Level-generation parameters

void ACorvainGameState::UpdateLevelGenParameters()
{
	if (UCorvainGameInstance* GameInstance = UCorvainGameInstance::Get(this))
	{
		if (GameInstance->IsLevelGenParametersFixed())
		{
			// A fixed set is taken whole; the save game is not consulted.
			LevelGenParameters = GameInstance->ConsumeFixedLevelGenParameters();
		}
		else
		{
			// A fixed dungeon seed replaces only the seed drawn at start-up; inventory and game
			// state still come from the save game.
			if (GameInstance->IsDungeonSeedFixed())
			{
				LevelGenParameters.RandomSeed = GameInstance->ConsumeFixedDungeonSeed();
			}
			UpdateLevelGenParametersFromSave();
		}
	}
	// Set on every path. Without a game instance the random seed from PostInitializeComponents
	// simply stands.
	LevelGenParameters.bInitialized = true;
}

void ACorvainGameState::UpdateLevelGenParametersFromSave()
{
	const UCorvainGameInstance* GameInstance = UCorvainGameInstance::Get(this);
	// With no save game loaded, both fields keep the values they had.
	if (GameInstance != nullptr && GameInstance->SaveGame != nullptr)
	{
		LevelGenParameters.InventoryData = GameInstance->SaveGame->InventoryData;
		LevelGenParameters.GameState = GameInstance->SaveGame->GameState;
	}
}

FLevelGenRestorableLocation ACorvainGameState::GetRestorableLocation(const FTransform& Transform) const
{
	FLevelGenRestorableLocation Location;
	Location.LevelGenParams = LevelGenParameters;
	Location.Transform = Transform;
	// Without a world the URL stays empty, while the parameters and the transform are filled in
	// all the same.
	Location.MapURL = GetWorld() ? GetWorld()->GetMapName() : FString();
	return Location;
}

void ACorvainGameState::OnFinishLevel(TSoftObjectPtr<UWorld> NextLevel, bool bContinueImmediately)
{
	if (!HasAuthority())
	{
		return;
	}
	// The flag and the next level must both be in place before the state is stored, because
	// storing it runs HandleLevelCompleteState at once, and that may continue to the next level
	// within the same call.
	bContinueNextLevelImmediately = bContinueImmediately;
	if (ACorvainGameMode* GameMode = GetWorld() != nullptr ? GetWorld()->GetAuthGameMode<ACorvainGameMode>() : nullptr)
	{
		GameMode->OnFinishLevel(NextLevel);
	}
	// A second call while the level is already complete still updates the flag and the next level,
	// but doesn't post the statistics again.
	if (CurrentGameState != EGameState::LevelComplete)
	{
		StoreGameState(EGameState::LevelComplete);
	}
}
