/*
 * Each setter stores one layout value and then calls InvalidateLayout, a step that writing the
 * field directly would skip.
 */
#include "Components/VerticalBoxSlot.h"

void UVerticalBoxSlot::SetPadding(FMargin InPadding)
{
	Padding = InPadding;
	InvalidateLayout();
}

void UVerticalBoxSlot::SetHorizontalAlignment(EHorizontalAlignment InHorizontalAlignment)
{
	HorizontalAlignment = InHorizontalAlignment;
	InvalidateLayout();
}

void UVerticalBoxSlot::SetVerticalAlignment(EVerticalAlignment InVerticalAlignment)
{
	VerticalAlignment = InVerticalAlignment;
	InvalidateLayout();
}

void UVerticalBoxSlot::SetSize(FSlateChildSize InSize)
{
	Size = InSize;
	InvalidateLayout();
}
