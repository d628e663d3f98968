#include "PlayerFluidManager.h"

#include "Kismet/GameplayStatics.h"

APlayerFluidManager* APlayerFluidManager::Get(const UObject* WorldContextObject)
{
	return Cast<APlayerFluidManager>(UGameplayStatics::GetActorOfClass(WorldContextObject, APlayerFluidManager::StaticClass()));
}
