#pragma once

#include "CoreMinimal.h"
#include "Game/Social/SocialChallengeScore.h"

// What the leaderboard requests' futures deliver.

// The entry as the service stored it for a submission.
struct FSocialSubmittedChallengeScore
{
	FSocialChallengeScore Score;
};

// The player's own entry; bHasScore is false when the board holds none for the player.
struct FSocialPlayerChallengeScore
{
	FSocialChallengeScore Score;
	bool bHasScore = false;
};

// The friends' entries of a board, in the service's order.
struct FSocialFriendChallengeScores
{
	TArray<FSocialChallengeScore> Scores;
	int32 Count = 0;
};

// A page of ranks of a board and the board's size as the service reports it.
struct FSocialChallengeScoresInRange
{
	TArray<FSocialChallengeScore> Scores;
	int32 BoardSize = 0;
};
