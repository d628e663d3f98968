/*
 * Sends one start request to the online platform for a player. The factory converts and stores the
 * arguments, Activate sends them, and exactly one of the two delegates is chosen when an answer
 * arrives.
 */
#include "UI/Social/GameActivityStartCallbackProxy.h"

#include "GameFramework/PlayerController.h"
#include "Interfaces/OnlineGameActivityInterface.h"
#include "UI/Social/GameActivityCall.h"

UGameActivityStartCallbackProxy* UGameActivityStartCallbackProxy::StartGameActivity(UObject* WorldContextObject, APlayerController* PlayerController, FName ActivityId, const FGameActivityParams& Params)
{
	UGameActivityStartCallbackProxy* Proxy = NewObject<UGameActivityStartCallbackProxy>(GetTransientPackage());
	Proxy->WorldContextObject = WorldContextObject;
	Proxy->PlayerController = PlayerController;
	Proxy->ActivityId = ActivityId;
	// The typed copy is made here, so the caller's Params need not outlive this call.
	Proxy->EventParams = Params.ToEventParams();
	return Proxy;
}

void UGameActivityStartCallbackProxy::Activate()
{
	FUniqueNetIdPtr UserId;
	const TSharedPtr<IOnlineGameActivity> Activities = FGameActivityCall::Find(TEXT("StartGameActivityObject"), PlayerController.Get(), UserId);
	// Without an interface UserId may be null, so returning here also protects the dereference
	// below.
	if (!Activities.IsValid())
	{
		OnFailure.Broadcast(ActivityId);
		return;
	}
	Activities->StartActivity(*UserId, ActivityId.ToString(), FGameActivityCall::ToPlatformParams(EventParams), FOnGameActivityComplete::CreateUObject(this, &UGameActivityStartCallbackProxy::OnComplete));
}

// The user id is not compared, as each proxy makes a single request and gets only its own answer.
void UGameActivityStartCallbackProxy::OnComplete(const FUniqueNetId& LocalUserId, const FOnlineError& Status)
{
	(Status.WasSuccessful() ? OnSuccess : OnFailure).Broadcast(ActivityId);
}
