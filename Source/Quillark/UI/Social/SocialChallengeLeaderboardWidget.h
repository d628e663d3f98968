#pragma once

#include "CoreMinimal.h"
#include "Blueprint/WidgetNavigation.h"
#include "Game/Arcade/SocialScoreFilter.h"
#include "Game/Social/SocialChallengeGeneratedState.h"
#include "Templates/SubclassOf.h"
#include "UI/CorvainWidgetBase.h"
#include "SocialChallengeLeaderboardWidget.generated.h"

class UCorvainArcadeManager;
class USocialChallengeLeaderboardItemWidget;
class UVerticalBox;
struct FSocialChallengeScoreCache;

/*
 * A window of VisibleItems rows over a challenge's (or the tower's) board, read from the arcade
 * manager's caches: it opens around the player's own rank, scrolls by navigation past its first
 * and last rows or by the wheel, asks the manager for pages of 50 ranks around the window (the
 * friends board whole) and shows a loading row for each rank not cached yet. A full refresh waits
 * RefreshDelay seconds first, so switching filters or challenges quickly asks the service once.
 */
UCLASS(Blueprintable)
class QUILLARK_API USocialChallengeLeaderboardWidget : public UCorvainWidgetBase
{
	GENERATED_BODY()

public:
	// Ranks of a global page, and of the friends board.
	static constexpr int32 GlobalPageSize = 50;
	static constexpr int32 FriendsPageSize = 1000;
	// Ranks a page reaches above the window's middle.
	static constexpr int32 PageLead = 25;
	// The size assumed of a board whose size is not known.
	static constexpr int32 UnknownBoardSize = 100000;

	UFUNCTION(BlueprintCallable, Category = "Leaderboard")
	void Refresh(bool FullClear, bool IgnoreDelay);
	UFUNCTION(BlueprintCallable, Category = "Leaderboard")
	void SetChallenge(const FSocialChallengeGeneratedState& InChallenge);
	UFUNCTION(BlueprintCallable, Category = "Leaderboard")
	void SetFilter(ESocialScoreFilter InFilter);
	UFUNCTION(BlueprintCallable, Category = "Leaderboard")
	ESocialScoreFilter GetFilter() const { return Filter; }
	UFUNCTION(BlueprintCallable, Category = "Leaderboard")
	bool IsRequestingData() const;
	UFUNCTION(BlueprintCallable, Category = "Leaderboard")
	bool IsRequestingInitialData() const;
	UFUNCTION(BlueprintCallable, Category = "Leaderboard")
	void CacheFocusedScoreWidgetIndex();

	// A full refresh restarts at the own rank; without IgnoreDelay it waits RefreshDelay first.
	void RefreshItems(bool FullClear, bool IgnoreDelay);
	// Fills the rows from the cache; true while ranks of the window are still to be read.
	bool UpdateItems();
	void CenterOn(int64 Rank);

	int32 GetRankOffset() const { return RankOffset; }
	const TArray<USocialChallengeLeaderboardItemWidget*>& GetScoreWidgets() const { return ScoreWidgets; }

	virtual void ZRNTick(float DeltaTime) override;

	UFUNCTION(BlueprintImplementableEvent, Category = "Leaderboard")
	void OnScroll();
	UFUNCTION(BlueprintImplementableEvent, Category = "Leaderboard")
	void ProgressScrollAcceleration();

	UPROPERTY(EditAnywhere, Category = "Leaderboard")
	bool bChallengeMode = true;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Leaderboard")
	TSubclassOf<USocialChallengeLeaderboardItemWidget> ItemClass;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Leaderboard")
	int32 VisibleItems = 10;
	UPROPERTY(BlueprintReadOnly, Category = "Leaderboard")
	int64 TotalRankings = 0;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Leaderboard")
	int32 LeaderboardScrollAmount = 1;
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Instanced, Category = "Leaderboard", meta = (BindWidgetOptional))
	UVerticalBox* ItemsContainer = nullptr;
	UPROPERTY(EditAnywhere, Category = "Leaderboard")
	bool ClampRankOne = false;
	UPROPERTY(EditAnywhere, Category = "Leaderboard")
	bool EnablePeeking = false;
	UPROPERTY(BlueprintReadOnly, Category = "Leaderboard")
	bool PeekTop = false;
	UPROPERTY(BlueprintReadOnly, Category = "Leaderboard")
	bool PeekBottom = false;

protected:
	virtual void NativeConstruct() override;
	virtual void NativeDestruct() override;
	virtual FReply NativeOnFocusReceived(const FGeometry& InGeometry, const FFocusEvent& InFocusEvent) override;
	virtual FReply NativeOnMouseWheel(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent) override;

	UFUNCTION(BlueprintCallable, Category = "Leaderboard")
	UWidget* ScrollUp(EUINavigation Nav);
	UFUNCTION(BlueprintCallable, Category = "Leaderboard")
	UWidget* ScrollDown(EUINavigation Nav);
	UFUNCTION()
	void OnScoresUpdated(UCorvainArcadeManager* Manager, int64 Id, const FSocialChallengeScoreCache& Scores, ESocialScoreFilter InFilter);
	UFUNCTION()
	void OnScoreSubmitted(UCorvainArcadeManager* Manager, int64 Id, int64 Rank);

	// Keeps the window within the board; OnScroll only when no bound had to be applied.
	void ConstrainRankOffset();
	void Scroll(int32 Amount);
	int64 GetLeaderboardId() const;
	bool ValidateArcadeManager() const;

	UPROPERTY()
	FCustomWidgetNavigationDelegate ScrollUpDelegate;
	UPROPERTY()
	FCustomWidgetNavigationDelegate ScrollDownDelegate;
	UPROPERTY(Instanced)
	TArray<USocialChallengeLeaderboardItemWidget*> ScoreWidgets;
	UPROPERTY(Transient)
	UCorvainArcadeManager* ArcadeManager = nullptr;

	FSocialChallengeGeneratedState Challenge;
	int32 RankOffset = -1;
	int32 FocusedScoreWidgetIndex = 0;
	bool bRequesting = false;
	bool bRequestingInitialData = false;
	float RefreshDelay = 1.f;
	float DelayTimer = 0.f;
	bool bDelayPending = false;
	ESocialScoreFilter Filter = ESocialScoreFilter::Global;

private:
	void MakeRows();
	void LinkRowNavigation();
	const FSocialChallengeScoreCache* FindCache() const;
	// The first rank of the page the window needs (0-based), the own rank placed first.
	int64 PageStart();
	// The window's offset for UpdateItems, the friends board's own rank placed first.
	int32 WindowOffset(const FSocialChallengeScoreCache& Cache);
	// Fills the rows from rank Offset + 1; true when a rank of the board is not cached.
	bool FillRows(const FSocialChallengeScoreCache& Cache, int32 Offset);
	void UpdatePeeking();
	void FocusRow(APlayerController* Player);
	APlayerController* FirstLocalPlayer() const;
	int32 HalfVisible() const { return VisibleItems / 2; }
};
