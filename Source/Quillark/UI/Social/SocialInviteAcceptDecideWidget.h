#pragma once

#include "CoreMinimal.h"
#include "OnlineSessionSettings.h"
#include "UI/Social/InviteDecideType.h"
#include "ZRNUserWidget.h"
#include "SocialInviteAcceptDecideWidget.generated.h"

DECLARE_MULTICAST_DELEGATE_TwoParams(FOnInviteAcceptDecideComplete, EInviteDecideType /*Type*/, const FString& /*SessionIdStr*/);
using FOnInviteAcceptDecideCompleteDelegate = FOnInviteAcceptDecideComplete::FDelegate;

/*
 * The accept-or-decline prompt for one received co-op session invitation. Its looks are content;
 * the native side holds the invitation on show and reports the player's decision, with the
 * invitation's session id, to whoever bound the completion (the social manager).
 */
UCLASS(Blueprintable)
class QUILLARK_API USocialInviteAcceptDecideWidget : public UZRNUserWidget
{
	GENERATED_BODY()

public:
	USocialInviteAcceptDecideWidget();

	// The decision's bindings, as the online interfaces keep theirs: the broadcast calls the last
	// added first and drops bindings whose object is gone.
	virtual FDelegateHandle AddOnInviteAcceptDecideCompleteDelegate_Handle(const FOnInviteAcceptDecideCompleteDelegate& Delegate);
	virtual void ClearOnInviteAcceptDecideCompleteDelegate_Handle(FDelegateHandle& Handle);
	virtual void ClearOnInviteAcceptDecideCompleteDelegates(const void* Object);
	virtual void TriggerOnInviteAcceptDecideCompleteDelegates(EInviteDecideType Type, const FString& SessionIdStr);

	// The invitation to show; from now until the decision the widget takes no other.
	void SetSession(const FOnlineSessionSearchResult& InSession);
	bool IsInviteShown() const { return bInviteShown; }
	const FOnlineSessionSearchResult& GetInviteSession() const { return InviteSession; }

	UFUNCTION(BlueprintImplementableEvent, Category = "Social")
	void SetInviteText(const FText& PlayerID);

	UFUNCTION(BlueprintImplementableEvent, Category = "Social")
	void ShowInvite();

	// The player decided: the widget leaves the screen and the decision goes out with the
	// session id of the invitation shown ("InvalidSession" when it had none).
	UFUNCTION(BlueprintCallable, Category = "Social")
	void OnDecided(EInviteDecideType Type);

private:
	bool bInviteShown = false;
	FOnInviteAcceptDecideComplete OnInviteAcceptDecideComplete;
	FOnlineSessionSearchResult InviteSession;
};
