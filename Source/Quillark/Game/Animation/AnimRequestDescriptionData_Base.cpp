/*
 * Registers Owner for replication, without a condition, in addition to what the parent class
 * registers.
 */
#include "Game/Animation/AnimRequestDescriptionData_Base.h"

#include "Net/UnrealNetwork.h"

void UAnimRequestDescriptionData_Base::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(UAnimRequestDescriptionData_Base, Owner);
}
