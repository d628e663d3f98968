/*
 * Each setter stores its value first and invalidates the layout after it, so the next layout reads
 * the new value.
 */
#include "Components/ButtonSlot.h"

void UButtonSlot::SetPadding(FMargin InPadding)
{
	Padding = InPadding;
	InvalidateLayout();
}

void UButtonSlot::SetHorizontalAlignment(EHorizontalAlignment InHorizontalAlignment)
{
	HorizontalAlignment = InHorizontalAlignment;
	InvalidateLayout();
}

void UButtonSlot::SetVerticalAlignment(EVerticalAlignment InVerticalAlignment)
{
	VerticalAlignment = InVerticalAlignment;
	InvalidateLayout();
}
