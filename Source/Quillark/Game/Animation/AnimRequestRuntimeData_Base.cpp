/*
 * Adds the request id to the replicated properties, which is what lets clients read it.
 */
#include "Game/Animation/AnimRequestRuntimeData_Base.h"

#include "Net/UnrealNetwork.h"

void UAnimRequestRuntimeData_Base::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(UAnimRequestRuntimeData_Base, TiedRequestID);
}
