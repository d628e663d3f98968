// The social manager's side of co-op invitations: the accept-or-decline prompt, the pending
// invitation and the friend-invite dialog's end.
#include "Game/Social/CorvainSocialManager.h"

#include "Blueprint/UserWidget.h"
#include "CorvainGameplayStatics.h"
#include "Game/Social/SocialPartyManager.h"
#include "Game/Social/SocialSessionManager.h"
#include "GameFramework/PlayerController.h"
#include "OnlineSessionSettings.h"
#include "Quillark.h"
#include "UI/Social/SocialInviteAcceptDecideWidget.h"

namespace
{
	// The prompt shows above the HUD and the menus.
	constexpr int32 InviteAcceptDecideZOrder = 3;
}

// True if any source holds an invite: the manager's own flag, either sub-manager, or a queued
// party or session join. ShouldSkipIntroCinematics relies on this, so a new kind of pending join
// belongs here too.
bool UCorvainSocialManager::HasPendingInvite() const
{
	const bool bManagers = (SessionManager != nullptr && SessionManager->HasPendingInvite()) || (PartyManager != nullptr && PartyManager->HasPendingInvite());
	return bPendingInvite || bManagers || PendingPartyJoins.Num() > 0 || PendingSessionJoins.Num() > 0;
}

// Returns true only if the prompt was put up for this invite. On false nothing is kept for a later
// attempt, so the caller still has to deal with the invite.
bool UCorvainSocialManager::ShowInviteAcceptDecideUI(const FOnlineSessionSearchResult& SearchResult)
{
	if (!CanShowInviteNotfication())
	{
		return false;
	}
	APlayerController* Controller = UCorvainGameplayStatics::GetLocalPlayerController(this, 0);
	if (Controller == nullptr)
	{
		return false;
	}
	// The widget is created on first use and reused; it is made again only if it is no longer
	// valid.
	if (!IsValid(InviteAcceptDecide))
	{
		UClass* WidgetClass = InviteAcceptDecideClass.Get();
		InviteAcceptDecide = WidgetClass != nullptr ? Cast<USocialInviteAcceptDecideWidget>(CreateWidget<UUserWidget>(Controller, WidgetClass)) : nullptr;
	}
	// One prompt at a time: a second invite arriving while the first is shown is refused and
	// leaves the first one's session in place.
	if (InviteAcceptDecide == nullptr || InviteAcceptDecide->IsInviteShown())
	{
		return false;
	}
	InviteAcceptDecide->AddToViewport(InviteAcceptDecideZOrder);
	// The session is set before the prompt is shown, so it never appears with the previous
	// invite's details.
	InviteAcceptDecide->SetSession(SearchResult);
	InviteAcceptDecide->ShowInvite();
	// Bound once: later shows reuse the binding.
	InviteAcceptDecide->ClearOnInviteAcceptDecideCompleteDelegates(this);
	InviteAcceptDecide->AddOnInviteAcceptDecideCompleteDelegate_Handle(FOnInviteAcceptDecideCompleteDelegate::CreateWeakLambda(this, [this](EInviteDecideType Type, const FString& SessionIdStr) {
		OnInviteAcceptDecideComplete(Type, SessionIdStr);
	}));
	UE_LOG(LogQuillark, Log, TEXT("Social: invite from %s shown"), *USocialSessionManager::CutPeerText(SearchResult.Session.OwningUserName));
	return true;
}

void UCorvainSocialManager::OnInviteAcceptDecideComplete(EInviteDecideType Type, const FString& SessionIdStr)
{
	// Without a session manager the player's answer is dropped.
	if (SessionManager != nullptr)
	{
		SessionManager->HandleInviteAcceptDecideResult(Type, SessionIdStr);
	}
}

void UCorvainSocialManager::InviteDialogClosed(int32 ErrorCode, bool bSuccess)
{
	// Success is decided first, whatever the error code says. A close without success and with
	// code 0 changes nothing.
	if (bSuccess)
	{
		bGameFromInvite = true;
		return;
	}
	// The state test avoids entering LeavingVoiceChat a second time when it is already the current
	// state.
	if (ErrorCode != 0 && MultiplayerState != ESocialMultiplayerState::LeavingVoiceChat)
	{
		ChangeMultiplayerState(ESocialMultiplayerState::LeavingVoiceChat);
	}
}
