#include "LevelGenBaseActor.h"

#include "Async/GameThreadTasks.h"
#include "Async/TaskPool.h"
#include "HAL/Event.h"
#include "HAL/PlatformProcess.h"
#include "LevelGenMapIngame.h"
#include "LevelGenRoomInfo.h"
#include "LevelGenRoomInfos.h"
#include "UObject/Package.h"
#include "UObject/WeakObjectPtr.h"

namespace
{
	// The clock counts 100-nanosecond ticks.
	constexpr double LevelGenSecondsPerTick = 1e-7;
}

ALevelGenBaseActor::ALevelGenBaseActor()
	: SliceStartTime(FDateTime::UtcNow())
{
	PrimaryActorTick.bCanEverTick = true;
	PrimaryActorTick.bTickEvenWhenPaused = true;
	PrimaryActorTick.TickGroup = TG_PostPhysics;
}

void ALevelGenBaseActor::BeginPlay()
{
	bIsClient = GetNetMode() == NM_Client;
	Super::BeginPlay();
}

void ALevelGenBaseActor::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	ConsiderYieldToGeneratorThread();
}

void ALevelGenBaseActor::SetMapDataReceivedFromServer(ULevelGenMap* Map)
{
	if (FinishedMap == nullptr)
	{
		FinishedMap = NewObject<ULevelGenMapIngame>(this);
	}
	FinishedMap->MapData = Map;
}

void ALevelGenBaseActor::Shutdown(FLevelGenShutdownComplete OnComplete)
{
	InitiateShutDown();
	const UObject* Target = OnComplete.GetUObject();
	if (Target != nullptr && Target->FindFunction(OnComplete.GetFunctionName()) != nullptr)
	{
		OnComplete.Execute(this);
	}
}

void ALevelGenBaseActor::SetRandomSeed(int32 NewSeed)
{
	Random.Initialize(NewSeed);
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
	bGenerationRunReturned.store(false);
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
	bGenerationRunReturned.store(true);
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
	// A pass run directly on its thread has no one to hand over to.
	if (GeneratorYieldEvent == nullptr || GeneratorResumeEvent == nullptr)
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
	GeneratorYieldEvent->Wait();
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
	SyncGameThreadWithGenerator_Initialize(false);
	FEvent* YieldEvent = GeneratorYieldEvent;
	TWeakObjectPtr<ALevelGenBaseActor> WeakThis(this);
	FTaskPool::Get().Enqueue([this, YieldEvent, WeakThis]() {
		RunLevelGeneration();
		// The completion always reaches the game thread as a task; the worker never runs it.
		FGameThreadTasks::Enqueue([WeakThis]() {
			if (ALevelGenBaseActor* Self = WeakThis.Get())
			{
				Self->SyncGameThreadWithGenerator_Finalize();
				Self->OnOfflineGenerationComplete();
			}
		});
		YieldEvent->Trigger();
	});
	YieldEvent->Wait();
}

void ALevelGenBaseActor::OnOfflineGenerationComplete()
{
	SetMapFinished(true);
	OnMapGeneratedOffline.Broadcast(this, Random.GetInitialSeed());
}

void ALevelGenBaseActor::SetStreamingMode(APlayerState* PlayerState, EStreamerFocusMode Mode, bool bForce)
{
	if (PlayerState != nullptr)
	{
		StreamingModes.Add(PlayerState, Mode);
	}
}

EStreamerFocusMode ALevelGenBaseActor::GetStreamingMode(const APlayerState* PlayerState) const
{
	const EStreamerFocusMode* Mode = StreamingModes.Find(const_cast<APlayerState*>(PlayerState));
	return Mode != nullptr ? *Mode : EStreamerFocusMode::Normal;
}
