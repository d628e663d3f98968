/*
 * Setters that store one placement value of a grid child and then call InvalidateLayout, so the
 * parent panel learns of the change. An unchanged value still invalidates; cell positions and
 * spans are clamped before they are stored.
 */
#include "Components/GridSlot.h"

void UGridSlot::SetPadding(FMargin InPadding)
{
	Padding = InPadding;
	InvalidateLayout();
}

void UGridSlot::SetHorizontalAlignment(EHorizontalAlignment InHorizontalAlignment)
{
	HorizontalAlignment = InHorizontalAlignment;
	InvalidateLayout();
}

void UGridSlot::SetVerticalAlignment(EVerticalAlignment InVerticalAlignment)
{
	VerticalAlignment = InVerticalAlignment;
	InvalidateLayout();
}

void UGridSlot::SetRow(int32 InRow)
{
	Row = FMath::Max(0, InRow);
	InvalidateLayout();
}

void UGridSlot::SetRowSpan(int32 InRowSpan)
{
	// A span of 0 or less becomes 1.
	RowSpan = FMath::Max(1, InRowSpan);
	InvalidateLayout();
}

void UGridSlot::SetColumn(int32 InColumn)
{
	Column = FMath::Max(0, InColumn);
	InvalidateLayout();
}

void UGridSlot::SetColumnSpan(int32 InColumnSpan)
{
	ColumnSpan = FMath::Max(1, InColumnSpan);
	InvalidateLayout();
}
