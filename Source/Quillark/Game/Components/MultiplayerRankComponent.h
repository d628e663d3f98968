#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "MultiplayerRankComponent.generated.h"

class UMultiplayerRankComponent;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FMultiplayerRankSignature, UMultiplayerRankComponent*, MultiplayerRankComponent);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FMultiplayerRankRewardsSignature, int32, Rank, int32, Clarity);

// A player's co-op rank: rank points and the rank they reach over the table of points each rank
// needs. Only the points, the table and the events so far: nothing awards points yet.
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UMultiplayerRankComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	// The highest rank whose points RankPoints reaches, within 0 and MaxRank.
	UFUNCTION(BlueprintPure, Category = "Multiplayer")
	int32 GetRankForPoints(int32 Points) const;
	// The points rank Rank needs: 0 for rank 0 and below; past the table, its last entry.
	UFUNCTION(BlueprintPure, Category = "Multiplayer")
	int32 GetPointsForRank(int32 Rank) const;
	UFUNCTION(BlueprintPure, Category = "Multiplayer")
	int32 GetRank() const { return GetRankForPoints(RankPoints); }

	UPROPERTY(Transient, BlueprintReadOnly, Category = "Multiplayer")
	int32 RankPoints = 0;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Multiplayer")
	int32 MaxRank = 0;
	// The points each rank from 1 on needs, rising: entry r - 1 is rank r's.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Multiplayer")
	TArray<int32> PointsPerRank;
	// Rank points a boss kill gives.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Multiplayer")
	int32 BossPoints = 0;

	UPROPERTY(BlueprintAssignable, Category = "Multiplayer")
	FMultiplayerRankSignature OnRankChanged;
	UPROPERTY(BlueprintAssignable, Category = "Multiplayer")
	FMultiplayerRankSignature OnRankPointsChanged;
	UPROPERTY(BlueprintAssignable, Category = "Multiplayer")
	FMultiplayerRankRewardsSignature OnRankRewards;
};
