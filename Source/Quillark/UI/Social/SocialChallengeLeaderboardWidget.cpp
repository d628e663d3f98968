/*
 * Keeps a scrolling window of leaderboard rows in step with the scores an arcade manager caches.
 * Challenge and filter changes, scrolling, the delay timer and the manager's two events end in
 * RefreshItems, which can place the window, request one page and refill the rows. The answer
 * arrives in OnScoresUpdated and enters RefreshItems again, now filling from the cache. RankOffset
 * is the 0-based index of the window's first rank; -1 means not placed yet. NativeConstruct must
 * run first, as it picks the manager and makes the rows.
 */
#include "UI/Social/SocialChallengeLeaderboardWidget.h"

#include "Blueprint/WidgetTree.h"
#include "Components/VerticalBox.h"
#include "CorvainGameInstance.h"
#include "Game/Arcade/CorvainArcadeManager.h"
#include "Game/Arcade/SocialChallengeScoreCache.h"
#include "Game/Arcade/TimelessTowerManager.h"
#include "Game/Social/CorvainSocialManager.h"
#include "Game/Social/SocialChallengeManager.h"
#include "Engine/World.h"
#include "GameFramework/PlayerController.h"
#include "Input/Events.h"
#include "Input/Reply.h"
#include "UI/Social/SocialChallengeLeaderboardItemWidget.h"

namespace
{
	// The board's size with or without the own row, or -1 while the service has not told it: a
	// cache made by the player's own submission alone knows no size.
	int64 KnownTotal(const FSocialChallengeScoreCache& Cache, bool bExcludeOwn)
	{
		return Cache.BoardSize < 0 ? -1 : Cache.GetTotalRankCount(bExcludeOwn);
	}
}

// AddUniqueDynamic keeps a second construct from binding twice. Rows and delegates must exist
// before LinkRowNavigation, which connects them. Super runs last, so whatever it starts finds the
// board ready.
void USocialChallengeLeaderboardWidget::NativeConstruct()
{
	if (bChallengeMode)
	{
		const UCorvainSocialManager* Social = UCorvainSocialManager::Get(this);
		ArcadeManager = Social != nullptr ? Social->GetChallengeManager() : nullptr;
	}
	else
	{
		const UCorvainGameInstance* GameInstance = UCorvainGameInstance::Get(this);
		ArcadeManager = GameInstance != nullptr ? GameInstance->GetTimelessTowerManager() : nullptr;
	}
	if (ValidateArcadeManager())
	{
		ArcadeManager->OnScoresUpdated.AddUniqueDynamic(this, &USocialChallengeLeaderboardWidget::OnScoresUpdated);
		ArcadeManager->OnScoreSubmitted.AddUniqueDynamic(this, &USocialChallengeLeaderboardWidget::OnScoreSubmitted);
	}
	MakeRows();
	// Bound by name: renaming ScrollUp or ScrollDown without these strings, or removing their
	// UFUNCTION, would leave the edge rows with nothing to call.
	ScrollUpDelegate.BindUFunction(this, TEXT("ScrollUp"));
	ScrollDownDelegate.BindUFunction(this, TEXT("ScrollDown"));
	LinkRowNavigation();
	RankOffset = -1;
	Super::NativeConstruct();
}

void USocialChallengeLeaderboardWidget::MakeRows()
{
	ScoreWidgets.Reset();
	if (ItemsContainer == nullptr)
	{
		return;
	}
	ItemsContainer->ClearChildren();
	APlayerController* Player = GetOwningPlayer();
	for (int32 Index = 0; Index < VisibleItems && Player != nullptr; ++Index)
	{
		USocialChallengeLeaderboardItemWidget* Row = CreateWidget<USocialChallengeLeaderboardItemWidget>(Player, ItemClass);
		if (Row == nullptr)
		{
			continue;
		}
		ItemsContainer->AddChild(Row);
		Row->SetVisible(false);
		ScoreWidgets.Add(Row);
	}
}

// Moving past the first or last row scrolls the board instead of leaving the window.
void USocialChallengeLeaderboardWidget::LinkRowNavigation()
{
	for (int32 Index = 0; Index < ScoreWidgets.Num(); ++Index)
	{
		USocialChallengeLeaderboardItemWidget* Row = ScoreWidgets[Index];
		if (Index == 0)
		{
			Row->SetNavigationRuleCustom(EUINavigation::Up, ScrollUpDelegate);
		}
		else
		{
			Row->SetNavigationRuleExplicit(EUINavigation::Up, ScoreWidgets[Index - 1]);
		}
		if (Index == ScoreWidgets.Num() - 1)
		{
			Row->SetNavigationRuleCustom(EUINavigation::Down, ScrollDownDelegate);
		}
		else
		{
			Row->SetNavigationRuleExplicit(EUINavigation::Down, ScoreWidgets[Index + 1]);
		}
		Row->BuildNavigation();
	}
}

void USocialChallengeLeaderboardWidget::NativeDestruct()
{
	Super::NativeDestruct();
	if (ValidateArcadeManager())
	{
		ArcadeManager->OnScoresUpdated.RemoveDynamic(this, &USocialChallengeLeaderboardWidget::OnScoresUpdated);
		ArcadeManager->OnScoreSubmitted.RemoveDynamic(this, &USocialChallengeLeaderboardWidget::OnScoreSubmitted);
	}
	ArcadeManager = nullptr;
}

void USocialChallengeLeaderboardWidget::ZRNTick(float DeltaTime)
{
	Super::ZRNTick(DeltaTime);
	if (!bDelayPending)
	{
		return;
	}
	DelayTimer -= DeltaTime;
	if (DelayTimer <= 0.f)
	{
		bDelayPending = false;
		RefreshItems(true, true);
	}
}

void USocialChallengeLeaderboardWidget::Refresh(bool FullClear, bool IgnoreDelay)
{
	// Forgets an outstanding request, so that this refresh may send its own.
	bRequesting = false;
	RefreshItems(FullClear, IgnoreDelay);
}

void USocialChallengeLeaderboardWidget::SetChallenge(const FSocialChallengeGeneratedState& InChallenge)
{
	if (!bChallengeMode || InChallenge.Challenge.Id == Challenge.Challenge.Id)
	{
		return;
	}
	Challenge = InChallenge;
	bRequesting = false;
	RefreshItems(true, false);
}

void USocialChallengeLeaderboardWidget::SetFilter(ESocialScoreFilter InFilter)
{
	if (InFilter == Filter)
	{
		return;
	}
	Filter = InFilter;
	bRequesting = false;
	RefreshItems(true, false);
}

bool USocialChallengeLeaderboardWidget::IsRequestingData() const
{
	if (ValidateArcadeManager() && (ArcadeManager->IsScoreRequestInProgress() || ArcadeManager->IsSubmittingScore()))
	{
		return true;
	}
	return bRequesting || bDelayPending;
}

bool USocialChallengeLeaderboardWidget::IsRequestingInitialData() const
{
	return bRequestingInitialData || RankOffset == -1 || bDelayPending;
}

void USocialChallengeLeaderboardWidget::CacheFocusedScoreWidgetIndex()
{
	APlayerController* Player = FirstLocalPlayer();
	for (int32 Index = 0; Index < ScoreWidgets.Num() && Player != nullptr; ++Index)
	{
		if (ScoreWidgets[Index]->HasUserFocus(Player))
		{
			// Without a focused row the last index stays, and later focus returns to it.
			FocusedScoreWidgetIndex = Index;
			return;
		}
	}
}

int64 USocialChallengeLeaderboardWidget::GetLeaderboardId() const
{
	return bChallengeMode ? Challenge.Challenge.Id : 0;
}

bool USocialChallengeLeaderboardWidget::ValidateArcadeManager() const
{
	return IsValid(ArcadeManager);
}

const FSocialChallengeScoreCache* USocialChallengeLeaderboardWidget::FindCache() const
{
	return ValidateArcadeManager() ? ArcadeManager->GetScores(GetLeaderboardId(), Filter) : nullptr;
}

APlayerController* USocialChallengeLeaderboardWidget::FirstLocalPlayer() const
{
	const UWorld* World = GetWorld();
	return World != nullptr ? World->GetFirstPlayerController() : nullptr;
}

void USocialChallengeLeaderboardWidget::RefreshItems(bool FullClear, bool IgnoreDelay)
{
	if (FullClear)
	{
		RankOffset = -1;
		bRequestingInitialData = true;
	}
	if (!IgnoreDelay)
	{
		if (FullClear)
		{
			// Each further full refresh restarts the wait: with a delay of 1 s, switches at 0 s
			// and 0.6 s send one request at about 1.6 s. The rows stay hidden meanwhile, since
			// bDelayPending counts as initial loading.
			DelayTimer = RefreshDelay;
			bDelayPending = true;
			UpdateItems();
			return;
		}
		if (bDelayPending)
		{
			return;
		}
	}
	// A submission reports through OnScoreSubmitted, which starts a full refresh. In challenge
	// mode id 0 means that no challenge is set; for the tower 0 is the board's id.
	if (!ValidateArcadeManager() || ArcadeManager->IsSubmittingScore() || (bChallengeMode && GetLeaderboardId() == 0))
	{
		return;
	}
	// After a full clear a page is wanted whatever the cache holds. PageStart can place the
	// window, so the rows are filled again after it.
	const bool bNeedData = FullClear || UpdateItems();
	const int64 Start = PageStart();
	if (bNeedData && !bRequesting)
	{
		ArcadeManager->RequestScores(GetLeaderboardId(), Start, Filter == ESocialScoreFilter::Friends ? FriendsPageSize : GlobalPageSize, Filter);
		bRequesting = true;
	}
	UpdateItems();
	UpdatePeeking();
}

// Also places an unplaced window: around the submitted score, or at the top without one. With 10
// visible rows and RankOffset 40 the page starts at 40 + 5 - 25 = 20 and covers indexes 20 to 69,
// leaving ranks to scroll through on both sides.
int64 USocialChallengeLeaderboardWidget::PageStart()
{
	if (Filter == ESocialScoreFilter::Friends)
	{
		return 0;
	}
	if (RankOffset < 0)
	{
		FSocialChallengeScore Own;
		if (ArcadeManager->GetSubmittedScore(GetLeaderboardId(), Own))
		{
			CenterOn(Own.SerialRank);
		}
		else
		{
			RankOffset = 0;
		}
	}
	int64 Start = RankOffset <= 0 ? 0 : static_cast<int64>(RankOffset) + HalfVisible() - PageLead;
	const FSocialChallengeScoreCache* Cache = FindCache();
	if (Cache != nullptr && KnownTotal(*Cache, false) >= 0)
	{
		// Near the end the page slides back to stay full: a board of 60 starts it at 10 at the
		// latest. A board of 30 gives -20, raised to 0 below.
		Start = FMath::Min(Start, KnownTotal(*Cache, false) - GlobalPageSize);
	}
	return FMath::Max<int64>(Start, 0);
}

bool USocialChallengeLeaderboardWidget::UpdateItems()
{
	if (!ValidateArcadeManager() || ArcadeManager->GetSocialManager() == nullptr)
	{
		return false;
	}
	const FSocialChallengeScoreCache* Cache = FindCache();
	bool bNeedData = true;
	if (Cache != nullptr)
	{
		int32 Offset = 0;
		if (KnownTotal(*Cache, false) >= 0)
		{
			bNeedData = false;
			Offset = WindowOffset(*Cache);
		}
		bNeedData = FillRows(*Cache, Offset) || bNeedData;
	}
	// Runs after FillRows, which makes rows visible: none may show until the first answer is in
	// and the window is placed.
	if (IsRequestingInitialData())
	{
		for (USocialChallengeLeaderboardItemWidget* Row : ScoreWidgets)
		{
			Row->SetVisible(false);
		}
	}
	return bNeedData;
}

int32 USocialChallengeLeaderboardWidget::WindowOffset(const FSocialChallengeScoreCache& Cache)
{
	if (RankOffset >= 0)
	{
		ConstrainRankOffset();
		return RankOffset;
	}
	// A global window is left unplaced here, for PageStart to place from the submitted score.
	if (Filter != ESocialScoreFilter::Friends)
	{
		return 0;
	}
	FSocialChallengeScore Own;
	if (Cache.FindByAccount(ArcadeManager->GetSocialManager()->GetAccountId(), Own))
	{
		CenterOn(Own.SerialRank);
	}
	else
	{
		RankOffset = 0;
	}
	return RankOffset;
}

bool USocialChallengeLeaderboardWidget::FillRows(const FSocialChallengeScoreCache& Cache, int32 Offset)
{
	const int64 Total = KnownTotal(Cache, false);
	const int64 TotalOthers = KnownTotal(Cache, true);
	bool bNeedData = false;
	int32 First = 0;
	FSocialChallengeScore Row;
	// The top row stays on rank 1 while the others scroll: at offset 40 it shows rank 1 and the
	// next row rank 42.
	if (ClampRankOne && ScoreWidgets.Num() > 0 && Cache.GetScoreAtRank(1, Row))
	{
		ScoreWidgets[0]->SetScore(Row);
		ScoreWidgets[0]->SetVisible(true);
		First = 1;
	}
	for (int32 Index = First; Index < ScoreWidgets.Num(); ++Index)
	{
		USocialChallengeLeaderboardItemWidget* Widget = ScoreWidgets[Index];
		const int64 Rank = static_cast<int64>(Offset) + 1 + Index;
		if (Cache.GetScoreAtRank(Rank, Row))
		{
			Widget->SetScore(Row);
			Widget->SetVisible(true);
			continue;
		}
		// An unknown size makes Total -1, so an uncached rank hides its row instead of showing it
		// as loading.
		if (Rank > Total || Rank < 1)
		{
			Widget->SetVisible(false);
			continue;
		}
		Widget->SetLoading(Rank);
		Widget->SetVisible(true);
		bNeedData = bNeedData || Rank < TotalOthers;
	}
	if (Total == 0 && ScoreWidgets.Num() > 0)
	{
		ScoreWidgets[0]->SetNoScores();
		ScoreWidgets[0]->SetVisible(true);
	}
	return bNeedData;
}

void USocialChallengeLeaderboardWidget::UpdatePeeking()
{
	if (!EnablePeeking || ScoreWidgets.IsEmpty())
	{
		return;
	}
	PeekTop = RankOffset >= 1;
	ScoreWidgets[0]->IsPeeked = PeekTop;
	ScoreWidgets[0]->PeekUpdated();
	if (ScoreWidgets.Num() >= VisibleItems && VisibleItems > 0)
	{
		// With 10 rows and 30 rankings, offset 19 leaves one rank below (29 < 30) and offset 20
		// none. The length check above keeps the index valid when a row could not be made.
		PeekBottom = static_cast<int64>(RankOffset) + VisibleItems < TotalRankings;
		ScoreWidgets[VisibleItems - 1]->IsPeeked = PeekBottom;
		ScoreWidgets[VisibleItems - 1]->PeekUpdated();
	}
}

// Clamps in 64 bits before narrowing, so a huge rank cannot wrap. With 10 rows, rank 200 gives
// offset 195 and shows ranks 196 to 205; rank 3 gives -2, which ConstrainRankOffset raises to 0.
void USocialChallengeLeaderboardWidget::CenterOn(int64 Rank)
{
	RankOffset = static_cast<int32>(FMath::Clamp<int64>(Rank - HalfVisible(), -VisibleItems, UnknownBoardSize));
	ConstrainRankOffset();
}

void USocialChallengeLeaderboardWidget::ConstrainRankOffset()
{
	const FSocialChallengeScoreCache* Cache = FindCache();
	const int64 Total = Cache != nullptr && KnownTotal(*Cache, false) >= 0 ? KnownTotal(*Cache, false) : UnknownBoardSize;
	const int64 Upper = Total - VisibleItems;
	bool bCorrected = false;
	if (RankOffset > Upper)
	{
		RankOffset = static_cast<int32>(Upper);
		bCorrected = true;
	}
	// Must follow the upper bound: 4 ranks in 10 rows give Upper -6, which becomes 0 here. An
	// offset left at -1 would read as unplaced.
	if (RankOffset < 0)
	{
		RankOffset = 0;
		bCorrected = true;
	}
	if (!bCorrected)
	{
		OnScroll();
	}
}

void USocialChallengeLeaderboardWidget::Scroll(int32 Amount)
{
	ProgressScrollAcceleration();
	// An unplaced window must not move, or -1 plus a step would pass for a real offset.
	if (ValidateArcadeManager() && RankOffset >= 0)
	{
		RankOffset += Amount;
		ConstrainRankOffset();
	}
	RefreshItems(false, false);
}

UWidget* USocialChallengeLeaderboardWidget::ScrollUp(EUINavigation Nav)
{
	Scroll(-LeaderboardScrollAmount);
	// Null names no target widget: focus stays on the edge row while the ranks move beneath it.
	return nullptr;
}

UWidget* USocialChallengeLeaderboardWidget::ScrollDown(EUINavigation Nav)
{
	Scroll(LeaderboardScrollAmount);
	return nullptr;
}

FReply USocialChallengeLeaderboardWidget::NativeOnMouseWheel(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent)
{
	const int32 Steps = FMath::RoundToInt(InMouseEvent.GetWheelDelta());
	if (ClampRankOne && Steps != 0)
	{
		// Turning the wheel forward gives a positive delta and moves toward rank 1.
		Scroll(-Steps);
	}
	return FReply::Handled();
}

FReply USocialChallengeLeaderboardWidget::NativeOnFocusReceived(const FGeometry& InGeometry, const FFocusEvent& InFocusEvent)
{
	// The rows are hidden until the first answer; OnScoresUpdated then moves a focus the board
	// already holds to a row.
	if (bRequestingInitialData)
	{
		return FReply::Unhandled();
	}
	FReply Reply = FReply::Handled();
	if (ScoreWidgets.IsValidIndex(FocusedScoreWidgetIndex))
	{
		Reply.SetUserFocus(ScoreWidgets[FocusedScoreWidgetIndex]->TakeWidget());
	}
	return Reply;
}

void USocialChallengeLeaderboardWidget::OnScoresUpdated(UCorvainArcadeManager* Manager, int64 Id, const FSocialChallengeScoreCache& Scores, ESocialScoreFilter InFilter)
{
	// Late answers for an earlier challenge or filter are dropped, and bRequesting stays set for
	// the one still awaited.
	if (Id != GetLeaderboardId() || InFilter != Filter)
	{
		return;
	}
	bRequesting = false;
	const bool bInitialAnswer = bRequestingInitialData;
	// Cleared before RefreshItems, which would otherwise keep the rows hidden; the copy above
	// remembers it for the focus.
	bRequestingInitialData = false;
	TotalRankings = Scores.GetTotalRankCount(false);
	RefreshItems(false, false);
	if (bInitialAnswer && HasAnyUserFocus())
	{
		FocusRow(FirstLocalPlayer());
	}
}

void USocialChallengeLeaderboardWidget::FocusRow(APlayerController* Player)
{
	if (Player != nullptr && ScoreWidgets.IsValidIndex(FocusedScoreWidgetIndex))
	{
		ScoreWidgets[FocusedScoreWidgetIndex]->SetUserFocus(Player);
	}
}

void USocialChallengeLeaderboardWidget::OnScoreSubmitted(UCorvainArcadeManager* Manager, int64 Id, int64 Rank)
{
	if (Id == GetLeaderboardId())
	{
		// The new score can change the own rank, so the window is placed afresh.
		RefreshItems(true, false);
	}
}
