// The room overseer's life cycle and biome changes.
#include "Game/Spawning/RoomOverseer.h"

#include "CorvainGameState.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/LevelGen/LevelGenBaseActor.h"
#include "Game/LevelGen/Radud/RadudRoomActivationComponent.h"
#include "Game/LevelGen/Radud/RadudRoomActivationManager.h"
#include "Game/Player/ProgressManager.h"
#include "Game/Spawning/MasterOverseer.h"
#include "Game/Spawning/SpawnerSphereActor.h"
#include "GameFramework/Volume.h"
#include "TimerManager.h"

DEFINE_LOG_CATEGORY_STATIC(LogRoomOverseer, Log, All);

namespace RoomOverseerLifecycleImpl
{
	constexpr float SingleRoomActivationDelay = 1.0f;
	// Seconds between two looks at a pending completion, and so also the shortest delay from a
	// cleared room to AllEnemiesKilled.
	constexpr float CompletionTimerRate = 0.25f;
}

ARoomOverseer::ARoomOverseer()
{
	RoomActivation = CreateDefaultSubobject<URadudRoomActivationComponent>(TEXT("RoomActivation"));
	// The actor ticks only for single-room play's delayed activation.
	PrimaryActorTick.bCanEverTick = true;
	PrimaryActorTick.bStartWithTickEnabled = false;
	SetActorHiddenInGame(true);
	bCanBeDamaged = false;
}

void ARoomOverseer::BeginPlay()
{
	// Set before Super::BeginPlay, so the flag is already there for whatever the base class
	// starts.
	bIsSingleRoomPIE = IsSingleRoomPIE(this) || IsActorBeingDestroyed();
	Super::BeginPlay();
	UBiomeManager* BiomeManager = UBiomeManager::Get(this);
	if (IsValid(BiomeManager))
	{
		BiomeManager->OnBiomeChanged.AddUniqueDynamic(this, &ARoomOverseer::OnBiomeChanged);
		BiomeManager->OnBiomeStateChanged.AddUniqueDynamic(this, &ARoomOverseer::OnBiomeStateChanged);
		const ALevelGenBaseActor* LevelGen = BiomeManager->m_biomeLevelGen;
		// The biome may already be running when this actor begins play, and then no further state
		// event may come to start it. Single-room play does not wait for the running state.
		if (IsCorrectBiome() && (BiomeManager->GetCurrentBiomeState() == EBiomeState::Running || bIsSingleRoomPIE))
		{
			InitializeOverseer();
		}
		else if (IsValid(LevelGen) && !LevelGen->IsActorBeingDestroyed())
		{
			// The level's biome will run: OnBiomeStateChanged initialises the overseer then.
			return;
		}
		else
		{
			// Bound beside OnBiomeStateChanged, so both handlers may answer the same event.
			// InitializeOverseer ignores the second call.
			BiomeManager->OnBiomeStateChanged.AddUniqueDynamic(this, &ARoomOverseer::OnBiomeStateChangedInitializations);
		}
	}
	if (AEnemyManager* Enemies = AEnemyManager::Get(this))
	{
		Enemies->OnEnemyKilled.AddUniqueDynamic(this, &ARoomOverseer::HandleEnemyCountChanged);
	}
}

void ARoomOverseer::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	// Comes before the base class ends play, while the world, its timers and the managers can
	// still be asked. It does nothing if the overseer was never initialised.
	UninitializeOverseer();
	Super::EndPlay(EndPlayReason);
}

// Counts down to the automatic activation in single-room play. From 1.0 with frames of 0.4 seconds
// it goes to 0.6, 0.2 and -0.2, so the third frame activates the room.
void ARoomOverseer::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	// A countdown at or below 0 means idle or already fired, which keeps the activation from
	// happening twice.
	if (AutoActivateCountdown <= 0.f)
	{
		return;
	}
	AutoActivateCountdown -= DeltaSeconds;
	if (AutoActivateCountdown <= 0.f)
	{
		StandAloneAutoActivateRoom();
		SetActorTickEnabled(false);
	}
}

// Connects the overseer to its room. BeginPlay and three biome handlers lead here, so a repeated
// call has to do nothing.
void ARoomOverseer::InitializeOverseer()
{
	if (bOverseerInitialized)
	{
		return;
	}
	// Set before the work below, so a call that comes back in during it returns at the check
	// above.
	bOverseerInitialized = true;
	if (!IsCorrectBiome())
	{
		return;
	}
	MapCompleteInitializations();
	if (UProgressManager* Progress = UProgressManager::Get(this))
	{
		Progress->OnRoomCleared.AddUniqueDynamic(this, &ARoomOverseer::RoomCleared);
	}
	if (bIsSingleRoomPIE && bAutoDefaultSpawnAllowed)
	{
		// Ticking starts disabled, so without this the countdown would never move.
		SetActorTickEnabled(true);
		AutoActivateCountdown = RoomOverseerLifecycleImpl::SingleRoomActivationDelay;
	}
	// The countdown only runs out in a later Tick, so the handler is in place before the automatic
	// activation.
	RoomActivation->OnRoomActivated.AddUniqueDynamic(this, &ARoomOverseer::RoomActivated);
}

// Undoes InitializeOverseer when the biome no longer fits or play ends. The biome bindings made in
// BeginPlay stay, so a later return to the right biome can initialise the overseer again.
void ARoomOverseer::UninitializeOverseer()
{
	if (!bOverseerInitialized)
	{
		return;
	}
	bOverseerInitialized = false;
	UWorld* World = GetWorld();
	if (World != nullptr && TrackedActorsTimerHandle.IsValid())
	{
		World->GetTimerManager().ClearTimer(TrackedActorsTimerHandle);
	}
	if (UMasterOverseer* Master = UMasterOverseer::Get(this))
	{
		Master->DeannounceGameReadyRoom(this);
	}
	if (UProgressManager* Progress = UProgressManager::Get(this))
	{
		Progress->OnRoomCleared.RemoveDynamic(this, &ARoomOverseer::RoomCleared);
	}
	RoomActivation->OnRoomActivated.RemoveDynamic(this, &ARoomOverseer::RoomActivated);
}

void ARoomOverseer::OnBiomeChanged(EBiome NewBiome)
{
	const UBiomeManager* BiomeManager = UBiomeManager::Get(this);
	if (!IsCorrectBiome())
	{
		UninitializeOverseer();
	}
	else if (!bOverseerInitialized && BiomeManager != nullptr && BiomeManager->GetCurrentBiomeState() == EBiomeState::Running)
	{
		InitializeOverseer();
	}
}

void ARoomOverseer::OnBiomeStateChanged(EBiome Biome, EBiomeState NewBiomeState)
{
	if (!IsCorrectBiome())
	{
		UninitializeOverseer();
	}
	else if (!bOverseerInitialized && NewBiomeState == EBiomeState::Running)
	{
		InitializeOverseer();
	}
}

// Waits for the first event in which the state is Running and the biome fits, then unbinds itself.
// Until then it stays bound and lets the other events pass.
void ARoomOverseer::OnBiomeStateChangedInitializations(EBiome Biome, EBiomeState State)
{
	if (State != EBiomeState::Running || !IsCorrectBiome())
	{
		return;
	}
	if (UBiomeManager* BiomeManager = UBiomeManager::Get(this))
	{
		BiomeManager->OnBiomeStateChanged.RemoveDynamic(this, &ARoomOverseer::OnBiomeStateChangedInitializations);
	}
	InitializeOverseer();
}

// Goes through the activation manager and not straight to Spawn, so a single-room test takes the
// route of a room activated by a player.
void ARoomOverseer::StandAloneAutoActivateRoom()
{
	URadudRoomActivationManager* Activation = URadudRoomActivationManager::Get(this);
	if (IsCorrectBiome() && IsValid(Activation))
	{
		Activation->ActivateRoom(this, GetRoomIndex(), ERoomActivationEventType::PlayerActivation);
	}
}

void ARoomOverseer::RoomActivated(int32 RoomIndex, ERoomActivationEventType ActivationEventType)
{
	// Both switches gate only activations that arrive through the room's component. ActivateSpawn
	// skips them and asks for nothing but the right biome.
	if (bAutoActivateOnRoomActivation && bAutoDefaultSpawnAllowed)
	{
		Spawn(true, ActivationEventType);
	}
}

void ARoomOverseer::ActivateSpawn(bool bIncreaseSpawnerActivationCount, ERoomActivationEventType ActivationEventType)
{
	if (IsCorrectBiome())
	{
		Spawn(bIncreaseSpawnerActivationCount, ActivationEventType);
	}
}

// Returns a pointer into the master overseer's record of this room, or null without a master. Do
// not hold it across calls that run game content, since the records may move; look it up again as
// Spawn does.
TArray<ERoomActivationEventType>* ARoomOverseer::GetRoomHandledActivationEvents() const
{
	UMasterOverseer* Master = UMasterOverseer::Get(this);
	return Master != nullptr ? &Master->GetRoomPersistenceData(GetRoomIndex()).SpawnHandledActivationEvents : nullptr;
}

// Handles one activation of the room: filters it, collects the areas afresh, lets HandleSpawning
// work, counts the room and records the activation type. The filters come first, so a refused
// activation leaves the areas, weights and recording of the previous one untouched.
void ARoomOverseer::Spawn(bool bIncreaseSpawnerActivationCount, ERoomActivationEventType ActivationEventType)
{
	const ERoomActivationEventType Type = ActivationEventType;
	const TArray<ERoomActivationEventType>* Handled = GetRoomHandledActivationEvents();
	// Kept as a value because the type is added to the record further down; the counting step
	// needs to know how things stood before this activation.
	const bool bPlayerHandled = Handled != nullptr && Handled->Contains(ERoomActivationEventType::PlayerActivation);
	// An adjacent activation is pointless once a player has activated the room. An empty whitelist
	// lets each type through.
	if (!IsCorrectBiome() || (Type == ERoomActivationEventType::AdjacentActivation && bPlayerHandled)
		|| (ActivationTypeWhitelist.Num() > 0 && !ActivationTypeWhitelist.Contains(Type)) || !CanSpawnHere())
	{
		return;
	}
	StartDebugRecording();
	if (bIsSingleRoomPIE)
	{
		RecordDebugEvent(FRoomSpawnDebugEvent::EKind::Line, FString::Printf(TEXT("Room activation count: %d"), GetNumberOfActivatedRooms(true)));
		if (bDebugTeleportPlayerToRandomDoor)
		{
			TeleportPlayerToRandomDoor();
		}
	}
	// Everything left by an earlier activation is dropped before HandleSpawning runs, including
	// weights that SpawnCategory set to 0. Each category therefore starts at weight 1 again.
	ActiveSpawnerAreas.Empty();
	CollectSpawnerAreas();
	CategoryWeights.Empty();
	CategorySpawns.Empty();
	DebugImguiShowGeneratorState();
	const bool bAlwaysSpawns = Type == ERoomActivationEventType::ArenaActivation || Type == ERoomActivationEventType::ManualActivation;
	// Arena and manual activations spawn each time, the other types only until they are in the
	// record. A second PlayerActivation still refreshes the areas but does not reach
	// HandleSpawning, unless ResetHasSpawnStatus removed the first one.
	if ((bAlwaysSpawns || (Handled != nullptr && !Handled->Contains(Type))) && UMasterOverseer::Get(this) != nullptr && !AreRoomEnemySpawnsBlocked(this, GetRoomIndex()))
	{
		HandleSpawning(Type);
	}
	// Only the first player activation counts the room: for the progress manager in normal play,
	// for the simulated counter in single-room play.
	if (Type == ERoomActivationEventType::PlayerActivation && !bPlayerHandled)
	{
		UProgressManager* Progress = UProgressManager::Get(this);
		if (!bIsSingleRoomPIE && bIncreaseSpawnerActivationCount && Progress != nullptr && bCombatRoom)
		{
			Progress->AddCombatRoomActivation();
		}
		else if (bIsSingleRoomPIE && bDebugAutoIncreaseRoomsSpawned)
		{
			++DebugRoomsSpawned;
		}
	}
	// Content ran in between: the record is looked up again.
	if (TArray<ERoomActivationEventType>* Events = GetRoomHandledActivationEvents())
	{
		// Added each time, so a type can occur repeatedly. Readers only ask whether it is
		// contained, and ResetHasSpawnStatus removes all copies.
		Events->Add(Type);
	}
	if (bIsSingleRoomPIE)
	{
		RecordDebugEvent(FRoomSpawnDebugEvent::EKind::Line, TEXT("Spawner done!"));
		DebugImguiShowGeneratorState();
	}
}

// Fills ActiveSpawnerAreas with the areas this overseer may use. It searches the whole world,
// because an area can stand in the room and yet belong to another level.
void ARoomOverseer::CollectSpawnerAreas()
{
	UWorld* World = GetWorld();
	if (bSpawnAreasEmptiedPermanently || GetLevel() == nullptr || World == nullptr)
	{
		return;
	}
	const int32 OwnRoom = GetRoomIndex();
	for (TActorIterator<ASpawnerSphereActor> It(World); It; ++It)
	{
		ASpawnerSphereActor* Area = *It;
		if (!IsValid(Area))
		{
			continue;
		}
		const bool bInRoom = Area->GetLevel() == GetLevel() || GetActorRoomIndex(Area, -1) == OwnRoom;
		// Without a region the whole room is managed. With one, only the area's centre has to lie
		// inside, as the radius passed is 0; the sphere may reach beyond.
		const bool bInRegion = ManagedRoomRegion == nullptr || ManagedRoomRegion->EncompassesPoint(Area->GetAreaLocation(), 0.f);
		if (!bInRoom || !bInRegion)
		{
			if (Area == ForceSpawner)
			{
				ForceSpawnerPruneReason = TEXT("Not in room bounds.");
			}
			continue;
		}
		// With a forced spawner set, the list ends up holding that area alone, or nothing if it
		// was rejected above.
		if (ForceSpawner != nullptr && Area != ForceSpawner)
		{
			continue;
		}
		ActiveSpawnerAreas.Add(Area);
		// The same area is collected again at each activation, so the binding must be the unique
		// kind, or the handler would be bound repeatedly.
		Area->OnDestroyed.AddUniqueDynamic(this, &ARoomOverseer::OnSpawnerSphereActorDestroyed);
	}
}

// Keeps destroyed areas out of the list, whose methods read the category and location of its
// elements.
void ARoomOverseer::OnSpawnerSphereActorDestroyed(AActor* DestroyedActor)
{
	if (ASpawnerSphereActor* Area = Cast<ASpawnerSphereActor>(DestroyedActor))
	{
		ActiveSpawnerAreas.Remove(Area);
	}
}

// A room nobody has entered also has no living enemies, so the player's activation must be on
// record before an empty room counts as clear. Enemies still waiting to spawn keep it unclear,
// too.
bool ARoomOverseer::IsRoomClear() const
{
	const TArray<ERoomActivationEventType>* Handled = GetRoomHandledActivationEvents();
	if (Handled == nullptr || !Handled->Contains(ERoomActivationEventType::PlayerActivation))
	{
		return false;
	}
	const AEnemyManager* Enemies = AEnemyManager::Get(this);
	const int32 Room = GetRoomIndex();
	return Enemies == nullptr || (Enemies->GetNumberOfEnemiesAliveInRoom(Room) == 0 && Enemies->GetNumberOfUnspawnedEnemiesInRoom(Room) == 0);
}

void ARoomOverseer::RoomCleared(int32 RoomIndex)
{
	// The progress manager reports cleared rooms by index, so those of other rooms are filtered
	// out here.
	if (RoomIndex == GetRoomIndex())
	{
		ScheduleRoomCompletion();
	}
}

void ARoomOverseer::ScheduleRoomCompletion()
{
	UWorld* World = GetWorld();
	if (World == nullptr || !IsRoomClear())
	{
		return;
	}
	bCompletionPending = true;
	// Repeats until RoomCompletionTimer clears it, so a completion that is on hold is simply
	// looked at again. Setting the timer on a handle already in use restarts it and does not add a
	// second one.
	World->GetTimerManager().SetTimer(CompletionTimerHandle, this, &ARoomOverseer::RoomCompletionTimer, RoomOverseerLifecycleImpl::CompletionTimerRate, true);
}

void ARoomOverseer::RoomCompletionTimer()
{
	UWorld* World = GetWorld();
	// While a hold is active this returns without clearing anything, so both the pending flag and
	// the timer survive until the release.
	if (!bCompletionPending || CompletionDisableCount != 0 || !IsValid(World))
	{
		return;
	}
	bCompletionPending = false;
	AllEnemiesKilled();
	World->GetTimerManager().ClearTimer(CompletionTimerHandle);
}

// Holds are counted, so two systems can each delay the completion and both have to release it. If
// the last hold ends 0.6 seconds after the room was cleared, the timer starts anew and the
// completion follows at about 0.85 seconds.
void ARoomOverseer::SetCompletionDisabled(bool bDisabled)
{
	if (bDisabled)
	{
		++CompletionDisableCount;
		return;
	}
	// A release without a hold would block the completion until a matching hold: refused.
	if (CompletionDisableCount == 0)
	{
		UE_LOG(LogRoomOverseer, Warning, TEXT("%s: completion released without a hold"), *GetName());
		return;
	}
	// The decrement has to happen on each release; the room is examined only when the count
	// reaches 0.
	if (--CompletionDisableCount == 0 && IsRoomClear())
	{
		ScheduleRoomCompletion();
	}
}

float ARoomOverseer::GetEnemiesRemainingPercent() const
{
	const AEnemyManager* Enemies = AEnemyManager::Get(this);
	return Enemies != nullptr ? Enemies->GetPercentageOfEnemiesRemainingInRoom(GetRoomIndex(), true) : 0.f;
}

int32 ARoomOverseer::GetNumberOfEnemiesWaitingToSpawn() const
{
	return UMasterOverseer::GetNumberOfEnemiesWaitingToSpawn(this, GetRoomIndex());
}

int32 ARoomOverseer::GetNumberOfActivatedRooms(bool bCountOnlyCombatRooms) const
{
	// Single-room play has no run behind it, so the simulated number from the debug window stands
	// in for the progress manager's count.
	if (bIsSingleRoomPIE && bAutoDefaultSpawnAllowed)
	{
		return DebugRoomsSpawned;
	}
	const UProgressManager* Progress = UProgressManager::Get(this);
	return Progress != nullptr ? Progress->CombatRoomActivations : 0;
}

int32 ARoomOverseer::GetNumberOfActivatedRoomsByActivationEventType(ERoomActivationEventType ActivationEventType) const
{
	UMasterOverseer* Master = UMasterOverseer::Get(this);
	if (Master == nullptr)
	{
		return 0;
	}
	int32 Count = 0;
	for (const FRoomPersistenceData& Record : Master->GetBiomeData(UMasterOverseer::GetActiveBiome(this)).RoomPersistenceDatas)
	{
		// Counts rooms, not activations: a record holding PlayerActivation once and
		// ArenaActivation twice adds 1 for ArenaActivation.
		Count += Record.SpawnHandledActivationEvents.Contains(ActivationEventType) ? 1 : 0;
	}
	return Count;
}

ALevelGenBaseActor* ARoomOverseer::GetLevelGen() const
{
	const UBiomeManager* BiomeManager = UBiomeManager::Get(this);
	// The manager is checked but the returned level generator is not, so callers must be ready for
	// null.
	return IsValid(BiomeManager) ? BiomeManager->m_biomeLevelGen : nullptr;
}
