/*
 * Carries one end-of-activity request from the Blueprint node to the online platform. The factory
 * only stores the arguments; Activate makes the call later, and OnComplete or an early failure
 * broadcasts the result.
 */
#include "UI/Social/GameActivityEndCallbackProxy.h"

#include "GameFramework/PlayerController.h"
#include "Interfaces/OnlineGameActivityInterface.h"
#include "UI/Social/GameActivityCall.h"

UGameActivityEndCallbackProxy* UGameActivityEndCallbackProxy::EndGameActivity(UObject* WorldContextObject, APlayerController* PlayerController, FName ActivityId, EGameActivityOutcome Outcome, const FGameActivityParams& Params)
{
	UGameActivityEndCallbackProxy* Proxy = NewObject<UGameActivityEndCallbackProxy>(GetTransientPackage());
	Proxy->WorldContextObject = WorldContextObject;
	Proxy->PlayerController = PlayerController;
	Proxy->ActivityId = ActivityId;
	Proxy->Outcome = Outcome;
	// Converted now, so the proxy keeps its own copy and later changes to Params do not reach the
	// request.
	Proxy->EventParams = Params.ToEventParams();
	return Proxy;
}

EOnlineActivityOutcome UGameActivityEndCallbackProxy::ToPlatformOutcome(EGameActivityOutcome Outcome)
{
	switch (Outcome)
	{
	case EGameActivityOutcome::Failed:
		return EOnlineActivityOutcome::Failed;
	case EGameActivityOutcome::Cancelled:
		return EOnlineActivityOutcome::Cancelled;
	default:
		return EOnlineActivityOutcome::Completed;
	}
}

void UGameActivityEndCallbackProxy::Activate()
{
	FUniqueNetIdPtr UserId;
	// The weak pointer gives null if the controller has been destroyed since the node was created.
	const TSharedPtr<IOnlineGameActivity> Activities = FGameActivityCall::Find(TEXT("EndGameActivityObject"), PlayerController.Get(), UserId);
	if (!Activities.IsValid())
	{
		// Broadcasts the failure itself, because no platform call is made that could reach
		// OnComplete.
		OnFailure.Broadcast(ActivityId, Outcome);
		return;
	}
	Activities->EndActivity(*UserId, ActivityId.ToString(), ToPlatformOutcome(Outcome), FGameActivityCall::ToPlatformParams(EventParams), FOnGameActivityComplete::CreateUObject(this, &UGameActivityEndCallbackProxy::OnComplete));
}

// Both delegates have the same type, so the conditional picks the member itself and not a copy,
// and its bound listeners are called.
void UGameActivityEndCallbackProxy::OnComplete(const FUniqueNetId& LocalUserId, const FOnlineError& Status)
{
	(Status.WasSuccessful() ? OnSuccess : OnFailure).Broadcast(ActivityId, Outcome);
}
