#include "UI/Social/SocialInvitationItemWidget.h"

#include "OnlineSessionSettings.h"

void USocialInvitationItemWidget::SetInvitation(EGamePlatform Platform, const FOnlineSessionSearchResult& SearchResult)
{
	// GetSessionIdStr answers "InvalidSession" without valid session info.
	SessionIdStr = SearchResult.GetSessionIdStr();
	// The sender's name comes from a peer: plain text.
	SetInvitationDetails(FText::FromString(SearchResult.Session.OwningUserName), nullptr, Platform);
}
