#include "Game/Cinematics/CinematicsBlueprintLibrary.h"

#include "Game/Cinematics/CinematicManagerComponent.h"
#include "GameFramework/Actor.h"

bool UCinematicsBlueprintLibrary::IsCinematicRunning(const UObject* WorldContextObject)
{
	const AActor* Controller = Cast<AActor>(WorldContextObject);
	const UCinematicManagerComponent* Manager = Controller != nullptr ? Controller->FindComponentByClass<UCinematicManagerComponent>() : nullptr;
	return Manager != nullptr && Manager->IsCinematicRunning();
}
