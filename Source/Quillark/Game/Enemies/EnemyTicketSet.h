#pragma once

#include "CoreMinimal.h"
#include "Containers/ContainerAllocationPolicies.h"
#include "Game/Enemies/EnemyTicketTypes.h"
#include "UObject/WeakObjectPtr.h"

class AEnemyBase;

// The ticket records hold enemies weakly: a holder that is gone reads as null and is dropped by the
// next pass, never dereferenced.

struct FTicketRequest
{
	TWeakObjectPtr<AEnemyBase> Enemy;
	uint8 Category = 0;

	bool operator==(const FTicketRequest& Other) const { return Enemy == Other.Enemy && Category == Other.Category; }
	friend uint32 GetTypeHash(const FTicketRequest& Request) { return HashCombine(GetTypeHash(Request.Enemy), Request.Category); }
};

struct FPendingTicket
{
	TWeakObjectPtr<AEnemyBase> Enemy;
	float Score = 0.f;
};

struct FEnemyTicket
{
	TWeakObjectPtr<AEnemyBase> Enemy;
	EEnemyTicketState State = EEnemyTicketState::Active;
	// World seconds.
	float Time = 0.f;
};

struct FPreviousTicketHolder
{
	TWeakObjectPtr<AEnemyBase> Enemy;
	// World seconds when it lost the ticket.
	float Time = 0.f;
};

// The tickets of one category for one target player.
struct FEnemyTargetTicketSet
{
	static constexpr int32 MaxPreviousTicketHolders = 16;

	// Negative: unlimited; 0: none.
	int32 MaxTickets = 0;
	// GFrameNumber of the last refresh of MaxTickets.
	uint32 MaxTicketsFrame = 0;
	// The candidates of the last update, never more than MaxTickets allowed when they were added.
	TArray<FPendingTicket> PendingTickets;
	// Held tickets, in no order.
	TArray<FEnemyTicket> ActiveTickets;
	// Exactly the enemies of ActiveTickets.
	TSet<TWeakObjectPtr<AEnemyBase>> CachedTicketHolders;
	float LowestTicketHolderScore = -1.f;
	int32 LowestTicketHolderIndex = 0;
	float LastTicketAssignedTime = -999.f;
	// Oldest first, one entry per enemy.
	TArray<FPreviousTicketHolder, TInlineAllocator<MaxPreviousTicketHolders>> PreviousTicketHolders;

	// How many of the first pending entries may take a ticket now.
	int32 GetGrantableWindow() const { return FMath::Min(MaxTickets - ActiveTickets.Num(), PendingTickets.Num()); }
	bool IsInGrantableWindow(const AEnemyBase* Enemy) const;
	int32 FindActiveTicket(const AEnemyBase* Enemy) const;
};

struct FEnemyCategorizedTicketSets
{
	TMap<uint8, FEnemyTargetTicketSet> TicketSets;
};
