/*
 * Holds one invitation from SetSession until OnDecided, which reports the choice and the session
 * id to the bound delegates. The flag bInviteShown marks that span, while InviteSession keeps its
 * value afterwards.
 */
#include "UI/Social/SocialInviteAcceptDecideWidget.h"

#include "Game/Social/SocialSessionManager.h"

namespace
{
	// An empty search result's ping: no ping measured.
	constexpr int32 UnmeasuredPing = 9999;
}

USocialInviteAcceptDecideWidget::USocialInviteAcceptDecideWidget()
{
	InviteSession.PingInMs = UnmeasuredPing;
}

void USocialInviteAcceptDecideWidget::SetSession(const FOnlineSessionSearchResult& InSession)
{
	InviteSession = InSession;
	bInviteShown = true;
	SetInviteText(FText::FromString(USocialSessionManager::CutPeerText(InSession.Session.OwningUserName)));
}

void USocialInviteAcceptDecideWidget::OnDecided(EInviteDecideType Type)
{
	// Cleared before the broadcast, so a listener that asks IsInviteShown already finds the widget
	// free for the next invitation.
	bInviteShown = false;
	RemoveFromParent();
	// Taken into a local before the broadcast, so a listener that replaces InviteSession does not
	// change the id the remaining listeners get.
	const FString SessionId = InviteSession.IsSessionInfoValid() ? InviteSession.GetSessionIdStr() : FString(TEXT("InvalidSession"));
	TriggerOnInviteAcceptDecideCompleteDelegates(Type, SessionId);
}

FDelegateHandle USocialInviteAcceptDecideWidget::AddOnInviteAcceptDecideCompleteDelegate_Handle(const FOnInviteAcceptDecideCompleteDelegate& Delegate)
{
	return OnInviteAcceptDecideComplete.Add(Delegate);
}

void USocialInviteAcceptDecideWidget::ClearOnInviteAcceptDecideCompleteDelegate_Handle(FDelegateHandle& Handle)
{
	OnInviteAcceptDecideComplete.Remove(Handle);
	// Leaves the caller's handle invalid, so it no longer names a binding that is gone.
	Handle.Reset();
}

void USocialInviteAcceptDecideWidget::ClearOnInviteAcceptDecideCompleteDelegates(const void* Object)
{
	OnInviteAcceptDecideComplete.RemoveAll(Object);
}

void USocialInviteAcceptDecideWidget::TriggerOnInviteAcceptDecideCompleteDelegates(EInviteDecideType Type, const FString& SessionIdStr)
{
	OnInviteAcceptDecideComplete.Broadcast(Type, SessionIdStr);
}
