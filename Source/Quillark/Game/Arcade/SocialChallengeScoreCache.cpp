/*
 * Answers rank queries by merging two sources at read time: the received rows and the player's own
 * row, which is not stored among them. Rows the own row pushes down are renumbered only in the
 * copy handed out, so Rankings keeps the service's numbers.
 */
#include "Game/Arcade/SocialChallengeScoreCache.h"

int64 FSocialChallengeScoreCache::GetOwnRank() const
{
	if (bUseOwnSerialRank)
	{
		return OwnScore.SerialRank;
	}
	if (BoardSize < 1)
	{
		return 1;
	}
	int64 LastPresent = 0;
	for (int64 Rank = 1; Rank <= BoardSize; ++Rank)
	{
		const FSocialChallengeScore* Row = Rankings.Find(Rank);
		if (Row == nullptr)
		{
			continue;
		}
		// The test is strict, so a tie leaves the received row above: with rows of 900, 700 and
		// 500, an own score of 700 takes rank 3.
		if (Row->Score < OwnScore.Score)
		{
			return Rank;
		}
		LastPresent = Rank;
	}
	// Below every row present: the own row follows the last of them, never shown above a
	// higher score.
	return LastPresent + 1;
}

bool FSocialChallengeScoreCache::GetScoreAtRank(int64 Rank, FSocialChallengeScore& OutRow) const
{
	if (!bHasOwnScore)
	{
		const FSocialChallengeScore* Row = Rankings.Find(Rank);
		if (Row != nullptr)
		{
			OutRow = *Row;
		}
		return Row != nullptr;
	}
	const int64 OwnRank = GetOwnRank();
	if (Rank == OwnRank)
	{
		OutRow = OwnScore;
		OutRow.SerialRank = OwnRank;
		OutRow.Rank = OwnRank;
		return true;
	}
	// With the own row at rank 3, rank 4 shows the row stored under 3, renumbered to 4.
	const FSocialChallengeScore* Row = Rankings.Find(Rank > OwnRank ? Rank - 1 : Rank);
	if (Row == nullptr)
	{
		return false;
	}
	OutRow = *Row;
	if (Rank > OwnRank)
	{
		++OutRow.SerialRank;
		++OutRow.Rank;
	}
	return true;
}

int32 FSocialChallengeScoreCache::GetTotalRankCount(bool bExcludeOwn) const
{
	// Rows may be present while the size is still -1; the larger number then counts them, and an
	// empty board gives 0.
	const int32 Count = FMath::Max(Rankings.Num(), BoardSize);
	return Count + (bHasOwnScore && !bExcludeOwn ? 1 : 0);
}

void FSocialChallengeScoreCache::ClearRankings()
{
	Rankings.Reset();
	BoardSize = -1;
}

bool FSocialChallengeScoreCache::FindByAccount(const FString& AccountId, FSocialChallengeScore& OutRow) const
{
	for (const TPair<int64, FSocialChallengeScore>& Pair : Rankings)
	{
		if (Pair.Value.AccountId.Equals(AccountId, ESearchCase::IgnoreCase))
		{
			OutRow = Pair.Value;
			return true;
		}
	}
	if (!bHasOwnScore || !OwnScore.AccountId.Equals(AccountId, ESearchCase::IgnoreCase))
	{
		return false;
	}
	OutRow = OwnScore;
	OutRow.SerialRank = GetOwnRank();
	OutRow.Rank = OutRow.SerialRank;
	return true;
}

TArray<int64> FSocialChallengeScoreCache::GetCachedRanks() const
{
	TArray<int64> Ranks;
	Rankings.GetKeys(Ranks);
	return Ranks;
}

int32 FSocialChallengeScoreCache::GetFirstUncachedRankIndex() const
{
	// With a size of 5 and ranks 1, 2 and 4 received, rank 3 is missing and the result is 2.
	for (int32 Rank = 1; Rank <= BoardSize; ++Rank)
	{
		if (!Rankings.Contains(Rank))
		{
			return Rank - 1;
		}
	}
	return -1;
}
