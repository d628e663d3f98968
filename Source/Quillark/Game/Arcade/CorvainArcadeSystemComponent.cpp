/*
 * The component holds no arcade rules of its own: it is looked up on the world's game state and
 * passes its throttled tick on to the active manager. Ticking starts switched off, so setting
 * ActiveArcadeManager alone does not make that manager tick.
 */
#include "Game/Arcade/CorvainArcadeSystemComponent.h"

#include "CorvainGameState.h"
#include "Game/Arcade/CorvainArcadeManager.h"

UCorvainArcadeSystemComponent::UCorvainArcadeSystemComponent()
{
	PrimaryComponentTick.bCanEverTick = true;
	PrimaryComponentTick.bStartWithTickEnabled = false;
	PrimaryComponentTick.TickInterval = TickIntervalSeconds;
}

UCorvainArcadeSystemComponent* UCorvainArcadeSystemComponent::Get(const UObject* WorldContextObject)
{
	const ACorvainGameState* GameState = ACorvainGameState::Get(WorldContextObject);
	if (GameState == nullptr || GameState->IsActorBeingDestroyed())
	{
		return nullptr;
	}
	return GameState->FindComponentByClass<UCorvainArcadeSystemComponent>();
}

void UCorvainArcadeSystemComponent::TickComponent(float DeltaTime, ELevelTick TickType, FActorComponentTickFunction* ThisTickFunction)
{
	Super::TickComponent(DeltaTime, TickType, ThisTickFunction);
	// IsValid also turns away a manager already marked for destruction, which a null test would
	// let through.
	if (IsValid(ActiveArcadeManager))
	{
		ActiveArcadeManager->Tick(DeltaTime);
	}
}
