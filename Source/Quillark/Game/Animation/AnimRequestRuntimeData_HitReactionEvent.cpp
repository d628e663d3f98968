/*
 * Creates the parameters of a hit reaction in one call. bWasDelayed keeps its default of false, so
 * a delayed stagger has to set it afterwards.
 */
#include "Game/Animation/AnimRequestRuntimeData_HitReactionEvent.h"

UAnimRequestRuntimeData_HitReactionEvent* UAnimRequestRuntimeData_HitReactionEvent::CreateData_HitReactionEvent(UObject* Outer, const FCorvainDamageEvent& InDamageEvent, FVector InLocation,
	bool bInIsInterrupting)
{
	UAnimRequestRuntimeData_HitReactionEvent* Data = NewObject<UAnimRequestRuntimeData_HitReactionEvent>(Outer);
	Data->Location = InLocation;
	Data->DamageEvent = InDamageEvent;
	Data->bIsInterrupting = bInIsInterrupting;
	return Data;
}
