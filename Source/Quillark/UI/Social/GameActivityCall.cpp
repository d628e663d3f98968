/*
 * Gathers what a game-activity node needs for its platform call and converts its parameters to the
 * key type the interface takes.
 */
#include "UI/Social/GameActivityCall.h"

#include "Interfaces/OnlineGameActivityInterface.h"
#include "OnlineBlueprintCallHelper.h"
#include "OnlineSubsystem.h"

TSharedPtr<IOnlineGameActivity> FGameActivityCall::Find(const TCHAR* FunctionContext, const APlayerController* PlayerController, FUniqueNetIdPtr& OutUserId)
{
	FOnlineBlueprintCallHelper Helper(FunctionContext);
	Helper.QueryIDFromPlayerController(PlayerController);
	if (!Helper.IsValid())
	{
		return nullptr;
	}
	TSharedPtr<IOnlineGameActivity> Activities = Helper.OnlineSub->GetGameActivityInterface();
	if (!Activities.IsValid())
	{
		Helper.PostWarning(TEXT("GameActivities not supported by Online Subsystem"));
		return nullptr;
	}
	// Set only on the path that returns an interface, so callers must test the result before they
	// dereference the id.
	OutUserId = Helper.UserID;
	return Activities;
}

TMap<FName, FVariantData> FGameActivityCall::ToPlatformParams(const TMap<FString, FVariantData>& EventParams)
{
	TMap<FName, FVariantData> Parms;
	Parms.Reserve(EventParams.Num());
	for (const TPair<FString, FVariantData>& Param : EventParams)
	{
		// FName ignores case, so keys that differ only in case share one entry and the later value
		// wins.
		Parms.Add(FName(*Param.Key), Param.Value);
	}
	return Parms;
}
