/*
 * Setters that store the new value before calling InvalidateLayout, so that the layout that
 * follows reads the new padding or alignment.
 */
#include "Components/WidgetSwitcherSlot.h"

void UWidgetSwitcherSlot::SetPadding(FMargin InPadding)
{
	Padding = InPadding;
	InvalidateLayout();
}

void UWidgetSwitcherSlot::SetHorizontalAlignment(EHorizontalAlignment InHorizontalAlignment)
{
	HorizontalAlignment = InHorizontalAlignment;
	InvalidateLayout();
}

void UWidgetSwitcherSlot::SetVerticalAlignment(EVerticalAlignment InVerticalAlignment)
{
	VerticalAlignment = InVerticalAlignment;
	InvalidateLayout();
}
