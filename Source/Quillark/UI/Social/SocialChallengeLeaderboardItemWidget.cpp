/*
 * Fills one leaderboard row with a score or a placeholder. SetScore, SetLoading and SetNoScores
 * all go through SetTexts, which takes all four texts, so none leaves an earlier text standing.
 */
#include "UI/Social/SocialChallengeLeaderboardItemWidget.h"

#include "Components/TextBlock.h"
#include "Game/Social/CorvainSocialManager.h"

void USocialChallengeLeaderboardItemWidget::SetScore(const FSocialChallengeScore& InScore)
{
	Score = InScore;
	FFormatNamedArguments Arguments;
	// The phase counts from 0 and is shown from 1: TTPhase 2 in room 5 reads "3 - 5".
	Arguments.Add(TEXT("Phase"), Score.AdditionaData.TTPhase + 1);
	Arguments.Add(TEXT("Room"), Score.AdditionaData.TTRoom);
	const FText PhaseAndRoom = FText::Format(NSLOCTEXT("Menu", "PhaseAndRoomLeaderboardCounter", "{Phase} - {Room}"), Arguments);
	SetTexts(FText::AsNumber(Score.Rank), FText::FromString(Score.Username), FText::AsNumber(Score.Score), PhaseAndRoom);
	const UCorvainSocialManager* Social = UCorvainSocialManager::Get(this);
	// Set before ScoreUpdated, so content can read it there. A row without an account id never
	// counts as the player's own.
	IsLocalPlayer = Social != nullptr && !Score.AccountId.IsEmpty() && Score.AccountId.Equals(Social->GetAccountId(), ESearchCase::IgnoreCase);
	ScoreUpdated(static_cast<int32>(Score.SerialRank));
}

void USocialChallengeLeaderboardItemWidget::SetLoading(int64 Rank)
{
	SetTexts(FText::AsNumber(Rank), LoadingText, FText::GetEmpty(), FText::GetEmpty());
}

void USocialChallengeLeaderboardItemWidget::SetNoScores()
{
	SetTexts(FText::GetEmpty(), NoScoresText, FText::GetEmpty(), FText::GetEmpty());
}

void USocialChallengeLeaderboardItemWidget::SetVisible(bool bVisible)
{
	// Hidden keeps the row's space, so the rows below do not move up.
	SetVisibility(bVisible ? ESlateVisibility::Visible : ESlateVisibility::Hidden);
}

void USocialChallengeLeaderboardItemWidget::SetTexts(const FText& Rank, const FText& Username, const FText& ScoreValue, const FText& PhaseAndRoom)
{
	const TPair<UTextBlock*, const FText*> Texts[] = {{RankText, &Rank}, {UsernameText, &Username}, {ScoreText, &ScoreValue}, {PhaseAndRoomText, &PhaseAndRoom}};
	for (const auto& Text : Texts)
	{
		if (IsValid(Text.Key))
		{
			Text.Key->SetText(*Text.Value);
		}
	}
}
