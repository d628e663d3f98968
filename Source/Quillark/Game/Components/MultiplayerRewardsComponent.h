#pragma once

#include "CoreMinimal.h"
#include "Components/ActorComponent.h"
#include "Logging/LogRateLimiter.h"
#include "MultiplayerRewardsComponent.generated.h"

class AEnemyBase;
class APlayerCharacter;
class UMultiplayerRewardsComponent;
struct FCorvainDamageEvent;
struct FUpdateThingStatsParams;

DECLARE_MULTICAST_DELEGATE_OneParam(FMultiplayerRewardsTierChanged, const UMultiplayerRewardsComponent*);
DECLARE_MULTICAST_DELEGATE_OneParam(FMultiplayerRewardsProgress, const UMultiplayerRewardsComponent*);

/*
 * The co-op guest's reward tiers: kills (one each) and boss statistics fill PointsPerTier a tier,
 * up to MaxTier, kept in the guest's save game as the client reward. Active only for the guest's
 * character, on both machines; the host's counters replicate over the guest's.
 */
UCLASS(ClassGroup = (Corvain), meta = (BlueprintSpawnableComponent))
class QUILLARK_API UMultiplayerRewardsComponent : public UActorComponent
{
	GENERATED_BODY()

public:
	UMultiplayerRewardsComponent();

	virtual void GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const override;
	virtual void BeginPlay() override;

	// Nothing while inactive or at the last tier.
	void AddProgress(int32 Points);
	void SaveRewards() const;

	FMultiplayerRewardsTierChanged OnTierChanged;
	FMultiplayerRewardsProgress OnTierProgress;

	UPROPERTY(Transient, ReplicatedUsing = OnRep_Tier, BlueprintReadOnly, Category = "Multiplayer")
	int32 Tier = 0;
	UPROPERTY(Transient, ReplicatedUsing = OnRep_Progress, BlueprintReadOnly, Category = "Multiplayer")
	int32 Progress = 0;
	// 0 or less never raises the tier.
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Multiplayer")
	int32 PointsPerTier = 10;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Multiplayer")
	int32 BossPoints = 15;
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Multiplayer")
	int32 MaxTier = 3;
	// Kills of these exact classes earn nothing (a subclass still earns).
	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Category = "Multiplayer")
	TSet<TSoftClassPtr<AEnemyBase>> IgnoredEnemyTypes;

	// Active for the guest's character in a game of more than one player, on both machines.
	UFUNCTION()
	void MultiplayerStatusChanged();
	UFUNCTION()
	void OwnerEnemyKilled(AEnemyBase* Enemy, const FCorvainDamageEvent& DamageEvent, bool bCriticalHit);
	UFUNCTION()
	void ThingStatsChanged(const FUpdateThingStatsParams& ThingParams, int32 BeforeValue, int32 AfterValue);
	// The guest's saved tier and progress for its own character, once: the host's counters
	// replicate over the guest's, so they must start from the guest's save, not the host's.
	UFUNCTION(Server, Reliable, WithValidation)
	void ServerSetClientRewards(int32 ClientTier, int32 ClientProgress);

protected:
	UFUNCTION()
	void OnRep_Tier(int32 OldTier);
	UFUNCTION()
	void OnRep_Progress(int32 OldProgress);

private:
	UFUNCTION()
	void OwnerPossessionChanged(APlayerCharacter* Player);
	bool OwnerHasMark() const;
	const TCHAR* RefusalOfClientRewards(int32 ClientTier, int32 ClientProgress) const;

	bool bClientRewardsSet = false;
	FLogRateLimiter RefusedClientRewardsWarning;
};
