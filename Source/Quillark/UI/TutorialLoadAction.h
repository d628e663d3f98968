#pragma once

#include "CoreMinimal.h"
#include "UObject/WeakObjectPtr.h"
#include "ZRNLoadAssetActionBase.h"

class ACorvainHUD;

/*
 * Loads a tutorial widget class for the HUD's queue, keyed on the HUD under the queue entry's
 * load identifier. Once the class is in memory and no tutorial of it is queued or shown, the
 * entry gets its widget and the caller's node goes on. Should the HUD go first, nothing is made
 * and the caller's node still goes on, once.
 */
class QUILLARK_API FTutorialLoadAction : public FZRNLoadAssetActionBase
{
public:
	FTutorialLoadAction(const FSoftObjectPath& InClassPath, ACorvainHUD& InHUD, int32 InLoadingId, const FLatentActionInfo& InCallerInfo);

	virtual void NotifyObjectDestroyed() override;

protected:
	virtual bool IsReady() const override;
	virtual void OnLoaded(UObject* Asset) override;

private:
	TWeakObjectPtr<ACorvainHUD> HUD;
	int32 LoadingId = -1;
	// The caller's node, weakly: it may go before the load ends.
	FName CallerFunction;
	int32 CallerLinkage = -1;
	TWeakObjectPtr<UObject> CallerTarget;
	bool bCallerContinued = false;
};
