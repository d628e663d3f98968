/*
 * Lets a leaderboard reuse a fixed set of rows: the board fills a row through SetScore, SetLoading
 * or SetNoScores and shows or hides it with SetVisible. Content styles the row from two events, by
 * which time the flags they concern are set.
 */
#pragma once

#include "CoreMinimal.h"
#include "Game/Social/SocialChallengeScore.h"
#include "UI/CorvainWidgetBase.h"
#include "SocialChallengeLeaderboardItemWidget.generated.h"

class UTextBlock;

// One row of a challenge leaderboard: a received score, a rank still loading, or the note that
// the board is empty. Names from the service are set as plain text.
UCLASS(Blueprintable)
class QUILLARK_API USocialChallengeLeaderboardItemWidget : public UCorvainWidgetBase
{
	GENERATED_BODY()

public:
	UFUNCTION(BlueprintCallable, Category = "Leaderboard")
	void SetScore(const FSocialChallengeScore& InScore);
	// Rank is the 1-based rank the row stands for. Score and IsLocalPlayer keep their earlier
	// values, so they describe the row only after SetScore.
	void SetLoading(int64 Rank);
	void SetNoScores();
	void SetVisible(bool bVisible);

	// Raised by the board on its first and last rows, after it has written IsPeeked.
	UFUNCTION(BlueprintImplementableEvent, Category = "Leaderboard")
	void PeekUpdated();
	// Gets the score's SerialRank, while RankText shows its Rank.
	UFUNCTION(BlueprintImplementableEvent, Category = "Leaderboard")
	void ScoreUpdated(int32 Rank);

	// The four text blocks are optional: SetTexts skips one that the derived widget does not have.
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Instanced, Category = "Leaderboard", meta = (BindWidgetOptional))
	UTextBlock* RankText = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Instanced, Category = "Leaderboard", meta = (BindWidgetOptional))
	UTextBlock* UsernameText = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Instanced, Category = "Leaderboard", meta = (BindWidgetOptional))
	UTextBlock* ScoreText = nullptr;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Instanced, Category = "Leaderboard", meta = (BindWidgetOptional))
	UTextBlock* PhaseAndRoomText = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Leaderboard")
	FText LoadingText;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Leaderboard")
	FText NoScoresText;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Leaderboard")
	bool IsLocalPlayer = false;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Leaderboard")
	FSocialChallengeScore Score;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Leaderboard")
	bool IsPeeked = false;

private:
	void SetTexts(const FText& Rank, const FText& Username, const FText& ScoreValue, const FText& PhaseAndRoom);
};
