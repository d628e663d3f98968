/*
 * Asks the online platform to change one activity's availability for a player. The factory stores
 * the request, Activate looks up the interface and sends it, and the answer comes back through
 * OnComplete.
 */
#include "UI/Social/GameActivitySetAvailabilityCallbackProxy.h"

#include "GameFramework/PlayerController.h"
#include "Interfaces/OnlineGameActivityInterface.h"
#include "UI/Social/GameActivityCall.h"

UGameActivitySetAvailabilityCallbackProxy* UGameActivitySetAvailabilityCallbackProxy::SetGameActivityAvailability(UObject* WorldContextObject, APlayerController* PlayerController, FName ActivityId, bool bEnabled)
{
	UGameActivitySetAvailabilityCallbackProxy* Proxy = NewObject<UGameActivitySetAvailabilityCallbackProxy>(GetTransientPackage());
	Proxy->WorldContextObject = WorldContextObject;
	Proxy->PlayerController = PlayerController;
	Proxy->ActivityId = ActivityId;
	Proxy->bEnabled = bEnabled;
	return Proxy;
}

void UGameActivitySetAvailabilityCallbackProxy::Activate()
{
	FUniqueNetIdPtr UserId;
	// The controller is resolved here and not in the factory, so one destroyed in between arrives
	// as null.
	const TSharedPtr<IOnlineGameActivity> Activities = FGameActivityCall::Find(TEXT("SetGameActivityAvailabilityObject"), PlayerController.Get(), UserId);
	if (!Activities.IsValid())
	{
		// Ends the node on its failure pin at once, as no request is sent that could answer later.
		OnFailure.Broadcast(ActivityId);
		return;
	}
	// CreateUObject holds the proxy weakly, so a pending request does not by itself keep it alive.
	// UserId is set whenever Find returned an interface.
	Activities->SetActivityAvailability(*UserId, ActivityId.ToString(), bEnabled, FOnGameActivityComplete::CreateUObject(this, &UGameActivitySetAvailabilityCallbackProxy::OnComplete));
}

void UGameActivitySetAvailabilityCallbackProxy::OnComplete(const FUniqueNetId& LocalUserId, const FOnlineError& Status)
{
	(Status.WasSuccessful() ? OnSuccess : OnFailure).Broadcast(ActivityId);
}
