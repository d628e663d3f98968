// The social manager's tower leaderboard requests.
#include "Game/Social/CorvainSocialManager.h"

namespace
{
// A leaderboard request the online layer cannot send yet: it fails when it starts.
template <typename TResult>
struct TUnsentLeaderboardTask : public TSocialTask<TResult>
{
	explicit TUnsentLeaderboardTask(const TCHAR* InTypeName)
		: TypeName(InTypeName)
	{
	}

	virtual FString GetTypeName() const override { return TypeName; }
	virtual bool Start() override { return false; }

	const TCHAR* TypeName;
};
}

FSocialFuture<FSocialSubmittedChallengeScore> UCorvainSocialManager::SubmitTimelessTowerScore(int64 Score, const FSocialChallengeScoreData& Data)
{
	return QueueTask<TUnsentLeaderboardTask<FSocialSubmittedChallengeScore>>(TEXT("SubmitArcadeScore"));
}

FSocialFuture<FSocialPlayerChallengeScore> UCorvainSocialManager::RequestTimelessTowerPlayerScore()
{
	return QueueTask<TUnsentLeaderboardTask<FSocialPlayerChallengeScore>>(TEXT("RequestTTPlayerScore"));
}

FSocialFuture<FSocialFriendChallengeScores> UCorvainSocialManager::RequestTimelessTowerFriendScores()
{
	return QueueTask<TUnsentLeaderboardTask<FSocialFriendChallengeScores>>(TEXT("RequestArcadeFriendScores"));
}

FSocialFuture<FSocialChallengeScoresInRange> UCorvainSocialManager::RequestTimelessTowerScoresInRange(int64 Start, int64 Count)
{
	return QueueTask<TUnsentLeaderboardTask<FSocialChallengeScoresInRange>>(TEXT("RequestArcadeScoresByRange"));
}
