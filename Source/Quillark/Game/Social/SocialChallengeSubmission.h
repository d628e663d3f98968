#pragma once

#include "CoreMinimal.h"
#include "Game/Social/SocialChallengeScore.h"
#include "SocialChallengeSubmission.generated.h"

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
