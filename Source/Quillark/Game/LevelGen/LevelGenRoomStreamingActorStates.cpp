// The room streaming actor's states: loading and showing its chunks.
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"

#include "CorvainLevelScriptActor.h"
#include "Engine/Level.h"
#include "Engine/LevelStreamingDynamic.h"
#include "Engine/World.h"
#include "Game/LevelGen/LevelGenLog.h"
#include "Game/LevelGen/LevelGenNetworkActor.h"
#include "Game/LevelGen/LevelGenRoomSublevelSelector.h"
#include "Game/LevelGen/LevelRuntimeConsoleVariables.h"
#include "Game/LevelGen/LevelStreamingEventProxy.h"
#include "HAL/PlatformTime.h"

namespace
{
	// A client whose network actor never answers says so once, after this long.
	constexpr float ClientWaitDiagnosticSeconds = 30.f;

	bool UsesNetworkActor()
	{
		return LevelRuntimeConsoleVariables::CVarUseLevelStreamingNetworkActor.GetValueOnGameThread();
	}

	// Callers use this before touching the network actor, because one already being destroyed can
	// still pass a plain null test.
	bool IsLiveNetworkActor(const ALevelGenNetworkActor* Network)
	{
		return IsValid(Network) && !Network->IsActorBeingDestroyed();
	}
}

// Starts a load, or defers it while the network actor is absent, has no answer for this room, or
// the client delay is still running. A deferred load keeps its first start time, so repeated calls
// measure the whole wait.
void ALevelGenRoomStreamingActor::BeginLoad()
{
	GetDesiredTargetState();
	UWorld* World = GetWorld();
	const float Now = World != nullptr ? static_cast<float>(World->GetTimeSeconds()) : 0.f;
	if (!bLoadDeferred)
	{
		LoadDeferStart = Now;
	}
	ALevelGenNetworkActor* Network = GetLevelGenNetworkActor();
	const float Delay = LevelRuntimeConsoleVariables::CVarClientLevelLoadDelay.GetValueOnGameThread();
	// The delay holds back network clients only. With a delay of 5 and a first attempt at 100 s,
	// calls before 105 s are deferred.
	const bool bWaitForDelay = Delay > 0.f && World != nullptr && !World->bIsTearingDown && World->GetNetMode() == NM_Client && Now - LoadDeferStart < Delay;
	if (UsesNetworkActor() && (!IsLiveNetworkActor(Network) || !Network->CanLoadRoom(RoomIndex) || bWaitForDelay))
	{
		// Reported once per wait; the flag is cleared when a load goes through.
		if (!bClientWaitReported && Now - LoadDeferStart >= ClientWaitDiagnosticSeconds)
		{
			bClientWaitReported = true;
			UE_LOG(Streaming, Warning, TEXT("Room %d has waited %.0f s for the host's sublevel choices"), RoomIndex, Now - LoadDeferStart);
		}
		bLoadDeferred = true;
		SetActorTickEnabled(true);
		return;
	}
	bLoadDeferred = false;
	bClientWaitReported = false;
	DoBeginLoad();
}

// Decides chunk by chunk what to load, requests it and records the choice. OnLevelLoaded finishes
// the job once all levels have arrived, unless everything is already there.
void ALevelGenRoomStreamingActor::DoBeginLoad()
{
	PendingOperation = ERoomStreamingOperation::Loading;
	// Zero-based index of this load: on the first one ShouldLoadLevel gets 0, while
	// OnLevelSelectedForLoad below gets 1.
	const int32 LoadIndex = NumTimesLoaded++;
	StampNow(RequestLoadAt);
	LoadStartTime = FPlatformTime::Seconds();
	// Start and end are equal until CompleteLoad, so an unfinished load has a duration of zero.
	LoadEndTime = LoadStartTime;
	HandleCountForStreamingPurposes = 0;
	bFailedLevelReported = false;
	if (Selector != nullptr)
	{
		Selector->PrepareForLevelLoads();
	}
	ALevelGenNetworkActor* Network = GetLevelGenNetworkActor();
	bool bWroteEntry = false;
	bool bFirstOfLoad = true;
	for (FLevelChunk& Chunk : StreamingHandles)
	{
		if (Chunk.NeverLODs)
		{
			// Never-LOD levels bypass the selector and the network; they are only requested if
			// something had switched them off.
			if (Chunk.FullLevel != nullptr && !Chunk.FullLevel->ShouldBeLoaded())
			{
				++HandleCountForStreamingPurposes;
				Chunk.FullLevel->SetShouldBeLoaded(true);
			}
			continue;
		}
		bool bSkip = false;
		if (!ShouldLoadChunk(Chunk, LoadIndex, Network, bSkip, bWroteEntry) || bSkip)
		{
			continue;
		}
		++HandleCountForStreamingPurposes;
		if (Selector != nullptr)
		{
			Selector->OnLevelSelectedForLoad(Chunk.LevelName, NumTimesLoaded);
		}
		if (Chunk.FullLevel != nullptr && !Chunk.FullLevel->ShouldBeLoaded())
		{
			// Passes the current visibility flag along, so that loading does not change what is
			// shown.
			RequestLevel(Chunk.FullLevel, true, Chunk.FullLevel->GetShouldBeVisibleFlag(), true);
		}
		RecordSelection(Chunk, bFirstOfLoad);
		bFirstOfLoad = false;
	}
	if (bWroteEntry)
	{
		// Network cannot be null here, because bWroteEntry is only set after the actor was found
		// live. One update after the loop covers all entries.
		Network->ForceNetUpdate();
	}
	// Nothing chosen (or every level already resident): the load is complete now.
	if (AreAllLevelsLoaded())
	{
		CompleteLoad();
		return;
	}
	CheckFailedLevels();
}

// Whoever decides for itself asks the selector and publishes the answer in the network actor's
// cache; others read that cache. With the network actor switched off, each side asks its own
// selector and only a deciding side publishes. No selector means every level loads.
bool ALevelGenRoomStreamingActor::ShouldLoadChunk(const FLevelChunk& Chunk, int32 LoadIndex, ALevelGenNetworkActor* Network, bool& bOutSkip, bool& bOutWroteEntry)
{
	if (DecidesItself() || !UsesNetworkActor())
	{
		const bool bLoad = Selector == nullptr || Selector->ShouldLoadLevel(Chunk.LevelName, LoadIndex);
		if (DecidesItself() && IsLiveNetworkActor(Network))
		{
			Network->GetOrCreateCacheEntry(RoomIndex, Chunk.LevelName).bLoadLevel = bLoad;
			bOutWroteEntry = true;
		}
		return bLoad;
	}
	if (!IsLiveNetworkActor(Network))
	{
		// No answer is available, which differs from a refusal, so the chunk is marked as skipped.
		bOutSkip = true;
		return false;
	}
	return Network->ShouldLoadLevel(RoomIndex, Chunk.LevelName);
}

void ALevelGenRoomStreamingActor::RecordSelection(const FLevelChunk& Chunk, bool bFirstOfLoad)
{
	if (Selector == nullptr)
	{
		return;
	}
	Selector->SelectedLevels.Add(Chunk.LevelName);
	if (bFirstOfLoad)
	{
		// Cleared at the first selection rather than at the start of the load, so a load that
		// selects nothing keeps the previous list. SelectedLevels is emptied in BeginUnload
		// instead.
		Selector->LastSelectedLevels.Empty();
	}
	Selector->LastSelectedLevels.Add(Chunk.LevelName);
}

// Runs for each regular level, but only the call that finds all levels loaded completes the load.
// The Hidden test drops calls that come after completion.
void ALevelGenRoomStreamingActor::OnLevelLoaded(ULevelStreamingDynamic* Level)
{
	if (IsWorldTornDown() || CurrentState == ERoomState::Hidden || !AreAllLevelsLoaded())
	{
		return;
	}
	CompleteLoad();
}

void ALevelGenRoomStreamingActor::CompleteLoad()
{
	StampNow(LoadedAt);
	LoadEndTime = FPlatformTime::Seconds();
	// State and operation are settled before the broadcast, so listeners see a loaded, idle room.
	// Reacting comes last because it may start the next operation.
	CurrentState = ERoomState::Hidden;
	PendingOperation = ERoomStreamingOperation::None;
	OnRoomLoaded.Broadcast(this);
	ReactToPotentialNewDesiredState();
}

// Shows the main level first and marks the other chosen levels as pending; OnLevelShown releases
// them when the main level is visible.
void ALevelGenRoomStreamingActor::BeginShow()
{
	GetDesiredTargetState();
	PendingOperation = ERoomStreamingOperation::Showing;
	StampNow(RequestVisibleAt);
	OnRoomBeginShow.Broadcast(this);
	ALevelGenNetworkActor* Network = GetLevelGenNetworkActor();
	const bool bPopFix = UseTimelessTowerLodPopFix();
	bool bWroteEntry = false;
	for (int32 Index = 0; Index < StreamingHandles.Num(); ++Index)
	{
		FLevelChunk& Chunk = StreamingHandles[Index];
		// Clears the mark left by SetupLevelChunk or an earlier show, so a chunk rejected below is
		// not released by OnLevelShown.
		Chunk.bPendingVisibility = false;
		if (!Chunk.NeverLODs)
		{
			bool bSkip = false;
			if (!ShouldShowChunk(Chunk, Network, bSkip, bWroteEntry) || bSkip)
			{
				continue;
			}
			// With the pop fix, the low-detail level stays until CompleteShow, so it covers the
			// time in which the full levels appear.
			if (!bPopFix && Chunk.HLODLevel != nullptr)
			{
				RequestVisible(Chunk.HLODLevel, false);
			}
		}
		if (Chunk.FullLevel == nullptr || Chunk.FullLevel->GetShouldBeVisibleFlag())
		{
			continue;
		}
		// Only the main level shows now; the others follow once it is visible.
		Chunk.bPendingVisibility = Index > 0;
		if (Index == 0)
		{
			RequestVisible(Chunk.FullLevel, true);
		}
	}
	if (bWroteEntry)
	{
		Network->ForceNetUpdate();
	}
	if (AreAllLevelsVisible() && !IsAnyLevelVisible() && !ShouldAnyLevelBeVisible())
	{
		// No level to show: the room is shown as it stands.
		CompleteShow();
		return;
	}
	CheckFailedLevels();
}

bool ALevelGenRoomStreamingActor::ShouldShowChunk(const FLevelChunk& Chunk, ALevelGenNetworkActor* Network, bool& bOutSkip, bool& bOutWroteEntry)
{
	if (DecidesItself() || !UsesNetworkActor())
	{
		const bool bShow = Selector == nullptr || Selector->ShouldShowLevel(Chunk.LevelName);
		if (DecidesItself() && IsLiveNetworkActor(Network))
		{
			FLevelLoadNetworkCacheEntry& Entry = Network->GetOrCreateCacheEntry(RoomIndex, Chunk.LevelName);
			Entry.bShowLevel = bShow;
			// The load choice was written in ShouldLoadChunk; with the show choice added, the
			// entry holds both.
			Entry.bFullyCalculated = true;
			bOutWroteEntry = true;
		}
		return bShow;
	}
	if (!IsLiveNetworkActor(Network))
	{
		bOutSkip = true;
		return false;
	}
	return Network->ShouldShowLevel(RoomIndex, Chunk.LevelName);
}

void ALevelGenRoomStreamingActor::OnLevelShown(ULevelStreamingDynamic* Level)
{
	if (IsWorldTornDown())
	{
		return;
	}
	if (Level != nullptr)
	{
		if (ACorvainLevelScriptActor* Script = Cast<ACorvainLevelScriptActor>(Level->GetLevelScriptActor()))
		{
			// Gives the level's script a way back to the room that streamed it.
			Script->LevelGenRoomStreamingActor = this;
		}
	}
	if (StreamingHandles.Num() > 0 && StreamingHandles[0].FullLevel == Level)
	{
		for (FLevelChunk& Chunk : StreamingHandles)
		{
			if (Chunk.bPendingVisibility)
			{
				RequestVisible(Chunk.FullLevel, true);
				Chunk.bPendingVisibility = false;
			}
		}
	}
	// Levels shown outside a show operation must not complete one, hence the IsShowing test.
	if (IsShowing() && AreAllLevelsVisible())
	{
		CompleteShow();
	}
}

void ALevelGenRoomStreamingActor::CompleteShow()
{
	if (UseTimelessTowerLodPopFix())
	{
		for (const FLevelChunk& Chunk : StreamingHandles)
		{
			if (!Chunk.NeverLODs && Chunk.HLODLevel != nullptr)
			{
				RequestVisible(Chunk.HLODLevel, false);
			}
		}
	}
	StampNow(VisibleAt);
	CurrentState = ERoomState::Visible;
	PendingOperation = ERoomStreamingOperation::None;
	UE_LOG(Streaming, Log, TEXT("room %d shown"), RoomIndex);
	OnRoomShown.Broadcast(this);
	// Tested after the broadcast, so a world torn down in the meantime starts no further
	// operation.
	if (!IsWorldTornDown())
	{
		ReactFromCompletion();
	}
}

// Swaps the full levels for the low-detail ones and leaves never-LOD levels alone.
// PendingOperation has to be set first, because OnLevelHidden ignores calls while the room is not
// hiding.
void ALevelGenRoomStreamingActor::BeginHide()
{
	GetDesiredTargetState();
	PendingOperation = ERoomStreamingOperation::Hiding;
	OnRoomBeginHide.Broadcast(this);
	for (const FLevelChunk& Chunk : StreamingHandles)
	{
		if (Chunk.NeverLODs)
		{
			continue;
		}
		if (Chunk.HLODLevel != nullptr)
		{
			// Requested before the full level is hidden, to keep the gap between the two small.
			RequestVisible(Chunk.HLODLevel, true);
		}
		if (Chunk.FullLevel != nullptr && Chunk.FullLevel->GetShouldBeVisibleFlag())
		{
			RequestVisible(Chunk.FullLevel, false);
		}
	}
	if (!IsAnyLevelVisible())
	{
		// Nothing was visible (a room whose levels failed): hidden at once.
		OnLevelHidden(nullptr);
	}
}

void ALevelGenRoomStreamingActor::OnLevelHidden(ULevelStreamingDynamic* Level)
{
	if (IsWorldTornDown() || IsAnyLevelVisible() || !IsHiding())
	{
		return;
	}
	// Hidden means loaded but not shown, the same state in which CompleteLoad leaves the room.
	CurrentState = ERoomState::Hidden;
	PendingOperation = ERoomStreamingOperation::None;
	UE_LOG(Streaming, Log, TEXT("room %d hidden"), RoomIndex);
	OnRoomHidden.Broadcast(this);
	ReactToPotentialNewDesiredState();
}

void ALevelGenRoomStreamingActor::BeginUnload()
{
	GetDesiredTargetState();
	PendingOperation = ERoomStreamingOperation::Unloading;
	StampNow(RequestUnloadAt);
	++NumTimesUnloaded;
	OnRoomBeginUnload.Broadcast(this);
	for (const FLevelChunk& Chunk : StreamingHandles)
	{
		// Never-LOD levels stay loaded through an ordinary unload; only Shutdown lets them go.
		if (!Chunk.NeverLODs && Chunk.FullLevel != nullptr && Chunk.FullLevel->ShouldBeLoaded())
		{
			RequestLevel(Chunk.FullLevel, false, Chunk.FullLevel->GetShouldBeVisibleFlag(), true);
		}
	}
	if (Selector != nullptr)
	{
		Selector->SelectedLevels.Empty();
	}
	ALevelGenNetworkActor* Network = GetLevelGenNetworkActor();
	if (DecidesItself() && IsLiveNetworkActor(Network))
	{
		// Drops the published choices, so that clients do not reuse them for the room's next load.
		Network->InvalidateCachedRoom(RoomIndex);
		Network->ForceNetUpdate();
	}
	if (AreAllLevelsUnloaded())
	{
		// Nothing was resident: unloaded at once.
		OnLevelUnloaded(nullptr);
	}
}

void ALevelGenRoomStreamingActor::OnLevelUnloaded(ULevelStreamingDynamic* Level)
{
	if (IsWorldTornDown() || CurrentState == ERoomState::Unloaded || !AreAllLevelsUnloaded())
	{
		return;
	}
	StampNow(UnloadedAt);
	RequestLoadAt.Empty();
	LoadedAt.Empty();
	RequestVisibleAt.Empty();
	VisibleAt.Empty();
	bForceReloadTriggered = false;
	CurrentState = ERoomState::Unloaded;
	PendingOperation = ERoomStreamingOperation::None;
	OnRoomUnloaded.Broadcast(this);
	// During shutdown the room seeks no new state. It finishes here if the LOD levels are already
	// gone; otherwise the last OnLODLevelUnloaded call finishes it, so either order works.
	if (!bShuttingDown.load())
	{
		ReactToPotentialNewDesiredState();
	}
	else if (LoadedLODCount.load() == 0)
	{
		ShutdownFinished();
	}
}

// Releases the LOD levels, then either finishes at once or lets the state machine wind the room
// down. The guard lets it run once only, since bShutdownAnnounced stays set.
void ALevelGenRoomStreamingActor::Shutdown()
{
	if (bShuttingDown.load() || bShutdownFinished.load() || bShutdownAnnounced)
	{
		return;
	}
	bShutdownAnnounced = true;
	bShuttingDown.store(true);
	bLoadDeferred = false;
	OnRoomBeginShutdown.Broadcast(this);
	for (FLevelChunk& Chunk : StreamingHandles)
	{
		if (Chunk.NeverLODs && Chunk.FullLevel != nullptr)
		{
			RequestLevel(Chunk.FullLevel, false, false, false);
			if (Chunk.FullLevelEventProxy != nullptr)
			{
				// Never-LOD levels do not normally report to OnLevelUnloaded. During shutdown they
				// must, so the room is checked again when one of them goes last.
				Chunk.FullLevelEventProxy->OnLevelUnloaded.AddUniqueDynamic(this, &ALevelGenRoomStreamingActor::OnLevelUnloaded);
			}
		}
		if (Chunk.HLODLevel != nullptr)
		{
			RequestLevel(Chunk.HLODLevel, false, false, false);
		}
	}
	if (CurrentState != ERoomState::Unloaded || IsBusy() || LoadedLODCount.load() != 0)
	{
		ReactToPotentialNewDesiredState();
		return;
	}
	for (const FLevelChunk& Chunk : StreamingHandles)
	{
		// The room may count as unloaded while a level is still streaming out. Failed levels are
		// excluded so that they cannot hold up the shutdown.
		if (Chunk.FullLevel != nullptr && Chunk.FullLevel->GetCurrentState() != ELevelStreamingState::Unloaded && !IsLevelFailed(Chunk.FullLevel))
		{
			ReactToPotentialNewDesiredState();
			return;
		}
	}
	ShutdownFinished();
}

void ALevelGenRoomStreamingActor::ShutdownFinished()
{
	// Finished is set before shutting down is cleared, so another thread never sees both flags
	// false in between.
	bShutdownFinished.store(true);
	bShuttingDown.store(false);
	SetActorTickEnabled(true);
}

void ALevelGenRoomStreamingActor::OnLODLevelLoaded()
{
	if (IsWorldTornDown())
	{
		return;
	}
	// fetch_add returns the old value, so adding 1 gives the tally including this level.
	const int32 Count = LoadedLODCount.fetch_add(1) + 1;
	// With one low-detail and two never-LOD levels the total is 3, so the third load to arrive
	// during shutdown asks all of them to unload again.
	if (bShuttingDown.load() && Count == LevelsForLODStreaming)
	{
		for (const FLevelChunk& Chunk : StreamingHandles)
		{
			if (Chunk.NeverLODs && Chunk.FullLevel != nullptr)
			{
				Chunk.FullLevel->SetShouldBeLoaded(false);
			}
			if (Chunk.HLODLevel != nullptr)
			{
				Chunk.HLODLevel->SetShouldBeLoaded(false);
			}
		}
	}
}

void ALevelGenRoomStreamingActor::OnLODLevelUnloaded()
{
	if (IsWorldTornDown())
	{
		return;
	}
	const int32 Count = LoadedLODCount.fetch_sub(1) - 1;
	// Counterpart to OnLevelUnloaded: the shutdown ends here when the regular levels went first
	// and this was the last LOD level.
	if (bShuttingDown.load() && Count == 0 && CurrentState == ERoomState::Unloaded)
	{
		ShutdownFinished();
	}
}

// Reuses the cached actor while it lives and looks for another once it is gone. Null is a normal
// result, for instance during world teardown, so callers check it before use.
ALevelGenNetworkActor* ALevelGenRoomStreamingActor::GetLevelGenNetworkActor()
{
	if (IsLiveNetworkActor(NetworkActor))
	{
		return NetworkActor;
	}
	UWorld* World = GetWorld();
	if (World == nullptr || World->bIsTearingDown)
	{
		return nullptr;
	}
	ALevelGenNetworkActor* Found = ALevelGenNetworkActor::FindInWorld(World);
	if (Found == nullptr)
	{
		return nullptr;
	}
	NetworkActor = Found;
	// A client checks the host's entries against its own map.
	NetworkActor->UseMap(Map);
	return NetworkActor;
}
