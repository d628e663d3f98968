#pragma once

#include "CoreMinimal.h"
#include "UObject/Object.h"
#include "UObject/WeakObjectPtr.h"
#include "Engine/EngineBaseTypes.h"
#include "Engine/EngineTypes.h"
#include "GameFramework/Actor.h"
#include "WorldCollision.h"
#include "World.generated.h"

class AController;
class AGameModeBase;
class AGameStateBase;
class APawn;
class APlayerController;
class AWorldSettings;
class FCollisionScene;
class FTickTaskManager;
class FLatentActionManager;
class UPrimitiveComponent;
struct FWorldCollisionState;
class FTimerManager;
class UGameInstance;
class ULevel;
class ULevelStreaming;
class ULocalPlayer;
class UNetDriver;
class UPlayer;
class UWorldSubsystem;
class UMaterialParameterCollection;
class UMaterialParameterCollectionInstance;

/*
 * The frame. The host (UGameEngine::Tick) runs, once per frame:
 *  1. game-thread tasks posted since the last frame (FGameThreadTasks; the only other place they
 *     run is inside a game-thread wait for a task, FGraphEvent::Wait);
 *  2. a map change requested during the previous frame (UGameplayStatics::OpenLevel);
 *  3. every world's UWorld::Tick (the simulated bodies move in TG_StartPhysics, between the
 *     pre- and post-physics groups; asynchronous queries asked this frame run after step d):
 *     a. time: real time advances by the frame delta; the game delta is the frame delta times
 *        AWorldSettings::TimeDilation, clamped by the world settings' frame-time limits; game
 *        time advances by it unless the world is paused;
 *     b. the primary pass: tick groups TG_PrePhysics to TG_LastDemotable in order; in a group,
 *        prerequisites first, then registration order. While paused only tick functions with
 *        bTickEvenWhenPaused run (with LEVELTICK_PauseTick);
 *     c. (not while paused) latent actions (GetLatentActionManager), then timers: the world's
 *        timer manager, then the game instance's;
 *     d. the secondary pass: TickSecondary / TickComponentSecondary functions, groups in order;
 *     e. level streaming (UpdateLevelStreaming), also while paused;
 *     f. FWorldDelegates::OnWorldPostActorTick, where the net driver sends and receives;
 *  4. engine tickables (FTickableGameObject, in registration order), then the core ticker;
 *  5. garbage collection once "gc.TimeBetweenPurgingPendingKillObjects" seconds have passed, or
 *     when UEngine::ForceGarbageCollection asked for one during the frame;
 *  6. GFrameCounter and GFrameNumber increment.
 * Actors spawned during a frame tick from the next frame. Enabling a tick function takes effect
 * from the next frame; disabling one that has not run yet stops it at once.
 */

enum class EFlushLevelStreamingType : uint8
{
	None,
	// Every pending load, show, hide and unload.
	Full,
	// The same here: levels load from text, so there is no cheaper visibility-only flush.
	Visibility,
};

struct ENGINE_API FActorSpawnParameters
{
	FActorSpawnParameters();

	// Must be unused in the level; empty picks a unique "Class_N" name.
	FName Name;
	AActor* Template = nullptr;
	AActor* Owner = nullptr;
	APawn* Instigator = nullptr;
	ULevel* OverrideLevel = nullptr;
	ESpawnActorCollisionHandlingMethod SpawnCollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::Undefined;
	uint8 bRemoteOwned : 1;
	uint8 bNoFail : 1;
	// Stop before construction; the caller finishes with AActor::FinishSpawning.
	uint8 bDeferConstruction : 1;
	uint8 bAllowDuringConstructionScript : 1;
	EObjectFlags ObjectFlags;
};

DECLARE_MULTICAST_DELEGATE_OneParam(FOnActorSpawned, AActor*);

struct ENGINE_API FWorldDelegates
{
	DECLARE_MULTICAST_DELEGATE_ThreeParams(FOnWorldPostActorTick, UWorld*, ELevelTick, float);
	DECLARE_MULTICAST_DELEGATE_OneParam(FOnWorldEvent, UWorld*);
	DECLARE_MULTICAST_DELEGATE_TwoParams(FOnLevelChanged, ULevel*, UWorld*);

	// After the actor ticks and timers of a world frame.
	static FOnWorldPostActorTick OnWorldPostActorTick;
	static FOnWorldEvent OnPostWorldCreation;
	static FOnWorldEvent OnWorldCleanup;
	// A streamed level's actors joined the world (after they began play), or left it (after
	// their end of play).
	static FOnLevelChanged LevelAddedToWorld;
	static FOnLevelChanged LevelRemovedFromWorld;
};

// Iterates a world's list of weak pointers, skipping nothing: entries may be stale.
template <class T>
class TWorldObjectIterator
{
public:
	explicit TWorldObjectIterator(const TArray<TWeakObjectPtr<T>>& InArray) : Array(InArray) {}

	explicit operator bool() const { return Index < Array.Num(); }
	TWorldObjectIterator& operator++() { ++Index; return *this; }
	const TWeakObjectPtr<T>& operator*() const { return Array[Index]; }
	const TWeakObjectPtr<T>* operator->() const { return &Array[Index]; }
	int32 GetIndex() const { return Index; }

private:
	const TArray<TWeakObjectPtr<T>>& Array;
	int32 Index = 0;
};

using FConstPlayerControllerIterator = TWorldObjectIterator<APlayerController>;
using FConstControllerIterator = TWorldObjectIterator<AController>;

// The collision world within a box at one moment: an answer that queries inside the box found
// (ignoring one actor's own bodies) can be kept while IsCollisionUnchangedSince says nothing
// there was added, changed or went away since.
struct FCollisionWorldStamp
{
	FBox Box = FBox(ForceInit);
	uint64 SceneId = 0;
	uint64 Generation = 0;
	uint32 IgnoredActorId = 0;
	int32 NumBodies = -1;
};

UCLASS()
class ENGINE_API UWorld : public UObject
{
	GENERATED_BODY()

public:
	UWorld();
	virtual ~UWorld() override;

	UPROPERTY(Transient)
	ULevel* PersistentLevel = nullptr;

	UPROPERTY(Transient)
	AGameStateBase* GameState = nullptr;

	EWorldType::Type WorldType = EWorldType::None;
	FURL URL;

	double TimeSeconds = 0.0;
	double UnpausedTimeSeconds = 0.0;
	double RealTimeSeconds = 0.0;
	double AudioTimeSeconds = 0.0;
	float DeltaTimeSeconds = 0.f;
	float DeltaRealTimeSeconds = 0.f;

	bool bBegunPlay = false;
	bool bIsTearingDown = false;
	bool bActorsInitialized = false;

	// Creation and teardown. A world created with bInformEngineOfWorld joins GEngine's world
	// contexts; it is rooted until DestroyWorld.
	static UWorld* CreateWorld(EWorldType::Type InWorldType, bool bInformEngineOfWorld, FName WorldName = NAME_None);
	void InitializeActorsForPlay(const FURL& InURL, bool bResetTime = true);
	// Ends play for every actor and clears the world's timers and tick functions.
	void CleanupWorld(bool bSessionEnded = true, bool bCleanupResources = true, UWorld* NewWorld = nullptr);
	// Ends play for every actor, in reverse spawn order.
	void EndPlay(EEndPlayReason::Type Reason);
	// CleanupWorld, then the world is marked for destruction and leaves the engine.
	void DestroyWorld(bool bInformEngineOfWorld, UWorld* NewWorld = nullptr);

	// Spawns the game mode named by the URL's "game=" option, the world settings' override or
	// the configured default; only on the authority.
	bool SetGameMode(const FURL& InURL);
	// Logs a player in to the game mode: Login, then the controller gets the player, then
	// PostLogin. Null with Error set when the game mode refuses (or there is none).
	APlayerController* SpawnPlayActor(UPlayer* NewPlayer, ENetRole RemoteRole, const FURL& InURL, FString& Error, uint8 InNetPlayerIndex = 0);
	// Begins play through the game mode (or directly without one).
	void BeginPlay();
	bool HasBegunPlay() const { return bBegunPlay; }
	// Asks the engine to open InURL (relative to the current URL unless bAbsolute) next frame.
	bool ServerTravel(const FString& InURL, bool bAbsolute = false, bool bShouldSkipGameNotify = false);
	bool AreActorsInitialized() const { return bActorsInitialized; }

	void Tick(ELevelTick TickType, float DeltaSeconds);

	// Actors.
	AActor* SpawnActor(UClass* Class, const FVector* Location = nullptr, const FRotator* Rotation = nullptr, const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters());
	AActor* SpawnActor(UClass* Class, const FTransform* UserTransformPtr, const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters());

	template <class T>
	T* SpawnActor(const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
	{
		return Cast<T>(SpawnActor(T::StaticClass(), nullptr, nullptr, SpawnParameters));
	}
	template <class T>
	T* SpawnActor(const FVector& Location, const FRotator& Rotation, const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
	{
		return Cast<T>(SpawnActor(T::StaticClass(), &Location, &Rotation, SpawnParameters));
	}
	template <class T>
	T* SpawnActor(UClass* Class, const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
	{
		return Cast<T>(SpawnActor(Class, nullptr, nullptr, SpawnParameters));
	}
	template <class T>
	T* SpawnActor(UClass* Class, const FVector& Location, const FRotator& Rotation, const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
	{
		return Cast<T>(SpawnActor(Class, &Location, &Rotation, SpawnParameters));
	}
	template <class T>
	T* SpawnActor(UClass* Class, const FTransform& Transform, const FActorSpawnParameters& SpawnParameters = FActorSpawnParameters())
	{
		return Cast<T>(SpawnActor(Class, &Transform, SpawnParameters));
	}
	template <class T>
	T* SpawnActorDeferred(UClass* Class, const FTransform& Transform, AActor* Owner = nullptr, APawn* Instigator = nullptr,
		ESpawnActorCollisionHandlingMethod CollisionHandlingOverride = ESpawnActorCollisionHandlingMethod::Undefined)
	{
		FActorSpawnParameters Params;
		Params.Owner = Owner;
		Params.Instigator = Instigator;
		Params.SpawnCollisionHandlingOverride = CollisionHandlingOverride;
		Params.bDeferConstruction = true;
		return Cast<T>(SpawnActor(Class, &Transform, Params));
	}

	bool DestroyActor(AActor* Actor, bool bNetForce = false, bool bShouldModifyLevel = true);
	// Destroys each live actor of the list as DestroyActor does, in order, and then takes them out
	// of their levels in one pass: one removal at a time moves every later actor of the level, which
	// for a room's worth of actors costs more than destroying them. Until the pass the destroyed
	// actors stay listed in their levels, marked as being destroyed and not valid.
	void DestroyActors(TArrayView<AActor* const> Actors);
	FDelegateHandle AddOnActorSpawnedHandler(const FOnActorSpawned::FDelegate& InHandler);
	void RemoveOnActorSpawnedHandler(FDelegateHandle InHandle);

	// Frame and time.
	FTimerManager& GetTimerManager() const { return *TimerManager; }
	// The owning game instance's latent actions when there is one, else the world's own.
	FLatentActionManager& GetLatentActionManager();
	FTickTaskManager& GetTickTaskManager() const { return *TickTaskManager; }
	double GetTimeSeconds() const { return TimeSeconds; }
	double GetUnpausedTimeSeconds() const { return UnpausedTimeSeconds; }
	double GetRealTimeSeconds() const { return RealTimeSeconds; }
	double GetAudioTimeSeconds() const { return AudioTimeSeconds; }
	float GetDeltaSeconds() const { return DeltaTimeSeconds; }
	double TimeSince(double Time) const { return GetTimeSeconds() - Time; }
	bool IsPaused() const;

	// Networking: standalone until a net driver exists.
	ENetMode GetNetMode() const;
	UNetDriver* GetNetDriver() const { return NetDriver; }
	void SetNetDriver(UNetDriver* NewDriver) { NetDriver = NewDriver; }
	// Serves co-op clients on the URL's port; false when the socket cannot be opened.
	bool Listen(FURL& InURL);
	bool IsNetMode(ENetMode Mode) const { return GetNetMode() == Mode; }

	bool IsGameWorld() const { return WorldType == EWorldType::Game || WorldType == EWorldType::PIE || WorldType == EWorldType::GamePreview; }
	// Whether sound may play in the world (a world made for a preview may be silent).
	bool AllowAudioPlayback() const { return bAllowAudioPlayback; }
	bool bAllowAudioPlayback = true;
	bool IsPlayInEditor() const { return WorldType == EWorldType::PIE; }

	// The game framework.
	UGameInstance* GetGameInstance() const { return OwningGameInstance; }
	template <class T>
	T* GetGameInstance() const { return Cast<T>(OwningGameInstance); }
	void SetGameInstance(UGameInstance* NewGI) { OwningGameInstance = NewGI; }

	AGameModeBase* GetAuthGameMode() const { return AuthorityGameMode; }
	template <class T>
	T* GetAuthGameMode() const { return Cast<T>(AuthorityGameMode); }

	AGameStateBase* GetGameState() const { return GameState; }
	template <class T>
	T* GetGameState() const { return Cast<T>(GameState); }
	void SetGameState(AGameStateBase* NewGameState) { GameState = NewGameState; }

	APlayerController* GetFirstPlayerController() const;
	template <class T>
	T* GetFirstPlayerController() const { return Cast<T>(GetFirstPlayerController()); }
	ULocalPlayer* GetFirstLocalPlayerFromController() const;
	FConstPlayerControllerIterator GetPlayerControllerIterator() const { return FConstPlayerControllerIterator(PlayerControllerList); }
	FConstControllerIterator GetControllerIterator() const { return FConstControllerIterator(ControllerList); }
	int32 GetNumPlayerControllers() const { return PlayerControllerList.Num(); }
	int32 GetNumControllers() const { return ControllerList.Num(); }
	void AddController(AController* Controller);
	void RemoveController(AController* Controller);

	// Levels.
	AWorldSettings* GetWorldSettings(bool bCheckStreamingPersistent = false, bool bChecked = true) const;
	ULevel* GetCurrentLevel() const { return PersistentLevel; }
	const TArray<ULevel*>& GetLevels() const { return Levels; }
	/*
	 * Level streaming (WorldStreaming.cpp). The streaming levels are updated once a frame after
	 * the tick groups (step 3e above) and whenever code asks, highest priority first; each moves
	 * towards the requests it had when its turn came, and its events fire inside the update while
	 * IsUpdatingLevelStreaming() is true, so a request changed in a handler acts at the next
	 * update. A shown level is in GetLevels() and the collision world and its actors play; a
	 * hidden one's actors end play (RemovedFromWorld) and begin again when it is shown.
	 */
	const TArray<ULevelStreaming*>& GetStreamingLevels() const { return StreamingLevels; }
	void AddStreamingLevel(ULevelStreaming* StreamingLevel);
	void AddUniqueStreamingLevel(ULevelStreaming* StreamingLevel) { AddStreamingLevel(StreamingLevel); }
	// Takes the level out, hiding and letting go of what it loaded (no events); false when it
	// was not the world's.
	bool RemoveStreamingLevel(ULevelStreaming* StreamingLevel);
	void UpdateLevelStreaming();
	// Updates until no level has work left, loads finishing at once. Nothing inside an update.
	void FlushLevelStreaming(EFlushLevelStreamingType FlushType = EFlushLevelStreamingType::Full);
	void BlockTillLevelStreamingCompleted() { FlushLevelStreaming(EFlushLevelStreamingType::Full); }
	bool IsUpdatingLevelStreaming() const { return bUpdatingLevelStreaming; }
	// Engine-internal: a loaded streamed level joins the world or leaves it.
	void AddToWorld(ULevel* Level);
	void RemoveFromWorld(ULevel* Level);
	// Prefix of streamed level package names (empty: this is no editor session).
	FString StreamingLevelsPrefix;
	// The map's short name: the world's name.
	FString GetMapName() const;

	virtual UWorld* GetWorld() const override { return const_cast<UWorld*>(this); }

	/*
	 * Collision queries (WorldCollision.cpp) on the world's collision scene: every registered
	 * primitive with query collision and a shape. A component is hit with the lesser of its
	 * response to the query's channel and the query's response to its object type; a profile
	 * query uses the profile's object type and responses (an unknown profile hits nothing).
	 *  - Test: whether there is a blocking hit. Single: the first blocking hit.
	 *  - Multi: overlap hits by Time up to the first block, then the block (bBlockingHit) last;
	 *    nothing after it. Equal Times go by the components' registration order. True when
	 *    the last hit blocks.
	 *  - A shape the query starts inside is a hit at Time 0 with bStartPenetrating, its
	 *    PenetrationDepth and Normal the way out, unless bFindInitialOverlaps is off (then it is
	 *    left out). No-collision and physics-only components are never hit.
	 *  - Non-finite input answers no hit (with a warning).
	 */
	bool LineTraceTestByChannel(const FVector& Start, const FVector& End, ECollisionChannel TraceChannel, const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam, const FCollisionResponseParams& ResponseParam = FCollisionResponseParams::DefaultResponseParam) const;
	bool LineTraceSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End, ECollisionChannel TraceChannel, const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam, const FCollisionResponseParams& ResponseParam = FCollisionResponseParams::DefaultResponseParam) const;
	bool LineTraceMultiByChannel(TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End, ECollisionChannel TraceChannel, const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam, const FCollisionResponseParams& ResponseParam = FCollisionResponseParams::DefaultResponseParam) const;
	bool LineTraceTestByProfile(const FVector& Start, const FVector& End, FName ProfileName, const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam) const;
	bool LineTraceSingleByProfile(FHitResult& OutHit, const FVector& Start, const FVector& End, FName ProfileName, const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam) const;
	bool LineTraceMultiByProfile(TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End, FName ProfileName, const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam) const;
	bool SweepTestByChannel(const FVector& Start, const FVector& End, const FQuat& Rot, ECollisionChannel TraceChannel, const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam, const FCollisionResponseParams& ResponseParam = FCollisionResponseParams::DefaultResponseParam) const;
	bool SweepSingleByChannel(FHitResult& OutHit, const FVector& Start, const FVector& End, const FQuat& Rot, ECollisionChannel TraceChannel, const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam, const FCollisionResponseParams& ResponseParam = FCollisionResponseParams::DefaultResponseParam) const;
	bool SweepMultiByChannel(TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End, const FQuat& Rot, ECollisionChannel TraceChannel, const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam, const FCollisionResponseParams& ResponseParam = FCollisionResponseParams::DefaultResponseParam) const;
	// PrimComp's collision shape swept as PrimComp would move: on its object type, with its
	// responses, never hitting PrimComp itself. Blocking and touching hits, nearest first.
	bool ComponentSweepMulti(TArray<FHitResult>& OutHits, UPrimitiveComponent* PrimComp, const FVector& Start, const FVector& End, const FQuat& Rot, const FComponentQueryParams& Params) const;
	// Every body of the object types along the sweep, as touches (no response applies).
	bool SweepMultiByObjectType(TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End, const FQuat& Rot, const FCollisionObjectQueryParams& ObjectQueryParams, const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam) const;
	bool SweepTestByProfile(const FVector& Start, const FVector& End, const FQuat& Rot, FName ProfileName, const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam) const;
	bool SweepSingleByProfile(FHitResult& OutHit, const FVector& Start, const FVector& End, const FQuat& Rot, FName ProfileName, const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam) const;
	bool SweepMultiByProfile(TArray<FHitResult>& OutHits, const FVector& Start, const FVector& End, const FQuat& Rot, FName ProfileName, const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam) const;
	// One result per component (overlapping or blocking), in registration order; true when one
	// of them blocks.
	bool OverlapMultiByChannel(TArray<FOverlapResult>& OutOverlaps, const FVector& Pos, const FQuat& Rot, ECollisionChannel TraceChannel, const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam, const FCollisionResponseParams& ResponseParam = FCollisionResponseParams::DefaultResponseParam) const;
	bool OverlapMultiByProfile(TArray<FOverlapResult>& OutOverlaps, const FVector& Pos, const FQuat& Rot, FName ProfileName, const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam) const;
	bool OverlapBlockingTestByChannel(const FVector& Pos, const FQuat& Rot, ECollisionChannel TraceChannel, const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam, const FCollisionResponseParams& ResponseParam = FCollisionResponseParams::DefaultResponseParam) const;
	bool OverlapAnyTestByChannel(const FVector& Pos, const FQuat& Rot, ECollisionChannel TraceChannel, const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam, const FCollisionResponseParams& ResponseParam = FCollisionResponseParams::DefaultResponseParam) const;

	// Asynchronous queries (see FTraceHandle): asked in frame k, they run at the end of frame k
	// and are readable in frame k+1 only; the delegate runs when they have run. A stale,
	// default or other world's handle reads nothing.
	FTraceHandle AsyncLineTraceByChannel(EAsyncTraceType InTraceType, const FVector& Start, const FVector& End, ECollisionChannel TraceChannel, const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam, const FCollisionResponseParams& ResponseParam = FCollisionResponseParams::DefaultResponseParam, const FTraceDelegate* InDelegate = nullptr, uint32 UserData = 0);
	FTraceHandle AsyncSweepByChannel(EAsyncTraceType InTraceType, const FVector& Start, const FVector& End, const FQuat& Rot, ECollisionChannel TraceChannel, const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam, const FCollisionResponseParams& ResponseParam = FCollisionResponseParams::DefaultResponseParam, const FTraceDelegate* InDelegate = nullptr, uint32 UserData = 0);
	FTraceHandle AsyncSweepByProfile(EAsyncTraceType InTraceType, const FVector& Start, const FVector& End, const FQuat& Rot, FName ProfileName, const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam, const FTraceDelegate* InDelegate = nullptr, uint32 UserData = 0);
	FTraceHandle AsyncSweepByObjectType(EAsyncTraceType InTraceType, const FVector& Start, const FVector& End, const FQuat& Rot, const FCollisionObjectQueryParams& ObjectQueryParams, const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam, const FTraceDelegate* InDelegate = nullptr, uint32 UserData = 0);
	FTraceHandle AsyncOverlapByChannel(const FVector& Pos, const FQuat& Rot, ECollisionChannel TraceChannel, const FCollisionShape& CollisionShape, const FCollisionQueryParams& Params = FCollisionQueryParams::DefaultQueryParam, const FCollisionResponseParams& ResponseParam = FCollisionResponseParams::DefaultResponseParam, const FOverlapDelegate* InDelegate = nullptr, uint32 UserData = 0);
	bool QueryTraceData(const FTraceHandle& Handle, FTraceDatum& OutData);
	// The record QueryTraceData would copy, read in place (null when it would read nothing); it
	// stays until this frame's queries run.
	const FTraceDatum* FindTraceData(const FTraceHandle& Handle) const;
	bool QueryOverlapData(const FTraceHandle& Handle, FOverlapDatum& OutData);
	bool IsTraceHandleValid(const FTraceHandle& Handle, bool bOverlapTrace);

	// Whether the actor's root primitive would start inside blocking geometry at the location,
	// with the smallest move that frees it (when one is found).
	bool EncroachingBlockingGeometry(const AActor* TestActor, FVector TestLocation, FRotator TestRotation, FVector* ProposedAdjustment = nullptr);
	// Moves TestLocation out of blocking geometry for the actor's root primitive; false when it
	// cannot be freed (TestLocation unchanged then).
	bool FindTeleportSpot(const AActor* TestActor, FVector& TestLocation, FRotator TestRotation);

	float GetGravityZ() const;
	// A stamp of the bodies within Box, but IgnoredActor's.
	FCollisionWorldStamp StampCollisionWithin(const FBox& Box, const AActor* IgnoredActor) const;
	// Whether queries within the stamp's box (ignoring its actor) would answer now as when it was
	// taken; false for a stamp never taken or taken in another world.
	bool IsCollisionUnchangedSince(const FCollisionWorldStamp& Stamp) const;
	// Engine-internal: the scene behind the queries, and the bodies the world simulates.
	FCollisionScene* GetCollisionScene() const;
	void RegisterSimulatingComponent(UPrimitiveComponent* Component);
	void StepCollisionSimulation(float DeltaSeconds);
	// Answers the asynchronous queries asked this frame (the end of each tick does; a benchmark
	// that times a frame's parts runs it alone).
	void RunAsyncCollisionQueries();

	// The world's subsystem of that class, made on first request; null once it tears down.
	template <class T>
	T* GetSubsystem() const { return static_cast<T*>(GetSubsystemBase(T::StaticClass())); }
	UWorldSubsystem* GetSubsystemBase(UClass* SubsystemClass) const;
	// This world's values of a parameter collection; null for no collection.
	UMaterialParameterCollectionInstance* GetParameterCollectionInstance(const UMaterialParameterCollection* Collection);

private:
	void UpdateTime(float DeltaSeconds, bool bPaused);
	void TickTimers();
	void RemoveActor(AActor* Actor) const;
	ULevel* ChooseSpawnLevel(const FActorSpawnParameters& SpawnParameters) const;
	bool CanSpawn(UClass* Class, const FActorSpawnParameters& SpawnParameters) const;
	// Applies the spawn's collision handling; false when the actor must not spawn.
	bool ResolveSpawnCollision(UClass* Class, const FActorSpawnParameters& SpawnParameters, FTransform& InOutTransform);

	UPROPERTY(Transient)
	TArray<ULevel*> Levels;

	UPROPERTY(Transient)
	TArray<ULevelStreaming*> StreamingLevels;

	UPROPERTY(Transient)
	AGameModeBase* AuthorityGameMode = nullptr;

	UPROPERTY(Transient)
	UGameInstance* OwningGameInstance = nullptr;

	UPROPERTY(Transient)
	UNetDriver* NetDriver = nullptr;

	TArray<TWeakObjectPtr<APlayerController>> PlayerControllerList;
	TArray<TWeakObjectPtr<AController>> ControllerList;

	void DeinitializeSubsystems();

	UPROPERTY(Transient)
	TArray<UWorldSubsystem*> Subsystems;

	TUniquePtr<FTimerManager> TimerManager;
	TUniquePtr<FLatentActionManager> LatentActionManager;
	TUniquePtr<FTickTaskManager> TickTaskManager;
	TUniquePtr<FWorldCollisionState> Collision;
	FOnActorSpawned OnActorSpawned;
	// While DestroyActors runs: the actors destroyed so far, taken out of their levels at its end.
	TArray<AActor*>* PendingLevelRemovals = nullptr;
	float GameDeltaThisFrame = 0.f;
	bool bUpdatingLevelStreaming = false;
	bool bFlushingLevelStreaming = false;
	bool bInformedEngine = false;
};
