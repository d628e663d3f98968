/*
 * Setters for a scroll box child's padding and alignments, each storing the new value and then
 * invalidating the slot's layout.
 */
#include "Components/ScrollBoxSlot.h"

void UScrollBoxSlot::SetPadding(FMargin InPadding)
{
	Padding = InPadding;
	InvalidateLayout();
}

void UScrollBoxSlot::SetHorizontalAlignment(EHorizontalAlignment InHorizontalAlignment)
{
	HorizontalAlignment = InHorizontalAlignment;
	InvalidateLayout();
}

void UScrollBoxSlot::SetVerticalAlignment(EVerticalAlignment InVerticalAlignment)
{
	VerticalAlignment = InVerticalAlignment;
	InvalidateLayout();
}
