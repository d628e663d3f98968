/*
 * Moves one room between unloaded, hidden and visible according to two atomic holder counts. A
 * count change, a forced reload or a postponed reaction ends in ReactFromCompletion, which
 * compares CurrentState with GetDesiredTargetState and picks the next step unless one is still
 * pending. The level predicates tell when a step is done and treat a level that failed to load as
 * finished. The primary tick covers work that no level event reports, and the secondary tick
 * repeats a reaction that fell inside the world's streaming update. While the room shuts down, its
 * counts no longer matter and changes to them are refused.
 */
#include "Game/LevelGen/LevelGenRoomStreamingActor.h"

#include "Engine/Engine.h"
#include "Engine/Level.h"
#include "Engine/LevelStreamingDynamic.h"
#include "Engine/World.h"
#include "Game/LevelGen/LevelGenLog.h"
#include "Game/LevelGen/LevelStreamingEventProxy.h"
#include "GameFramework/PlayerController.h"
#include "Net/UnrealNetwork.h"
#include "ZRNTweakable.h"

namespace
{
	TZRNTweakable<bool> LodPopFix(TEXT("corvain_levelgenstreamingactor_lod_pop_fix"), true, true, 0.f, 1.f);
}

ALevelGenRoomStreamingActor::ALevelGenRoomStreamingActor()
{
	InitTicks();
}

ALevelGenRoomStreamingActor::ALevelGenRoomStreamingActor(const FObjectInitializer& ObjectInitializer)
	: Super(ObjectInitializer)
{
	InitTicks();
}

void ALevelGenRoomStreamingActor::InitTicks()
{
	// Both ticks run only while the room needs them: a deferred load, a shutdown to finish, a
	// forced collection, or a reaction put off past the world's streaming update.
	PrimaryActorTick.bCanEverTick = true;
	PrimaryActorTick.bStartWithTickEnabled = false;
	PrimaryActorTick.bTickEvenWhenPaused = true;
	PrimaryActorTick.TickGroup = TG_PostUpdateWork;
	SecondaryActorTick.bCanEverTick = true;
	SecondaryActorTick.bStartWithTickEnabled = false;
	SecondaryActorTick.bTickEvenWhenPaused = true;
	// The last tick group puts a postponed reaction behind the frame's other work, when the
	// streaming update that blocked it is over.
	SecondaryActorTick.TickGroup = TG_LastDemotable;
}

void ALevelGenRoomStreamingActor::IncrementActiveCount(const UObject* Context, FName Reason)
{
	if (bShuttingDown.load())
	{
		return;
	}
	ActiveCount.fetch_add(1);
	ReactToPotentialNewDesiredState();
}

void ALevelGenRoomStreamingActor::DecrementActiveCount(const UObject* Context, FName Reason)
{
	if (DecrementCount(ActiveCount, bNeverDecrementActiveCount, TEXT("active"), Context, Reason))
	{
		ReactToPotentialNewDesiredState();
	}
}

void ALevelGenRoomStreamingActor::Show(const UObject* Context, FName Reason)
{
	if (bShuttingDown.load())
	{
		return;
	}
	VisibleCount.fetch_add(1);
	ReactToPotentialNewDesiredState();
}

void ALevelGenRoomStreamingActor::Hide(const UObject* Context, FName Reason)
{
	if (DecrementCount(VisibleCount, bNeverDecrementVisibleCount, TEXT("visible"), Context, Reason))
	{
		ReactToPotentialNewDesiredState();
	}
}

// With both counts at 1, releasing the visible one first makes the room want Hidden, and releasing
// the active one then makes it want Unloaded. A visible count alone would still keep the room
// Visible, whatever the active count says.
void ALevelGenRoomStreamingActor::ModifyActiveCount(const UObject* Context, bool bActivate, FName Reason)
{
	if (bActivate)
	{
		IncrementActiveCount(Context, Reason);
		Show(Context, Reason);
		return;
	}
	Hide(Context, Reason);
	DecrementActiveCount(Context, Reason);
}

// Returns true only when one holder was really removed, so callers react only to a real change.
bool ALevelGenRoomStreamingActor::DecrementCount(std::atomic<int32>& Count, bool bNeverDecrement, const TCHAR* CountName, const UObject* Context, FName Reason)
{
	if (bNeverDecrement || bShuttingDown.load())
	{
		return false;
	}
	int32 Current = Count.load();
	do
	{
		// A failed exchange reloads Current, so this check runs again on the fresh value. If two
		// threads release a count of 1, one brings it to 0 and the other then reads 0 and is
		// refused, so the count cannot go negative.
		if (Current <= 0)
		{
			// A release nobody took would take the room away from the holders that remain.
			UE_LOG(Streaming, Warning, TEXT("Room %d: %s count released at 0 by %s (%s); ignored"), RoomIndex, CountName, *GetNameSafe(Context), *Reason.ToString());
			checkSlow(Current > 0);
			return false;
		}
	} while (!Count.compare_exchange_weak(Current, Current - 1));
	return true;
}

// The order is the priority: shutdown, forced reload, visible count, active count. The call is not
// a pure query, because it can end a forced reload or switch the tick on.
ERoomState ALevelGenRoomStreamingActor::GetDesiredTargetState()
{
	if (bShuttingDown.load())
	{
		return ERoomState::Unloaded;
	}
	if (bForceReloadTriggered)
	{
		if (CurrentState != ERoomState::Unloaded || IsBusy())
		{
			if (GLevelStreamingForceGCAfterLevelStreamedOut == 0)
			{
				// The engine forces no collection of its own in this mode, so the tick has to run
				// for TickForcedReloadCollection to request one.
				SetActorTickEnabled(true);
			}
			return ERoomState::Unloaded;
		}
		// The room is unloaded and idle, so the unload half of the reload is over. From here the
		// counts decide again, and a visible count of 1 makes this same call return Visible.
		bForceReloadTriggered = false;
	}
	if (VisibleCount.load() > 0)
	{
		return ERoomState::Visible;
	}
	return ActiveCount.load() > 0 ? ERoomState::Hidden : ERoomState::Unloaded;
}

void ALevelGenRoomStreamingActor::ReactToPotentialNewDesiredState()
{
	if (IsWorldTornDown())
	{
		return;
	}
	ReactFromCompletion();
}

// Takes one step along the chain, relying on the order Unloaded 0, Hidden 1, Visible 2. A Visible
// room that should be Unloaded hides first, and an Unloaded room that should be Visible loads
// first; the remaining step needs a later reaction.
void ALevelGenRoomStreamingActor::ReactFromCompletion()
{
	// During a shutdown AreAllLevelsUnloaded also counts the NeverLODs chunks, so a room already
	// marked Unloaded can still have levels to wait for.
	if (bShuttingDown.load() && CurrentState == ERoomState::Unloaded && !IsBusy() && !AreAllLevelsUnloaded())
	{
		// The unload events of the levels still loaded complete the shutdown.
		CurrentState = ERoomState::Hidden;
		PendingOperation = ERoomStreamingOperation::Unloading;
		return;
	}
	const ERoomState Desired = GetDesiredTargetState();
	// This must come before the busy check, since it may replace a pending unload with a load. If
	// that load finishes at once, the room is Hidden and idle, and the branches below can go
	// straight on to BeginShow.
	HandleReloadingWithNoImmediateGC(Desired);
	if (IsBusy())
	{
		return;
	}
	if (CurrentState == ERoomState::Visible && Desired < ERoomState::Visible)
	{
		BeginHide();
	}
	else if (CurrentState == ERoomState::Hidden && Desired == ERoomState::Unloaded)
	{
		BeginUnload();
	}
	else if (CurrentState == ERoomState::Hidden && Desired == ERoomState::Visible)
	{
		BeginShow();
	}
	else if (CurrentState == ERoomState::Unloaded && Desired != ERoomState::Unloaded)
	{
		BeginLoad();
	}
}

void ALevelGenRoomStreamingActor::HandleReloadingWithNoImmediateGC(ERoomState Desired)
{
	if (GLevelStreamingForceGCAfterLevelStreamedOut != 0)
	{
		return;
	}
	UWorld* World = GetWorld();
	// The code below calls UpdateLevelStreaming, which must not be entered again from inside
	// itself, so the secondary tick repeats the reaction later.
	if (World != nullptr && World->IsUpdatingLevelStreaming())
	{
		SetSecondaryActorTickEnabled(true);
		return;
	}
	// A forced reload keeps Desired at Unloaded while the room is busy, so it leaves here and its
	// unload is not cut short.
	if (PendingOperation != ERoomStreamingOperation::Unloading || Desired == ERoomState::Unloaded)
	{
		return;
	}
	// Wanted again while unloading: the levels still resident come back without a collection.
	CurrentState = ERoomState::Unloaded;
	PendingOperation = ERoomStreamingOperation::None;
	OnRoomUnloaded.Broadcast(this);
	BeginLoad();
	if (World != nullptr)
	{
		// Applies the new requests now, so that levels still in memory can count as loaded in the
		// check below.
		World->UpdateLevelStreaming();
	}
	// IsLoading is asked again because the load may not have started, or may already have been
	// completed during the update.
	if (IsLoading() && AreAllLevelsLoaded())
	{
		CurrentState = ERoomState::Hidden;
		PendingOperation = ERoomStreamingOperation::None;
		OnRoomLoaded.Broadcast(this);
	}
}

// The counts stay as they are: the room wants Unloaded until it is unloaded and idle, then follows
// them again. Clearing bReloadCollectionForced lets this reload request its own collection.
void ALevelGenRoomStreamingActor::TriggerForceReload()
{
	bForceReloadTriggered = true;
	bReloadCollectionForced = false;
	ReactToPotentialNewDesiredState();
}

// False only on a network client whose world is still live; a missing world or one being torn down
// gives true.
bool ALevelGenRoomStreamingActor::DecidesItself() const
{
	const UWorld* World = GetWorld();
	return World == nullptr || World->bIsTearingDown || World->GetNetMode() != NM_Client;
}

bool ALevelGenRoomStreamingActor::IsWorldTornDown() const
{
	const UWorld* World = GetWorld();
	return World != nullptr && World->bIsTearingDown;
}

void ALevelGenRoomStreamingActor::Tick(float DeltaSeconds)
{
	Super::Tick(DeltaSeconds);
	// A deferred load is tried again on each tick while the room is still wanted; otherwise the
	// deferral is dropped.
	if (bLoadDeferred)
	{
		if (!bShuttingDown.load() && GetDesiredTargetState() != ERoomState::Unloaded)
		{
			BeginLoad();
		}
		else
		{
			bLoadDeferred = false;
		}
	}
	// The flag stays set until the end because Reset relies on it to clear the counts directly.
	// Clearing it last makes the announcement happen once.
	if (bShutdownFinished.load())
	{
		Reset();
		RemoveAllLevelsFromWorld();
		OnRoomShutdown.Broadcast(this);
		bShutdownFinished.store(false);
	}
	TickForcedReloadCollection();
	// Runs last because it decides from the flags changed above whether the tick stays on.
	CheckFailedLevels();
}

void ALevelGenRoomStreamingActor::TickForcedReloadCollection()
{
	if (!bForceReloadTriggered || bReloadCollectionForced || CurrentState == ERoomState::Unloaded || GLevelStreamingForceGCAfterLevelStreamedOut != 0)
	{
		return;
	}
	// One level that is still in use or still wanted postpones the collection to a later tick.
	// NeverLODs chunks are left out, as they do not hold up an ordinary unload.
	for (const FLevelChunk& Chunk : StreamingHandles)
	{
		if (!Chunk.NeverLODs && !IsLevelStreamingReadyToBeGarbageCollected(Chunk.FullLevel))
		{
			return;
		}
	}
	if (GEngine != nullptr)
	{
		GEngine->ForceGarbageCollection(false);
	}
	bReloadCollectionForced = true;
}

void ALevelGenRoomStreamingActor::TickSecondary(float DeltaSeconds)
{
	Super::TickSecondary(DeltaSeconds);
	// Switched off before reacting, because the reaction may switch it on again if it has to be
	// postponed once more.
	SetSecondaryActorTickEnabled(false);
	ReactToPotentialNewDesiredState();
}

void ALevelGenRoomStreamingActor::CheckFailedLevels()
{
	// The engine reports no event for a level that fails, so the tick watches a load or a show.
	if ((IsLoading() || IsShowing()) && StreamingHandles.ContainsByPredicate([this](const FLevelChunk& Chunk) { return !Chunk.NeverLODs && IsLevelFailed(Chunk.FullLevel); }))
	{
		if (!bFailedLevelReported)
		{
			bFailedLevelReported = true;
			UE_LOG(Streaming, Error, TEXT("Room %d (%s): a level could not be loaded; the room goes on without it"), RoomIndex, *GetRoomName());
		}
		// The failed level will send no event, so if it was the last one awaited, the step has to
		// be completed here.
		if (IsLoading() && AreAllLevelsLoaded())
		{
			CompleteLoad();
		}
		else if (IsShowing() && AreAllLevelsVisible())
		{
			CompleteShow();
		}
	}
	const bool bCollecting = bForceReloadTriggered && !bReloadCollectionForced && CurrentState != ERoomState::Unloaded && GLevelStreamingForceGCAfterLevelStreamedOut == 0;
	// Turns the tick off as soon as no reason is left. Any new kind of work done in Tick must be
	// added to this condition, or it stops being served.
	SetActorTickEnabled(IsLoading() || IsShowing() || bLoadDeferred || bShutdownFinished.load() || bCollecting);
}

void ALevelGenRoomStreamingActor::Reset()
{
	// Decrements are refused during a shutdown, so the loops below would never end; the counts are
	// set to 0 directly instead.
	if (bShuttingDown.load() || bShutdownFinished.load())
	{
		ActiveCount.store(0);
		VisibleCount.store(0);
		return;
	}
	const bool bKeepVisible = bNeverDecrementVisibleCount;
	// The flag is lifted for the loop, since a refused decrement would leave the count above 0 and
	// loop forever. It is restored afterwards, and the active count is treated the same way.
	bNeverDecrementVisibleCount = false;
	while (VisibleCount.load() > 0)
	{
		Hide(this, TEXT("Reset"));
	}
	bNeverDecrementVisibleCount = bKeepVisible;
	const bool bKeepActive = bNeverDecrementActiveCount;
	bNeverDecrementActiveCount = false;
	while (ActiveCount.load() > 0)
	{
		DecrementActiveCount(this, TEXT("Reset"));
	}
	bNeverDecrementActiveCount = bKeepActive;
}

void ALevelGenRoomStreamingActor::Destroyed()
{
	for (FLevelChunk& Chunk : StreamingHandles)
	{
		// A level still in flight must not call back into a room that is gone.
		if (Chunk.FullLevelEventProxy != nullptr)
		{
			Chunk.FullLevelEventProxy->SetProxiedLevelStreaming(nullptr);
		}
		for (ULevelStreamingDynamic* Level : {Chunk.FullLevel, Chunk.HLODLevel})
		{
			if (Level != nullptr)
			{
				Level->OnLevelLoaded.RemoveAll(this);
				Level->OnLevelUnloaded.RemoveAll(this);
				Level->MarkPendingKill();
			}
		}
	}
	Super::Destroyed();
}

void ALevelGenRoomStreamingActor::BeginPlay()
{
	Super::BeginPlay();
	// The name is compared once here and kept for UseTimelessTowerLodPopFix.
	bTimelessTowerRoom = GetRoomName().Equals(TEXT("RU_DuvivoroVurud_00"), ESearchCase::IgnoreCase);
}

void ALevelGenRoomStreamingActor::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(ALevelGenRoomStreamingActor, NumTimesLoaded);
	DOREPLIFETIME(ALevelGenRoomStreamingActor, NumTimesUnloaded);
}

// The received value is already in NumTimesLoaded, and OldValue is what stood there before. A
// client at 5 that receives 3 goes back to 5, while one that receives 6 keeps 6.
void ALevelGenRoomStreamingActor::OnRep_NumTimesLoaded(int32 OldValue)
{
	// Loads only ever add up; an older value arriving late is stale.
	NumTimesLoaded = FMath::Max(NumTimesLoaded, OldValue);
}

void ALevelGenRoomStreamingActor::OnRep_NumTimesUnloaded(int32 OldValue)
{
	NumTimesUnloaded = FMath::Max(NumTimesUnloaded, OldValue);
}


// Writes both fields directly, with no event and no reaction, so the state may disagree with the
// counts until the next reaction.
void ALevelGenRoomStreamingActor::SetRoomStateForTesting(ERoomState State, ERoomStreamingOperation Operation)
{
	CurrentState = State;
	PendingOperation = Operation;
}

// A removed level has left the world but is still in memory; it is ready only if it is no longer
// meant to be loaded. A null level has nothing to collect and counts as ready.
bool ALevelGenRoomStreamingActor::IsLevelStreamingReadyToBeGarbageCollected(const ULevelStreamingDynamic* Level) const
{
	return Level == nullptr || Level->GetCurrentState() == ELevelStreamingState::Unloaded
		|| (!Level->ShouldBeLoaded() && Level->GetCurrentState() == ELevelStreamingState::Removed);
}

// Stricter than the check in TickForcedReloadCollection: NeverLODs chunks and the HLOD levels must
// be ready too. It is false whenever the engine forces its own collection after streaming out.
bool ALevelGenRoomStreamingActor::IsReadyToBeGarbageCollected() const
{
	if (GLevelStreamingForceGCAfterLevelStreamedOut != 0)
	{
		return false;
	}
	for (const FLevelChunk& Chunk : StreamingHandles)
	{
		if (!IsLevelStreamingReadyToBeGarbageCollected(Chunk.FullLevel) || !IsLevelStreamingReadyToBeGarbageCollected(Chunk.HLODLevel))
		{
			return false;
		}
	}
	return true;
}

bool ALevelGenRoomStreamingActor::IsLevelFailed(const ULevelStreaming* Level) const
{
	return Level != nullptr && Level->GetCurrentState() == ELevelStreamingState::FailedToLoad;
}

// Waits only for levels that were asked to load, so a chunk skipped for this load does not block
// it. A room with no such levels counts as loaded.
bool ALevelGenRoomStreamingActor::AreAllLevelsLoaded() const
{
	for (const FLevelChunk& Chunk : StreamingHandles)
	{
		if (!Chunk.NeverLODs && Chunk.FullLevel != nullptr && Chunk.FullLevel->ShouldBeLoaded() && !Chunk.FullLevel->HasLoadedLevel() && !IsLevelFailed(Chunk.FullLevel))
		{
			return false;
		}
	}
	return true;
}

bool ALevelGenRoomStreamingActor::AreAllLevelsVisible() const
{
	for (const FLevelChunk& Chunk : StreamingHandles)
	{
		if (Chunk.NeverLODs || Chunk.FullLevel == nullptr || IsLevelFailed(Chunk.FullLevel))
		{
			continue;
		}
		// bPendingVisibility stands for a show that is intended but not yet requested on the
		// level; without it the room could count as shown too early.
		if ((Chunk.FullLevel->GetShouldBeVisibleFlag() || Chunk.bPendingVisibility) && !Chunk.FullLevel->IsLevelVisible())
		{
			return false;
		}
	}
	return true;
}

bool ALevelGenRoomStreamingActor::AreAllLevelsUnloaded() const
{
	// NeverLODs chunks stay out of ordinary unloads, but a shutdown must wait for them as well.
	const bool bWithNeverLODs = bShuttingDown.load();
	for (const FLevelChunk& Chunk : StreamingHandles)
	{
		if ((!Chunk.NeverLODs || bWithNeverLODs) && Chunk.FullLevel != nullptr && Chunk.FullLevel->GetCurrentState() != ELevelStreamingState::Unloaded
			&& !IsLevelFailed(Chunk.FullLevel))
		{
			return false;
		}
	}
	return true;
}

bool ALevelGenRoomStreamingActor::IsAnyLevelVisible() const
{
	return StreamingHandles.ContainsByPredicate([](const FLevelChunk& Chunk) { return !Chunk.NeverLODs && Chunk.FullLevel != nullptr && Chunk.FullLevel->IsLevelVisible(); });
}

// Tells what is wanted, where IsAnyLevelVisible tells what is on screen now. Failed levels are
// left out because they can never appear.
bool ALevelGenRoomStreamingActor::ShouldAnyLevelBeVisible() const
{
	return StreamingHandles.ContainsByPredicate([this](const FLevelChunk& Chunk)
	{
		return !Chunk.NeverLODs && Chunk.FullLevel != nullptr && !IsLevelFailed(Chunk.FullLevel) && (Chunk.FullLevel->GetShouldBeVisibleFlag() || Chunk.bPendingVisibility);
	});
}

bool ALevelGenRoomStreamingActor::UseTimelessTowerLodPopFix() const
{
	return LodPopFix.Get() && (bTimelessTowerRoom || IsTowerBiome(Biome));
}

void ALevelGenRoomStreamingActor::NotifyPlayerControllers(ULevelStreaming* Level) const
{
	UWorld* World = GetWorld();
	if (World == nullptr || Level == nullptr)
	{
		return;
	}
	for (FConstPlayerControllerIterator It = World->GetPlayerControllerIterator(); It; ++It)
	{
		if (APlayerController* Controller = It->Get())
		{
			// Passes on the flags as they stand on the level, so callers must set them before
			// notifying.
			Controller->LevelStreamingStatusChanged(Level, Level->ShouldBeLoaded(), Level->GetShouldBeVisibleFlag(), Level->bShouldBlockOnLoad, Level->LevelLODIndex);
		}
	}
}

void ALevelGenRoomStreamingActor::RequestLevel(ULevelStreaming* Level, bool bLoad, bool bVisible, bool bNotify) const
{
	if (Level == nullptr)
	{
		return;
	}
	Level->SetShouldBeLoaded(bLoad);
	Level->SetShouldBeVisible(bVisible);
	if (bNotify)
	{
		NotifyPlayerControllers(Level);
	}
}

// Changes visibility alone and leaves the load request untouched, so a hidden level can stay in
// memory. Unlike RequestLevel, it notifies the controllers every time.
void ALevelGenRoomStreamingActor::RequestVisible(ULevelStreaming* Level, bool bVisible) const
{
	if (Level != nullptr)
	{
		Level->SetShouldBeVisible(bVisible);
		NotifyPlayerControllers(Level);
	}
}
