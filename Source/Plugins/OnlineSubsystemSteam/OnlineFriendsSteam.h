#pragma once

#include "CoreMinimal.h"
#include "Interfaces/OnlineFriendsInterface.h"

class FOnlineAsyncQueue;
class FSteamStandInClient;

// A friend as the "default" list shows it: persona, presence, and the presence keys as
// attributes ("AccountId", "MPRank", the rich-presence keys).
class FOnlineFriendSteam final : public FOnlineFriend
{
public:
	FOnlineFriendSteam(FUniqueNetIdRef InId, const FString& InPersona, const FOnlineUserPresence& InPresence)
		: Id(InId)
		, Persona(InPersona)
		, Presence(InPresence)
	{
	}

	virtual FUniqueNetIdRef GetUserId() const override { return Id; }
	virtual FString GetRealName() const override { return Persona; }
	virtual FString GetDisplayName(const FString& Platform = FString()) const override { return Persona; }
	virtual bool GetUserAttribute(const FString& AttrName, FString& OutAttrValue) const override;
	virtual EInviteStatus::Type GetInviteStatus() const override { return EInviteStatus::Accepted; }
	virtual const FOnlineUserPresence& GetPresence() const override { return Presence; }

private:
	FUniqueNetIdRef Id;
	FString Persona;
	FOnlineUserPresence Presence;
};

// The "default" list: the clients heard within the client's friend time-out. Reading it
// completes on the next pump; the list is the one of that moment.
class FOnlineFriendsSteam final : public IOnlineFriends
{
public:
	FOnlineFriendsSteam(FOnlineAsyncQueue& InQueue, FSteamStandInClient& InClient);

	virtual bool ReadFriendsList(int32 LocalUserNum, const FString& ListName, const FOnReadFriendsListComplete& Delegate = FOnReadFriendsListComplete()) override;
	virtual bool GetFriendsList(int32 LocalUserNum, const FString& ListName, TArray<TSharedRef<FOnlineFriend>>& OutFriends) override;
	virtual TSharedPtr<FOnlineFriend> GetFriend(int32 LocalUserNum, const FUniqueNetId& FriendId, const FString& ListName) override;

private:
	static bool IsKnownList(int32 LocalUserNum, const FString& ListName);
	void Refresh();

	FOnlineAsyncQueue& Queue;
	FSteamStandInClient& Client;
	TArray<TSharedRef<FOnlineFriend>> Friends;
	bool bRead = false;
};
