// The level-generation actor's life: construction, play, ticking, and the generator's worker
// with the turns it takes with the game thread.
#include "LevelGenBaseActor.h"

#include "Async/GameThreadTasks.h"
#include "CorvainGameInstance.h"
#include "Engine/Engine.h"
#include "Engine/LevelStreaming.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/LevelGen/LevelGenCache.h"
#include "Game/LevelGen/LevelGenLog.h"
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"
#include "Game/LevelGen/LevelRuntimeConsoleVariables.h"
#include "SpatialGrid.h"
#include "HAL/Event.h"
#include "HAL/PlatformProcess.h"
#include "LevelGenMapIngame.h"
#include "LevelGenRoomInfo.h"
#include "LevelGenRoomInfos.h"
#include "Misc/QueuedThreadPool.h"
#include "UObject/Package.h"
#include "UObject/WeakObjectPtr.h"

DEFINE_LOG_CATEGORY(LevelGen);
DEFINE_LOG_CATEGORY(Streaming);

namespace
{
	// The clock counts 100-nanosecond ticks.
	constexpr double LevelGenSecondsPerTick = 1e-7;
	// How long the game thread waits for the generator before the watchdog speaks.
	constexpr uint32 GeneratorWatchdogMilliseconds = 5000;
}

/**
 * One generation pass on a worker of the shared pool. When the pass returns it posts the
 * completion to the game thread (which cannot run it yet: it waits for the generator), hands
 * the turn back, and as its very last touch of the actor clears bWorkerActive, so a game thread
 * that joined may free the events at once.
 */
class FLevelGenGeneratorWork final : public IQueuedWork
{
public:
	FLevelGenGeneratorWork(ALevelGenBaseActor* InActor, bool bInOffline)
		: Actor(InActor)
		, WeakActor(InActor)
		, bOffline(bInOffline)
	{
	}

	virtual void DoThreadedWork() override
	{
		Actor->RunLevelGeneration();
		TWeakObjectPtr<ALevelGenBaseActor> Weak = WeakActor;
		const bool bOfflinePass = bOffline;
		// The completion always reaches the game thread as a task; the worker never runs it.
		FGameThreadTasks::Enqueue([Weak, bOfflinePass]() {
			if (ALevelGenBaseActor* Self = Weak.Get())
			{
				Self->OnWorkerPassReturned(bOfflinePass);
			}
		});
		Release();
	}

	virtual void Abandon() override { Release(); }

private:
	void Release()
	{
		FEvent* Yield = Actor->GeneratorYieldEvent;
		FEvent* Done = Actor->WorkerDoneEvent;
		std::atomic<bool>& bActive = Actor->bWorkerActive;
		if (Yield != nullptr)
		{
			Yield->Trigger();
		}
		Done->Trigger();
		bActive.store(false);
		delete this;
	}

	ALevelGenBaseActor* Actor;
	TWeakObjectPtr<ALevelGenBaseActor> WeakActor;
	bool bOffline;
};

ALevelGenBaseActor::ALevelGenBaseActor()
	: SliceStartTime(FDateTime::UtcNow())
{
	PrimaryActorTick.bCanEverTick = true;
	PrimaryActorTick.bTickEvenWhenPaused = true;
	PrimaryActorTick.TickGroup = TG_PostPhysics;
	bIsLevelGenCacheEnabled = LevelRuntimeConsoleVariables::CVarLevelGenCacheEnabled.GetValueOnAnyThread() != 0;
	// The Distance heuristic needs one; levels may add their own in its place.
	CreateDefaultSubobject<USpatialGrid>(TEXT("SpatialGrid"));
}

void ALevelGenBaseActor::BeginPlay()
{
	StartBiome();
	Super::BeginPlay();
	SpatialGrid = FindComponentByClass<USpatialGrid>();
	CopyStreamingSettings();
	bIsClient = GetNetMode() == NM_Client;
	if (bIsClient)
	{
		bWaitingForMapData = true;
		bShouldKickoffOnLoad = false;
		BindMapTransferFailure();
	}
	KickoffGeneratorLoad();
}

void ALevelGenBaseActor::StartBiome()
{
	UBiomeManager* Biomes = UBiomeManager::Get(this);
	const UCorvainGameInstance* GameInstance = UCorvainGameInstance::Get(this);
	if (Biomes == nullptr || Biomes->GetAndCacheBootMode() != EBootMode::Shelter || (GameInstance != nullptr && GameInstance->IsTechDebugSingleLevelSet()))
	{
		return;
	}
	if (BiomeId == EBiome::NoBiome)
	{
		BiomeId = EBiome::AlienForest;
	}
	if (Biomes->BiomeTransitionSystem_Version == 1)
	{
		Biomes->SetCurrentBiome(BiomeId);
	}
	else if (Biomes->BiomeTransitionSystem_Version == 2)
	{
		Biomes->EnterBiome(BiomeId, nullptr, nullptr);
	}
}

void ALevelGenBaseActor::CopyStreamingSettings()
{
	using namespace LevelRuntimeConsoleVariables;
	StreamingHeuristic = static_cast<EStreamingHeuristic>(FMath::Clamp(CVarStreamingHeuristic.GetValueOnGameThread(), 0, 2));
	StreamingLODBehavior = static_cast<EStreamingLODBehavior>(FMath::Clamp(CVarStreamingLODBehavior.GetValueOnGameThread(), 0, 2));
	bLoadInAlwaysVisibleRooms = CVarStreamingLoadInAlwaysVisibleRooms.GetValueOnGameThread() != 0;
	bNeverUnloadRooms = CVarStreamingNeverUnloadRooms.GetValueOnGameThread() != 0;
	bNeverHideRooms = CVarStreamingNeverHideRooms.GetValueOnGameThread() != 0;
	const float Distance = (float)CVarStreamingDistance.GetValueOnGameThread();
	FocusExtents = FVector(Distance, Distance, (float)CVarStreamingHeight.GetValueOnGameThread());
}

void ALevelGenBaseActor::EndPlay(const EEndPlayReason::Type EndPlayReason)
{
	AbortGeneration();
	CancelLoads();
	UWorld* World = GetWorld();
	if (World != nullptr && !World->bIsTearingDown)
	{
		UBiomeManager* Biomes = UBiomeManager::Get(this);
		if (Biomes != nullptr && Biomes->GetAndCacheBootMode() == EBootMode::Shelter && Biomes->GetCurrentBiomeState() != EBiomeState::Incomplete)
		{
			Biomes->SetCurrentBiomeStateToShutdown();
			if (Biomes->BiomeTransitionSystem_Version == 1)
			{
				Biomes->SetCurrentBiome(EBiome::NoBiome);
			}
			else if (Biomes->BiomeTransitionSystem_Version == 2)
			{
				Biomes->EnterBiome(EBiome::NoBiome, nullptr, nullptr);
			}
		}
	}
	ForgetRoomGridObjects();
	for (ALevelGenRoomStreamingActor* Room : RoomActors)
	{
		if (IsValid(Room))
		{
			Room->Destroy();
		}
	}
	RoomActors.Empty();
	InitialLoadLevels.Empty();
	DeregisterPlayerFocuses();
	SpatialGrid = nullptr;
	Super::EndPlay(EndPlayReason);
}

void ALevelGenBaseActor::BeginDestroy()
{
	// An actor collected without ending play still never leaves a worker on its events.
	AbortGeneration();
	Super::BeginDestroy();
}

void ALevelGenBaseActor::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	ConsiderYieldToGeneratorThread();
	if (ShutdownState == 0)
	{
		UpdateStreamerPosition(DeltaSeconds);
		return;
	}
	if (ShutdownState == 1 && GLevelStreamingForceGCAfterLevelStreamedOut == 0)
	{
		if (!bShutdownGarbageCollected && AreAllRoomsReadyToBeCollected())
		{
			if (GEngine != nullptr)
			{
				GEngine->ForceGarbageCollection(false);
			}
			bShutdownGarbageCollected = true;
		}
		return;
	}
	// While the generator waits for a turn the actor keeps ticking, so the generator can finish.
	if (ShutdownState != 0 && !bGeneratorWaiting.load())
	{
		SetActorTickEnabled(false);
	}
}

bool ALevelGenBaseActor::AreAllRoomsReadyToBeCollected() const
{
	for (const ALevelGenRoomStreamingActor* Room : RoomActors)
	{
		if (IsValid(Room) && !Room->IsReadyToBeGarbageCollected())
		{
			return false;
		}
	}
	return true;
}

void ALevelGenBaseActor::SetRandomSeed(int32 NewSeed)
{
	Random.Initialize(NewSeed);
	bSeedGiven = true;
}

int32 ALevelGenBaseActor::HashNextSeed(int32 Seed)
{
	// The 32-bit integer hash of six shift-and-add steps.
	uint32 A = (uint32)Seed;
	A = (A + 0x7ed55d16u) + (A << 12);
	A = (A ^ 0xc761c23cu) ^ (A >> 19);
	A = (A + 0x165667b1u) + (A << 5);
	A = (A + 0xd3a2646cu) ^ (A << 9);
	A = (A + 0xfd7046c5u) + (A << 3);
	A = (A ^ 0xb55a4f09u) ^ (A >> 16);
	return (int32)A;
}

void ALevelGenBaseActor::CreateRoomInfos(const TArray<ULevelGenRoomInfo*>& Rooms)
{
	RoomInfos = NewObject<ULevelGenRoomInfos>(GetTransientPackage());
	for (ULevelGenRoomInfo* Room : Rooms)
	{
		RoomInfos->AddRoom(Room);
	}
}

void ALevelGenBaseActor::RunLevelGeneration()
{
	bGenerationPassDone.exchange(false);
	Random.Reset();
	ULevelGenMap* Map = GenerateMap();
	if (FinishedMap == nullptr)
	{
		FinishedMap = NewObject<ULevelGenMapIngame>(this);
	}
	if (FinishedMap->MapData == nullptr)
	{
		FinishedMap->MapData = Map;
	}
	bGenerationPassCompleted.store(true);
	bGenerationPassDone.exchange(true);
}

void ALevelGenBaseActor::RegenerateLevel()
{
	SyncGameThreadWithGenerator_Initialize(true);
	RunLevelGeneration();
	SyncGameThreadWithGenerator_Finalize();
}

void ALevelGenBaseActor::ConsiderYieldToGameThread()
{
	if (bSyncDisabled)
	{
		return;
	}
	++YieldPointCount;
	// A pass run directly on its thread has no one to hand over to; an aborted one runs out.
	if (GeneratorYieldEvent == nullptr || GeneratorResumeEvent == nullptr || bAbortGeneration.load())
	{
		return;
	}
	const double Elapsed = (double)(FDateTime::UtcNow().GetTicks() - SliceStartTime.GetTicks()) * LevelGenSecondsPerTick;
	if (Elapsed < GeneratorUpdateTimeslice)
	{
		return;
	}
	bGeneratorWaiting.exchange(true);
	GeneratorYieldEvent->Trigger();
	GeneratorResumeEvent->Wait();
	SliceStartTime = FDateTime::UtcNow();
}

void ALevelGenBaseActor::ConsiderYieldToGeneratorThread()
{
	bool bWaiting = true;
	if (!bGeneratorWaiting.compare_exchange_strong(bWaiting, false))
	{
		return;
	}
	GeneratorResumeEvent->Trigger();
	WaitWithWatchdog(GeneratorYieldEvent, TEXT("its turn"));
}

void ALevelGenBaseActor::WaitWithWatchdog(FEvent* Event, const TCHAR* What)
{
	if (!Event->Wait(GeneratorWatchdogMilliseconds))
	{
		UE_LOG(LevelGen, Warning, TEXT("The game thread has waited %u ms for the level generator to end %s"), GeneratorWatchdogMilliseconds, What);
		Event->Wait();
	}
}

void ALevelGenBaseActor::SyncGameThreadWithGenerator_Initialize(bool bDisable)
{
	// Events still held by a pass whose completion has not run yet are kept, not leaked.
	if (GeneratorYieldEvent == nullptr)
	{
		GeneratorYieldEvent = FPlatformProcess::GetSynchEventFromPool(false);
	}
	if (GeneratorResumeEvent == nullptr)
	{
		GeneratorResumeEvent = FPlatformProcess::GetSynchEventFromPool(false);
	}
	bSyncDisabled = bDisable;
}

void ALevelGenBaseActor::SyncGameThreadWithGenerator_Finalize()
{
	// The worker triggers the yield event on its way out: it is freed only once the worker is gone.
	JoinWorker();
	if (GeneratorYieldEvent)
	{
		FPlatformProcess::ReturnSynchEventToPool(GeneratorYieldEvent);
		GeneratorYieldEvent = nullptr;
	}
	if (GeneratorResumeEvent)
	{
		FPlatformProcess::ReturnSynchEventToPool(GeneratorResumeEvent);
		GeneratorResumeEvent = nullptr;
	}
	bSyncDisabled = false;
	bGeneratorWaiting.store(false);
}

void ALevelGenBaseActor::StartGenerationWorker(bool bOffline)
{
	JoinWorker();
	SyncGameThreadWithGenerator_Initialize(false);
	if (WorkerDoneEvent == nullptr)
	{
		WorkerDoneEvent = FPlatformProcess::GetSynchEventFromPool(true);
	}
	WorkerDoneEvent->Reset();
	bAbortGeneration.store(false);
	bWorkerActive.store(true);
	FEvent* YieldEvent = GeneratorYieldEvent;
	GThreadPool->AddQueuedWork(new FLevelGenGeneratorWork(this, bOffline));
	WaitWithWatchdog(YieldEvent, TEXT("its first slice"));
}

void ALevelGenBaseActor::OnWorkerPassReturned(bool bOffline)
{
	if (bAbortGeneration.load())
	{
		return;
	}
	SyncGameThreadWithGenerator_Finalize();
	if (bOffline)
	{
		OnOfflineGenerationComplete();
	}
	else
	{
		OnGenerationCompleted();
	}
}

void ALevelGenBaseActor::JoinWorker()
{
	if (!bWorkerActive.load())
	{
		return;
	}
	WaitWithWatchdog(WorkerDoneEvent, TEXT("its pass"));
	// The worker's last store follows the event; it touches nothing of the actor afterwards.
	while (bWorkerActive.load())
	{
		FPlatformProcess::Sleep(0.f);
	}
}

void ALevelGenBaseActor::AbortGeneration()
{
	if (bWorkerActive.load())
	{
		bAbortGeneration.store(true);
		// A generator parked at a yield point gets one last turn and runs out without yielding.
		bool bWaiting = true;
		if (bGeneratorWaiting.compare_exchange_strong(bWaiting, false))
		{
			GeneratorResumeEvent->Trigger();
		}
		JoinWorker();
	}
	SyncGameThreadWithGenerator_Finalize();
	if (WorkerDoneEvent != nullptr)
	{
		FPlatformProcess::ReturnSynchEventToPool(WorkerDoneEvent);
		WorkerDoneEvent = nullptr;
	}
}

void ALevelGenBaseActor::KickoffOfflineGeneration()
{
	if (FinishedMap)
	{
		SetMapFinished(false);
		FinishedMap->MapData = nullptr;
		ResetDebugInfo();
	}
	else
	{
		FinishedMap = NewObject<ULevelGenMapIngame>(this);
	}
	StartGenerationWorker(true);
}

void ALevelGenBaseActor::OnOfflineGenerationComplete()
{
	SetMapFinished(true);
	OnMapGeneratedOffline.Broadcast(this, Random.GetInitialSeed());
}
