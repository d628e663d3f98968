#pragma once

#include "CoreMinimal.h"
#include "SocialChallengeScoreBonus.generated.h"

class USocialChallengeScoreBonusArchetype;

// What an archetype's calculation gives for the run so far.
USTRUCT(BlueprintType)
struct QUILLARK_API FSocialChallengeBonusCalculateResult
{
	GENERATED_BODY()

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Arcade")
	int32 Bonus = 0;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Arcade")
	int32 InstanceCount = 0;
};

// An archetype's bonus and instance count, as calculated or as summed over its awards.
USTRUCT(BlueprintType)
struct QUILLARK_API FSocialChallengeScoreBonus
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadOnly, Category = "Arcade")
	USocialChallengeScoreBonusArchetype* Archetype = nullptr;

	UPROPERTY(BlueprintReadOnly, Category = "Arcade")
	int32 Bonus = 0;

	UPROPERTY(BlueprintReadOnly, Category = "Arcade")
	int32 InstanceCount = 0;
};

// One award: the growth of an archetype's bonus, times the multiplier in force then.
USTRUCT(BlueprintType)
struct QUILLARK_API FSocialChallengeScoreInstance
{
	GENERATED_BODY()

	UPROPERTY(BlueprintReadOnly, Category = "Arcade")
	float Timestamp = 0.f;

	UPROPERTY(BlueprintReadOnly, Category = "Arcade")
	USocialChallengeScoreBonusArchetype* Archetype = nullptr;

	UPROPERTY(BlueprintReadOnly, Category = "Arcade")
	int32 BaseScore = 0;

	UPROPERTY(BlueprintReadOnly, Category = "Arcade")
	int32 InstanceCount = 0;

	UPROPERTY(BlueprintReadOnly, Category = "Arcade")
	float Multiplier = 1.f;

	UPROPERTY(BlueprintReadOnly, Category = "Arcade")
	int32 FinalScore = 0;
};
