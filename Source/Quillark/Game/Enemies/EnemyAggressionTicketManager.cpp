/*
 * Rebuilds each target's ticket set around the base update: the lists are emptied, the base update
 * gathers the requests, and the front of the pending list becomes the active tickets. Scoring
 * functions and limits come from maps by group, with the category byte cast to EAggressionGroup.
 */
#include "Game/Enemies/EnemyAggressionTicketManager.h"

#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyManager.h"

void FEnemyAggressionTicketManager::Tick(float DeltaTime)
{
	RemoveGoneHoldersEverywhere();
	FEnemyTicketManagerBase::Tick(DeltaTime);
}

void FEnemyAggressionTicketManager::UpdateTickets()
{
	// Cleared before the base update, so that last time's holders take no places from the new
	// requests.
	ForEachSet([](ACorvainCharacter*, uint8, FEnemyTargetTicketSet& Set) {
		Set.PendingTickets.Reset();
		Set.ActiveTickets.Reset();
		Set.CachedTicketHolders.Reset();
	});
	FEnemyTargetedTicketManager::UpdateTickets();
	const float Now = GetNow();
	ForEachSet([Now](ACorvainCharacter*, uint8, FEnemyTargetTicketSet& Set) {
		const int32 Grant = Set.GetGrantableWindow();
		for (int32 Index = 0; Index < Grant; ++Index)
		{
			// A reference into PendingTickets: the loop adds only to the other lists, and the
			// reset comes after it.
			const TWeakObjectPtr<AEnemyBase>& Enemy = Set.PendingTickets[Index].Enemy;
			Set.ActiveTickets.Add(FEnemyTicket{Enemy, EEnemyTicketState::Active, Now});
			Set.CachedTicketHolders.Add(Enemy);
			Set.LastTicketAssignedTime = Now;
		}
		Set.PendingTickets.Reset();
		Set.LowestTicketHolderIndex = -1;
		Set.LowestTicketHolderScore = -1.f;
	});
}

void FEnemyAggressionTicketManager::ScoreEnemy(AEnemyBase* Enemy, uint8 Category, float& OutScore, bool& OutBlockTicket)
{
	FEnemyTicketManagerBase::ScoreEnemy(Enemy, Category, OutScore, OutBlockTicket);
	const FTicketScoreFunctionArray* Functions = PerGroupScoringFunctions.Find(static_cast<EAggressionGroup>(Category));
	// The group's own functions run only if the shared scoring has not blocked the enemy; when
	// they fail, they block it too.
	if (!OutBlockTicket && Functions)
	{
		OutBlockTicket = !UEnemyTicketScoringFunction::AddScores(Functions->ScoringFunctions, Enemy, Category, OutScore);
	}
}

int32 FEnemyAggressionTicketManager::GetMaxTicketCount(uint8 Category, ACorvainCharacter* Target)
{
	const int32* Value = MaxAggroedEnemies.Find(static_cast<EAggressionGroup>(Category));
	if (!Value)
	{
		return -1;
	}
	const float Modifier = IsLive(EnemyManager) ? EnemyManager->GetAggressionModifier() : 1.f;
	const int32 Result = static_cast<int32>(*Value * Modifier);
	if (Result > 0)
	{
		return Result;
	}
	// Scaling may not take away a group's last place: 3 at a modifier of 0.5 truncates to 1, and 1
	// at 0.5 truncates to 0 but is raised to 1. A configured 0 stays 0.
	return *Value <= 0 ? Result : 1;
}

EAggressionGroup FEnemyAggressionTicketManager::GetEnemyCategory(const AEnemyBase* Enemy) const
{
	return IsLive(Enemy) ? Enemy->GetAggressionGroup() : EAggressionGroup::EAG_None;
}
