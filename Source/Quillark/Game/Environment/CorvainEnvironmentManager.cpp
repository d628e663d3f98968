/*
 * Narrows the base class's instance lookup with a checked cast; finding no manager gives null too.
 */
#include "CorvainEnvironmentManager.h"

ACorvainEnvironmentManager* ACorvainEnvironmentManager::GetCorvainEnvironmentManager(const UObject* WorldContextObject)
{
	return Cast<ACorvainEnvironmentManager>(AEnvironmentManager::TryGetInstance(WorldContextObject));
}
