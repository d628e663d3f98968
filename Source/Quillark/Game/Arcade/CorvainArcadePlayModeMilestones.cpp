// The play mode's milestones: other players' scores just above the running total, announced as
// the total passes them.
#include "Game/Arcade/CorvainArcadePlayMode.h"

#include "CorvainConsoleVariables.h"
#include "Game/Arcade/CorvainArcadeManager.h"
#include "Game/Arcade/SocialChallengeScoreCache.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Blueprint/UserWidget.h"
#include "GameFramework/PlayerController.h"
#include "UI/ChallengeMilestoneNotificationWidget.h"
#include "UI/CorvainHUD.h"

namespace
{
// Read anew at each use, so a changed console variable takes effect in the middle of a run. It has
// to be called on the game thread.
int64 GetWindowSize()
{
	return CorvainConsoleVariables::CVarArcadeGlobalMilestoneRequestCount.GetValueOnGameThread();
}
}

const FSocialChallengeScoreCache* UCorvainArcadePlayMode::GetMilestoneBoard() const
{
	UCorvainArcadeManager* Manager = GetOwningManager();
	return Manager != nullptr ? Manager->GetScores(GetActiveScoreId(), MilestoneFilter) : nullptr;
}

// The window rank counts from 1 and RequestScores from 0: rank 51 with a window of 50 asks for
// Start 50, Count 50. A cached page is answered inside this call and can re-enter
// UpdateMilestones, so the callers set their state first.
void UCorvainArcadePlayMode::RequestMilestoneScores()
{
	if (UCorvainArcadeManager* Manager = GetOwningManager())
	{
		Manager->RequestScores(GetActiveScoreId(), MilestoneWindowRank - 1, GetWindowSize(), ESocialScoreFilter::Global);
	}
}

void UCorvainArcadePlayMode::DoScoresUpdated()
{
	// Called for a page of either filter; MilestoneFilter decides which board is read.
	UpdateMilestones();
}

void UCorvainArcadePlayMode::UpdateMilestones()
{
	// A list still being worked off is not rebuilt, so further pages cannot add its rows twice.
	if (bMilestonesExhausted || !MilestoneScores.IsEmpty())
	{
		return;
	}
	const FSocialChallengeScoreCache* Board = GetMilestoneBoard();
	// False means that another page was asked for or the search gave up; in both cases this call
	// must not build a list.
	if (bSearchingMilestones && Board != nullptr && !SearchMilestones(*Board))
	{
		return;
	}
	if (Board != nullptr)
	{
		BuildMilestones(*Board);
	}
}

// Scans the window downwards for the first ranked row that the total already reaches. If there is
// none, it moves the window down and waits for the next page.
bool UCorvainArcadePlayMode::SearchMilestones(const FSocialChallengeScoreCache& Board)
{
	const int64 Window = GetWindowSize();
	const int64 Total = Board.GetTotalRankCount(false);
	const int64 End = FMath::Min(MilestoneWindowRank + Window, Total);
	int64 Best = -1;
	for (int64 Rank = FMath::Max<int64>(MilestoneWindowRank, 1); Rank <= End; ++Rank)
	{
		FSocialChallengeScore Row;
		if (!Board.GetScoreAtRank(Rank, Row))
		{
			continue;
		}
		if (Row.Score <= TotalScore)
		{
			if (Row.Rank >= 1)
			{
				bSearchingMilestones = false;
				return true;
			}
			break;
		}
		Best = Best < 0 ? Row.Rank : FMath::Max(Best, Row.Rank);
	}
	// The board ends within this window, so there is nowhere further down to search and the list
	// is built from here.
	if (End == Total)
	{
		bSearchingMilestones = false;
		return true;
	}
	// No row above the total has a usable rank to continue from, so milestones end for good.
	if (Best < 1)
	{
		bSearchingMilestones = false;
		bMilestonesExhausted = true;
		return false;
	}
	// With a window of 50 on a board of 500, a best rank of 50 moves the window to 50. The cap of
	// 450 makes the last window end exactly at the board's end, where the search stops.
	MilestoneWindowRank = FMath::Min(Best, Total - Window);
	RequestMilestoneScores();
	return false;
}

void UCorvainArcadePlayMode::BuildMilestones(const FSocialChallengeScoreCache& Board)
{
	const int64 Total = Board.GetTotalRankCount(false);
	const bool bFriends = MilestoneFilter == ESocialScoreFilter::Friends;
	const int64 First = bFriends ? 1 : FMath::Max<int64>(MilestoneWindowRank, 1);
	const int64 Last = bFriends ? Total : FMath::Min(MilestoneWindowRank + GetWindowSize(), Total);
	// Ascending ranks put the best row first, which CheckMilestones relies on when it takes
	// milestones from the back. Ranks not in the cache are skipped.
	for (int64 Rank = First; Rank <= Last; ++Rank)
	{
		FSocialChallengeScore Row;
		if (Board.GetScoreAtRank(Rank, Row))
		{
			MilestoneScores.Add(MoveTemp(Row));
		}
	}
}

void UCorvainArcadePlayMode::CheckMilestones()
{
	const int32 CountBefore = MilestoneScores.Num();
	// An empty list means a page is awaited or nothing is left. Going on would send a new request
	// every tick.
	if (bSearchingMilestones || CountBefore == 0)
	{
		return;
	}
	// A tie does not pass a milestone. With 900, 700 and 500 pending and a total of 750, the 500
	// and then the 700 are announced and 900 remains.
	while (!MilestoneScores.IsEmpty() && MilestoneScores.Last().Score < TotalScore)
	{
		// The milestone is passed by reference into the array, so it is removed after the
		// announcement.
		AnnounceMilestone(MilestoneScores.Last());
		MilestoneScores.Pop();
	}
	if (!MilestoneScores.IsEmpty() || !CorvainConsoleVariables::CVarArcadeAllowGlobalMilestone.GetValueOnGameThread())
	{
		return;
	}
	if (MilestoneFilter == ESocialScoreFilter::Friends)
	{
		// The friends board is used up; the global search begins at the top, since the player's
		// place there is unknown.
		MilestoneFilter = ESocialScoreFilter::Global;
		bSearchingMilestones = true;
		MilestoneWindowRank = 1;
	}
	else if (MilestoneWindowRank <= 1)
	{
		// The board's top window is passed whole: nothing is left above the player.
		bMilestonesExhausted = true;
		return;
	}
	else
	{
		// Climbs one window, stopping at the top: with a size of 50, rank 101 moves to 51 and rank
		// 30 to 1. No search is needed, so the arriving page becomes the list directly.
		MilestoneWindowRank = FMath::Max<int64>(MilestoneWindowRank - GetWindowSize(), 1);
	}
	RequestMilestoneScores();
}

// The widget is optional and needs a class, a HUD and its player controller; the event at the end
// is sent regardless.
void UCorvainArcadePlayMode::AnnounceMilestone(const FSocialChallengeScore& Milestone)
{
	UClass* WidgetClass = MilestoneNotification.Get();
	ACorvainHUD* HUD = WidgetClass != nullptr ? ACorvainHUD::Get(this) : nullptr;
	APlayerController* Owner = HUD != nullptr ? HUD->GetOwningPlayerController() : nullptr;
	if (Owner != nullptr && WidgetClass->IsChildOf(UChallengeMilestoneNotificationWidget::StaticClass()))
	{
		if (UChallengeMilestoneNotificationWidget* Widget = CreateWidget<UChallengeMilestoneNotificationWidget>(Owner, WidgetClass))
		{
			UCorvainSocialManager* Social = UCorvainSocialManager::Get(this);
			FFormatNamedArguments Arguments;
			Arguments.Add(TEXT("Name"), FText::FromString(Social != nullptr ? Social->ResolveUsername(Milestone.AccountId) : FString()));
			Arguments.Add(TEXT("Score"), FText::AsNumber(Milestone.Score, &FNumberFormattingOptions::DefaultNoGrouping()));
			// The widget's own description serves as the pattern, with Name and Score as its named
			// arguments.
			Widget->Description = FText::Format(Widget->Description, Arguments);
			ACorvainHUD::HUDShowNotification(this, Widget);
		}
	}
	OnChallengeBeatMilestone.Broadcast(Milestone.Username, Milestone.Score, Milestone.Rank);
}

int64 UCorvainArcadePlayMode::GetNextMilestoneRank() const
{
	// 0 means that no milestone is pending.
	return MilestoneScores.IsEmpty() ? 0 : MilestoneScores.Last().Rank;
}

int64 UCorvainArcadePlayMode::GetNextMilestoneScore() const
{
	return MilestoneScores.IsEmpty() ? 0 : MilestoneScores.Last().Score;
}

FString UCorvainArcadePlayMode::GetNextMilestoneUsername() const
{
	UCorvainSocialManager* Social = UCorvainSocialManager::Get(this);
	return MilestoneScores.IsEmpty() || Social == nullptr ? FString() : Social->ResolveUsername(MilestoneScores.Last().AccountId);
}
