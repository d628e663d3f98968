#pragma once

#include "CoreMinimal.h"
#include "Game/Arcade/SocialChallengeScoreBonus.h"
#include "UObject/Object.h"
#include "ArcadeReporter.generated.h"

class UCorvainArcadeManager;
class UCorvainArcadePlayMode;
class UCorvainSaveGame;
class UTimelessTowerPlayMode;

/*
 * Logs what a play mode and its manager announce, one "Arcade:" line each: the manager began,
 * each bonus awarded, each change of the multiplier, each milestone passed, the final score and
 * the submission's outcome. Of a tower play mode it logs the phases, the deterioration's pauses
 * and the flags set, and of its multiplier only the rises (it decays on every update).
 */
UCLASS()
class QUILLARK_API UArcadeReporter : public UObject
{
	GENERATED_BODY()

public:
	// The manager's reporter, made on first use, so that each line is logged once.
	static UArcadeReporter* FindOrCreate(UCorvainArcadeManager& Manager);

	void Watch(UCorvainArcadePlayMode* PlayMode);
	// The manager's announcements, and each play mode it begins from then on.
	void WatchManager(UCorvainArcadeManager* Manager);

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
	UFUNCTION()
	void HandleManagerBegan(UCorvainArcadeManager* Manager);
	UFUNCTION()
	void HandlePhaseBegin(UTimelessTowerPlayMode* PlayMode, int32 Phase);
	UFUNCTION()
	void HandlePause(UTimelessTowerPlayMode* PlayMode);
	UFUNCTION()
	void HandleFlag(UCorvainSaveGame* SaveGame, FName Flag);

	void WatchTower(UTimelessTowerPlayMode* PlayMode);
};
