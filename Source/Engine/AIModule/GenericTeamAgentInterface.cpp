/*
 * Finds the team of an actor, looking across the link between pawn and controller when the actor
 * itself names none, and derives attitudes from it.
 */
#include "GenericTeamAgentInterface.h"

#include "GameFramework/Controller.h"
#include "GameFramework/Pawn.h"

namespace
{
// A null object or one that is no team agent yields NoTeam, so callers need no checks.
FGenericTeamId OwnTeam(const UObject* Object)
{
	const IGenericTeamAgentInterface* Agent = Cast<const IGenericTeamAgentInterface>(Object);
	return Agent != nullptr ? Agent->GetGenericTeamId() : FGenericTeamId(FGenericTeamId::NoTeam);
}
}

FGenericTeamId FGenericTeamId::GetTeamIdentifier(const AActor* TeamMember)
{
	FGenericTeamId Team = OwnTeam(TeamMember);
	if (Team == FGenericTeamId(NoTeam))
	{
		if (const APawn* Pawn = Cast<const APawn>(TeamMember))
		{
			// OwnTeam looks one step only, so pawn and controller cannot query each other
			// endlessly.
			Team = OwnTeam(Pawn->GetController());
		}
		else if (const AController* Controller = Cast<const AController>(TeamMember))
		{
			Team = OwnTeam(Controller->GetPawn());
		}
	}
	return Team;
}

ETeamAttitude::Type IGenericTeamAgentInterface::GetTeamAttitudeTowards(const AActor& Other) const
{
	return FGenericTeamId::GetAttitude(GetGenericTeamId(), FGenericTeamId::GetTeamIdentifier(&Other));
}
