#pragma once

#include "CoreMinimal.h"
#include "Game/Social/SocialChallengeScore.h"
#include "SocialChallengeScoreCache.generated.h"

/*
 * One board as far as this machine knows it: the rows the service sent, keyed by serial rank,
 * the size the service reported, and the player's own row while only this machine has it (a
 * submission not yet seen in a page). The own row is shown at its own serial rank, or placed
 * among the received rows by score.
 */
USTRUCT(BlueprintType)
struct QUILLARK_API FSocialChallengeScoreCache
{
	GENERATED_BODY()

	FSocialChallengeScore OwnScore;
	bool bHasOwnScore = false;
	bool bUseOwnSerialRank = true;
	TMap<int64, FSocialChallengeScore> Rankings;
	// -1 while the service has not reported the board's size.
	int32 BoardSize = -1;

	// The own row's serial rank, or the rank it takes among the received rows: the first rank
	// whose row scores lower, else one past the last row present (1 on an empty board).
	int64 GetOwnRank() const;
	// The row shown at Rank, with the own row inserted (rows below it move down one).
	bool GetScoreAtRank(int64 Rank, FSocialChallengeScore& OutRow) const;
	int32 GetTotalRankCount(bool bExcludeOwn) const;
	// The first received row of the account (ignoring case), else the own row at its rank.
	bool FindByAccount(const FString& AccountId, FSocialChallengeScore& OutRow) const;
	// The serial ranks received, in the rows' order.
	TArray<int64> GetCachedRanks() const;
	// The zero-based start of the first gap in the received ranks 1..BoardSize; -1 when there is
	// none, or while the size is unknown.
	int32 GetFirstUncachedRankIndex() const;
	// Forgets the received rows and the size; the own row stays.
	void ClearRankings();
};
