// The gameplay statics' environment queries.
#include "CorvainGameplayStatics.h"

#include "Game/Environment/CorvainEnvironmentManager.h"
#include "Game/Environment/CorvainFogManagerComponent.h"

// Looks up the environment manager for the context and searches it for the fog component; callers
// must handle null, returned when either is absent.
UCorvainFogManagerComponent* UCorvainGameplayStatics::GetCorvainFogManager(const UObject* WorldContextObject)
{
	const ACorvainEnvironmentManager* Manager = ACorvainEnvironmentManager::GetCorvainEnvironmentManager(WorldContextObject);
	return Manager != nullptr ? Manager->FindComponentByClass<UCorvainFogManagerComponent>() : nullptr;
}
