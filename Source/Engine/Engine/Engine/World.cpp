/*
 * Runs a world from creation to destruction: CreateWorld makes the persistent level and its
 * settings, SetGameMode and InitializeActorsForPlay prepare play, BeginPlay starts it, Tick
 * advances each frame, and CleanupWorld and DestroyWorld take it down. Actors live in the Actors
 * lists of the levels; SpawnActor adds to them, DestroyActor and DestroyActors remove from them.
 * bIsTearingDown is the shared guard that stops ticking and spawning once cleanup has begun. The
 * net mode comes from the net driver, and several steps behave differently on a client.
 */
#include "Engine/World.h"

#include "Components/ActorComponent.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/Level.h"
#include "Engine/LocalPlayer.h"
#include "Engine/NetDriver.h"
#include "Net/IpNetDriver.h"
#include "Net/NetLog.h"
#include "GameFramework/Controller.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/WorldSettings.h"
#include "Private/CollisionScene.h"
#include "Private/SceneBodyUpdateRecord.h"
#include "Private/WorldCollisionState.h"
#include "TickTaskManager.h"
#include "Engine/LatentActionManager.h"
#include "TimerManager.h"
#include "UObject/Package.h"

DEFINE_LOG_CATEGORY_STATIC(LogSpawn, Log, All);
DEFINE_LOG_CATEGORY_STATIC(LogWorld, Log, All);

FWorldDelegates::FOnWorldPostActorTick FWorldDelegates::OnWorldPostActorTick;
FWorldDelegates::FOnWorldEvent FWorldDelegates::OnPostWorldCreation;
FWorldDelegates::FOnWorldEvent FWorldDelegates::OnWorldCleanup;
FWorldDelegates::FOnLevelChanged FWorldDelegates::LevelAddedToWorld;
FWorldDelegates::FOnLevelChanged FWorldDelegates::LevelRemovedFromWorld;

FActorSpawnParameters::FActorSpawnParameters()
	: bRemoteOwned(false)
	, bNoFail(false)
	, bDeferConstruction(false)
	, bAllowDuringConstructionScript(false)
	, ObjectFlags(RF_Transactional)
{
}

UWorld::UWorld()
	: TimerManager(MakeUnique<FTimerManager>())
	, LatentActionManager(MakeUnique<FLatentActionManager>())
	, TickTaskManager(MakeUnique<FTickTaskManager>())
	, Collision(MakeUnique<FWorldCollisionState>())
{
	// CreateWorld registers this tick function later, once there is a persistent level to register
	// it with.
	Collision->SimulationTick.Target = this;
}

// Defined here, where the types held by the unique pointers are complete.
UWorld::~UWorld() = default;

UWorld* UWorld::CreateWorld(EWorldType::Type InWorldType, bool bInformEngineOfWorld, FName WorldName)
{
	UPackage* Outer = GetTransientPackage();
	FName Name = WorldName.IsNone() ? FName(TEXT("Untitled")) : WorldName;
	if (StaticFindObjectFast(nullptr, Outer, Name) != nullptr)
	{
		// A previous world of that map may wait for garbage collection.
		Name = MakeUniqueObjectName(Outer, UWorld::StaticClass(), Name);
	}

	UWorld* World = NewObject<UWorld>(Outer, UWorld::StaticClass(), Name);
	// The root set keeps the world from being garbage collected until DestroyWorld takes it out
	// again.
	World->AddToRoot();
	World->WorldType = InWorldType;
	// The URL keeps the requested name even when the object had to take a unique one, so
	// GetMapName still answers the map's name.
	World->URL.Map = WorldName.IsNone() ? FString(TEXT("Untitled")) : WorldName.ToString();

	ULevel* Level = NewObject<ULevel>(World, ULevel::StaticClass(), TEXT("PersistentLevel"));
	Level->OwningWorld = World;
	Level->bIsVisible = true;
	// Has to be set before the settings are spawned below: SpawnActor falls back to the persistent
	// level and refuses when there is none.
	World->PersistentLevel = Level;
	World->Levels.Add(Level);
	World->Collision->SimulationTick.RegisterTickFunction(Level);
	World->Collision->SimulationTick.SetTickFunctionEnable(true);

	// The level's own settings, part of its map as a loaded level's are: game code that clears a
	// biome's spawned actors away leaves what was loaded with the map, and a level never goes
	// without its settings.
	FActorSpawnParameters Params;
	Params.Name = TEXT("WorldSettings");
	Params.ObjectFlags |= RF_WasLoaded;
	AWorldSettings* Settings = World->SpawnActor<AWorldSettings>(Params);
	Level->SetWorldSettings(Settings);

	if (bInformEngineOfWorld && GEngine != nullptr)
	{
		GEngine->CreateNewWorldContext(InWorldType).SetCurrentWorld(World);
		// Remembered so that DestroyWorld removes the engine's context even if its caller does not
		// ask for that.
		World->bInformedEngine = true;
	}
	// Comes last, so handlers find the level, its settings and, where asked for, the engine's
	// context in place.
	FWorldDelegates::OnPostWorldCreation.Broadcast(World);
	return World;
}

void UWorld::InitializeActorsForPlay(const FURL& InURL, bool bResetTime)
{
	URL = InURL;
	if (bResetTime)
	{
		TimeSeconds = 0.0;
		UnpausedTimeSeconds = 0.0;
		RealTimeSeconds = 0.0;
		AudioTimeSeconds = 0.0;
	}

	if (AuthorityGameMode != nullptr && !AuthorityGameMode->IsActorBeingDestroyed())
	{
		// Joins the options back into one string: "Game=A" and "listen" become "?Game=A?listen".
		FString Options;
		for (const FString& Option : InURL.Op)
		{
			Options += TEXT("?");
			Options += Option;
		}
		FString Error;
		AuthorityGameMode->InitGame(InURL.GetMapShortName(), Options, Error);
		if (!Error.IsEmpty())
		{
			// An error from InitGame is only logged; the world goes on initialising.
			UE_LOG(LogWorld, Warning, TEXT("InitGame of %s: %s"), *InURL.Map, *Error);
		}
		// The game mode was spawned before the world's actors were initialised: its components
		// are initialised now, after InitGame, as the engine does.
		AuthorityGameMode->FinishSpawning(FTransform::Identity, true);
	}
	// The level made its world settings before the world knew it is a client: on a client they
	// are the server's, bound to the copy the server sends, as a replicated actor loaded with the
	// map is.
	AWorldSettings* Settings = GetWorldSettings(false, false);
	if (IsNetMode(NM_Client) && Settings != nullptr && Settings->GetIsReplicated() && Settings->HasAuthority())
	{
		Settings->SetRole(ROLE_SimulatedProxy);
		Settings->SetRemoteRoleForBackwardsCompat(ROLE_Authority);
	}
	bActorsInitialized = true;
}

bool UWorld::SetGameMode(const FURL& InURL)
{
	// A client gets no game mode here, and an existing one is not replaced. Both cases answer
	// false, just like a failed spawn.
	if (IsNetMode(NM_Client) || AuthorityGameMode != nullptr)
	{
		return false;
	}
	AuthorityGameMode = OwningGameInstance != nullptr ? OwningGameInstance->CreateGameModeForURL(InURL, this) : UGameInstance::SpawnGameModeForURL(InURL, this);
	return AuthorityGameMode != nullptr;
}

// Logs a player in through the game mode and ties the resulting controller to the player. On
// failure it returns null with the reason in Error.
APlayerController* UWorld::SpawnPlayActor(UPlayer* NewPlayer, ENetRole RemoteRole, const FURL& InURL, FString& Error, uint8 InNetPlayerIndex)
{
	Error.Empty();
	AGameModeBase* GameMode = GetAuthGameMode();
	if (GameMode == nullptr)
	{
		Error = TEXT("The world has no game mode");
		return nullptr;
	}
	FString Options;
	for (const FString& Option : InURL.Op)
	{
		Options += TEXT("?");
		Options += Option;
	}
	APlayerController* NewPlayerController = GameMode->Login(NewPlayer, RemoteRole, InURL.Portal, Options, Error);
	if (NewPlayerController == nullptr)
	{
		UE_LOG(LogWorld, Warning, TEXT("Login failed: %s"), *Error);
		return nullptr;
	}
	NewPlayerController->NetPlayerIndex = InNetPlayerIndex;
	NewPlayerController->SetRole(ROLE_Authority);
	// A remote role of ROLE_None means nobody controls it from another machine, so the controller
	// is not replicated.
	NewPlayerController->SetReplicates(RemoteRole != ROLE_None);
	NewPlayerController->SetPlayer(NewPlayer);
	NewPlayerController->SetAutonomousProxy(RemoteRole == ROLE_AutonomousProxy);
	// Runs after the role, player and index are set, so the game mode sees a fully connected
	// controller.
	GameMode->PostLogin(NewPlayerController);
	return NewPlayerController;
}

// Starts play by one of three routes: the game mode's StartPlay, waiting for the server on a
// client, or the world settings directly when there is no game mode.
void UWorld::BeginPlay()
{
	if (AuthorityGameMode != nullptr)
	{
		AuthorityGameMode->StartPlay();
	}
	else if (IsNetMode(NM_Client))
	{
		// A client's world begins play when the server's game state says it has (its
		// OnRep_ReplicatedHasBegunPlay): the map's actors then find the replicated framework.
		return;
	}
	else if (AWorldSettings* Settings = GetWorldSettings(false, false))
	{
		Settings->NotifyBeginPlay();
	}
	// Set after the start calls return; CleanupWorld ends play only when this is true.
	bBegunPlay = true;
}

bool UWorld::ServerTravel(const FString& InURL, bool bAbsolute, bool bShouldSkipGameNotify)
{
	if (GEngine == nullptr || IsNetMode(NM_Client))
	{
		return false;
	}
	GEngine->SetClientTravel(this, *InURL, bAbsolute ? TRAVEL_Absolute : TRAVEL_Relative);
	// True means the request was passed to the engine, not that the travel succeeded.
	return true;
}

void UWorld::UpdateTime(float DeltaSeconds, bool bPaused)
{
	AWorldSettings* Settings = GetWorldSettings(false, false);
	float GameDelta = DeltaSeconds;
	if (Settings != nullptr)
	{
		// With a frame of 0.02 s and a dilation of 0.5, the settings are offered 0.01 s and may
		// still adjust it. Without settings the real delta is used unchanged.
		GameDelta = Settings->FixupDeltaSeconds(DeltaSeconds * Settings->GetEffectiveTimeDilation(), DeltaSeconds);
	}
	DeltaTimeSeconds = GameDelta;
	DeltaRealTimeSeconds = DeltaSeconds;
	RealTimeSeconds += DeltaSeconds;
	UnpausedTimeSeconds += GameDelta;
	// While paused, only the game and audio clocks stand still; real time and UnpausedTimeSeconds
	// have already advanced above.
	if (!bPaused)
	{
		TimeSeconds += GameDelta;
		AudioTimeSeconds += GameDelta;
	}
}

void UWorld::TickTimers()
{
	TimerManager->Tick(DeltaTimeSeconds);
	// A game instance's timers are advanced only by the world it currently points to, so a second
	// world ticking in the same frame does not advance them twice.
	if (OwningGameInstance != nullptr && OwningGameInstance->GetWorld() == this)
	{
		OwningGameInstance->GetTimerManager().Tick(DeltaTimeSeconds);
	}
}

FLatentActionManager& UWorld::GetLatentActionManager()
{
	return OwningGameInstance != nullptr ? OwningGameInstance->GetLatentActionManager() : *LatentActionManager;
}

// Advances one frame: clocks, the first pass of tick groups, latent actions and timers, the second
// pass, level streaming, collision work, then the post-tick event.
void UWorld::Tick(ELevelTick TickType, float DeltaSeconds)
{
	if (bIsTearingDown)
	{
		return;
	}
	// Read once for the whole frame, so a pause set by an actor's tick does not hold back this
	// frame's timers.
	const bool bPaused = IsPaused();
	UpdateTime(DeltaSeconds, bPaused);

	const ELevelTick FrameTickType = bPaused ? LEVELTICK_PauseTick : TickType;
	// Needs UpdateTime first, because it hands the new delta and game time to the tick functions.
	TickTaskManager->StartFrame(DeltaTimeSeconds, FrameTickType, TimeSeconds);
	TickTaskManager->RunTickGroups(false);
	if (!bPaused)
	{
		GetLatentActionManager().ProcessLatentActions(nullptr, DeltaTimeSeconds);
		TickTimers();
	}
	TickTaskManager->RunTickGroups(true);
	TickTaskManager->EndFrame();
	UpdateLevelStreaming();
	// Code run during the frame may have cleaned up this world; the collision work and the event
	// are then skipped.
	if (bIsTearingDown)
	{
		return;
	}
	RunAsyncCollisionQueries();
	if (FCollisionScene* Scene = GetCollisionScene())
	{
		// The frame step moves proxies between the broadphase's stages: no body update repeats one before it.
		FSceneBodyUpdateRecord::Forget();
		Scene->EndFrame();
	}

	// Handlers get the caller's tick type, even on a paused frame that ticked as
	// LEVELTICK_PauseTick.
	FWorldDelegates::OnWorldPostActorTick.Broadcast(this, TickType, DeltaTimeSeconds);
}

bool UWorld::IsPaused() const
{
	const AWorldSettings* Settings = GetWorldSettings(false, false);
	// The world is paused for as long as the settings hold the player state of whoever paused it.
	return Settings != nullptr && Settings->GetPauserPlayerState() != nullptr;
}

ULevel* UWorld::ChooseSpawnLevel(const FActorSpawnParameters& SpawnParameters) const
{
	return SpawnParameters.OverrideLevel != nullptr ? SpawnParameters.OverrideLevel : PersistentLevel;
}

// Checks what would make a spawn fail before anything is created, and logs the reason. The null
// test has to come first, as the later ones use Class.
bool UWorld::CanSpawn(UClass* Class, const FActorSpawnParameters& SpawnParameters) const
{
	if (Class == nullptr)
	{
		UE_LOG(LogSpawn, Warning, TEXT("SpawnActor failed because no class was specified"));
		return false;
	}
	if (!Class->IsChildOf(AActor::StaticClass()))
	{
		UE_LOG(LogSpawn, Warning, TEXT("SpawnActor failed because %s is not an actor class"), *Class->GetName());
		return false;
	}
	if (Class->HasAnyClassFlags(CLASS_Abstract))
	{
		UE_LOG(LogSpawn, Warning, TEXT("SpawnActor failed because class %s is abstract"), *Class->GetName());
		return false;
	}
	if (bIsTearingDown)
	{
		UE_LOG(LogSpawn, Warning, TEXT("SpawnActor failed because we are in the process of tearing down the world"));
		return false;
	}
	ULevel* Level = ChooseSpawnLevel(SpawnParameters);
	if (Level == nullptr)
	{
		UE_LOG(LogSpawn, Warning, TEXT("SpawnActor failed because the world has no level"));
		return false;
	}
	// Creating an object under a name already used in the level would rebuild the existing object
	// in place, so a taken name is refused. Unnamed spawns get a unique name and skip this.
	if (!SpawnParameters.Name.IsNone() && StaticFindObjectFast(nullptr, Level, SpawnParameters.Name) != nullptr)
	{
		UE_LOG(LogSpawn, Error, TEXT("SpawnActor failed because an object named %s already exists"), *SpawnParameters.Name.ToString());
		return false;
	}
	return true;
}

AActor* UWorld::SpawnActor(UClass* Class, const FVector* Location, const FRotator* Rotation, const FActorSpawnParameters& SpawnParameters)
{
	// A missing location or rotation counts as zero.
	const FTransform Transform(Rotation != nullptr ? *Rotation : FRotator::ZeroRotator, Location != nullptr ? *Location : FVector::ZeroVector);
	return SpawnActor(Class, &Transform, SpawnParameters);
}

AActor* UWorld::SpawnActor(UClass* Class, const FTransform* UserTransformPtr, const FActorSpawnParameters& SpawnParameters)
{
	if (!CanSpawn(Class, SpawnParameters))
	{
		return nullptr;
	}
	ULevel* Level = ChooseSpawnLevel(SpawnParameters);
	FTransform SpawnTransform = UserTransformPtr != nullptr ? *UserTransformPtr : FTransform::Identity;
	// Settled before the actor exists, so a refusal leaves nothing to undo. It may also move
	// SpawnTransform to a free spot.
	if (!ResolveSpawnCollision(Class, SpawnParameters, SpawnTransform))
	{
		return nullptr;
	}

	AActor* Actor = NewObject<AActor>(Level, Class, SpawnParameters.Name, SpawnParameters.ObjectFlags, SpawnParameters.Template);
	if (Actor == nullptr)
	{
		return nullptr;
	}
	// Listed before initialisation, so that an actor destroyed by its own start-up code is found
	// and removed from the level.
	Level->Actors.Add(Actor);
	Actor->PostSpawnInitialize(SpawnTransform, SpawnParameters.Owner, SpawnParameters.Instigator, SpawnParameters.bDeferConstruction, SpawnParameters.bRemoteOwned);

	// Initialisation can destroy the actor. The caller then gets null, unless bNoFail asks for the
	// actor regardless.
	if (Actor->IsPendingKillPending() && !SpawnParameters.bNoFail)
	{
		return nullptr;
	}
	// A streamed level's actors are made while it loads: they are not in the world until it is shown.
	if (Level->bIsVisible)
	{
		OnActorSpawned.Broadcast(Actor);
	}
	return Actor;
}

bool UWorld::ResolveSpawnCollision(UClass* Class, const FActorSpawnParameters& SpawnParameters, FTransform& InOutTransform)
{
	// The actor to be spawned does not exist yet, so the template or the class default object
	// stands in for its shape and settings.
	const AActor* Test = SpawnParameters.Template != nullptr ? SpawnParameters.Template : Cast<AActor>(Class->GetDefaultObject());
	ESpawnActorCollisionHandlingMethod Method = SpawnParameters.SpawnCollisionHandlingOverride;
	// The spawn parameters win; the actor's own method applies only when they leave it undefined.
	if (Method == ESpawnActorCollisionHandlingMethod::Undefined && Test != nullptr)
	{
		Method = Test->SpawnCollisionHandlingMethod;
	}
	if (Test == nullptr || Method == ESpawnActorCollisionHandlingMethod::Undefined || Method == ESpawnActorCollisionHandlingMethod::AlwaysSpawn)
	{
		return true;
	}
	FVector Location = InOutTransform.GetLocation();
	const FRotator Rotation = InOutTransform.Rotator();
	if (Method == ESpawnActorCollisionHandlingMethod::DontSpawnIfColliding)
	{
		if (EncroachingBlockingGeometry(Test, Location, Rotation))
		{
			UE_LOG(LogSpawn, Log, TEXT("SpawnActor of %s refused: it would start inside blocking geometry"), *Class->GetName());
			return false;
		}
		return true;
	}
	if (FindTeleportSpot(Test, Location, Rotation))
	{
		// Only the location changes; rotation and scale stay as requested.
		InOutTransform.SetLocation(Location);
		return true;
	}
	if (Method == ESpawnActorCollisionHandlingMethod::AdjustIfPossibleButDontSpawnIfColliding)
	{
		UE_LOG(LogSpawn, Log, TEXT("SpawnActor of %s refused: no free spot near the spawn location"), *Class->GetName());
		return false;
	}
	// No free spot was found, but the remaining method spawns anyway, at the untouched original
	// transform, as the search worked on a copy.
	return true;
}

// Takes an actor out of play and out of its level. It answers true for null or an actor already on
// its way out, and false only when a non-authoritative copy of a replicated actor is destroyed
// without bNetForce.
bool UWorld::DestroyActor(AActor* Actor, bool bNetForce, bool bShouldModifyLevel)
{
	if (Actor == nullptr || Actor->IsActorBeingDestroyed())
	{
		return true;
	}
	if (!IsValid(Actor))
	{
		return true;
	}
	if (!bNetForce && Actor->GetIsReplicated() && Actor->GetLocalRole() != ROLE_Authority)
	{
		return false;
	}

	// Set before any handler runs, so a handler that destroys the same actor again returns at once
	// instead of recursing.
	Actor->bActorIsBeingDestroyed = true;
	Actor->Destroyed();

	TArray<AActor*> AttachedActors;
	Actor->GetAttachedActors(AttachedActors);
	for (AActor* Attached : AttachedActors)
	{
		// Attached actors are not destroyed along with their parent; they are let go and keep
		// their place in the world.
		Attached->DetachFromActor(FDetachmentTransformRules::KeepWorldTransform);
	}
	Actor->DetachFromActor(FDetachmentTransformRules::KeepWorldTransform);
	if (Actor->GetOwner() != nullptr)
	{
		Actor->SetOwner(nullptr);
	}

	// Comes before the components are unregistered, so end-of-play code can still use them.
	Actor->RouteEndPlay(EEndPlayReason::Destroyed);
	Actor->UnregisterAllComponents();
	for (UActorComponent* Component : Actor->GetComponents())
	{
		if (Component != nullptr)
		{
			Component->MarkAsGarbage();
		}
	}
	// Follows EndPlay, so timers that EndPlay code set for this actor are cleared too.
	TimerManager->ClearAllTimersForObject(Actor);
	RemoveActor(Actor);
	Actor->MarkAsGarbage();
	return true;
}

namespace
{
	// Through the actor, so an actor of another world is destroyed (and removed) by its own.
	void DestroyListed(AActor* Actor)
	{
		if (IsValid(Actor))
		{
			Actor->Destroy();
		}
	}
}

// Destroys many actors but filters each affected level's list once: 1000 actors of one level cost
// a single pass instead of 1000 searches. During the batch the destroyed actors stay listed,
// marked as garbage, so code walking a list has to test IsValid.
void UWorld::DestroyActors(TArrayView<AActor* const> Actors)
{
	if (PendingLevelRemovals != nullptr)
	{
		// Inside another batch (a handler destroying more): that batch takes them out.
		for (AActor* Actor : Actors)
		{
			DestroyListed(Actor);
		}
		return;
	}
	TArray<AActor*> Removed;
	PendingLevelRemovals = &Removed;
	for (AActor* Actor : Actors)
	{
		DestroyListed(Actor);
	}
	// Cleared before the lists are filtered, so later single destructions remove their actor
	// directly again.
	PendingLevelRemovals = nullptr;
	if (Removed.Num() == 0)
	{
		return;
	}
	const TSet<AActor*> Gone(Removed);
	TSet<ULevel*> Touched;
	for (AActor* Actor : Removed)
	{
		// These actors are marked as garbage but not collected yet, so they can still name their
		// level.
		Touched.Add(Actor->GetLevel());
	}
	for (ULevel* Level : Touched)
	{
		if (Level != nullptr)
		{
			Level->Actors.RemoveAll([&Gone](AActor* Actor) { return Gone.Contains(Actor); });
		}
	}
}

void UWorld::RemoveActor(AActor* Actor) const
{
	if (PendingLevelRemovals != nullptr)
	{
		// Only noted here; DestroyActors removes the whole batch at its end.
		PendingLevelRemovals->Add(Actor);
		return;
	}
	if (ULevel* Level = Actor->GetLevel())
	{
		// Spawning adds an actor to its level once: the search stops there instead of testing
		// every actor of the level.
		Level->Actors.RemoveSingle(Actor);
	}
}

FDelegateHandle UWorld::AddOnActorSpawnedHandler(const FOnActorSpawned::FDelegate& InHandler)
{
	return OnActorSpawned.Add(InHandler);
}

void UWorld::RemoveOnActorSpawnedHandler(FDelegateHandle InHandle)
{
	OnActorSpawned.Remove(InHandle);
}

void UWorld::EndPlay(EEndPlayReason::Type Reason)
{
	if (PersistentLevel == nullptr)
	{
		return;
	}
	// Streamed levels first, then the persistent one; reverse spawn order in each, so the game
	// mode and framework actors go last.
	const TArray<ULevel*> Playing = Levels;
	for (int32 LevelIndex = Playing.Num() - 1; LevelIndex >= 0; --LevelIndex)
	{
		// Works on a copy, since end-of-play code may spawn or destroy actors. Those destroyed
		// meanwhile fail IsValid, and those spawned meanwhile are not visited.
		const TArray<AActor*> Actors = Playing[LevelIndex] != nullptr ? Playing[LevelIndex]->Actors : TArray<AActor*>();
		for (int32 Index = Actors.Num() - 1; Index >= 0; --Index)
		{
			if (IsValid(Actors[Index]))
			{
				Actors[Index]->RouteEndPlay(Reason);
			}
		}
	}
	bBegunPlay = false;
}

// Ends play and releases what the world runs on, but leaves the actors in their levels;
// DestroyWorld marks them as garbage. A second call does nothing.
void UWorld::CleanupWorld(bool bSessionEnded, bool bCleanupResources, UWorld* NewWorld)
{
	if (bIsTearingDown)
	{
		return;
	}
	if (NetDriver != nullptr)
	{
		NetDriver->Shutdown();
		// From here on GetNetMode answers NM_Standalone, also during the EndPlay calls below.
		NetDriver = nullptr;
	}
	if (bBegunPlay)
	{
		EndPlay(bSessionEnded ? EEndPlayReason::Quit : EEndPlayReason::LevelTransition);
	}
	// Set after EndPlay, so end-of-play code can still spawn; from now on CanSpawn refuses.
	bIsTearingDown = true;
	for (ULevel* Level : Levels)
	{
		for (AActor* Actor : Level != nullptr ? Level->Actors : TArray<AActor*>())
		{
			if (Actor != nullptr)
			{
				Actor->UnregisterAllComponents();
				Actor->RegisterAllActorTickFunctions(false, true);
			}
		}
	}
	// A fresh manager drops every pending timer at once, while code that still asks for the
	// manager finds one.
	TimerManager = MakeUnique<FTimerManager>();
	// Clears the world's own manager only; actions kept by a game instance are left alone.
	LatentActionManager->RemoveAllActions();
	DeinitializeSubsystems();
	FWorldDelegates::OnWorldCleanup.Broadcast(this);
}

void UWorld::DestroyWorld(bool bInformEngineOfWorld, UWorld* NewWorld)
{
	// Ends play with the reason Quit, unless an earlier CleanupWorld already ended it with its own
	// reason.
	CleanupWorld(true, true, NewWorld);
	for (ULevel* Level : Levels)
	{
		if (Level == nullptr)
		{
			continue;
		}
		for (AActor* Actor : Level->Actors)
		{
			if (Actor != nullptr)
			{
				for (UActorComponent* Component : Actor->GetComponents())
				{
					if (Component != nullptr)
					{
						Component->MarkAsGarbage();
					}
				}
				Actor->MarkAsGarbage();
			}
		}
		Level->Actors.Reset();
		Level->MarkAsGarbage();
	}
	if (GEngine != nullptr)
	{
		// A context made for this world goes with it; otherwise a context that merely shows the
		// world is kept and emptied.
		if (bInformEngineOfWorld || bInformedEngine)
		{
			GEngine->DestroyWorldContext(this);
		}
		else if (FWorldContext* Context = GEngine->GetWorldContextFromWorld(this))
		{
			Context->SetCurrentWorld(nullptr);
		}
	}
	// Undoes the AddToRoot of CreateWorld; the garbage collector can then free the world.
	RemoveFromRoot();
	MarkAsGarbage();
}

APlayerController* UWorld::GetFirstPlayerController() const
{
	for (const TWeakObjectPtr<APlayerController>& Controller : PlayerControllerList)
	{
		// The list holds weak pointers, so a controller destroyed without being removed is passed
		// over.
		if (Controller.IsValid())
		{
			return Controller.Get();
		}
	}
	return nullptr;
}

ULocalPlayer* UWorld::GetFirstLocalPlayerFromController() const
{
	for (const TWeakObjectPtr<APlayerController>& Controller : PlayerControllerList)
	{
		if (Controller.IsValid() && Controller->IsLocalController())
		{
			// The player behind a controller need not be a local player, so the cast decides.
			if (ULocalPlayer* LocalPlayer = Cast<ULocalPlayer>(Controller->Player))
			{
				return LocalPlayer;
			}
		}
	}
	return nullptr;
}

void UWorld::AddController(AController* Controller)
{
	if (Controller == nullptr)
	{
		return;
	}
	ControllerList.AddUnique(Controller);
	if (APlayerController* PlayerController = Cast<APlayerController>(Controller))
	{
		// A player controller is kept in both lists, so RemoveController has to clear both.
		// AddUnique makes repeated calls harmless.
		PlayerControllerList.AddUnique(PlayerController);
	}
}

void UWorld::RemoveController(AController* Controller)
{
	ControllerList.Remove(Controller);
	if (APlayerController* PlayerController = Cast<APlayerController>(Controller))
	{
		PlayerControllerList.Remove(PlayerController);
	}
}

AWorldSettings* UWorld::GetWorldSettings(bool bCheckStreamingPersistent, bool bChecked) const
{
	if (PersistentLevel == nullptr)
	{
		// With bChecked a missing persistent level is a programming error; without it the caller
		// has to handle null.
		check(!bChecked);
		return nullptr;
	}
	return PersistentLevel->GetWorldSettings(bChecked);
}

FString UWorld::GetMapName() const
{
	const FString Short = URL.GetMapShortName();
	// The object's own name is only the fallback, as it may carry a suffix that made it unique.
	return Short.IsEmpty() ? GetName() : Short;
}

ENetMode UWorld::GetNetMode() const
{
	// Without a driver the world is standalone, which is also the state after a failed Listen or a
	// cleanup.
	return NetDriver != nullptr ? NetDriver->GetNetMode() : NM_Standalone;
}

// Opens the world to network players and fails if it already has a net driver.
bool UWorld::Listen(FURL& InURL)
{
	if (NetDriver != nullptr)
	{
		UE_LOG(LogNet, Warning, TEXT("%s is already networked"), *GetMapName());
		return false;
	}
	UIpNetDriver* Driver = NewObject<UIpNetDriver>(GetTransientPackage());
	FString Error;
	if (!Driver->InitListen(InURL, Error))
	{
		UE_LOG(LogNet, Error, TEXT("Listen failed: %s"), *Error);
		if (GEngine != nullptr)
		{
			GEngine->HandleNetworkFailure(this, Driver, ENetworkFailure::NetDriverListenFailure, Error);
		}
		return false;
	}
	// The driver gets the world only after it is listening, so a failed attempt leaves the world
	// as it was.
	Driver->SetWorld(this);
	return true;
}


