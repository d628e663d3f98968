/*
 * Keeps the tracked location and logs location and reset calls in the order they came.
 */
#include "ZRNFogModifierComponent.h"

void UZRNFogModifierComponent::SetTrackedLocation(const FVector& Location)
{
	TrackedLocation = Location;
	FZRNFogModifierCall& Call = Calls.Add_GetRef();
	Call.Kind = FZRNFogModifierCall::EKind::TrackedLocation;
	Call.Location = Location;
}

void UZRNFogModifierComponent::ResetModifierInterpolation()
{
	FZRNFogModifierCall& Call = Calls.Add_GetRef();
	Call.Kind = FZRNFogModifierCall::EKind::ResetInterpolation;
	// Logs the location last set, or the zero vector if none was.
	Call.Location = TrackedLocation;
}
