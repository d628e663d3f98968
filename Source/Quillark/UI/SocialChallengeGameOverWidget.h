#pragma once

#include "CoreMinimal.h"
#include "Game/Arcade/SocialChallengeScoreCache.h"
#include "Game/Arcade/SocialScoreFilter.h"
#include "ZRNScreenWidget.h"
#include "SocialChallengeGameOverWidget.generated.h"

class UCorvainArcadeManager;

/*
 * The screen at the end of an arcade run (a daily challenge, or the tower with bChallengeMode
 * off): it reports the board's size and the player's rank on it, at once when the board is
 * cached, else once the first row of the board has been read.
 */
UCLASS(Blueprintable)
class QUILLARK_API USocialChallengeGameOverWidget : public UZRNScreenWidget
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, Category = "Challenge")
	void GetTotalRank(int64 Id);

	UFUNCTION()
	void OnScoresUpdated(UCorvainArcadeManager* Manager, int64 Id, const FSocialChallengeScoreCache& Scores, ESocialScoreFilter ScoreFilter);

	UFUNCTION(BlueprintImplementableEvent, Category = "Challenge")
	void OnRankRetrieved(int64 CurrentRankings);
	UFUNCTION(BlueprintImplementableEvent, Category = "Challenge")
	void OnTotalRankRetrieved(int64 TotalRankings);

	bool IsWaitingForRank() const { return bWaitingForRank; }

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Challenge")
	bool bChallengeMode = true;

private:
	UCorvainArcadeManager* FindArcadeManager() const;
	void ReportRanks(UCorvainArcadeManager& Manager, int64 Id, const FSocialChallengeScoreCache& Scores);

	int64 RequestedId = 0;
	bool bWaitingForRank = false;
};
