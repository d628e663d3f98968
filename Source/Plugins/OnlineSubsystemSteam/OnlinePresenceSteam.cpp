#include "OnlinePresenceSteam.h"

#include "OnlineSubsystemImpl.h"
#include "SteamNetId.h"
#include "SteamStandInClient.h"

FOnlinePresenceSteam::FOnlinePresenceSteam(FOnlineAsyncQueue& InQueue, FSteamStandInClient& InClient)
	: Queue(InQueue)
	, Client(InClient)
{
}

void FOnlinePresenceSteam::SetPresence(const FUniqueNetId& User, const FOnlineUserPresenceStatus& Status, const FOnPresenceTaskCompleteDelegate& Delegate)
{
	const bool bOwnUser = SteamNetId::ToId(User) == Client.GetSteamId();
	bool bOk = bOwnUser && Client.IsLoggedIn();
	if (bOk)
	{
		Client.SetStatus(static_cast<uint8>(Status.State), Status.StatusStr);
		for (const auto& Pair : Status.Properties)
		{
			bOk &= Client.SetRichPresence(Pair.Key, Pair.Value.ToString());
		}
	}
	const FUniqueNetIdRef Id = MakeShared<const FUniqueNetId>(User);
	Queue.Add([Id, bOk, Delegate] { Delegate.ExecuteIfBound(*Id, bOk); });
}
