/*
 * Picks the point to look at: the pinned location or one straight ahead.
 */
#include "V3LookAtComponent.h"

void UV3LookAtComponent::SetManualFocusLocation(const FVector& Location)
{
	ManualFocusLocation = Location;
	// The separate flag lets the world origin be a real focus.
	bHasManualFocus = true;
}

void UV3LookAtComponent::ClearManualFocusLocation()
{
	bHasManualFocus = false;
}

FVector UV3LookAtComponent::GetTargetLocation() const
{
	return bHasManualFocus ? ManualFocusLocation : GetComponentLocation() + GetForwardVector() * LookAheadDistance;
}
