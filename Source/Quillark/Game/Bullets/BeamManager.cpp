#include "BeamManager.h"

#include "Kismet/GameplayStatics.h"

ABeamManager* ABeamManager::Get(const UObject* WorldContextObject)
{
	return Cast<ABeamManager>(UGameplayStatics::GetActorOfClass(WorldContextObject, ABeamManager::StaticClass()));
}
