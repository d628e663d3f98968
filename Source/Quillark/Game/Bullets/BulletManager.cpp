#include "BulletManager.h"

#include "Kismet/GameplayStatics.h"

ABulletManager* ABulletManager::Get(const UObject* WorldContextObject)
{
	return Cast<ABulletManager>(UGameplayStatics::GetActorOfClass(WorldContextObject, ABulletManager::StaticClass()));
}
