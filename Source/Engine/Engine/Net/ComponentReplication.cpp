/*
 * Routes a component's remote calls through its owning actor, which decides where they run and
 * leads to the driver. A component without an owner runs its functions locally.
 */
#include "Components/ActorComponent.h"

#include "Engine/NetDriver.h"
#include "GameFramework/Actor.h"

bool UActorComponent::ReplicateSubobjects(UActorChannel* Channel, FOutBunch* Bunch, FReplicationFlags* RepFlags)
{
	return false;
}

int32 UActorComponent::GetFunctionCallspace(UFunction* Function, FFrame* Stack)
{
	AActor* Owner = GetOwner();
	return Owner != nullptr ? Owner->GetFunctionCallspace(Function, Stack) : FunctionCallspace::Local;
}

bool UActorComponent::CallRemoteFunction(UFunction* Function, void* Parms, FOutParmRec* OutParms, FFrame* Stack)
{
	AActor* Owner = GetOwner();
	UNetDriver* Driver = Owner != nullptr ? Owner->GetNetDriver() : nullptr;
	if (Driver == nullptr)
	{
		return false;
	}
	// The owner is the replicated actor; the component goes along as the object to call on.
	Driver->ProcessRemoteFunction(Owner, Function, Parms, this);
	return true;
}
