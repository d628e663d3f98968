/*
 * Hooks two script events of the invite page to one method, which rebuilds the whole friend text
 * from GetFriends() on each call. Only the build event also logs the names, so an update refreshes
 * the text silently.
 */
#include "Game/Debug/DebugSocialInviteWidget.h"

#include "Components/TextBlock.h"
#include "Interfaces/OnlineFriendsInterface.h"
#include "Interfaces/OnlinePresenceInterface.h"
#include "Quillark.h"

void UDebugSocialInviteWidget::InstallContentLogic()
{
	UClass* Class = StaticClass();
	Class->SetScriptOverride(TEXT("BuildInviteFriendsPage"), [](UObject* Self, void*) { static_cast<UDebugSocialInviteWidget*>(Self)->ShowFriends(true); });
	Class->SetScriptOverride(TEXT("UpdateInviteFriendsPage"), [](UObject* Self, void*) { static_cast<UDebugSocialInviteWidget*>(Self)->ShowFriends(false); });
}

void UDebugSocialInviteWidget::ShowFriends(bool bLog)
{
	TArray<FString> Names;
	TArray<FString> Lines;
	for (const FSocialFriend& Friend : GetFriends())
	{
		const FOnlineUserPresence& Presence = Friend.Friend->GetPresence();
		// Offline is tested first, so the playing flag counts only for a friend who is online:
		// online and playing gives "in game", online alone gives "online".
		const TCHAR* Doing = !Presence.bIsOnline ? TEXT("offline") : (Presence.bIsPlayingThisGame ? TEXT("in game") : TEXT("online"));
		Names.Add(Friend.Friend->GetDisplayName());
		Lines.Add(FString::Printf(TEXT("%s - %s"), *Names.Last(), Doing));
	}
	if (IsValid(FriendList))
	{
		// Names from the platform, shown as plain text.
		FriendList->SetText(FText::FromString(Lines.Num() > 0 ? FString::Join(Lines, TEXT("\n")) : FString(TEXT("No friends to invite"))));
	}
	if (bLog)
	{
		UE_LOG(LogQuillark, Display, TEXT("Social: invite list %s"), Names.Num() > 0 ? *FString::Join(Names, TEXT(", ")) : TEXT("empty"));
	}
}
