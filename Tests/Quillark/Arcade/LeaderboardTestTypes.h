#pragma once

#include "CoreMinimal.h"
#include "UI/Social/SocialChallengeLeaderboardItemWidget.h"
#include "UI/Social/SocialChallengeLeaderboardWidget.h"
#include "UI/Social/SocialChallengeSelectMenu.h"
#include "LeaderboardTestTypes.generated.h"

// A row as content lays it out: its four texts in a box.
UCLASS()
class UTestLeaderboardRow : public USocialChallengeLeaderboardItemWidget
{
	GENERATED_BODY()

public:
	UTestLeaderboardRow()
	{
		LoadingText = FText::FromString(TEXT("loading"));
		NoScoresText = FText::FromString(TEXT("no scores"));
	}

protected:
	virtual void NativeOnInitialized() override;
};

// The leaderboard as content lays it out (a vertical box of plain rows), with its two scroll
// events counted and what content calls opened up.
UCLASS()
class UTestLeaderboardWidget : public USocialChallengeLeaderboardWidget
{
	GENERATED_BODY()

public:
	UTestLeaderboardWidget() { ItemClass = UTestLeaderboardRow::StaticClass(); }

	using USocialChallengeLeaderboardWidget::ConstrainRankOffset;
	using USocialChallengeLeaderboardWidget::NativeOnMouseWheel;
	using USocialChallengeLeaderboardWidget::ScrollDown;
	using USocialChallengeLeaderboardWidget::ScrollUp;

	// Each row as "rank name" (hidden rows as "-"), top to bottom.
	TArray<FString> Rows() const;

	int32 Scrolls = 0;
	int32 Accelerations = 0;

protected:
	virtual void NativeOnInitialized() override;
};

// The select menu as content derives it.
UCLASS()
class USocialTestChallengeSelectMenu : public USocialChallengeSelectMenu
{
	GENERATED_BODY()
};
