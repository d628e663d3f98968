/*
 * Counts down to the next ticket update, which a derived manager can bring forward, and scores
 * enemies through one shared list.
 */
#include "Game/Enemies/EnemyTicketManagerBase.h"

#include "Game/Enemies/EnemyBase.h"
#include "Game/Enemies/EnemyTicketScoringFunction.h"

void FEnemyTicketManagerBase::Tick(float DeltaTime)
{
	// A timer at exactly zero waits one more tick.
	if (TicketUpdateTimer >= 0.f && !ShouldUpdateTicketsNow())
	{
		TicketUpdateTimer -= DeltaTime;
		return;
	}
	TicketUpdateTimer = TicketUpdateInterval;
	UpdateTickets();
}

void FEnemyTicketManagerBase::ScoreEnemy(AEnemyBase* Enemy, uint8 Category, float& OutScore, bool& OutBlockTicket)
{
	OutScore = 0.f;
	OutBlockTicket = !UEnemyTicketScoringFunction::AddScores(ScoringFunctions, Enemy, Category, OutScore);
}
