/*
 * Passes room activation and deactivation from the manager on to listeners on the owning actor.
 * Only in single-room play does the component register itself.
 */
#include "RadudRoomActivationComponent.h"

#include "Game/LevelGen/Radud/RadudRoomActivationManager.h"
#include "Game/Spawning/RoomOverseer.h"

void URadudRoomActivationComponent::BeginPlay()
{
	Super::BeginPlay();
	// In a generated map the manager collects components when their room is shown.
	URadudRoomActivationManager* Manager = URadudRoomActivationManager::Get(this);
	if (Manager != nullptr && ARoomOverseer::IsSingleRoomPIE(GetOwner()))
	{
		Manager->AddActivationComponent(this);
	}
}

int32 URadudRoomActivationComponent::GetRoomIndex() const
{
	return ARoomOverseer::GetActorRoomIndex(GetOwner(), -1);
}

void URadudRoomActivationComponent::NotifyRoomActivated(ERoomActivationEventType ActivationEventType)
{
	// The room is looked up at the moment of the broadcast, so listeners get the owner's present
	// room even if it changed since registration.
	OnRoomActivated.Broadcast(GetRoomIndex(), ActivationEventType);
}

void URadudRoomActivationComponent::NotifyRoomDeactivated()
{
	OnRoomDeactivated.Broadcast(GetRoomIndex(), ERoomActivationEventType::PlayerActivation);
}
