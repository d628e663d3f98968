#pragma once

#include "CoreMinimal.h"
#include "Engine/LatentActionManager.h"
#include "UObject/SoftObjectPath.h"
#include "UObject/WeakObjectPtr.h"

struct FStreamableHandle;

/*
 * A latent action that loads one soft object path through the asset manager's streamable
 * manager (completed on a later frame), then, on the first update at which the subclass reports
 * itself ready, calls OnLoaded once and fires the node's output. An action whose object goes, or
 * that is aborted, cancels its load and calls OnCancelled once instead.
 */
class ZRNGAME_API FZRNLoadAssetActionBase : public FPendingLatentAction
{
public:
	FZRNLoadAssetActionBase(const FSoftObjectPath& InPath, const FLatentActionInfo& LatentInfo);
	virtual ~FZRNLoadAssetActionBase() override;

	virtual void UpdateOperation(FLatentResponse& Response) override;
	virtual void NotifyObjectDestroyed() override;
	virtual void NotifyActionAborted() override;

	const FSoftObjectPath& GetPath() const { return Path; }
	bool HasLoadCompleted() const;
	// What the load gave: null until it completed, or for a path that names nothing.
	UObject* GetLoadedAsset() const;

protected:
	// Whether the action may finish now; by default once the load has completed.
	virtual bool IsReady() const { return HasLoadCompleted(); }
	virtual void OnLoaded(UObject* Asset) {}
	virtual void OnCancelled() {}

private:
	void Cancel();

	FSoftObjectPath Path;
	FName ExecutionFunction;
	int32 OutputLink = -1;
	FWeakObjectPtr CallbackTarget;
	TSharedPtr<FStreamableHandle> Handle;
	bool bEnded = false;
};
