// The challenge manager's side of the arcade score flow: the player's submissions in the save
// game, the analytics event after each recorded one, the leaderboard requests (through the social
// manager) and the notifications repeated on the manager's own delegates.
#include "Game/Social/SocialChallengeManager.h"

#include "CorvainAnalytics.h"
#include "CorvainSaveGame.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialChallengeSubmission.h"

// The pointer leads into the player state's own array, so a write through it changes the stored
// entry. It must not be kept across an add or a removal, which can move the entries. Null means
// either no social manager or no entry for the id.
FSocialChallengeSubmission* USocialChallengeManager::GetScoreSubmission(int64 Id)
{
	if (SocialManager == nullptr)
	{
		return nullptr;
	}
	return SocialManager->GetPlayerState().ChallengeSubmissions.FindByPredicate([Id](const FSocialChallengeSubmission& Each) { return Each.ChallengeId == Id; });
}

// Keeps at most one entry per id: a second score for the same challenge replaces the first,
// whether higher or lower, and a new id is appended.
void USocialChallengeManager::RecordScoreSubmission(int64 Id, const FSocialChallengeScore& Score)
{
	if (FSocialChallengeSubmission* Existing = GetScoreSubmission(Id))
	{
		Existing->Score = Score;
	}
	else if (SocialManager != nullptr)
	{
		// The lookup's null also covers a missing manager, which is why the branch tests for it
		// again before adding.
		SocialManager->GetPlayerState().ChallengeSubmissions.Add({Id, Score});
	}
}

// An id without an entry is left alone, so a second removal changes nothing.
void USocialChallengeManager::RemoveScoreSubmission(int64 Id)
{
	if (SocialManager == nullptr)
	{
		return;
	}
	TArray<FSocialChallengeSubmission>& Submissions = SocialManager->GetPlayerState().ChallengeSubmissions;
	const int32 Index = Submissions.IndexOfByPredicate([Id](const FSocialChallengeSubmission& Each) { return Each.ChallengeId == Id; });
	if (Index != INDEX_NONE)
	{
		// One removal is enough, as recording never adds a second entry for an id.
		Submissions.RemoveAt(Index);
	}
}

// The event needs both the social manager and a challenge the lookup knows, since its times and
// tier come from that challenge. The save is marked dirty even when no event is sent.
void USocialChallengeManager::PostRecordScoreSubmission(int64 Id, const FSocialChallengeScore& Score)
{
	FSocialChallengeGeneratedState State;
	if (SocialManager != nullptr && GetChallenge(Id, State))
	{
		::SendAnalyticsEvent(TEXT("social_challenge_mode_score"), TEXT("challenge_id"), FString::Printf(TEXT("%lld"), Id),
			TEXT("challenge_start_time"), SocialManager->ConvertTimestampToDateTime(State.Challenge.StartTime).ToIso8601(),
			TEXT("challenge_end_time"), SocialManager->ConvertTimestampToDateTime(State.Challenge.EndTime).ToIso8601(),
			TEXT("challenge_tier"), State.Challenge.Tier, TEXT("score"), Score.Score, TEXT("rank"), Score.Rank);
	}
	if (UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this))
	{
		SaveGame->MarkAsDirty(ESavePriority::High);
	}
}

// Without a social manager the caller gets a default-constructed future in place of a request; the
// three requests below do the same.
FSocialFuture<FSocialSubmittedChallengeScore> USocialChallengeManager::SubmitScoreImpl(int64 Id, int64 Score, const FSocialChallengeScoreData& Data)
{
	return SocialManager != nullptr ? SocialManager->SubmitChallengeScore(Id, Score, Data) : FSocialFuture<FSocialSubmittedChallengeScore>();
}

FSocialFuture<FSocialFriendChallengeScores> USocialChallengeManager::RequestFriendScoresImpl(int64 Id)
{
	return SocialManager != nullptr ? SocialManager->RequestChallengeFriendScores(Id) : FSocialFuture<FSocialFriendChallengeScores>();
}

FSocialFuture<FSocialPlayerChallengeScore> USocialChallengeManager::RequestPlayerScoreImpl(int64 Id)
{
	return SocialManager != nullptr ? SocialManager->RequestChallengePlayerScore(Id) : FSocialFuture<FSocialPlayerChallengeScore>();
}

FSocialFuture<FSocialChallengeScoresInRange> USocialChallengeManager::RequestScoresInRangeImpl(int64 Id, int64 Start, int64 Count)
{
	return SocialManager != nullptr ? SocialManager->RequestChallengeScoresByRange(Id, Start, Count) : FSocialFuture<FSocialChallengeScoresInRange>();
}

// As in the notifications below, the base class handles the call first, so listeners on the
// delegate run after its work.
void USocialChallengeManager::NotifyRankingsRefreshed()
{
	Super::NotifyRankingsRefreshed();
	OnChallengeDataRefreshed.Broadcast(this);
}

void USocialChallengeManager::NotifyScoreSubmitted(int64 Id, int64 Rank)
{
	Super::NotifyScoreSubmitted(Id, Rank);
	OnChallengeScoreSubmitted.Broadcast(this, Id, Rank);
}

void USocialChallengeManager::NotifyScoresUpdated(int64 Id, const FSocialChallengeScoreCache& Cache, ESocialScoreFilter Filter)
{
	Super::NotifyScoresUpdated(Id, Cache, Filter);
	OnChallengeScoresUpdated.Broadcast(this, Id, Cache, Filter);
}

void USocialChallengeManager::NotifyScoreSubmissionFailed(int64 Id)
{
	Super::NotifyScoreSubmissionFailed(Id);
	OnChallengeScoreSubmissionFailed.Broadcast(this, Id);
}
