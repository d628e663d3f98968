/*
 * Shares out attack tickets in two stages, request and activation. RequestTicket files an enemy
 * and category, and UpdateTickets rebuilds each set's candidates from those requests, keeping the
 * highest scores through ConsiderTicketRequest. ActivateTicket then turns a candidate near the
 * front of its list into a held ticket, which lasts until it is released, its holder is purged as
 * gone or its target's entry is removed. While an update runs, pointers into the ticket maps and
 * the set of active holders are kept to save look-ups, so code that adds or removes sets or
 * changes held tickets must drop them.
 */
#include "Game/Enemies/EnemyTargetedTicketManager.h"

#include "Algo/IntroSort.h"
#include "Templates/UnrealTemplate.h"
#include "Engine/World.h"
#include "Game/Characters/CorvainCharacter.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyControllerBase.h"
#include "Game/Enemies/EnemyManager.h"

// Has no bounds check of its own, so GetGrantableWindow must stay within PendingTickets. A
// candidate whose enemy is gone reads as null and would match a null Enemy, which is why the
// callers here check the enemy first.
bool FEnemyTargetTicketSet::IsInGrantableWindow(const AEnemyBase* Enemy) const
{
	const int32 Window = GetGrantableWindow();
	for (int32 Index = 0; Index < Window; ++Index)
	{
		if (PendingTickets[Index].Enemy.Get() == Enemy)
		{
			return true;
		}
	}
	return false;
}

// The index holds only until the next removal, because RemoveAtSwap moves the last ticket into the
// gap.
int32 FEnemyTargetTicketSet::FindActiveTicket(const AEnemyBase* Enemy) const
{
	return ActiveTickets.IndexOfByPredicate([Enemy](const FEnemyTicket& Ticket) { return Ticket.Enemy.Get() == Enemy; });
}

// IsValid also refuses an object already marked for destruction, so an enemy or player counts as
// gone before its memory is collected.
bool FEnemyTargetedTicketManager::IsLive(const UObject* Object)
{
	return IsValid(Object);
}

ACorvainCharacter* FEnemyTargetedTicketManager::GetEnemyTarget(const AEnemyBase* Enemy)
{
	return IsLive(Enemy) ? GetLiveEnemyTarget(*Enemy) : nullptr;
}

ACorvainCharacter* FEnemyTargetedTicketManager::GetLiveEnemyTarget(const AEnemyBase& Enemy)
{
	// Asked for every request of an update: the enemy answers only a live controller, and the
	// controller only a live target, so neither is checked again here.
	const AEnemyControllerBase* Controller = Enemy.GetEnemyController();
	return Controller ? Controller->GetTargetCharacter(true) : nullptr;
}

// Without a manager or world the time reads 0, and tickets are stamped with that.
float FEnemyTargetedTicketManager::GetNow() const
{
	const UWorld* World = IsLive(EnemyManager) ? EnemyManager->GetWorld() : nullptr;
	return World ? static_cast<float>(World->GetTimeSeconds()) : 0.f;
}

// Visit may change the contents of a set but must not add or remove sets or players, since both
// maps are being iterated. Player is null when the weak key has outlived its character.
void FEnemyTargetedTicketManager::ForEachSet(TFunctionRef<void(ACorvainCharacter* Player, uint8 Category, FEnemyTargetTicketSet& Set)> Visit)
{
	for (TPair<TWeakObjectPtr<ACorvainCharacter>, FEnemyCategorizedTicketSets>& Player : TicketHolderLookup)
	{
		for (TPair<uint8, FEnemyTargetTicketSet>& Set : Player.Value.TicketSets)
		{
			Visit(Player.Key.Get(), Set.Key, Set.Value);
		}
	}
}

// Null means only that nothing is kept for this pair; the caller still has to ask the maps.
FEnemyTargetTicketSet* FEnemyTargetedTicketManager::FindSetInUpdate(uint8 Category, const ACorvainCharacter* Target) const
{
	if (!bInUpdate || Category >= MaxCategoriesInUpdate)
	{
		return nullptr;
	}
	// Objects are collected only between frames, so within one update an address names one player.
	for (const FSetsInUpdate& Known : SetsInUpdate)
	{
		if (Known.Target == Target)
		{
			return Known.ByCategory[Category];
		}
	}
	return nullptr;
}

void FEnemyTargetedTicketManager::KeepSetInUpdate(uint8 Category, const ACorvainCharacter* Target, FEnemyTargetTicketSet* Set)
{
	if (!bInUpdate || Category >= MaxCategoriesInUpdate || Target == nullptr)
	{
		return;
	}
	for (FSetsInUpdate& Known : SetsInUpdate)
	{
		if (Known.Target == Target)
		{
			Known.ByCategory[Category] = Set;
			return;
		}
	}
	// The new row starts with null for every category, so the others still go to the maps until
	// they are found once.
	FSetsInUpdate& Added = SetsInUpdate.AddDefaulted_GetRef();
	Added.Target = Target;
	Added.ByCategory[Category] = Set;
}

FEnemyTargetTicketSet* FEnemyTargetedTicketManager::FindTicketSet(uint8 Category, const ACorvainCharacter* Target)
{
	if (!IsLive(Target))
	{
		return nullptr;
	}
	if (FEnemyTargetTicketSet* Known = FindSetInUpdate(Category, Target))
	{
		return Known;
	}
	// The cast only serves to build the weak key; the player is not modified.
	FEnemyCategorizedTicketSets* Sets = TicketHolderLookup.Find(TWeakObjectPtr<ACorvainCharacter>(const_cast<ACorvainCharacter*>(Target)));
	FEnemyTargetTicketSet* Set = Sets ? Sets->TicketSets.Find(Category) : nullptr;
	if (Set)
	{
		KeepSetInUpdate(Category, Target, Set);
	}
	return Set;
}

FEnemyTargetTicketSet& FEnemyTargetedTicketManager::FindOrAddTicketSet(uint8 Category, ACorvainCharacter* Target)
{
	// Null finds the entry of a player already gone: that one is not kept.
	if (FEnemyTargetTicketSet* Known = Target != nullptr ? FindSetInUpdate(Category, Target) : nullptr)
	{
		return *Known;
	}
	// This may add a player entry and move the others. In that case no set exists yet, so the code
	// runs on to the reset below, which drops the pointers kept so far.
	FEnemyCategorizedTicketSets& Sets = TicketHolderLookup.FindOrAdd(TWeakObjectPtr<ACorvainCharacter>(Target));
	if (FEnemyTargetTicketSet* Existing = Sets.TicketSets.Find(Category))
	{
		KeepSetInUpdate(Category, Target, Existing);
		return *Existing;
	}
	SetsInUpdate.Reset();
	// The set goes in before the maximum is asked for, so a nested call for the same pair finds it
	// instead of starting the same addition again.
	Sets.TicketSets.Add(Category, FEnemyTargetTicketSet());
	// The maximum may run content that files requests or adds sets: look the new set up again after.
	const int32 Max = GetMaxTicketCount(Category, Target);
	FEnemyTargetTicketSet& Set = TicketHolderLookup.FindOrAdd(TWeakObjectPtr<ACorvainCharacter>(Target)).TicketSets.FindOrAdd(Category);
	// Content run for the maximum may have kept pointers that this second look-up moved. The new
	// set is kept when it is next looked up.
	SetsInUpdate.Reset();
	Set.MaxTickets = Max;
	return Set;
}

// RequestSet spots the duplicate and TicketRequests keeps the filing order, so both must change
// together, here and in CancelTicketRequest.
void FEnemyTargetedTicketManager::RequestTicket(AEnemyBase* Enemy, uint8 Category)
{
	const FTicketRequest Request{Enemy, Category};
	bool bAlreadyFiled = false;
	RequestSet.Add(Request, &bAlreadyFiled);
	if (!bAlreadyFiled)
	{
		TicketRequests.Add(Request);
	}
}

// Reaches only requests waiting for the next update. A candidate made by the last one stays in its
// set.
void FEnemyTargetedTicketManager::CancelTicketRequest(AEnemyBase* Enemy, uint8 Category)
{
	const FTicketRequest Request{Enemy, Category};
	if (RequestSet.Remove(Request) > 0)
	{
		TicketRequests.Remove(Request);
	}
}

EEnemyTicketQueryResult FEnemyTargetedTicketManager::QueryTicket(AEnemyBase* Enemy, uint8 Category)
{
	if (!IsLive(Enemy) || !IsLive(Enemy->GetEnemyController()))
	{
		return EEnemyTicketQueryResult::None;
	}
	return QueryTicketForTarget(Enemy, Category, GetEnemyTarget(Enemy));
}

EEnemyTicketQueryResult FEnemyTargetedTicketManager::QueryTicketForTarget(AEnemyBase* Enemy, uint8 Category, ACorvainCharacter* Target)
{
	if (!IsLive(Target) || !IsLive(Enemy))
	{
		return EEnemyTicketQueryResult::None;
	}
	// A negative maximum means unlimited, so the answer is Active although no ticket is recorded.
	// GetTicketForTarget returns false in the same case, having no ticket to hand out.
	if (GetMaxTicketCount(Category, Target) < 0)
	{
		return EEnemyTicketQueryResult::Active;
	}
	const FEnemyTargetTicketSet* Set = FindTicketSet(Category, Target);
	if (!Set)
	{
		return EEnemyTicketQueryResult::None;
	}
	// Candidates behind the window read as None. With a window of 1 and candidates A, B and C,
	// only A reads as Pending.
	if (Set->IsInGrantableWindow(Enemy))
	{
		return EEnemyTicketQueryResult::Pending;
	}
	// Asking the holder set first spares an enemy without a ticket here the scan of ActiveTickets.
	if (!Set->CachedTicketHolders.Contains(TWeakObjectPtr<AEnemyBase>(Enemy)))
	{
		return EEnemyTicketQueryResult::None;
	}
	const int32 Index = Set->FindActiveTicket(Enemy);
	return Index != INDEX_NONE && Set->ActiveTickets[Index].State == EEnemyTicketState::Active ? EEnemyTicketQueryResult::Active
																								: EEnemyTicketQueryResult::None;
}

bool FEnemyTargetedTicketManager::GetTicket(AEnemyBase* Enemy, uint8 Category, FEnemyTicket& OutTicket)
{
	return IsLive(Enemy) && IsLive(Enemy->GetEnemyController()) && GetTicketForTarget(Enemy, Category, GetEnemyTarget(Enemy), OutTicket);
}

// OutTicket is written only when the result is true.
bool FEnemyTargetedTicketManager::GetTicketForTarget(AEnemyBase* Enemy, uint8 Category, ACorvainCharacter* Target, FEnemyTicket& OutTicket)
{
	if (!IsLive(Target) || !IsLive(Enemy) || GetMaxTicketCount(Category, Target) < 0)
	{
		return false;
	}
	const FEnemyTargetTicketSet* Set = FindTicketSet(Category, Target);
	const int32 Index = Set && Set->CachedTicketHolders.Contains(TWeakObjectPtr<AEnemyBase>(Enemy)) ? Set->FindActiveTicket(Enemy) : INDEX_NONE;
	if (Index == INDEX_NONE)
	{
		return false;
	}
	OutTicket = Set->ActiveTickets[Index];
	return true;
}

// Succeeds only for a candidate inside the window of this very set, so a second call fails until
// another update has made the enemy a candidate again.
bool FEnemyTargetedTicketManager::ActivateTicket(AEnemyBase* Enemy, uint8 Category, ACorvainCharacter* Target)
{
	FEnemyTargetTicketSet* Set = FindTicketSet(Category, Target);
	if (!Set || !IsLive(Enemy) || Set->GetGrantableWindow() <= 0 || !Set->IsInGrantableWindow(Enemy))
	{
		return false;
	}
	const float Now = GetNow();
	Set->ActiveTickets.Add(FEnemyTicket{Enemy, EEnemyTicketState::Active, Now});
	MarkActiveHoldersChanged();
	// Must go with the addition to ActiveTickets: the queries and RemoveTicket ask
	// CachedTicketHolders first and would treat the enemy as holding nothing.
	Set->CachedTicketHolders.Add(TWeakObjectPtr<AEnemyBase>(Enemy));
	Set->LastTicketAssignedTime = Now;
	// Withdraws the enemy from every set, so no other category or player can grant it a second
	// ticket from this update.
	RemovePendingTicketsOfEnemy(Enemy);
	return true;
}

bool FEnemyTargetedTicketManager::IsTicketAvailable(uint8 Category, ACorvainCharacter* Target)
{
	const FEnemyTargetTicketSet* Set = FindTicketSet(Category, Target);
	// Candidates use up the budget like held tickets. With MaxTickets 3, one held and one
	// candidate leave room (2 < 3), but one held and two candidates do not. A set that does not
	// exist yet has room.
	return !Set || Set->ActiveTickets.Num() + Set->PendingTickets.Num() < Set->MaxTickets;
}

void FEnemyTargetedTicketManager::RemovePendingTicketsOfEnemy(const AEnemyBase* Enemy)
{
	ForEachSet([Enemy](ACorvainCharacter*, uint8, FEnemyTargetTicketSet& Set) {
		const int32 Index = Set.PendingTickets.IndexOfByPredicate([Enemy](const FPendingTicket& Pending) { return Pending.Enemy.Get() == Enemy; });
		if (Index != INDEX_NONE)
		{
			// RemoveAt keeps the order. A swap would put a high score near the front, where the
			// window is read.
			Set.PendingTickets.RemoveAt(Index);
		}
	});
}

// Outside an update the sets are searched directly and the search ends at the first hit; inside
// one, the gathered holders answer by address.
bool FEnemyTargetedTicketManager::HasActiveTicketAnywhere(const AEnemyBase* Enemy)
{
	if (bInUpdate)
	{
		if (!bActiveHoldersInUpdateCurrent)
		{
			ActiveHoldersInUpdate.Reset();
			ForEachSet([this](ACorvainCharacter*, uint8, FEnemyTargetTicketSet& Set) {
				for (const FEnemyTicket& Ticket : Set.ActiveTickets)
				{
					const AEnemyBase* Holder = Ticket.Enemy.Get();
					if (Holder && Ticket.State == EEnemyTicketState::Active)
					{
						ActiveHoldersInUpdate.Add(Holder);
					}
				}
			});
			bActiveHoldersInUpdateCurrent = true;
		}
		return Enemy && ActiveHoldersInUpdate.Contains(Enemy);
	}
	for (const TPair<TWeakObjectPtr<ACorvainCharacter>, FEnemyCategorizedTicketSets>& Player : TicketHolderLookup)
	{
		for (const TPair<uint8, FEnemyTargetTicketSet>& Set : Player.Value.TicketSets)
		{
			const int32 Index = Set.Value.FindActiveTicket(Enemy);
			if (Index != INDEX_NONE && Set.Value.ActiveTickets[Index].State == EEnemyTicketState::Active)
			{
				return true;
			}
		}
	}
	return false;
}

void FEnemyTargetedTicketManager::UpdateTickets()
{
	// Candidates last for one update, so an enemy that still wants a ticket has to file again
	// before the next.
	ForEachSet([](ACorvainCharacter*, uint8, FEnemyTargetTicketSet& Set) { Set.PendingTickets.Reset(); });
	// Scoring may call back into the manager: walk the requests as they were when the update began.
	Swap(RequestsInUpdate, TicketRequests);
	TicketRequests.Reset();
	// Emptied with the list; a pair left here would make RequestTicket drop the same request when
	// it is filed during scoring.
	RequestSet.Reset();
	TGuardValue<bool> InUpdate(bInUpdate, true);
	MarkActiveHoldersChanged();
	// Starts empty because objects may have been collected since the last update, and a kept
	// address could by now belong to another player.
	SetsInUpdate.Reset();
	// Scoring and maxima are pure (const content functions): nothing changes an enemy's target
	// during the update, so an enemy's requests in a row (it files its attack types together) take
	// the target found for the first.
	const AEnemyBase* PreviousEnemy = nullptr;
	ACorvainCharacter* PreviousTarget = nullptr;
	for (const FTicketRequest& Request : RequestsInUpdate)
	{
		// A weak pointer answers only a live enemy.
		AEnemyBase* Enemy = Request.Enemy.Get();
		if (Enemy != PreviousEnemy || Enemy == nullptr)
		{
			PreviousEnemy = Enemy;
			PreviousTarget = Enemy ? GetLiveEnemyTarget(*Enemy) : nullptr;
		}
		ACorvainCharacter* Target = PreviousTarget;
		// An unlimited category needs no candidates, and checking it here keeps a set from being
		// made for it. An enemy with an active ticket for any player or category does not compete
		// for another.
		if (!Target || GetMaxTicketCount(Request.Category, Target) < 0 || HasActiveTicketAnywhere(Enemy))
		{
			continue;
		}
		ConsiderTicketRequest(Enemy, Target, Request.Category);
	}
	ForEachSet([](ACorvainCharacter*, uint8, FEnemyTargetTicketSet& Set) {
		// Puts the lowest of the kept scores at the front, where the window begins. The sort is
		// not stable, so equal scores may come out in either order.
		Algo::IntroSort(Set.PendingTickets, [](const FPendingTicket& A, const FPendingTicket& B) { return A.Score < B.Score; });
	});
	RequestsInUpdate.Reset();
}

// Keeps the MaxTickets highest scores without sorting on each request. With MaxTickets 2 and
// scores 5, 3 and 4, the first two fill the list with 3 as the lowest; 4 then replaces 3, and the
// later sort gives 4, 5.
void FEnemyTargetedTicketManager::ConsiderTicketRequest(AEnemyBase* Enemy, ACorvainCharacter* Target, uint8 Category)
{
	float Score = 0.f;
	bool bBlock = false;
	// Scoring comes before the set is fetched, because a callback that adds sets could move the
	// one referred to below.
	ScoreEnemy(Enemy, Category, Score, bBlock);
	if (bBlock)
	{
		return;
	}
	FEnemyTargetTicketSet& Set = FindOrAddTicketSet(Category, Target);
	if (Set.MaxTickets <= 0)
	{
		return;
	}
	TArray<FPendingTicket>& Pending = Set.PendingTickets;
	if (Pending.Num() < Set.MaxTickets)
	{
		Pending.Add(FPendingTicket{Enemy, Score});
		// The first candidate overwrites the lowest index and score left from the previous update,
		// which clearing the list does not touch.
		if (Pending.Num() == 1)
		{
			Set.LowestTicketHolderIndex = 0;
			Set.LowestTicketHolderScore = Score;
		}
		else if (Score < Set.LowestTicketHolderScore)
		{
			Set.LowestTicketHolderIndex = Pending.Num() - 1;
			Set.LowestTicketHolderScore = Score;
		}
		return;
	}
	// Set.LowestTicketHolderIndex may be stale after an activation shortened the list.
	if (Score < Set.LowestTicketHolderScore || !Pending.IsValidIndex(Set.LowestTicketHolderIndex))
	{
		return;
	}
	// A score equal to the lowest also gets here, so on a tie the later request wins.
	Pending[Set.LowestTicketHolderIndex] = FPendingTicket{Enemy, Score};
	// The entry just replaced was the lowest, so the new lowest has to be searched for in the
	// whole list.
	Set.LowestTicketHolderIndex = 0;
	for (int32 Index = 1; Index < Pending.Num(); ++Index)
	{
		if (Pending[Index].Score < Pending[Set.LowestTicketHolderIndex].Score)
		{
			Set.LowestTicketHolderIndex = Index;
		}
	}
	Set.LowestTicketHolderScore = Pending[Set.LowestTicketHolderIndex].Score;
}

// An enemy that is not in CachedTicketHolders is left alone, so releasing twice records only one
// previous holder.
void FEnemyTargetedTicketManager::RemoveTicket(FEnemyTargetTicketSet& Set, const AEnemyBase* Enemy)
{
	const TWeakObjectPtr<AEnemyBase> Key(const_cast<AEnemyBase*>(Enemy));
	if (!Set.CachedTicketHolders.Contains(Key))
	{
		return;
	}
	Set.CachedTicketHolders.Remove(Key);
	MarkActiveHoldersChanged();
	const int32 Index = Set.FindActiveTicket(Enemy);
	RecordPreviousHolder(Set, Enemy);
	if (Index != INDEX_NONE)
	{
		Set.ActiveTickets.RemoveAtSwap(Index);
	}
}

void FEnemyTargetedTicketManager::RemoveGoneHolders(FEnemyTargetTicketSet& Set)
{
	for (int32 Index = 0; Index < Set.ActiveTickets.Num();)
	{
		if (!IsLive(Set.ActiveTickets[Index].Enemy.Get()))
		{
			// The index stays put because the last ticket now sits here unchecked. From gone A,
			// live B, gone C, removing A brings C to index 0, where it is removed in turn.
			Set.ActiveTickets.RemoveAtSwap(Index);
		}
		else
		{
			++Index;
		}
	}
	for (auto It = Set.CachedTicketHolders.CreateIterator(); It; ++It)
	{
		if (!IsLive(It->Get()))
		{
			It.RemoveCurrent();
		}
	}
}

void FEnemyTargetedTicketManager::RemoveGoneHoldersEverywhere()
{
	ForEachSet([](ACorvainCharacter*, uint8, FEnemyTargetTicketSet& Set) { RemoveGoneHolders(Set); });
}

void FEnemyTargetedTicketManager::RecordPreviousHolder(FEnemyTargetTicketSet& Set, const AEnemyBase* Enemy)
{
	if (!Enemy)
	{
		return;
	}
	// Dropping the enemy's older entry first keeps the list free of duplicates and ordered by
	// latest release: A, B, A leaves B, A. It also makes room, so a returning enemy pushes nobody
	// out.
	Set.PreviousTicketHolders.RemoveAll([Enemy](const FPreviousTicketHolder& Holder) { return !Holder.Enemy.IsValid() || Holder.Enemy.Get() == Enemy; });
	if (Set.PreviousTicketHolders.Num() >= FEnemyTargetTicketSet::MaxPreviousTicketHolders)
	{
		Set.PreviousTicketHolders.RemoveAt(0);
	}
	Set.PreviousTicketHolders.Add(FPreviousTicketHolder{const_cast<AEnemyBase*>(Enemy), GetNow()});
}

void FEnemyTargetedTicketManager::ReleaseTicket(AEnemyBase* Enemy, uint8 Category)
{
	if (!IsLive(Enemy))
	{
		return;
	}
	// Looks through every player, since the enemy may have changed its target after it activated
	// the ticket.
	for (TPair<TWeakObjectPtr<ACorvainCharacter>, FEnemyCategorizedTicketSets>& Player : TicketHolderLookup)
	{
		if (FEnemyTargetTicketSet* Set = Player.Value.TicketSets.Find(Category))
		{
			RemoveTicket(*Set, Enemy);
		}
	}
}

// Ends held tickets only; filed requests and candidates stay.
void FEnemyTargetedTicketManager::ReleaseAllTicketsForEnemy(AEnemyBase* Enemy)
{
	if (IsLive(Enemy))
	{
		ForEachSet([this, Enemy](ACorvainCharacter*, uint8, FEnemyTargetTicketSet& Set) { RemoveTicket(Set, Enemy); });
	}
}

// Ends every ticket for this player at once, without recording the holders as previous ones.
void FEnemyTargetedTicketManager::HandleTargetKilled(ACorvainCharacter* Player)
{
	TicketRequests.RemoveAll([this, Player](const FTicketRequest& Request) {
		const AEnemyBase* Enemy = Request.Enemy.Get();
		// Requests of enemies already gone are left in place; the next update skips them when
		// their weak pointer reads null.
		const bool bDrop = IsLive(Enemy) && Enemy->GetCurrentTarget() == Player;
		if (bDrop)
		{
			RequestSet.Remove(Request);
		}
		return bDrop;
	});
	TicketHolderLookup.Remove(TWeakObjectPtr<ACorvainCharacter>(Player));
	// The removed entry owned sets that may be kept here, and those pointers would dangle.
	SetsInUpdate.Reset();
	MarkActiveHoldersChanged();
}

// Clears only the record of previous holders; held tickets and candidates are not touched.
void FEnemyTargetedTicketManager::ForgetEnemy(AEnemyBase* Enemy)
{
	ForEachSet([Enemy](ACorvainCharacter*, uint8, FEnemyTargetTicketSet& Set) {
		Set.PreviousTicketHolders.RemoveAll([Enemy](const FPreviousTicketHolder& Holder) { return Holder.Enemy.Get() == Enemy; });
	});
}
