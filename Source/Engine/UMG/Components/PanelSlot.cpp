/*
 * Passes slot changes to the parent panel, marked paint-only while a scope object is alive.
 */
#include "Components/PanelSlot.h"

#include "Components/PanelWidget.h"

namespace
{
	// A count rather than a flag, so ending an inner scope leaves the outer one active.
	int32 GPaintOnlyScopeDepth = 0;
}

void UPanelSlot::InvalidateLayout()
{
	if (Parent != nullptr)
	{
		Parent->InvalidateFromSlot(FSlotOverrideInvalidateReasonPaintOnlyScoped::IsActive());
	}
}

FSlotOverrideInvalidateReasonPaintOnlyScoped::FSlotOverrideInvalidateReasonPaintOnlyScoped()
{
	++GPaintOnlyScopeDepth;
}

FSlotOverrideInvalidateReasonPaintOnlyScoped::~FSlotOverrideInvalidateReasonPaintOnlyScoped()
{
	--GPaintOnlyScopeDepth;
}

bool FSlotOverrideInvalidateReasonPaintOnlyScoped::IsActive()
{
	return GPaintOnlyScopeDepth > 0;
}
