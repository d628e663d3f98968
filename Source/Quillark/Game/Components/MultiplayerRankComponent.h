#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Logging/LogRateLimiter.h"
#include "MultiplayerRankComponent.generated.h"

class AEffectContainer;
class AEnemyBase;
class APlayerCharacter;
class UMultiplayerRankComponent;
struct FCorvainDamageEvent;
struct FUpdateThingStatsParams;

DECLARE_MULTICAST_DELEGATE_OneParam(FMultiplayerRankChanged, const UMultiplayerRankComponent*);
DECLARE_MULTICAST_DELEGATE_OneParam(FMultiplayerRankPointsChanged, const UMultiplayerRankComponent*);
DECLARE_MULTICAST_DELEGATE_TwoParams(FMultiplayerRankRewards, int32 /*Rank*/, int32 /*Clarity*/);

/*
 * The co-op guest's rank: points from its kills (one each) and boss statistics, kept between
 * sessions in the guest's save game. Rank r needs T(r) = r × Base + Increase × r(r − 1)/2
 * points. The host decides the points (only for a character it does not control itself); each
 * rank-up pays clarity on the guest's machine alone and may play an effect on both.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UMultiplayerRankComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UMultiplayerRankComponent();

	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	virtual void BeginPlay() override;

	// The largest rank whose points Points reaches; not limited by MaxRank.
	int32 GetRankForPoints(int32 Points) const;
	// T(Rank); 0 for a rank of 0 or less.
	int32 GetPointsNeededForRank(int32 Rank) const;
	// On the server only, and never for a character this machine controls.
	void AddRankPoints(int32 Points);
	void GiveRankRewards();

	FMultiplayerRankChanged OnRankChanged;
	FMultiplayerRankPointsChanged OnRankPointsChanged;
	// Clarity paid on this machine.
	FMultiplayerRankRewards OnRankRewards;

	UPROPERTY(Transient, ReplicatedUsing = OnRep_RankPoints, BlueprintReadOnly, Category = "Multiplayer")
	int32 RankPoints = 0;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Multiplayer")
	int32 BasePointsNeededForRank = 10;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Multiplayer")
	int32 PointsNeededForRankIncreasePerRank = 5;
	// Points per boss statistic; 0 leaves bosses out.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Multiplayer")
	int32 BossPoints = 0;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Multiplayer")
	int32 MaxRank = 98;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Multiplayer")
	int32 BaseTokamakRewardPerRank = 5;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Multiplayer")
	int32 TokamakRewardStepCount = 10;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Multiplayer")
	int32 TokamakAdditiveAmount = 10;
	// Kills of these exact classes earn nothing (a subclass still earns).
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Multiplayer")
	TSet<TSoftClassPtr<AEnemyBase>> IgnoredEnemyTypes;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Multiplayer")
	TSubclassOf<AEffectContainer> RankUpEffect;

	UFUNCTION()
	void HandleRankChanged(int32 OldRank, int32 NewRank);
	UFUNCTION(NetMulticast, Reliable)
	void Multicast_GiveClarity(int32 RewardRank, int32 ClariryAmountToGive);
	// The guest's saved points for its own character, once.
	UFUNCTION(Server, Reliable, WithValidation)
	void ServerSetClientValue(int32 ClientPoints);
	UFUNCTION()
	void MultiplayerStatusChanged();
	UFUNCTION()
	void OwnerEnemyKilled(AEnemyBase* Enemy, const FCorvainDamageEvent& DamageEvent, bool bCriticalHit);
	UFUNCTION()
	void ThingStatsChanged(const FUpdateThingStatsParams& ThingParams, int32 BeforeValue, int32 AfterValue);

protected:
	UFUNCTION()
	void OnRep_RankPoints(int32 OldPoints);

private:
	// Why a client's points are refused, or null.
	const TCHAR* RefusalOfClientValue(int32 ClientPoints) const;
	void SaveRank() const;

	// The host takes a guest's saved points once per character.
	bool bClientValueSet = false;
	FLogRateLimiter RefusedClientValueWarning;
};
