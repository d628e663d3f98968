/*
 * Builds the parameters of an action that answers damage and adds the damage event to what is
 * replicated. The target actor is left null.
 */
#include "Game/Animation/AnimRequestRuntimeData_EnemyDamagedEvent.h"

#include "Net/UnrealNetwork.h"

UAnimRequestRuntimeData_EnemyDamagedEvent* UAnimRequestRuntimeData_EnemyDamagedEvent::CreateData_EnemyDamagedEvent(UObject* Outer, const FCorvainDamageEvent& InDamageEvent, FVector InLocation)
{
	UAnimRequestRuntimeData_EnemyDamagedEvent* Data = NewObject<UAnimRequestRuntimeData_EnemyDamagedEvent>(Outer);
	Data->Location = InLocation;
	Data->DamageEvent = InDamageEvent;
	return Data;
}

void UAnimRequestRuntimeData_EnemyDamagedEvent::GetLifetimeReplicatedProps(TArray<FLifetimeProperty>& OutLifetimeProps) const
{
	// Location, TargetActor and TiedRequestID are registered up the chain, so only the new field
	// is listed here.
	Super::GetLifetimeReplicatedProps(OutLifetimeProps);
	DOREPLIFETIME(UAnimRequestRuntimeData_EnemyDamagedEvent, DamageEvent);
}
