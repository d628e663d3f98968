#include "AI/NavigationSystemBase.h"
#include "Engine/World.h"
#include "Modules/ModuleManager.h"
#include "NavigationSystem.h"

namespace
{
// While the module is in the process, engine code reaches navigation through this.
struct FNavigationSystemHooks
{
	FNavigationSystemHooks()
	{
		FNavigationSystem::SetProjectPointFunction([](const UWorld& World, const FVector& Point, const FVector& Extent, FNavLocation& OutLocation) {
			const UNavigationSystemV1* NavSys = UNavigationSystemV1::GetCurrent<UNavigationSystemV1>(const_cast<UWorld*>(&World));
			return NavSys != nullptr && NavSys->ProjectPointToNavigation(Point, OutLocation, Extent);
		});
	}
	~FNavigationSystemHooks() { FNavigationSystem::SetProjectPointFunction(nullptr); }
};

FNavigationSystemHooks GNavigationSystemHooks;
}

// The engine loads navigation with its other modules, so map files can place its actors.
IMPLEMENT_MODULE(FDefaultModuleImpl, NavigationSystem)
