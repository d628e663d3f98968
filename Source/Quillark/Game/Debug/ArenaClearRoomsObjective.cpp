/*
 * Compares the run referee's two room counts on each tick, looking the referee up again whenever
 * the weak pointer is empty.
 */
#include "Game/Debug/ArenaClearRoomsObjective.h"

#include "EngineUtils.h"
#include "Game/Debug/RunReferee.h"

void UArenaClearRoomsObjective::TickObjective_Implementation(float DeltaTime)
{
	Super::TickObjective_Implementation(DeltaTime);
	if (!Referee.IsValid())
	{
		TActorIterator<ARunReferee> It(GetWorld());
		Referee = It ? *It : nullptr;
	}
	const ARunReferee* Run = Referee.Get();
	if (Run == nullptr)
	{
		return;
	}
	const int32 Reachable = Run->GetReachableCombatRooms();
	// Without the first test, 0 cleared of 0 reachable would succeed.
	if (Reachable > 0 && Run->GetClearedCombatRooms() >= Reachable)
	{
		SetSuccess();
	}
}
