#pragma once

#include "CoreMinimal.h"
#include "Game/Enemies/EnemyTicketManagerBase.h"
#include "EnemyTargetedTicketManager.generated.h"

class ACorvainCharacter;

/**
 * Tickets counted per target player and category: every player has its own budget. Requests filed
 * between updates become candidates at the next update (the best MaxTickets scorers, lowest score
 * first); a candidate inside the grantable window may activate its ticket. An enemy's target is its
 * controller's target character (the last valid one when it has none now).
 *
 * Contract: game thread only; every entry holds its enemy weakly, and an enemy that is gone or dying,
 * a missing controller or target, or a missing set all read as "no ticket".
 */
USTRUCT(BlueprintType)
struct QUILLARK_API FEnemyTargetedTicketManager : public FEnemyTicketManagerBase
{
	GENERATED_BODY()

	virtual EEnemyTicketQueryResult QueryTicket(AEnemyBase* Enemy, uint8 Category) override;
	virtual bool GetTicket(AEnemyBase* Enemy, uint8 Category, FEnemyTicket& OutTicket) override;
	virtual void RequestTicket(AEnemyBase* Enemy, uint8 Category) override;
	virtual void CancelTicketRequest(AEnemyBase* Enemy, uint8 Category) override;
	virtual void UpdateTickets() override;
	virtual EEnemyTicketQueryResult QueryTicketForTarget(AEnemyBase* Enemy, uint8 Category, ACorvainCharacter* Target);
	virtual bool GetTicketForTarget(AEnemyBase* Enemy, uint8 Category, ACorvainCharacter* Target, FEnemyTicket& OutTicket);
	virtual bool ActivateTicket(AEnemyBase* Enemy, uint8 Category, ACorvainCharacter* Target);
	virtual bool IsTicketAvailable(uint8 Category, ACorvainCharacter* Target);
	// -1: unlimited; every concrete manager gives its own.
	virtual int32 GetMaxTicketCount(uint8 Category, ACorvainCharacter* Target) { return -1; }
	virtual void ConsiderTicketRequest(AEnemyBase* Enemy, ACorvainCharacter* Target, uint8 Category);
	virtual FString GetManagerName() const { return TEXT("Targetted Ticket"); }

	void ReleaseTicket(AEnemyBase* Enemy, uint8 Category);
	void ReleaseAllTicketsForEnemy(AEnemyBase* Enemy);
	void HandleTargetKilled(ACorvainCharacter* Player);
	void ForgetEnemy(AEnemyBase* Enemy);

	// The enemy's target, or null.
	static ACorvainCharacter* GetEnemyTarget(const AEnemyBase* Enemy);
	static ACorvainCharacter* GetLiveEnemyTarget(const AEnemyBase& Enemy);
	static bool IsLive(const UObject* Object);

	FEnemyTargetTicketSet* FindTicketSet(uint8 Category, const ACorvainCharacter* Target);
	FEnemyTargetTicketSet& FindOrAddTicketSet(uint8 Category, ACorvainCharacter* Target);
	const TArray<FTicketRequest>& GetTicketRequests() const { return TicketRequests; }
	int32 NumTargets() const { return TicketHolderLookup.Num(); }

protected:
	bool HasActiveTicketAnywhere(const AEnemyBase* Enemy);
	// A ticket became or stopped being active: an update running now gathers the holders again.
	void MarkActiveHoldersChanged() { bActiveHoldersInUpdateCurrent = false; }
	void RemovePendingTicketsOfEnemy(const AEnemyBase* Enemy);
	// Takes the enemy's held ticket out of the set and records it as a previous holder.
	void RemoveTicket(FEnemyTargetTicketSet& Set, const AEnemyBase* Enemy);
	void RecordPreviousHolder(FEnemyTargetTicketSet& Set, const AEnemyBase* Enemy);
	// Tickets of holders that are gone or dying end: there is nobody to record or release them later.
	static void RemoveGoneHolders(FEnemyTargetTicketSet& Set);
	void RemoveGoneHoldersEverywhere();
	float GetNow() const;
	// Visits every set of every player.
	void ForEachSet(TFunctionRef<void(ACorvainCharacter* Player, uint8 Category, FEnemyTargetTicketSet& Set)> Visit);

	// In the order they were filed; a repeated request is held once (RequestSet answers whether).
	TArray<FTicketRequest> TicketRequests;
	TSet<FTicketRequest> RequestSet;
	// The requests an update works through; kept between updates so that none allocates.
	TArray<FTicketRequest> RequestsInUpdate;
	// The (player, category) pairs a maximum refresh walks; kept so that no tick allocates.
	TArray<TPair<ACorvainCharacter*, uint8>> SetsToRefresh;
	// Player entries are keyed weakly: a player gone without a kill must not leave a dangling key.
	TMap<TWeakObjectPtr<ACorvainCharacter>, FEnemyCategorizedTicketSets> TicketHolderLookup;

private:
	// Every request of an update asks whether its enemy holds an active ticket somewhere: while an
	// update runs, the holders are gathered once and gathered again only after a ticket changed.
	TSet<const AEnemyBase*> ActiveHoldersInUpdate;
	// Every request of an update looks its set up by player and category, and the two map look-ups
	// cost more than its scoring: while an update runs, the sets found are kept here, by player and
	// then by category (the categories in use are below MaxCategoriesInUpdate; the rest are looked
	// up each time). Emptied whenever a set or a player entry is added or removed, since either may
	// move the sets.
	static constexpr int32 MaxCategoriesInUpdate = 32;
	struct FSetsInUpdate
	{
		const ACorvainCharacter* Target = nullptr;
		FEnemyTargetTicketSet* ByCategory[MaxCategoriesInUpdate] = {};
	};
	TArray<FSetsInUpdate, TInlineAllocator<4>> SetsInUpdate;
	FEnemyTargetTicketSet* FindSetInUpdate(uint8 Category, const ACorvainCharacter* Target) const;
	void KeepSetInUpdate(uint8 Category, const ACorvainCharacter* Target, FEnemyTargetTicketSet* Set);
	bool bInUpdate = false;
	bool bActiveHoldersInUpdateCurrent = false;
};
