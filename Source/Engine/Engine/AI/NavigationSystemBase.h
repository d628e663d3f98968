#pragma once

#include "CoreMinimal.h"
#include "AI/Navigation/NavigationTypes.h"
#include "Templates/Function.h"

class UWorld;

/**
 * What engine code (character movement) asks of navigation. The navigation module is built on
 * the engine, so it installs the answer when it loads; without it there is no navigation data
 * and the question answers false.
 */
namespace FNavigationSystem
{
	// Projects Point onto the world's navigation data within Extent.
	using FProjectPointFunction = TFunction<bool(const UWorld& World, const FVector& Point, const FVector& Extent, FNavLocation& OutLocation)>;

	ENGINE_API void SetProjectPointFunction(FProjectPointFunction Function);
	ENGINE_API bool ProjectPointToNavigation(const UWorld* World, const FVector& Point, const FVector& Extent, FNavLocation& OutLocation);
}
