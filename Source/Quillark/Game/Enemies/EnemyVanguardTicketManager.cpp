/*
 * Keeps the Vanguard tickets of each player and category up to date, once per tick. Fresh maximums
 * go into the ticket sets first, the base tick then runs against them, and a last pass starts
 * cooldowns and frees places. The category byte is an EVanguardTicketType and selects the entry in
 * PerTypeSettings; a type without one gets a maximum of 1 and no timed cooldown. Maximum functions
 * are content that may change the sets while running, so sets are looked up again by key
 * afterwards.
 */
#include "Game/Enemies/EnemyVanguardTicketManager.h"

#include "Game/Characters/CorvainCharacter.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyMaxTicketFunction.h"
#include "Math/NumericLimits.h"

void FEnemyVanguardTicketManager::Tick(float DeltaTime)
{
	// The enemy manager binds its ticket managers at its begin play, before any of them ticks.
	if (!ensureMsgf(EnemyManager, TEXT("A ticket manager ticked before its enemy manager bound it")))
	{
		return;
	}
	RefreshMaxTicketCounts();
	FEnemyTicketManagerBase::Tick(DeltaTime);
	// Runs after the base tick, so a place freed here can be taken in the next tick at the
	// earliest.
	UpdateTicketStates();
}

void FEnemyVanguardTicketManager::RefreshMaxTicketCounts()
{
	// A maximum function may add a player; the refresh then starts over. Bounded, so that content
	// adding a player on every call cannot hold the frame.
	for (int32 Attempt = 0; Attempt < 8; ++Attempt)
	{
		// The keys are copied out first because GetMaxTicketCount can add a set, which must not
		// happen while ForEachSet walks them. Reset keeps the array's memory for the next tick.
		TArray<TPair<ACorvainCharacter*, uint8>>& Sets = SetsToRefresh;
		Sets.Reset();
		ForEachSet([&Sets](ACorvainCharacter* Player, uint8 Category, FEnemyTargetTicketSet&) {
			if (IsLive(Player))
			{
				Sets.Emplace(Player, Category);
			}
		});
		bool bRestart = false;
		for (const TPair<ACorvainCharacter*, uint8>& Entry : Sets)
		{
			const int32 Players = NumTargets();
			const int32 Max = GetMaxTicketCount(Entry.Value, Entry.Key);
			if (NumTargets() != Players)
			{
				// The list was gathered before the new player came and may lack its sets. Starting
				// over is cheap: functions already evaluated this frame answer from the stored
				// count. If the eighth attempt is cut short as well, the sets it did not reach
				// keep their earlier maximum.
				bRestart = true;
				break;
			}
			if (FEnemyTargetTicketSet* Set = FindTicketSet(Entry.Value, Entry.Key))
			{
				// GetMaxTicketCount stores only what a function returned, so a fixed maximum
				// reaches the set here.
				Set->MaxTickets = Max;
				Set->MaxTicketsFrame = GFrameNumber;
			}
		}
		if (!bRestart)
		{
			return;
		}
	}
}

void FEnemyVanguardTicketManager::UpdateTicketStates()
{
	const float Now = GetNow();
	ForEachSet([this, Now](ACorvainCharacter* Player, uint8 Category, FEnemyTargetTicketSet& Set) {
		const FEnemyVanguardTicketGroupSettings* Settings = PerTypeSettings.Find(static_cast<EVanguardTicketType>(Category));
		if (!Settings)
		{
			// No state pass for the type: a ticket of a holder that is gone would never end otherwise.
			RemoveGoneHolders(Set);
			return;
		}
		// Collected first and removed after the loop, because RemoveTicket changes the array being
		// walked.
		TArray<AEnemyBase*, TInlineAllocator<8>> Released;
		for (FEnemyTicket& Ticket : Set.ActiveTickets)
		{
			AEnemyBase* Holder = Ticket.Enemy.Get();
			// A role in cooldown keeps its place for the whole cooldown, even once its holder is gone.
			if (Ticket.State == EEnemyTicketState::Cooldown)
			{
				// With a DeathCooldown of 3, a cooldown begun at 100 ends at 103. If the holder is
				// gone by then, RemoveGoneActiveHolders drops the ticket instead.
				if (Now - Ticket.Time >= Settings->DeathCooldown && IsLive(Holder))
				{
					Released.Add(Holder);
				}
				continue;
			}
			// A holder that vanishes while Active gets no cooldown; its place is freed at the end
			// of this same pass.
			if (!IsLive(Holder))
			{
				continue;
			}
			const UHealthComponent* Health = Holder->GetHealthComponent();
			// IsLive does not cover health, so a dead enemy can get this far. One without a valid
			// health component counts as dead.
			if (!IsValid(Health) || !Health->IsAlive())
			{
				Ticket.State = EEnemyTicketState::Cooldown;
				Ticket.Time = Now;
			}
			else if (Holder->GetCurrentTarget() != Player || !IsLive(Player))
			{
				Ticket.Time = Now;
			}
		}
		for (AEnemyBase* Holder : Released)
		{
			RemoveTicket(Set, Holder);
		}
		RemoveGoneActiveHolders(Set, Now, Settings->DeathCooldown);
	});
}

void FEnemyVanguardTicketManager::RemoveGoneActiveHolders(FEnemyTargetTicketSet& Set, float Now, float DeathCooldown)
{
	for (int32 Index = 0; Index < Set.ActiveTickets.Num();)
	{
		const FEnemyTicket& Ticket = Set.ActiveTickets[Index];
		const bool bCooling = Ticket.State == EEnemyTicketState::Cooldown && Now - Ticket.Time < DeathCooldown;
		if (!IsLive(Ticket.Enemy.Get()) && !bCooling)
		{
			// The last ticket moves into this slot, so the index stays put to examine it next.
			// Swapping is fine because tickets have no order.
			Set.ActiveTickets.RemoveAtSwap(Index);
		}
		else
		{
			++Index;
		}
	}
	// A cooling ticket whose holder is gone stays in ActiveTickets while its enemy leaves this
	// set, so the two can differ in size.
	for (auto It = Set.CachedTicketHolders.CreateIterator(); It; ++It)
	{
		if (!IsLive(It->Get()))
		{
			It.RemoveCurrent();
		}
	}
}

void FEnemyVanguardTicketManager::ScoreEnemy(AEnemyBase* Enemy, uint8 Category, float& OutScore, bool& OutBlockTicket)
{
	FEnemyTicketManagerBase::ScoreEnemy(Enemy, Category, OutScore, OutBlockTicket);
	const FEnemyVanguardTicketGroupSettings* Settings = PerTypeSettings.Find(static_cast<EVanguardTicketType>(Category));
	if (!OutBlockTicket && Settings)
	{
		// Runs only if the base has not blocked the enemy already. AddScores returning false
		// blocks the ticket, whatever the score.
		OutBlockTicket = !UEnemyTicketScoringFunction::AddScores(Settings->ScoringFunctions, Enemy, Category, OutScore);
	}
}

int32 FEnemyVanguardTicketManager::GetMaxTicketCount(uint8 Category, ACorvainCharacter* Target)
{
	const FEnemyVanguardTicketGroupSettings* Settings = PerTypeSettings.Find(static_cast<EVanguardTicketType>(Category));
	if (!Settings)
	{
		return 1;
	}
	if (!Settings->MaxTicketFunction || !IsLive(Target))
	{
		return Settings->MaxTickets;
	}
	UEnemyMaxTicketFunction* Function = Settings->MaxTicketFunction;
	FEnemyTargetTicketSet& Set = FindOrAddTicketSet(Category, Target);
	// The function runs at most once a frame for a set that keeps its stored result. The flag
	// covers the whole manager: a function that asks for any maximum backed by a function gets the
	// stored count instead of recursing.
	if (Set.MaxTicketsFrame == GFrameNumber || bEvaluatingMaxTicketFunction)
	{
		return Set.MaxTickets;
	}
	bEvaluatingMaxTicketFunction = true;
	const int32 Max = Function->GetMaxTickets(Category, Target);
	bEvaluatingMaxTicketFunction = false;
	// The function may have added or removed sets, so the reference taken above can no longer be
	// used.
	if (FEnemyTargetTicketSet* Again = FindTicketSet(Category, Target))
	{
		Again->MaxTickets = Max;
		Again->MaxTicketsFrame = GFrameNumber;
	}
	return Max;
}

// Only starts the cooldown; UpdateTicketStates removes the ticket later, and for that the type
// needs an entry in PerTypeSettings. Without a matching ticket nothing happens.
void FEnemyVanguardTicketManager::ReleaseTicketAfterCooldown(AEnemyBase* Enemy, uint8 Category, ACorvainCharacter* Target)
{
	FEnemyTargetTicketSet* Set = IsLive(Enemy) ? FindTicketSet(Category, Target) : nullptr;
	const int32 Index = Set ? Set->FindActiveTicket(Enemy) : INDEX_NONE;
	if (Index != INDEX_NONE)
	{
		Set->ActiveTickets[Index].State = EEnemyTicketState::Cooldown;
		Set->ActiveTickets[Index].Time = GetNow();
		MarkActiveHoldersChanged();
	}
}

TArray<AEnemyBase*> FEnemyVanguardTicketManager::GetTicketHolders(uint8 Category, ACorvainCharacter* Target)
{
	TArray<AEnemyBase*> Holders;
	auto Collect = [&Holders](const FEnemyTargetTicketSet& Set) {
		for (const FEnemyTicket& Ticket : Set.ActiveTickets)
		{
			// A cooling ticket can outlast its holder, so the list may be shorter than the number
			// of places taken.
			if (AEnemyBase* Enemy = Ticket.Enemy.Get())
			{
				Holders.Add(Enemy);
			}
		}
	};
	if (Target)
	{
		if (const FEnemyTargetTicketSet* Set = FindTicketSet(Category, Target))
		{
			Collect(*Set);
		}
		return Holders;
	}
	ForEachSet([Category, &Collect](ACorvainCharacter*, uint8 SetCategory, FEnemyTargetTicketSet& Set) {
		if (SetCategory == Category)
		{
			Collect(Set);
		}
	});
	return Holders;
}

// Gives the seconds since the enemy lost its ticket: lost at 40 and asked at 52.5 gives 12.5.
// Without a set, or with a party that is not live, the result is the largest float; with a set but
// no record of the enemy it is -1. Check bOutEverHadTicket before comparing, since -1 would pass
// as very recent.
float FEnemyVanguardTicketManager::GetTimeSinceLastTicket(AEnemyBase* Enemy, uint8 Category, ACorvainCharacter* Target, bool& bOutEverHadTicket)
{
	bOutEverHadTicket = false;
	const FEnemyTargetTicketSet* Set = IsLive(Enemy) && IsLive(Target) ? FindTicketSet(Category, Target) : nullptr;
	if (!Set)
	{
		return TNumericLimits<float>::Max();
	}
	for (const FPreviousTicketHolder& Holder : Set->PreviousTicketHolders)
	{
		if (Holder.Enemy.Get() == Enemy)
		{
			bOutEverHadTicket = true;
			return GetNow() - Holder.Time;
		}
	}
	return -1.f;
}
