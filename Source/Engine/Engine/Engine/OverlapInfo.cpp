/*
 * Builds an overlap that did not come from a sweep; a null component leaves the actor unset, and
 * body -1 is the default.
 */
#include "Engine/OverlapInfo.h"

#include "Components/PrimitiveComponent.h"

FOverlapInfo::FOverlapInfo(UPrimitiveComponent* InComponent, int32 InBodyIndex)
	: bFromSweep(false)
{
	if (InComponent != nullptr)
	{
		OverlapInfo.Actor = InComponent->GetOwner();
	}
	OverlapInfo.Component = InComponent;
	OverlapInfo.Item = InBodyIndex;
}

UPrimitiveComponent* FOverlapInfo::GetComponent() const
{
	return OverlapInfo.Component.Get();
}
