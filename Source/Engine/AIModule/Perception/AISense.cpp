/*
 * Leaves pawns unregistered as sources unless a subclass chooses otherwise, and finds the
 * perception system through the sense's outer.
 */
#include "Perception/AISense.h"

#include "Perception/AIPerceptionSystem.h"

UAISense::UAISense()
	: bAutoRegisterAllPawnsAsSources(false)
{
}

UAISense::UAISense(const FObjectInitializer& ObjectInitializer)
	: UObject(ObjectInitializer)
	, bAutoRegisterAllPawnsAsSources(false)
{
}

UAIPerceptionSystem* UAISense::GetPerceptionSystem() const
{
	// Null when the outer is not a perception system.
	return Cast<UAIPerceptionSystem>(GetOuter());
}
