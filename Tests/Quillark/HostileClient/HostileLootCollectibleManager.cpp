/*
 * Files a class in the manager's map under its own name.
 */
#include "HostileLootCollectibleManager.h"

#include "Game/Components/CollectibleBase.h"

void UHostileLootCollectibleManager::Register(UClass* Class)
{
	Collectibles.Add(Class->GetFName(), Class);
}
