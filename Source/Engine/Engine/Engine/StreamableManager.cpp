/*
 * Queues load requests and completes them from a core ticker callback, or earlier when a handle is
 * waited on. Both routes take the handle out of Pending and end in Complete, which loads the
 * paths, marks the handle done and runs its delegate. Pending owns its handles, while Completed
 * only watches them, so a finished handle lives as long as something else holds it.
 */
#include "Engine/StreamableManager.h"

#include "CoreGlobals.h"
#include "UObject/UObjectGlobals.h"

void FStreamableHandle::CancelHandle()
{
	// Cancelling after completion changes nothing. A cancelled handle stays in Pending until its
	// turn comes, and is then dropped without loading.
	if (!bLoadCompleted)
	{
		bCanceled = true;
		CompleteDelegate.Unbind();
	}
}

bool FStreamableHandle::WaitUntilComplete()
{
	if (IsLoadingInProgress() && Manager != nullptr)
	{
		Manager->CompleteNow(*this);
	}
	return bLoadCompleted;
}

UObject* FStreamableHandle::GetLoadedAsset() const
{
	return LoadedAssets.Num() > 0 ? LoadedAssets[0] : nullptr;
}

void FStreamableHandle::GetLoadedAssets(TArray<UObject*>& OutLoadedAssets) const
{
	// Appends without clearing the output and skips nulls, so positions need not match the
	// requested paths.
	for (UObject* Asset : LoadedAssets)
	{
		if (Asset != nullptr)
		{
			OutLoadedAssets.Add(Asset);
		}
	}
}

FStreamableManager::FStreamableManager()
{
	TickerHandle = FTSTicker::GetCoreTicker().AddTicker(TEXT("FStreamableManager"), 0.f, [this](float)
	{
		ProcessPendingRequests();
		return true;
	});
}

FStreamableManager::~FStreamableManager()
{
	FTSTicker::RemoveTicker(TickerHandle);
	// Handles can outlive the manager; with the pointer cleared, WaitUntilComplete no longer calls
	// into it.
	for (const TSharedPtr<FStreamableHandle>& Handle : Pending)
	{
		Handle->Manager = nullptr;
	}
}

TSharedPtr<FStreamableHandle> FStreamableManager::RequestAsyncLoad(const TArray<FSoftObjectPath>& TargetsToStream, FStreamableDelegate DelegateToCall, TAsyncLoadPriority Priority, bool bManageActiveHandle, bool bStartStalled, const FString& DebugName)
{
	TSharedPtr<FStreamableHandle> Handle = MakeShared<FStreamableHandle>();
	Handle->RequestedAssets = TargetsToStream;
	Handle->CompleteDelegate = MoveTemp(DelegateToCall);
	Handle->Priority = Priority;
	Handle->DebugName = DebugName;
	Handle->RequestFrame = GFrameCounter;
	Handle->Manager = this;
	Pending.Add(Handle);
	return Handle;
}

TSharedPtr<FStreamableHandle> FStreamableManager::RequestAsyncLoad(const FSoftObjectPath& TargetToStream, FStreamableDelegate DelegateToCall, TAsyncLoadPriority Priority, bool bManageActiveHandle, bool bStartStalled, const FString& DebugName)
{
	return RequestAsyncLoad(TArray<FSoftObjectPath>{TargetToStream}, MoveTemp(DelegateToCall), Priority, bManageActiveHandle, bStartStalled, DebugName);
}

UObject* FStreamableManager::LoadSynchronous(const FSoftObjectPath& Target)
{
	return Target.TryLoad();
}

void FStreamableManager::Unload(const FSoftObjectPath& Target)
{
	Completed.RemoveAll([&Target](const TWeakPtr<FStreamableHandle>& Weak)
	{
		const TSharedPtr<FStreamableHandle> Handle = Weak.Pin();
		return !Handle.IsValid() || Handle->RequestedAssets.Contains(Target);
	});
}

void FStreamableManager::ProcessPendingRequests()
{
	// Only requests of earlier frames: one made during this pass (by a delegate) waits a frame.
	TArray<TSharedPtr<FStreamableHandle>> Due;
	for (const TSharedPtr<FStreamableHandle>& Handle : Pending)
	{
		// A request made in frame 10 is first due in frame 11.
		if (Handle->RequestFrame < GFrameCounter)
		{
			Due.Add(Handle);
		}
	}
	if (Due.Num() == 0)
	{
		return;
	}
	// Taken out before any delegate runs, so delegates can add requests to Pending without
	// disturbing the loop below.
	Pending.RemoveAll([](const TSharedPtr<FStreamableHandle>& Handle) { return Handle->RequestFrame < GFrameCounter; });
	// Higher priorities first; equal ones keep their request order (an insertion sort is stable).
	for (int32 Index = 1; Index < Due.Num(); ++Index)
	{
		// The strict comparison keeps ties in place: priorities A 0, B 100, C 0, D 100 come out as
		// B, D, A, C.
		for (int32 Slot = Index; Slot > 0 && Due[Slot - 1]->Priority < Due[Slot]->Priority; --Slot)
		{
			Swap(Due[Slot - 1], Due[Slot]);
		}
	}
	for (const TSharedPtr<FStreamableHandle>& Handle : Due)
	{
		// Tested right before completing, since a delegate run earlier in this loop may have
		// cancelled this handle.
		if (!Handle->bCanceled)
		{
			Complete(*Handle);
		}
	}
	Completed.RemoveAll([](const TWeakPtr<FStreamableHandle>& Weak) { return !Weak.IsValid(); });
}

void FStreamableManager::CompleteNow(FStreamableHandle& Handle)
{
	const int32 Index = Pending.IndexOfByPredicate([&Handle](const TSharedPtr<FStreamableHandle>& Each) { return Each.Get() == &Handle; });
	if (Index != INDEX_NONE)
	{
		// Kept alive through its own delegate, which may drop the last outside reference.
		const TSharedPtr<FStreamableHandle> Keep = Pending[Index];
		Pending.RemoveAt(Index);
		Complete(Handle);
	}
}

void FStreamableManager::Complete(FStreamableHandle& Handle)
{
	Handle.Manager = nullptr;
	for (const FSoftObjectPath& Path : Handle.RequestedAssets)
	{
		// A failed load still adds its null, keeping LoadedAssets parallel to RequestedAssets.
		Handle.LoadedAssets.Add(Path.TryLoad());
	}
	Handle.bLoadCompleted = true;
	// Registered before the delegate runs, so a garbage collection during that call already finds
	// the loaded assets referenced.
	Completed.Add(Handle.AsShared());
	// Moved out first: the call runs once even if the handler asks for more loads.
	FStreamableDelegate Delegate = MoveTemp(Handle.CompleteDelegate);
	Handle.CompleteDelegate.Unbind();
	Delegate.ExecuteIfBound();
}

void FStreamableManager::AddReferencedObjects(FReferenceCollector& Collector)
{
	for (const TWeakPtr<FStreamableHandle>& Weak : Completed)
	{
		if (const TSharedPtr<FStreamableHandle> Handle = Weak.Pin())
		{
			Collector.AddReferencedObjects(Handle->LoadedAssets);
		}
	}
}
