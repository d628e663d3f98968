/*
 * Checks that the write is for the logged-in user, sets finished achievements in the client's
 * statistics, stores them, and reports the result through the queue.
 */
#include "OnlineAchievementsSteam.h"

#include "OnlineSubsystemImpl.h"
#include "SteamNetId.h"
#include "SteamStandInClient.h"

FOnlineAchievementsSteam::FOnlineAchievementsSteam(FOnlineAsyncQueue& InQueue, FSteamStandInClient& InClient)
	: Queue(InQueue)
	, Client(InClient)
{
}

void FOnlineAchievementsSteam::WriteAchievements(const FUniqueNetId& PlayerId, FOnlineAchievementsWriteRef& WriteObject, const FOnAchievementsWrittenDelegate& Delegate)
{
	bool bOk = Client.IsLoggedIn() && SteamNetId::ToId(PlayerId) == Client.GetSteamId();
	for (const auto& Pair : WriteObject->GetProperties())
	{
		float Progress = 0.f;
		Pair.Value.GetValue(Progress);
		Client.GetCalls().Add(FString::Printf(TEXT("WriteAchievement %s %.1f"), *Pair.Key.ToString(), Progress));
		// Progress of 50 is only recorded, while 100 unlocks. After one failure the remaining
		// entries are still recorded but no longer set, and the store is skipped.
		if (bOk && Progress >= 100.f)
		{
			bOk &= Client.GetStats().SetAchievement(Pair.Key.ToString(), true);
		}
	}
	bOk = bOk && Client.GetStats().Store();
	// The state is final when this method returns; only the delegate waits for the queue.
	WriteObject->WriteState = bOk ? EOnlineAsyncTaskState::Done : EOnlineAsyncTaskState::Failed;
	const FUniqueNetIdRef Id = MakeShared<const FUniqueNetId>(PlayerId);
	Queue.Add([Id, bOk, Delegate] { Delegate.ExecuteIfBound(*Id, bOk); });
}
