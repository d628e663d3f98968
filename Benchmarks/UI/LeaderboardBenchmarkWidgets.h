#pragma once

#include "CoreMinimal.h"
#include "Game/Arcade/TimelessTowerManager.h"
#include "UI/Social/SocialChallengeLeaderboardItemWidget.h"
#include "UI/Social/SocialChallengeLeaderboardWidget.h"
#include "LeaderboardBenchmarkWidgets.generated.h"

class UCorvainSocialManager;

// The tower's manager with a social manager of its own and its global board filled.
UCLASS()
class ULeaderboardBenchmarkManager : public UTimelessTowerManager
{
	GENERATED_BODY()

public:
	void Fill(UCorvainSocialManager* Social, int32 Ranks);
};

// The tower's leaderboard over that manager, its rows made by the benchmark.
UCLASS()
class ULeaderboardBenchmarkWidget : public USocialChallengeLeaderboardWidget
{
	GENERATED_BODY()

public:
	void Use(UCorvainArcadeManager* Manager, const TArray<USocialChallengeLeaderboardItemWidget*>& Rows)
	{
		bChallengeMode = false;
		ArcadeManager = Manager;
		ScoreWidgets = Rows;
	}
	void ShowFrom(int32 Offset) { RankOffset = Offset; }
};
