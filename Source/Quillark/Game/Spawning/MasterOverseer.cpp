/*
 * Follows biome, room, activation and kill events and turns them into changes of the per-room
 * records. BeginPlay subscribes and catches up with a biome that already runs;
 * HandleBiomeStateRunning then binds the events of each streaming actor. From there a room goes
 * through begin show, shown, begin hide and hidden, and the handlers check that order with the
 * flags bHideBegun and bHidden, marking a record faulty when an event comes out of turn. Snapshots
 * are captured at begin hide and applied again at activation. Handlers look records up again after
 * calls that may grow the arrays, since references into them do not survive that.
 */
#include "MasterOverseer.h"

#include "CorvainGameMode.h"
#include "CorvainGameState.h"
#include "CorvainGameplayStatics.h"
#include "Game/SuspendAndResume/SuspendAndResume.h"
#include "CorvainHelperLibrary.h"
#include "Engine/Level.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyManager.h"
#include "Game/LevelGen/LevelGenBaseActor.h"
#include "Game/LevelGen/LevelGenRoomAttributeActor.h"
#include "Game/LevelGen/LevelGenRoomLevelActors.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "Game/LevelGen/Radud/RadudRoomActivationManager.h"
#include "Game/Spawning/RoomOverseer.h"
#include "Game/Spawning/SpawningConsoleVariables.h"
#include "TimerManager.h"

namespace MasterOverseerImpl
{
	// Seconds a room may stay shown without an activation before the despawn check runs; the next
	// value is the wait after a deactivation.
	constexpr float ShownRoomDeactivationDelay = 3.0f;
	constexpr float DeactivatedRoomDeactivationDelay = 10.0f;
	// The timers are one-shot and fire after their first delay, so this rate never sets the
	// waiting time. It must stay above zero, because SetTimer only clears the handle when given a
	// rate of zero or less.
	constexpr float DeactivationTimerRate = 0.01f;
}

UMasterOverseer::UMasterOverseer()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = true;
}

UMasterOverseer* UMasterOverseer::Get(const UObject* WorldContextObject)
{
	if (!IsValid(WorldContextObject))
	{
		return nullptr;
	}
	// The world is checked before the game state is asked, so a context object without a world
	// gives null.
	const UWorld* World = WorldContextObject->GetWorld();
	const ACorvainGameState* GameState = IsValid(World) ? ACorvainGameState::Get(WorldContextObject) : nullptr;
	return IsValid(GameState) ? GameState->GetMasterOverseer() : nullptr;
}

UMasterOverseer* UMasterOverseer::GetLive(const UObject* WorldContextObject)
{
	UMasterOverseer* Overseer = Get(WorldContextObject);
	return Overseer != nullptr && !Overseer->IsBeingDestroyed() ? Overseer : nullptr;
}

bool UMasterOverseer::IsSingleRoomPIE(const UObject* Object)
{
	return ARoomOverseer::IsSingleRoomPIE(Object);
}

void UMasterOverseer::BeginPlay()
{
	Super::BeginPlay();
	if (UBiomeManager* BiomeManager = UBiomeManager::Get(this))
	{
		BiomeManager->OnBiomeChanged.AddUniqueDynamic(this, &UMasterOverseer::OnBiomeChanged);
		BiomeManager->OnBiomeStateChanged.AddUniqueDynamic(this, &UMasterOverseer::OnBiomeStateChanged);
		const ALevelGenBaseActor* LevelGen = BiomeManager->m_biomeLevelGen;
		// A biome that reached Running before this component began play has already sent its state
		// event, so the same set-up is done here by hand.
		if (BiomeManager->GetCurrentBiomeState() == EBiomeState::Running && IsValid(LevelGen))
		{
			HandleBiomeStateRunning(LevelGen, BiomeManager->GetCurrentBiome());
		}
	}
	if (USuspendAndResume* Suspend = USuspendAndResume::Get(this))
	{
		Suspend->OnResumeCompleted.AddUniqueDynamic(this, &UMasterOverseer::OnResumeCompleted);
	}
	if (URadudRoomActivationManager* Activation = URadudRoomActivationManager::Get(this))
	{
		Activation->OnRoomActivated.AddUniqueDynamic(this, &UMasterOverseer::OnRoomActivated);
		Activation->OnRoomDeactivated.AddUniqueDynamic(this, &UMasterOverseer::OnRoomDeactivated);
	}
	if (AEnemyManager* Enemies = AEnemyManager::Get(this))
	{
		Enemies->OnEnemyKilled.AddUniqueDynamic(this, &UMasterOverseer::OnEnemyKilled);
	}
	if (IsSingleRoomPIE(this))
	{
		HandleSingleRoomPIEInitialization();
	}
	// Set before the broadcast, so that a listener that asks IsReady during it gets true.
	bIsReady = true;
	OnMasterOverseerReady.Broadcast();
}

void UMasterOverseer::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	Super::EndPlay(EndPlayReason);
	// The worker task must not outlast the component whose data it works with.
	WaitForTrackedActorsTask();
}

void UMasterOverseer::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	// The console variable is read each frame, so the update method can be switched while the game
	// runs. 2 selects the worker task; any other value goes through TickTrackedActors.
	if (SpawningConsoleVariables::CVarTickTrackedActorsMethod.GetValueOnGameThread() == 2)
	{
		TickTrackedActors_Async();
	}
	else
	{
		TickTrackedActors(DeltaTime);
	}
	DestroyMinimapIconProxyActors(DeltaTime);
}

void UMasterOverseer::OnBiomeChanged(EBiome NewBiome)
{
	// The asynchronous update reads the map of the biome being left.
	WaitForTrackedActorsTask();
	if (NewBiome != EBiome::NoBiome)
	{
		// Clears the records of the biome that GetActiveBiome reports at this moment; NewBiome
		// itself is only compared with NoBiome.
		GetBiomeData(GetActiveBiome(this)).Reset();
		return;
	}
	ACorvainGameMode::NukeAllNonPersistentActors(this, TEXT("Persistent"));
}

void UMasterOverseer::OnBiomeStateChanged(EBiome Biome, EBiomeState BiomeState)
{
	// Done for every state, also those the switch ignores, because the cases below reset or refill
	// records that the update in flight may concern.
	WaitForTrackedActorsTask();
	switch (BiomeState)
	{
	case EBiomeState::Booting:
		GetBiomeData(Biome).Reset();
		break;
	case EBiomeState::Running:
	{
		const ALevelGenBaseActor* LevelGen = UCorvainGameplayStatics::GetCurrentLevelGenActor(this);
		if (IsValid(LevelGen))
		{
			HandleBiomeStateRunning(LevelGen, Biome);
		}
		break;
	}
	case EBiomeState::Shutdown:
		HandleBiomeStateShutdown(Biome);
		break;
	default:
		break;
	}
}

// AddUniqueDynamic makes a second call for the same streaming actor harmless: if Running is
// handled both from BeginPlay and from the state event, each handler still runs once per event.
void UMasterOverseer::BindRoomEvents(ALevelGenRoomStreamingActor& StreamActor)
{
	StreamActor.OnRoomBeginShow.AddUniqueDynamic(this, &UMasterOverseer::OnRoomBeginShow);
	StreamActor.OnRoomBeginHide.AddUniqueDynamic(this, &UMasterOverseer::OnRoomBeginHide);
	StreamActor.OnRoomHidden.AddUniqueDynamic(this, &UMasterOverseer::OnRoomHidden);
	StreamActor.OnRoomShown.AddUniqueDynamic(this, &UMasterOverseer::OnRoomShown);
	StreamActor.OnRoomBeginShutdown.AddUniqueDynamic(this, &UMasterOverseer::OnRoomBeginShutdown);
	StreamActor.OnRoomLoaded.AddUniqueDynamic(this, &UMasterOverseer::OnRoomLoaded);
}

// Brings the records in line with rooms that may have been loaded or shown before their events
// were bound. Each valid streaming actor gets its events bound and a record found or added, then
// the work of the missed events is done: ready flag, deactivation timer, encounter enemies and the
// ready broadcast. Null entries in RoomActors are skipped.
void UMasterOverseer::HandleBiomeStateRunning(const ALevelGenBaseActor* LevelGen, EBiome Biome)
{
	using namespace MasterOverseerImpl;
	for (ALevelGenRoomStreamingActor* StreamActor : LevelGen->RoomActors)
	{
		if (!IsValid(StreamActor))
		{
			continue;
		}
		const bool bShown = StreamActor->IsShown();
		const bool bLoaded = StreamActor->IsLoaded();
		const int32 RoomIndex = StreamActor->RoomIndex;
		BindRoomEvents(*StreamActor);
		FBiomeData& BiomeData = GetBiomeData(Biome);
		FRoomPersistenceData* Record = BiomeData.FindRoom(RoomIndex);
		if (Record == nullptr)
		{
			const FString Name = UCorvainHelperLibrary::GetRoomNameByIndex(this, RoomIndex).ToString();
			Record = &BiomeData.RoomPersistenceDatas.Emplace_GetRef(RoomIndex, Name, TSoftObjectPtr<ALevelGenRoomStreamingActor>(StreamActor));
		}
		else
		{
			// A record that already exists keeps its contents and is only pointed at the present
			// streaming actor.
			Record->StreamingActor = StreamActor;
		}
		// Both are needed: a room that is loaded but not yet shown stays unready and becomes ready
		// later through OnRoomShown.
		Record->bRoomIsGameReady = bShown && bLoaded;
		if (bShown)
		{
			Record->SetShown();
			StartRoomDeactivationTimer(RoomIndex, ShownRoomDeactivationDelay);
		}
		if (bLoaded)
		{
			ForEachLoadedRoomLevelActor(*StreamActor, [this, RoomIndex](AActor& Actor)
			{
				const AEnemyBase* Enemy = Cast<AEnemyBase>(&Actor);
				if (Enemy != nullptr && Enemy->IsPartOfEncounter())
				{
					AddActorSpawnedByRoom(this, RoomIndex, &Actor);
				}
			});
		}
		// Looked up afresh instead of using Record, because the registrations above run other code
		// that may have moved the records.
		const FRoomPersistenceData* Ready = GetBiomeData(Biome).FindRoom(RoomIndex);
		if (Ready != nullptr && Ready->bRoomIsGameReady)
		{
			OnRoomGameReady.Broadcast(Ready->OwningOverseer, RoomIndex);
		}
	}
	// Comes after the loop, because a stored point is laid over records that must exist by then.
	// The broadcast follows last, so its listeners see the restored state.
	TryRestoreResumePoint();
	OnBiomeStateChangedInitializationComplete.Broadcast(Biome, EBiomeState::Running);
}

void UMasterOverseer::HandleBiomeStateShutdown(EBiome Biome)
{
	UWorld* World = GetWorld();
	if (IsValid(World))
	{
		for (FRoomPersistenceData& Record : GetBiomeData(Biome).RoomPersistenceDatas)
		{
			if (Record.DeactivationTimerHandle.IsValid())
			{
				World->GetTimerManager().ClearTimer(Record.DeactivationTimerHandle);
				// StartRoomDeactivationTimer refuses a room whose handle is valid, so a handle
				// left over here would keep the room from getting a new timer.
				Record.DeactivationTimerHandle.Invalidate();
			}
		}
	}
	LocatorSpawnExclusions.Empty();
	// The next biome's rooms reuse the indexes: each must get its own extra actors.
	for (FRoomExtraActorSpawn& Spawn : RoomExtraActorSpawns)
	{
		Spawn.Reset();
	}
}

// Stands in for the streaming events, which a hand-made room does not have: room 0 gets a record
// without a streaming actor, is marked shown and ready at once, and its encounter enemies are
// taken from the persistent level.
void UMasterOverseer::HandleSingleRoomPIEInitialization()
{
	FBiomeData& BiomeData = GetBiomeData(GetActiveBiome(this));
	if (BiomeData.FindRoom(0) == nullptr)
	{
		const FString Name = UCorvainHelperLibrary::GetRoomNameByIndex(this, 0).ToString();
		BiomeData.RoomPersistenceDatas.Emplace(0, Name, TSoftObjectPtr<ALevelGenRoomStreamingActor>());
	}
	FRoomPersistenceData& Record = GetRoomPersistenceData(0);
	Record.bRoomIsGameReady = true;
	Record.SetShown();
	SetRoomGameReady(0, true);
	const UWorld* World = GetWorld();
	const ULevel* Persistent = World != nullptr ? World->PersistentLevel : nullptr;
	if (Persistent == nullptr)
	{
		return;
	}
	for (AActor* Actor : Persistent->Actors)
	{
		AEnemyBase* Enemy = Cast<AEnemyBase>(Actor);
		if (IsValid(Enemy) && Enemy->IsPartOfEncounter())
		{
			AddActorSpawnedByRoom(this, 0, Enemy);
		}
	}
}

// The room index is the position in RoomActors, so the third streaming actor gives 2. Find answers
// -1 for an actor that is not in the list, the same value the early return uses, so callers test
// for one value only.
int32 UMasterOverseer::ResolveEventRoom(const ALevelGenRoomStreamingActor* StreamActor) const
{
	const UWorld* World = GetWorld();
	const ALevelGenBaseActor* LevelGen = UCorvainGameplayStatics::GetCurrentLevelGenActor(this);
	// Levels are also hidden while a world is torn down; ignoring those events keeps the records
	// from taking it for a normal hide.
	if (World == nullptr || World->bIsTearingDown || !IsValid(LevelGen) || StreamActor == nullptr)
	{
		return -1;
	}
	// A streaming actor of another level actor is no room of this biome: nothing it says may
	// reach the shared invalid record or the listeners.
	return LevelGen->RoomActors.Find(const_cast<ALevelGenRoomStreamingActor*>(StreamActor));
}

void UMasterOverseer::OnRoomLoaded(ALevelGenRoomStreamingActor* StreamActor)
{
	const int32 RoomIndex = ResolveEventRoom(StreamActor);
	if (RoomIndex != -1)
	{
		++GetRoomPersistenceData(RoomIndex).TimesRoomLoaded;
	}
}

void UMasterOverseer::OnRoomBeginShow(ALevelGenRoomStreamingActor* StreamActor)
{
	const int32 RoomIndex = ResolveEventRoom(StreamActor);
	if (RoomIndex == -1)
	{
		return;
	}
	FRoomPersistenceData& Record = GetRoomPersistenceData(RoomIndex);
	// A show should follow a begun hide. If none was recorded the record is marked faulty, but the
	// show is handled all the same.
	if (!Record.bHideBegun)
	{
		Record.bLoadStateIsFaulty = true;
	}
	// The count starts from zero and RecountTrackedActors builds it up again from the actors still
	// listed; without the reset those would be counted twice.
	Record.CachedEnemyCount = 0;
	Record.EnemiesConsideredAsThreatsInRoom.Empty();
	Record.bHideBegun = 0;
	RecountTrackedActors(RoomIndex);
}

void UMasterOverseer::OnRoomShown(ALevelGenRoomStreamingActor* StreamActor)
{
	const int32 RoomIndex = ResolveEventRoom(StreamActor);
	if (RoomIndex == -1)
	{
		return;
	}
	FRoomPersistenceData& Record = GetRoomPersistenceData(RoomIndex);
	// A hide that began after this show started wins: the room is not made ready, since it is
	// already on its way out.
	if (Record.bHideBegun)
	{
		Record.bLoadStateIsFaulty = true;
		return;
	}
	Record.bHidden = 0;
	// Only a room that was never hidden gets the short timer here. Later shows rely on
	// OnRoomDeactivated to start one.
	if (!Record.bRoomHiddenAtLeastOnce)
	{
		StartRoomDeactivationTimer(RoomIndex, MasterOverseerImpl::ShownRoomDeactivationDelay);
	}
	// Done before the room is announced, so that listeners of the ready event find the attribute
	// actor cached and the placed enemies counted.
	CacheRoomActors_Internal(GetRoomPersistenceData(RoomIndex), *StreamActor, RoomIndex);
	SetRoomGameReady(RoomIndex, true);
}

// The order matters. The room's actors are captured first, then the orphans are destroyed, and
// only then is the room marked as hiding and announced as unready. Destroying the orphans before
// the capture would lose their state.
void UMasterOverseer::OnRoomBeginHide(ALevelGenRoomStreamingActor* StreamActor)
{
	const int32 RoomIndex = ResolveEventRoom(StreamActor);
	if (RoomIndex == -1 || !GetRoomPersistenceData(RoomIndex).IsRoomActuallyHiding(this))
	{
		return;
	}
	FRoomPersistenceData& Record = GetRoomPersistenceData(RoomIndex);
	// The skip holds for one hide only: it is cleared here, and the next hide captures again.
	if (Record.bSkipNextHideCapture)
	{
		Record.bSkipNextHideCapture = false;
	}
	else
	{
		FRoomSnapshot& Snapshot = GetRoomPersistenceSnapshotByFingerprint(RoomIndex, GetRoomSublevelFingerprint(this, RoomIndex));
		TArray<AActor*> Actors;
		GetRoomActorsInto(this, RoomIndex, Actors);
		// A hide that finds no actors does not count as a capture, so the flag stays false until a
		// hide has had something to store.
		if (!Snapshot.bOnRoomBeginHideSnapshotCapturedOnce && Actors.Num() > 0)
		{
			Snapshot.bOnRoomBeginHideSnapshotCapturedOnce = true;
		}
		// False leaves the actors in place during the capture; the orphans among them are
		// destroyed by the next call.
		CaptureRoomActorsIntoExistingRoomSnapshot(RoomIndex, false);
	}
	DestroyAllDespawnableOrphanActorsInRoom(RoomIndex);
	FRoomPersistenceData& Hiding = GetRoomPersistenceData(RoomIndex);
	if (Hiding.bHideBegun || Hiding.bHidden)
	{
		Hiding.bLoadStateIsFaulty = true;
	}
	Hiding.bHideBegun = 1;
	SetRoomGameReady(RoomIndex, false);
}

void UMasterOverseer::OnRoomHidden(ALevelGenRoomStreamingActor* StreamActor)
{
	const int32 RoomIndex = ResolveEventRoom(StreamActor);
	// With no biome data there is no record that this event could update.
	if (RoomIndex == -1 || BiomeMaps.Num() == 0)
	{
		return;
	}
	FRoomPersistenceData& Record = GetRoomPersistenceData(RoomIndex);
	// The regular state at this point is what OnRoomBeginHide leaves behind: not ready, hide
	// begun, not hidden yet.
	const bool bExpected = !Record.bRoomIsGameReady && Record.bHideBegun && !Record.bHidden;
	if (!bExpected)
	{
		Record.bLoadStateIsFaulty = true;
		// An unexpected event is dropped only when the room really is shown. Otherwise the room is
		// hidden whatever the flags say, and the record follows.
		if (Record.IsRoomActuallyShown(this))
		{
			return;
		}
	}
	Record.bHidden = 1;
	const bool bReset = Record.bResetOnRoomUnload;
	Record.bRoomHiddenAtLeastOnce = true;
	// A reset asked for while the room was in use is carried out now that it is hidden. The
	// request is cleared afterwards, so the next hide does not reset the room again.
	if (bReset)
	{
		Record.Reset(this);
		GetRoomPersistenceData(RoomIndex).bResetOnRoomUnload = false;
	}
	GetRoomPersistenceData(RoomIndex).PruneInvalidRuntimeSpawnedTrackerlessActors_Internal();
}

void UMasterOverseer::OnRoomBeginShutdown(ALevelGenRoomStreamingActor* StreamActor)
{
}

// Cancels the pending despawn and puts back what the room's snapshot holds. Nothing is restored
// when the room has no snapshot data, none for its current sublevels, or an empty one.
void UMasterOverseer::OnRoomActivated(int32 RoomIndex, ERoomActivationEventType ActivationEventType)
{
	UWorld* World = GetWorld();
	if (!IsValid(World))
	{
		return;
	}
	// A client told to ignore snapshots leaves before the timer is cleared; OnRoomDeactivatedTimer
	// makes its own check for an active room.
	if (World->GetNetMode() == NM_Client && SpawningConsoleVariables::CVarIgnoreRoomSnapshotOnClient.GetValueOnGameThread())
	{
		return;
	}
	FRoomPersistenceData& Record = GetRoomPersistenceData(RoomIndex);
	if (Record.DeactivationTimerHandle.IsValid())
	{
		World->GetTimerManager().ClearTimer(Record.DeactivationTimerHandle);
		Record.DeactivationTimerHandle.Invalidate();
	}
	if (!Record.HasSnapshotData())
	{
		return;
	}
	const Fingerprint Current = GetRoomSublevelFingerprint(this, RoomIndex);
	// A snapshot belongs to one set of sublevels. A room that now has another set must not receive
	// actors captured under the old one.
	if (!DoesSublevelRoomSnapshotExistWithFingerprint(RoomIndex, Current))
	{
		return;
	}
	FRoomSnapshot& Snapshot = GetRoomPersistenceSnapshotByFingerprint(RoomIndex, Current);
	// Looked up again after the restore: the respawns may have moved the records.
	if (Snapshot.Num() > 0 && RestoreRoomStateFromSnapshot(Snapshot, RoomIndex, false, false))
	{
		// Emptied only after a successful restore, so a refused one keeps its entries for a later
		// activation, while a successful one is not applied twice.
		GetRoomPersistenceSnapshotByFingerprint(RoomIndex, Current).Empty(TEXT("restored"));
	}
}

void UMasterOverseer::OnRoomDeactivated(int32 RoomIndex, ERoomActivationEventType ActivationEventType)
{
	StartRoomDeactivationTimer(RoomIndex, MasterOverseerImpl::DeactivatedRoomDeactivationDelay);
}

void UMasterOverseer::StartRoomDeactivationTimer(int32 RoomIndex, float Delay)
{
	UWorld* World = GetWorld();
	if (RoomIndex == -1 || !IsValid(World))
	{
		return;
	}
	FRoomPersistenceData& Record = GetRoomPersistenceData(RoomIndex);
	// A timer that is already set is neither restarted nor extended. For example, a room activated
	// at second 5 has its handle cleared; deactivated at second 20, it gets a timer that fires at
	// second 30, and another deactivation at second 25 changes nothing.
	if (Record.DeactivationTimerHandle.IsValid())
	{
		return;
	}
	// The handle outlives the firing: only an activation or the biome's shutdown clears it, so a
	// room gets one timer between two activations.
	World->GetTimerManager().SetTimer(Record.DeactivationTimerHandle, FTimerDelegate::CreateUObject(this, &UMasterOverseer::OnRoomDeactivatedTimer, RoomIndex),
		MasterOverseerImpl::DeactivationTimerRate, false, Delay);
}

// The room may have changed during the delay, so its state is checked again: a room that is no
// longer ready, or that is active by now, keeps its despawnables.
void UMasterOverseer::OnRoomDeactivatedTimer(int32 RoomIndex)
{
	const URadudRoomActivationManager* Activation = URadudRoomActivationManager::Get(this);
	if (!GetRoomPersistenceData(RoomIndex).IsRoomGameReady() || (Activation != nullptr && Activation->IsRoomActive(RoomIndex)))
	{
		return;
	}
	DespawnDespawnablesInRoom(RoomIndex, true);
	GetRoomPersistenceSnapshotByFingerprint(RoomIndex, GetRoomSublevelFingerprint(this, RoomIndex));
}

// Visits the actors of the room's loaded levels. If several attribute actors are found, the last
// one visited stays cached.
void UMasterOverseer::CacheRoomActors_Internal(FRoomPersistenceData& RoomData, const ALevelGenRoomStreamingActor& StreamingActor, int32 RoomIndex)
{
	ForEachLoadedRoomLevelActor(StreamingActor, [this, &RoomData, RoomIndex](AActor& Actor)
	{
		if (Actor.IsActorBeingDestroyed())
		{
			return;
		}
		// Placed encounter enemies count once, the first time their room is shown.
		const AEnemyBase* Enemy = Cast<AEnemyBase>(&Actor);
		if (Enemy != nullptr && Enemy->IsPartOfEncounter() && !GetOnceUnloadedRooms().Contains(RoomIndex))
		{
			AddActorSpawnedByRoom(this, RoomIndex, &Actor);
		}
		if (ALevelGenRoomAttributeActor* Attributes = Cast<ALevelGenRoomAttributeActor>(&Actor))
		{
			RoomData.RoomAttributesActor = Attributes;
		}
	});
}

// Every reference or pointer into BiomeMaps is invalid after this call. The counter goes up with
// each reset, so a caller that compares two values of GetNumBiomeDataResets can tell that the data
// was dropped in between.
void UMasterOverseer::ResetAllBiomeData()
{
	++NumBiomeDataResets;
	BiomeMaps.Empty();
}
