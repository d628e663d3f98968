/*
 * Polls a class load until the HUD can take the tutorial, then has the HUD build the widget and
 * announces it; bCallerContinued keeps the normal finish and the HUD's destruction from both
 * continuing the caller.
 */
#include "UI/TutorialLoadAction.h"

#include "UI/CorvainHUD.h"
#include "UI/CorvainTutorialWidget.h"

FTutorialLoadAction::FTutorialLoadAction(const FSoftObjectPath& InClassPath, ACorvainHUD& InHUD, int32 InLoadingId, const FLatentActionInfo& InCallerInfo)
	// The base's own continuation is the caller's node: it fires once, right after OnLoaded.
	: FZRNLoadAssetActionBase(InClassPath, InCallerInfo), HUD(&InHUD), LoadingId(InLoadingId), CallerFunction(InCallerInfo.ExecutionFunction), CallerLinkage(InCallerInfo.Linkage), CallerTarget(InCallerInfo.CallbackTarget)
{
}

bool FTutorialLoadAction::IsReady() const
{
	if (!HasLoadCompleted())
	{
		return false;
	}
	UClass* Class = Cast<UClass>(GetLoadedAsset());
	const ACorvainHUD* Owner = HUD.Get();
	if (Class == nullptr || !IsValid(Owner) || !Class->IsChildOf(UCorvainTutorialWidget::StaticClass()))
	{
		// Ready with a missing class, a wrong class or no HUD too: waiting would never help, and
		// finishing lets the caller's node go on.
		return true;
	}
	return !Owner->IsTutorialClassBusy(Class);
}

void FTutorialLoadAction::OnLoaded(UObject* Asset)
{
	// Set before the broadcast, so a listener that destroys the HUD can't make
	// NotifyObjectDestroyed run the caller's link a second time.
	bCallerContinued = true;
	ACorvainHUD* Owner = HUD.Get();
	if (!IsValid(Owner))
	{
		return;
	}
	if (UCorvainTutorialWidget* Widget = Owner->CreateLoadedTutorial(LoadingId, Cast<UClass>(Asset)))
	{
		Owner->OnTutorialQueued.Broadcast(Widget);
	}
}

void FTutorialLoadAction::NotifyObjectDestroyed()
{
	FZRNLoadAssetActionBase::NotifyObjectDestroyed();
	if (!bCallerContinued && CallerLinkage != -1)
	{
		bCallerContinued = true;
		FLatentActionManager::ExecuteLink(CallerFunction, CallerLinkage, CallerTarget.Get());
	}
}
