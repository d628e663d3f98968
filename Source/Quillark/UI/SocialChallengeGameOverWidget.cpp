/*
 * Finds the size of a score board and the player's rank on it and passes both to content.
 * GetTotalRank answers at once from a cached board; otherwise it notes the id, binds
 * OnScoresUpdated and requests the scores. Both paths end in ReportRanks, and bChallengeMode picks
 * the manager they use.
 */
#include "UI/SocialChallengeGameOverWidget.h"

#include "CorvainGameInstance.h"
#include "Game/Arcade/CorvainArcadeManager.h"
#include "Game/Arcade/TimelessTowerManager.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialChallengeManager.h"

UCorvainArcadeManager* USocialChallengeGameOverWidget::FindArcadeManager() const
{
	if (bChallengeMode)
	{
		const UCorvainSocialManager* Social = UCorvainSocialManager::Get(this);
		return Social != nullptr ? Social->GetChallengeManager() : nullptr;
	}
	const UCorvainGameInstance* GameInstance = UCorvainGameInstance::Get(this);
	return GameInstance != nullptr ? GameInstance->GetTimelessTowerManager() : nullptr;
}

void USocialChallengeGameOverWidget::GetTotalRank(int64 Id)
{
	UCorvainArcadeManager* Manager = FindArcadeManager();
	if (Manager == nullptr)
	{
		return;
	}
	// A cache the player's own submission made holds no answer of the service yet (size -1).
	const FSocialChallengeScoreCache* Cache = Manager->GetScores(Id, ESocialScoreFilter::Global);
	if (Cache != nullptr && Cache->BoardSize >= 0)
	{
		ReportRanks(*Manager, Id, *Cache);
		return;
	}
	// The id and the flag are set before the request, so even an answer delivered during the call
	// gets past the checks in OnScoresUpdated.
	RequestedId = Id;
	bWaitingForRank = true;
	Manager->OnScoresUpdated.AddUniqueDynamic(this, &USocialChallengeGameOverWidget::OnScoresUpdated);
	Manager->RequestScores(Id, 0, 1, ESocialScoreFilter::Global);
}

void USocialChallengeGameOverWidget::OnScoresUpdated(UCorvainArcadeManager* Manager, int64 Id, const FSocialChallengeScoreCache& Scores, ESocialScoreFilter ScoreFilter)
{
	// Updates for another board or filter leave the wait running.
	if (!bWaitingForRank || Manager == nullptr || Id != RequestedId || ScoreFilter != ESocialScoreFilter::Global)
	{
		return;
	}
	bWaitingForRank = false;
	Manager->OnScoresUpdated.RemoveDynamic(this, &USocialChallengeGameOverWidget::OnScoresUpdated);
	ReportRanks(*Manager, Id, Scores);
}

void USocialChallengeGameOverWidget::ReportRanks(UCorvainArcadeManager& Manager, int64 Id, const FSocialChallengeScoreCache& Scores)
{
	OnTotalRankRetrieved(Scores.GetTotalRankCount(false));
	const UCorvainSocialManager* Social = Manager.GetSocialManager();
	FSocialChallengeScore Row;
	// A row on the board wins. The submitted score stands in when there is no account id or the
	// cached rows lack the player; with neither, only the total is reported.
	if (Social != nullptr && !Social->GetAccountId().IsEmpty() && Scores.FindByAccount(Social->GetAccountId(), Row))
	{
		OnRankRetrieved(Row.Rank);
	}
	else if (Manager.GetSubmittedScore(Id, Row))
	{
		OnRankRetrieved(Row.Rank);
	}
}
