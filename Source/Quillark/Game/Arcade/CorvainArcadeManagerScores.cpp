// The manager's leaderboard caches: page requests, what their answers leave in the caches and the
// player's own row.
#include "Game/Arcade/CorvainArcadeManager.h"

#include "CorvainSaveGame.h"
#include "Engine/World.h"
#include "Game/Arcade/CorvainArcadePlayMode.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialChallengeSubmission.h"
#include "Quillark.h"

// Picks the cache by filter and returns a reference into the manager, so callers write straight
// into FriendScores or GlobalScores. Another filter gets a shared empty map, which lets callers
// use FindOrAdd or Find on the result without a null check.
TMap<int64, FSocialChallengeScoreCache>& UCorvainArcadeManager::GetScoreMap(ESocialScoreFilter Filter)
{
	switch (Filter)
	{
	case ESocialScoreFilter::Friends:
		return FriendScores;
	case ESocialScoreFilter::Global:
		return GlobalScores;
	default:
		break;
	}
	// Emptied on every call: nothing a caller put into it stays.
	static TMap<int64, FSocialChallengeScoreCache> NoScores;
	NoScores.Reset();
	return NoScores;
}

// The returned pointer addresses a member of the manager, so RequestScores can replace the stored
// task through it. Null marks a filter that has no service request behind it.
FSocialTaskPtr* UCorvainArcadeManager::GetRequestHandle(ESocialScoreFilter Filter)
{
	switch (Filter)
	{
	case ESocialScoreFilter::Friends:
		return &FriendScoreRequest;
	case ESocialScoreFilter::Global:
		return &GlobalScoreRequest;
	default:
		return nullptr;
	}
}

// Start counts rows from 0 while Rankings is keyed by rank from 1, so Start 0 means rank 1. One
// request per filter is kept: a new one cancels the one before it, even when that was for another
// board.
void UCorvainArcadeManager::RequestScores(int64 Id, int64 Start, int64 Count, ESocialScoreFilter Filter)
{
	FSocialTaskPtr* Handle = GetRequestHandle(Filter);
	if (Handle == nullptr)
	{
		return;
	}
	if (Handle->IsValid())
	{
		(*Handle)->Cancel();
		Handle->Reset();
	}
	// The reference points into the map, so it must not be used once something else may have added
	// a board. Below, it is last read by the broadcast that ends the cached case.
	FSocialChallengeScoreCache& Cache = GetScoreMap(Filter).FindOrAdd(Id);
	int64 First = Start;
	// A negative size means that the board's size is not known yet. Then nothing is skipped or
	// shortened and the page is asked for as given.
	if (Cache.BoardSize >= 0)
	{
		// Skips the rows already held without a gap from Start on. With ranks 1 to 4 cached, Start
		// 0, Count 10 and a board of 6, First becomes 4 and Count becomes min(10, 6 - 4) = 2,
		// which asks for ranks 5 and 6.
		while (Cache.Rankings.Contains(First + 1))
		{
			++First;
		}
		Count = FMath::Min(Count, static_cast<int64>(Cache.BoardSize) - First);
		// Nothing is left to fetch, yet listeners still get their update, from the cache and
		// before RequestScores returns.
		if (Count < 1)
		{
			BroadcastScoresUpdated(Id, Cache, Filter);
			return;
		}
	}

	// The answers may arrive after the manager is gone, so the callbacks hold it weakly and check
	// it before use.
	TWeakObjectPtr<UCorvainArcadeManager> Weak(this);
	auto Failed = [Weak, Id, Filter]()
	{
		if (UCorvainArcadeManager* Manager = Weak.Get())
		{
			Manager->ClearScoreResult(Id, Filter);
		}
	};
	// Only the request that still holds the handle clears it: a cancelled request completes
	// after its successor was stored there.
	auto MakeComplete = [Weak, Filter](const FSocialTaskPtr& Task)
	{
		// The raw pointer serves as an identity to compare with the held task; it is not
		// dereferenced.
		const FSocialTask* Completing = Task.Get();
		return [Weak, Filter, Completing]()
		{
			UCorvainArcadeManager* Manager = Weak.Get();
			FSocialTaskPtr* Held = Manager != nullptr ? Manager->GetRequestHandle(Filter) : nullptr;
			if (Held != nullptr && Held->Get() == Completing)
			{
				Held->Reset();
			}
		};
	};

	if (Filter == ESocialScoreFilter::Friends)
	{
		// The friends request takes no range: First and Count matter for this filter just in the
		// cached case above.
		FSocialFuture<FSocialFriendChallengeScores> Future = RequestFriendScoresImpl(Id);
		*Handle = Future.GetTask();
		if (!Future.IsValid())
		{
			// No task was started, so no callback will report the failure. It is handled here at
			// once, and listeners hear of it before RequestScores returns.
			Failed();
			return;
		}
		Future.OnSuccess([Weak, Id](const FSocialFriendChallengeScores& Result)
		{
			if (UCorvainArcadeManager* Manager = Weak.Get())
			{
				Manager->StoreScoreResult(Id, Result.Count, Result.Scores, ESocialScoreFilter::Friends);
			}
		});
		Future.OnFailure(Failed);
		Future.OnComplete(MakeComplete(Future.GetTask()));
		return;
	}
	FSocialFuture<FSocialChallengeScoresInRange> Future = RequestScoresInRangeImpl(Id, First, Count);
	*Handle = Future.GetTask();
	if (!Future.IsValid())
	{
		Failed();
		return;
	}
	Future.OnSuccess([Weak, Id](const FSocialChallengeScoresInRange& Result)
	{
		if (UCorvainArcadeManager* Manager = Weak.Get())
		{
			Manager->StoreScoreResult(Id, Result.BoardSize, Result.Scores, ESocialScoreFilter::Global);
		}
	});
	Future.OnFailure(Failed);
	Future.OnComplete(MakeComplete(Future.GetTask()));
}

// Passing no rows leaves the cached rankings as they are but still runs RefreshOwnScore, so a
// provisional score of the player shows even when the request failed.
void UCorvainArcadeManager::ClearScoreResult(int64 Id, ESocialScoreFilter Filter)
{
	FSocialChallengeScoreCache& Cache = GetScoreMap(Filter).FindOrAdd(Id);
	Cache.BoardSize = 0;
	StoreRankings(Id, Cache, {}, Filter);
	BroadcastScoresUpdated(Id, Cache, Filter);
}

void UCorvainArcadeManager::StoreScoreResult(int64 Id, int32 Total, const TArray<FSocialChallengeScore>& Rows, ESocialScoreFilter Filter)
{
	FSocialChallengeScoreCache& Cache = GetScoreMap(Filter).FindOrAdd(Id);
	// A negative total becomes 0, because a size below 0 would tell RequestScores that the board
	// is still unknown.
	Cache.BoardSize = FMath::Max(Total, 0);
	StoreRankings(Id, Cache, BoundRows(Rows, Cache.BoardSize), Filter);
	BroadcastScoresUpdated(Id, Cache, Filter);
}

// Keeps the rows whose serial rank lies on the board, up to MaxRowsPerPage, so that a bad answer
// cannot fill the cache with stray keys. For a board of 50, ranks 0 and 51 are dropped and rank 50
// stays.
TArray<FSocialChallengeScore> UCorvainArcadeManager::BoundRows(const TArray<FSocialChallengeScore>& Rows, int32 BoardSize)
{
	const int64 LastRank = BoardSize >= 0 ? BoardSize : MaxUnknownBoardRank;
	TArray<FSocialChallengeScore> Kept;
	Kept.Reserve(FMath::Min(Rows.Num(), MaxRowsPerPage));
	for (const FSocialChallengeScore& Row : Rows)
	{
		if (Kept.Num() < MaxRowsPerPage && Row.SerialRank >= 1 && Row.SerialRank <= LastRank)
		{
			Kept.Add(Row);
		}
	}
	const int32 Dropped = Rows.Num() - Kept.Num();
	const UWorld* World = GetWorld();
	if (Dropped > 0)
	{
		UE_LOG_RATE_LIMITED(DroppedRowsWarning, World != nullptr ? World->GetRealTimeSeconds() : 0.0, LogQuillark,
			TEXT("Arcade: %d of %d leaderboard rows dropped (serial rank outside 1..%lld or over %d a page)"), Dropped, Rows.Num(), LastRank, MaxRowsPerPage);
	}
	return Kept;
}

void UCorvainArcadeManager::StoreRankings(int64 Id, FSocialChallengeScoreCache& Cache, const TArray<FSocialChallengeScore>& Rows, ESocialScoreFilter Filter)
{
	const FString OwnAccount = SocialManager != nullptr ? SocialManager->GetAccountId() : FString();
	// Null when there is no submission for this board; the rows are stored all the same.
	FSocialChallengeSubmission* Submission = GetScoreSubmission(Id);
	for (const FSocialChallengeScore& Row : Rows)
	{
		// An empty account id is nobody's: it never confirms the player's submission.
		const bool bOwnRow = !OwnAccount.IsEmpty() && Row.AccountId.Equals(OwnAccount, ESearchCase::IgnoreCase);
		// A row confirms the submission once it is at least as good. For a provisional 900, a row
		// with 850 is an older result and changes nothing, while 900 or 950 ends the provisional
		// state.
		if (bOwnRow && Submission != nullptr && Submission->Score.Provisional && Row.Score >= Submission->Score.Score)
		{
			Submission->Score.Provisional = false;
			if (UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this))
			{
				SaveGame->MarkAsDirty(ESavePriority::High);
			}
		}
		// The key is the serial rank, so a newer row replaces the one cached at that place.
		Cache.Rankings.Add(Row.SerialRank, Row);
	}
	// Has to follow the loop: a submission confirmed there is no longer provisional and must not
	// be shown as the separate own row too.
	RefreshOwnScore(Id, Cache, Filter);
}

void UCorvainArcadeManager::RefreshOwnScore(int64 Id, FSocialChallengeScoreCache& Cache, ESocialScoreFilter Filter)
{
	// Cleared first, so without a provisional submission the flag stays false. OwnScore then keeps
	// its old content and is meaningful just while the flag is set.
	Cache.bHasOwnScore = false;
	const FSocialChallengeSubmission* Submission = GetScoreSubmission(Id);
	if (Submission != nullptr && Submission->Score.Provisional)
	{
		Cache.OwnScore = Submission->Score;
		Cache.bHasOwnScore = true;
		Cache.bUseOwnSerialRank = Filter == ESocialScoreFilter::Global;
	}
}

void UCorvainArcadeManager::RefreshOwnScores(int64 Id)
{
	// FindOrAdd creates the board's entry in both caches, so the own score has a place even before
	// a page was requested.
	RefreshOwnScore(Id, GlobalScores.FindOrAdd(Id), ESocialScoreFilter::Global);
	RefreshOwnScore(Id, FriendScores.FindOrAdd(Id), ESocialScoreFilter::Friends);
}

// Lets the active play mode react before the listeners do, if the update is for its board.
// DoScoresUpdated can lead back into RequestScores and from there into this method, so callers
// must not touch their cache reference after this call.
void UCorvainArcadeManager::BroadcastScoresUpdated(int64 Id, const FSocialChallengeScoreCache& Cache, ESocialScoreFilter Filter)
{
	UCorvainArcadePlayMode* PlayMode = GetPlayMode();
	if (PlayMode == nullptr || PlayMode->GetActiveScoreId() != Id || !PlayMode->IsPlayModeActive())
	{
		NotifyScoresUpdated(Id, Cache, Filter);
		return;
	}
	PlayMode->DoScoresUpdated();
	// The milestones may have asked for another page, which can move the caches.
	if (const FSocialChallengeScoreCache* Current = GetScoreMap(Filter).Find(Id))
	{
		NotifyScoresUpdated(Id, *Current, Filter);
	}
}
