#include "Game/Components/MultiplayerRankComponent.h"

int32 UMultiplayerRankComponent::GetRankForPoints(int32 Points) const
{
	int32 Rank = 0;
	while (Rank < MaxRank && Rank < PointsPerRank.Num() && Points >= PointsPerRank[Rank])
	{
		++Rank;
	}
	return Rank;
}

int32 UMultiplayerRankComponent::GetPointsForRank(int32 Rank) const
{
	if (Rank <= 0 || PointsPerRank.Num() == 0)
	{
		return 0;
	}
	return PointsPerRank[FMath::Min(Rank, PointsPerRank.Num()) - 1];
}
