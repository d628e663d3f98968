/*
 * Setters for the size box child's padding and alignments; each stores its value first, then
 * invalidates the slot's layout.
 */
#include "Components/SizeBoxSlot.h"

void USizeBoxSlot::SetPadding(FMargin InPadding)
{
	Padding = InPadding;
	InvalidateLayout();
}

void USizeBoxSlot::SetHorizontalAlignment(EHorizontalAlignment InHorizontalAlignment)
{
	HorizontalAlignment = InHorizontalAlignment;
	InvalidateLayout();
}

void USizeBoxSlot::SetVerticalAlignment(EVerticalAlignment InVerticalAlignment)
{
	VerticalAlignment = InVerticalAlignment;
	InvalidateLayout();
}
