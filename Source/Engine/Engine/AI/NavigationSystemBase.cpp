/*
 * Forwards point projection to a function installed at run time. Until one is installed, or when
 * the world is null, the query answers false and leaves OutLocation untouched.
 */
#include "AI/NavigationSystemBase.h"

#include "Engine/World.h"

namespace
{
FNavigationSystem::FProjectPointFunction& ProjectPointFunction()
{
	static FNavigationSystem::FProjectPointFunction Function;
	return Function;
}
}

void FNavigationSystem::SetProjectPointFunction(FProjectPointFunction Function)
{
	ProjectPointFunction() = MoveTemp(Function);
}

bool FNavigationSystem::ProjectPointToNavigation(const UWorld* World, const FVector& Point, const FVector& Extent, FNavLocation& OutLocation)
{
	const FProjectPointFunction& Function = ProjectPointFunction();
	return World != nullptr && Function && Function(*World, Point, Extent, OutLocation);
}
