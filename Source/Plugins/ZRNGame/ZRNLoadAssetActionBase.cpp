/*
 * Starts the load on construction and polls it on each latent update. The bEnded flag lets either
 * completion or cancelling take effect, whichever comes first.
 */
#include "ZRNLoadAssetActionBase.h"

#include "Engine/AssetManager.h"
#include "Engine/StreamableManager.h"

FZRNLoadAssetActionBase::FZRNLoadAssetActionBase(const FSoftObjectPath& InPath, const FLatentActionInfo& LatentInfo)
	: Path(InPath), ExecutionFunction(LatentInfo.ExecutionFunction), OutputLink(LatentInfo.Linkage), CallbackTarget(LatentInfo.CallbackTarget)
{
	Handle = UAssetManager::GetStreamableManager().RequestAsyncLoad(Path, FStreamableDelegate(), DefaultAsyncLoadPriority, false, false, TEXT("ZRNLoadAssetAction"));
}

FZRNLoadAssetActionBase::~FZRNLoadAssetActionBase()
{
	if (Handle.IsValid())
	{
		// Once released, the handle no longer keeps the asset in memory, so a subclass that needs
		// it longer must hold its own reference.
		Handle->ReleaseHandle();
	}
}

bool FZRNLoadAssetActionBase::HasLoadCompleted() const
{
	return Handle.IsValid() && Handle->HasLoadCompleted();
}

UObject* FZRNLoadAssetActionBase::GetLoadedAsset() const
{
	return HasLoadCompleted() ? Handle->GetLoadedAsset() : nullptr;
}

void FZRNLoadAssetActionBase::UpdateOperation(FLatentResponse& Response)
{
	const bool bReady = !bEnded && IsReady();
	if (bReady)
	{
		// Set before the callback, so an abort raised inside OnLoaded finds the action ended and
		// does not also call OnCancelled.
		bEnded = true;
		OnLoaded(GetLoadedAsset());
	}
	Response.FinishAndTriggerIf(bReady, ExecutionFunction, OutputLink, CallbackTarget);
}

void FZRNLoadAssetActionBase::NotifyObjectDestroyed()
{
	Cancel();
}

void FZRNLoadAssetActionBase::NotifyActionAborted()
{
	Cancel();
}

void FZRNLoadAssetActionBase::Cancel()
{
	if (bEnded)
	{
		return;
	}
	bEnded = true;
	// A finished load has nothing to cancel; its handle is released by the destructor.
	if (Handle.IsValid() && Handle->IsLoadingInProgress())
	{
		Handle->CancelHandle();
	}
	OnCancelled();
}
