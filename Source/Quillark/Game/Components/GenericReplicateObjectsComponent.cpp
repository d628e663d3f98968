/*
 * Sends the objects of two lists to clients along with the component, which replicates by default.
 * The lists themselves travel as properties, the objects through the actor channel.
 */
#include "Game/Components/GenericReplicateObjectsComponent.h"

#include "Engine/ActorChannel.h"
#include "Net/UnrealNetwork.h"

UGenericReplicateObjectsComponent::UGenericReplicateObjectsComponent()
{
	SetIsReplicatedByDefault(true);
}

void UGenericReplicateObjectsComponent::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	// The condition limits the array only; ReplicateSubobjects still visits its objects on each
	// pass.
	DOREPLIFETIME_CONDITION(UGenericReplicateObjectsComponent, InitialOnlyReplicatedList, COND_InitialOnly);
	DOREPLIFETIME(UGenericReplicateObjectsComponent, AlwaysReplicatedList);
}

bool UGenericReplicateObjectsComponent::ReplicateSubobjects(UActorChannel* Channel, FOutBunch* Bunch, FReplicationFlags* RepFlags)
{
	bool bWroteSomething = Super::ReplicateSubobjects(Channel, Bunch, RepFlags);
	for (const TArray<UObject*>* List : {&InitialOnlyReplicatedList, &AlwaysReplicatedList})
	{
		for (UObject* Object : *List)
		{
			if (Object != nullptr)
			{
				// The compound assignment always evaluates the call, so an earlier write does not
				// keep later objects from being sent.
				bWroteSomething |= Channel->ReplicateSubobject(Object, *Bunch, *RepFlags);
			}
		}
	}
	return bWroteSomething;
}
