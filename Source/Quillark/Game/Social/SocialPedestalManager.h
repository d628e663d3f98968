#pragma once

#include "CoreMinimal.h"
#include "Game/Social/SocialPedestalState.h"
#include "Game/Social/SocialPlayerState.h"
#include "Templates/SubclassOf.h"
#include "UObject/Object.h"
#include "SocialPedestalManager.generated.h"

class APlayerCharacter;
class UCorvainSocialManager;
class UNotificationWidget;
class USocialPedestalManager;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FSocialPedestalManagerSignature, USocialPedestalManager*, Manager);

/*
 * The community pedestals: their last known states, refreshed from the online services (at
 * once when connected, then every refresh interval while some caller wants it, one request at a
 * time); a player's give or take, applied to the player and to the local estimate at once and
 * then sent as a contribution; the player's uses in the save game's social record, and the
 * rewards they earn once a cycle the player gave to has completed. The social manager creates,
 * initialises and ticks it.
 *
 * A failed contribution keeps the estimate, the player's resource change, the clarity change and
 * the recorded use until the next refresh.
 */
UCLASS(Blueprintable, Config = Game)
class QUILLARK_API USocialPedestalManager : public UObject
{
	GENERATED_BODY()

public:
	// Stores the manager, binds to its connection events, and makes the first refresh due.
	virtual void Initialize(UCorvainSocialManager* InSocialManager);
	virtual void Tick(float DeltaTime);
	virtual void InitializePostGameState() {}
	// The manager's section of the social debug window.
	virtual void DoImgui();

	// One unit of the pedestal's resource from or to the character; nothing while pedestals are
	// off, no state is known or the index is outside it.
	void Give(int64 PedestalIndex, APlayerCharacter* Character);
	void Take(int64 PedestalIndex, APlayerCharacter* Character);
	// The reward of a cycle the player gave to is taken: its use and its pending reward go.
	void AcceptReward(int64 PedestalId, int32 Cycle);
	bool GetPedestalStateByIndex(int64 PedestalIndex, FSocialPedestalState::FPedestal& OutPedestal) const;
	TArray<FSocialUsePedestalRecord> GetPendingRewards() const { return PendingRewards; }
	UFUNCTION(BlueprintCallable, Category = "Social")
	int32 PendingRewardCount() const { return PendingRewards.Num(); }
	bool HasRecievedValidStates() const { return bRecievedValidStates; }
	// Callers that want periodic refreshes (a player in a pedestal's refresh trigger) count up
	// and down; refreshing runs while the count is above 0.
	void EnableActiveRefreshing() { ++ActiveRefreshingCount; }
	void DisableActiveRefreshing() { --ActiveRefreshingCount; }
	void RequestRefresh();

	UFUNCTION(BlueprintPure, Category = "Social")
	float GetGiveQuantity(EPedestalResource Resource) const;
	UFUNCTION(BlueprintPure, Category = "Social")
	float GetTakeQuantity(EPedestalResource Resource) const;
	UFUNCTION(BlueprintPure, Category = "Social")
	float GetGiveClarityQuantity(EPedestalResource Resource) const;
	UFUNCTION(BlueprintPure, Category = "Social")
	float GetTakeClarityQuantity(EPedestalResource Resource) const;

	UCorvainSocialManager* GetSocialManager() const { return SocialManager; }
	const TArray<FSocialPedestalState::FPedestal>& GetPedestalStates() const { return PedestalStates; }
	bool IsRefreshInFlight() const { return bRefreshInFlight; }
	int32 GetActiveRefreshingCount() const { return ActiveRefreshingCount; }

	// Broadcast after every change of the pedestals' states or of the pending rewards.
	UPROPERTY(BlueprintAssignable, Category = "Social")
	FSocialPedestalManagerSignature OnPedestalDataRefreshed;

	// For content to bind; the manager raises OnPedestalDataRefreshed instead.
	UPROPERTY(BlueprintAssignable, Category = "Social")
	FSocialPedestalManagerSignature OnRewardsUpdated;

	// Shown for each new pending reward; none when unset.
	UPROPERTY(EditAnywhere, Config, Category = "Social")
	TSubclassOf<UNotificationWidget> RewardAvailableNotification;

protected:
	UFUNCTION()
	void OnConnected();
	UFUNCTION()
	void OnDisconnected();
	// Pending rewards from the uses of earlier cycles that gave, not took; a new one is announced.
	void CheckForRewards();
	void OnRecievedNewStates(const FSocialPedestalState& States);
	void SetPedestalValue(int64 PedestalIndex, float CurrentValue, float TargetValue, int32 Cycle);

	UPROPERTY()
	UCorvainSocialManager* SocialManager = nullptr;

	UPROPERTY()
	TArray<FSocialUsePedestalRecord> PendingRewards;

	TArray<FSocialPedestalState::FPedestal> PedestalStates;
	bool bRecievedValidStates = false;
	bool bRefreshInFlight = false;
	float RefreshTimer = 0.0f;
	int32 ActiveRefreshingCount = 0;

private:
	// The amount a give or take moves and its effect on the character.
	float ApplyGive(const FSocialPedestalState::FPedestal& Pedestal, APlayerCharacter* Character) const;
	float ApplyTake(const FSocialPedestalState::FPedestal& Pedestal, APlayerCharacter* Character) const;
	// The rest of a give (Sign 1) or a take (Sign -1): analytics, estimate, contribution, clarity,
	// the recorded use and the save.
	void Contribute(int64 PedestalIndex, const FSocialPedestalState::FPedestal& Pedestal, APlayerCharacter* Character, float Amount, bool bTake);
	void SendUseEvent(const FSocialPedestalState::FPedestal& Pedestal, APlayerCharacter* Character, float Amount, bool bTake) const;
	bool CanUse(int64 PedestalIndex) const;
	TArray<FSocialUsePedestalRecord>* GetUsedPedestals() const;
};
