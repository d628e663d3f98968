/*
 * Copies one friend's platform and presence into the list item and passes the name and platform to
 * content for display.
 */
#include "UI/Social/SocialInviteItemWidget.h"

#include "Game/Social/SocialFriend.h"
#include "Interfaces/OnlineFriendsInterface.h"
#include "Interfaces/OnlinePresenceInterface.h"

void USocialInviteItemWidget::SetFriend(int32 Index, const FSocialFriend& Friend)
{
	FriendIndex = Index;
	// A name from the platform, shown as it is.
	SetDisplayName(FText::FromString(Friend.Friend->GetDisplayName()));
	GamePlatform = Friend.Platform;
	const FOnlineUserPresence& Presence = Friend.Friend->GetPresence();
	// Offline is tested first, so a friend flagged as playing but not online still counts as
	// offline.
	OnlineStatus = !Presence.bIsOnline ? EOnlineStatus::Offline : (Presence.bIsPlayingThisGame ? EOnlineStatus::InGame : EOnlineStatus::Online);
	SetGamePlatformIcon(GamePlatform);
}
