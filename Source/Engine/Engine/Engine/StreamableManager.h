#pragma once

#include "CoreMinimal.h"
#include "Templates/SharedPointer.h"
#include "UObject/GarbageCollection.h"
#include "Containers/Ticker.h"
#include "UObject/SoftObjectPath.h"

DECLARE_DELEGATE(FStreamableDelegate);

typedef int32 TAsyncLoadPriority;
constexpr TAsyncLoadPriority DefaultAsyncLoadPriority = 0;
constexpr TAsyncLoadPriority AsyncLoadHighPriority = 100;

class FStreamableManager;

// One asynchronous load: the paths asked for, and once it completed, what they loaded (null for
// a path that names nothing). Cancelling drops the completion and the delegate.
struct ENGINE_API FStreamableHandle : public TSharedFromThis<FStreamableHandle>
{
	bool HasLoadCompleted() const { return bLoadCompleted; }
	bool WasCanceled() const { return bCanceled; }
	// Still waiting to complete.
	bool IsLoadingInProgress() const { return !bLoadCompleted && !bCanceled; }
	bool IsActive() const { return !bCanceled && !bReleased; }
	void CancelHandle();
	void ReleaseHandle() { bReleased = true; }
	// Completes a load still in progress now, its delegate included, instead of on a later
	// frame; true when the load has completed (false for a cancelled one).
	bool WaitUntilComplete();

	// The first loaded asset (null before completion or for a path that names nothing).
	UObject* GetLoadedAsset() const;
	void GetLoadedAssets(TArray<UObject*>& LoadedAssets) const;
	const TArray<FSoftObjectPath>& GetRequestedAssets() const { return RequestedAssets; }
	const FString& GetDebugName() const { return DebugName; }
	TAsyncLoadPriority GetPriority() const { return Priority; }

private:
	friend class FStreamableManager;

	// The manager that will complete the load; cleared when it goes first.
	FStreamableManager* Manager = nullptr;
	TArray<FSoftObjectPath> RequestedAssets;
	TArray<UObject*> LoadedAssets;
	FStreamableDelegate CompleteDelegate;
	FString DebugName;
	TAsyncLoadPriority Priority = DefaultAsyncLoadPriority;
	uint64 RequestFrame = 0;
	bool bLoadCompleted = false;
	bool bCanceled = false;
	bool bReleased = false;
};

// Loads assets by soft path. A request completes on a later engine frame, never inside the call:
// the engine's core ticker completes, once per frame, the requests made in earlier frames
// (GFrameCounter), higher priorities first, then in request order, and calls each delegate once
// (unless the handle was cancelled or the delegate's object is gone). Loaded assets are kept
// alive while a handle that loaded them lives.
class ENGINE_API FStreamableManager : public FGCObject
{
public:
	FStreamableManager();
	virtual ~FStreamableManager() override;
	FStreamableManager(const FStreamableManager&) = delete;
	FStreamableManager& operator=(const FStreamableManager&) = delete;

	TSharedPtr<FStreamableHandle> RequestAsyncLoad(const TArray<FSoftObjectPath>& TargetsToStream, FStreamableDelegate DelegateToCall = FStreamableDelegate(), TAsyncLoadPriority Priority = DefaultAsyncLoadPriority, bool bManageActiveHandle = false, bool bStartStalled = false, const FString& DebugName = TEXT("RequestAsyncLoad ArrayDelegate"));
	TSharedPtr<FStreamableHandle> RequestAsyncLoad(const FSoftObjectPath& TargetToStream, FStreamableDelegate DelegateToCall = FStreamableDelegate(), TAsyncLoadPriority Priority = DefaultAsyncLoadPriority, bool bManageActiveHandle = false, bool bStartStalled = false, const FString& DebugName = TEXT("RequestAsyncLoad SingleDelegate"));
	// Loads at once (null for a path that names nothing).
	UObject* LoadSynchronous(const FSoftObjectPath& Target);
	// Forgets the handles that loaded the path, so it may be collected.
	void Unload(const FSoftObjectPath& Target);

	// Completes the requests of earlier frames; the core ticker calls it once per frame.
	void ProcessPendingRequests();
	int32 GetNumPendingRequests() const { return Pending.Num(); }

	virtual void AddReferencedObjects(FReferenceCollector& Collector) override;
	virtual FString GetReferencerName() const override { return TEXT("FStreamableManager"); }

private:
	friend struct FStreamableHandle;
	void Complete(FStreamableHandle& Handle);
	// Completes the one pending request now.
	void CompleteNow(FStreamableHandle& Handle);

	TArray<TSharedPtr<FStreamableHandle>> Pending;
	// Completed handles, watched so their assets stay alive while someone holds them.
	TArray<TWeakPtr<FStreamableHandle>> Completed;
	FTSTicker::FDelegateHandle TickerHandle;
};
