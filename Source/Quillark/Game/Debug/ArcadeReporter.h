#pragma once

#include "CoreMinimal.h"
#include "Game/Arcade/SocialChallengeScoreBonus.h"
#include "UObject/Object.h"
#include "ArcadeReporter.generated.h"

class UCorvainArcadeManager;
class UCorvainArcadePlayMode;

/*
 * Logs what a play mode and its manager announce, one "Arcade:" line each: the manager began,
 * each bonus awarded, each change of the multiplier, each milestone passed, the final score and
 * the submission's outcome.
 */
UCLASS()
class QUILLARK_API UArcadeReporter : public UObject
{
	GENERATED_BODY()

public:
	void Watch(UCorvainArcadePlayMode* PlayMode);

private:
	UFUNCTION()
	void HandleBegin(UCorvainArcadeManager* ArcadeManager);
	UFUNCTION()
	void HandleBonus(const FSocialChallengeScoreInstance& Bonus);
	UFUNCTION()
	void HandleMultiplier(float Multiplier);
	UFUNCTION()
	void HandleMilestone(const FString& Username, int64 Score, int64 Rank);
	UFUNCTION()
	void HandleScore(UCorvainArcadePlayMode* PlayMode, bool bFinalScore);
	UFUNCTION()
	void HandleSubmitted(UCorvainArcadeManager* Manager, int64 Id, int64 Rank);
	UFUNCTION()
	void HandleSubmissionFailed(UCorvainArcadeManager* Manager, int64 Id);
};
