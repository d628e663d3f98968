/*
 * Finds the manager actor by its class, searching the world anew on each call.
 */
#include "DamageShapeManager.h"

#include "Kismet/GameplayStatics.h"

ADamageShapeManager* ADamageShapeManager::Get(const UObject* WorldContextObject)
{
	return Cast<ADamageShapeManager>(UGameplayStatics::GetActorOfClass(WorldContextObject, ADamageShapeManager::StaticClass()));
}
