#pragma once

#include "CoreMinimal.h"
#include "Interfaces/OnlinePresenceInterface.h"
#include "Interfaces/OnlineUserInterface.h"

namespace EFriendsLists
{
enum Type : uint8
{
	Default,
	OnlinePlayers,
	InGamePlayers,
};

// The list names platforms know: "default", "onlinePlayers", "inGamePlayers".
inline const TCHAR* ToString(Type List)
{
	switch (List)
	{
	case OnlinePlayers: return TEXT("onlinePlayers");
	case InGamePlayers: return TEXT("inGamePlayers");
	default: return TEXT("default");
	}
}
}

namespace EInviteStatus
{
enum Type : uint8
{
	Unknown,
	Accepted,
	PendingInbound,
	PendingOutbound,
	Blocked,
};
}

// A user on one of the local user's friends lists.
class FOnlineFriend : public FOnlineUser
{
public:
	virtual EInviteStatus::Type GetInviteStatus() const = 0;
	virtual const FOnlineUserPresence& GetPresence() const = 0;
};

DECLARE_DELEGATE_FourParams(FOnReadFriendsListComplete, int32 /*LocalUserNum*/, bool /*bWasSuccessful*/, const FString& /*ListName*/, const FString& /*ErrorStr*/);

class ONLINESUBSYSTEM_API IOnlineFriends
{
public:
	virtual ~IOnlineFriends() = default;

	// Reads a list from the platform; its completion comes on a later frame.
	virtual bool ReadFriendsList(int32 LocalUserNum, const FString& ListName, const FOnReadFriendsListComplete& Delegate = FOnReadFriendsListComplete()) = 0;
	// The list as last read; false when it was never read.
	virtual bool GetFriendsList(int32 LocalUserNum, const FString& ListName, TArray<TSharedRef<FOnlineFriend>>& OutFriends) = 0;
	virtual TSharedPtr<FOnlineFriend> GetFriend(int32 LocalUserNum, const FUniqueNetId& FriendId, const FString& ListName) = 0;
};

using IOnlineFriendsPtr = TSharedPtr<IOnlineFriends, ESPMode::ThreadSafe>;
