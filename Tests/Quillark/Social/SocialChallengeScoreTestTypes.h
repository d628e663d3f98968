#pragma once

#include "CoreMinimal.h"
#include "SocialChallengeScoreTestTypes.generated.h"

// A leaderboard row as saves before the ranks were 64-bit wrote it.
USTRUCT()
struct FOldSocialChallengeScore
{
	GENERATED_BODY()

	UPROPERTY(SaveGame)
	FString AccountId;

	UPROPERTY(SaveGame)
	int32 SerialRank = 0;

	UPROPERTY(SaveGame)
	int32 Rank = 0;

	UPROPERTY(SaveGame)
	int64 Score = 0;
};
