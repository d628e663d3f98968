// The arena referee's co-op rank lines: rank changes, the clarity each rank-up pays on this
// machine, and reward tier changes, by player.
#include "Game/Debug/ArenaReferee.h"

#include "Game/Components/MultiplayerRankComponent.h"
#include "Game/Components/MultiplayerRewardsComponent.h"
#include "Game/Player/PlayerCharacter.h"

void AArenaReferee::WatchRank(APlayerCharacter& Player)
{
	UMultiplayerRankComponent* Rank = Player.FindComponentByClass<UMultiplayerRankComponent>();
	UMultiplayerRewardsComponent* Rewards = Player.FindComponentByClass<UMultiplayerRewardsComponent>();
	const TWeakObjectPtr<APlayerCharacter> WeakPlayer(&Player);
	const auto LogRank = [this, WeakPlayer](const UMultiplayerRankComponent* Changed) {
		UE_LOG(Arena, Log, TEXT("%s rank %d (%d points)"), *NameOfPlayer(WeakPlayer.Get()), Changed->GetRankForPoints(Changed->RankPoints), Changed->RankPoints);
	};
	if (Rank != nullptr)
	{
		Rank->OnRankChanged.AddWeakLambda(this, LogRank);
		Rank->OnRankRewards.AddWeakLambda(this, [this, WeakPlayer, Rank](int32 Reached, int32 Clarity) {
			UE_LOG(Arena, Log, TEXT("%s rank %d (%d points), clarity +%d"), *NameOfPlayer(WeakPlayer.Get()), Reached, Rank->RankPoints, Clarity);
		});
		// The partner's rank (the guest's on the host) is told once: its points arrive before
		// the referee sees the player.
		if (!Player.IsLocallyControlled())
		{
			LogRank(Rank);
		}
	}
	if (Rewards != nullptr)
	{
		Rewards->OnTierChanged.AddWeakLambda(this, [this, WeakPlayer](const UMultiplayerRewardsComponent* Changed) {
			UE_LOG(Arena, Log, TEXT("%s reward tier %d (progress %d)"), *NameOfPlayer(WeakPlayer.Get()), Changed->Tier, Changed->Progress);
		});
	}
}
