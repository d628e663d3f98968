/*
 * Marks a modifier as pending and queues it in its world's landscape; an earlier built mark stays
 * set meanwhile.
 */
#include "ZRNRuntimeLandscapeModifierComponent.h"

#include "ZRNRuntimeLandscape.h"

void UZRNRuntimeLandscapeModifierComponent::MarkNeedsUpdate()
{
	bNeedsUpdate = true;
	if (AZRNRuntimeLandscape* Landscape = AZRNRuntimeLandscape::TryGetInstance(this))
	{
		Landscape->QueueModifier(this);
	}
}

void UZRNRuntimeLandscapeModifierComponent::MarkApplied()
{
	bNeedsUpdate = false;
	bBuilt = true;
}
