#pragma once

#include "CoreMinimal.h"
#include "Interfaces/OnlinePresenceInterface.h"

class FOnlineAsyncQueue;
class FSteamStandInClient;

// The user's presence as the client publishes it: state, status text, and each property as a
// presence key (its value as text).
class FOnlinePresenceSteam final : public IOnlinePresence
{
public:
	FOnlinePresenceSteam(FOnlineAsyncQueue& InQueue, FSteamStandInClient& InClient);

	virtual void SetPresence(const FUniqueNetId& User, const FOnlineUserPresenceStatus& Status, const FOnPresenceTaskCompleteDelegate& Delegate = FOnPresenceTaskCompleteDelegate()) override;

private:
	FOnlineAsyncQueue& Queue;
	FSteamStandInClient& Client;
};
