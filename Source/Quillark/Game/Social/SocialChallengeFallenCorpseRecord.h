#pragma once

#include "CoreMinimal.h"
#include "Game/Social/SocialChallengeScore.h"

// A fallen competitor chosen for the run, not yet spawned: the room it lies in (-1 outside
// generated levels) and its leaderboard row (the location resolved into this level).
struct FSocialChallengeFallenCorpseRecord
{
	int32 RoomIndex = -1;
	FSocialChallengeScore Score;
};
