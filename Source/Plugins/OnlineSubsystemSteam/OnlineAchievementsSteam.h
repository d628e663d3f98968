#pragma once

#include "CoreMinimal.h"
#include "Interfaces/OnlineAchievementsInterface.h"

class FOnlineAsyncQueue;
class FSteamStandInClient;

// Writes achievement progress into the client's statistics store (the one the Steamworks
// user-statistics calls use): 100 or more unlocks, then the store is written.
class FOnlineAchievementsSteam final : public IOnlineAchievements
{
public:
	FOnlineAchievementsSteam(FOnlineAsyncQueue& InQueue, FSteamStandInClient& InClient);

	virtual void WriteAchievements(const FUniqueNetId& PlayerId, FOnlineAchievementsWriteRef& WriteObject, const FOnAchievementsWrittenDelegate& Delegate = FOnAchievementsWrittenDelegate()) override;

private:
	FOnlineAsyncQueue& Queue;
	FSteamStandInClient& Client;
};
