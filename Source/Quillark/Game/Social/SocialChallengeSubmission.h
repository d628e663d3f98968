#pragma once

#include "CoreMinimal.h"
#include "SocialChallengeSubmission.generated.h"

// One row of a challenge leaderboard as the player submitted or received it.
USTRUCT(BlueprintType)
struct QUILLARK_API FSocialChallengeScore
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadOnly, SaveGame, Category = "Challenge")
	FString AccountId;

	UPROPERTY(BlueprintReadOnly, SaveGame, Category = "Challenge")
	FString Username;

	UPROPERTY(BlueprintReadOnly, SaveGame, Category = "Challenge")
	int32 SerialRank = 0;

	UPROPERTY(BlueprintReadOnly, SaveGame, Category = "Challenge")
	int32 Rank = 0;

	UPROPERTY(BlueprintReadOnly, SaveGame, Category = "Challenge")
	int64 Score = 0;

	// Sent, but not yet seen in a page of the server's leaderboard.
	UPROPERTY(BlueprintReadOnly, SaveGame, Category = "Challenge")
	bool Provisional = false;

	bool operator==(const FSocialChallengeScore& Other) const = default;
};

// A score the player submitted to a challenge; ChallengeId -1 is none.
USTRUCT(BlueprintType)
struct QUILLARK_API FSocialChallengeSubmission
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadOnly, SaveGame, Category = "Challenge")
	int64 ChallengeId = -1;

	UPROPERTY(BlueprintReadOnly, SaveGame, Category = "Challenge")
	FSocialChallengeScore Score;

	bool operator==(const FSocialChallengeSubmission& Other) const = default;
};
