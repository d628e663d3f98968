/*
 * Lays the box out as a plain pass-through: it wants its content's desired size and gives the
 * content its whole area.
 */
#include "ZRNRetainerBox.h"

FVector2D UZRNRetainerBox::LayoutDesiredSize(float LayoutScale) const
{
	return ChildDesiredSize(GetContent());
}

void UZRNRetainerBox::LayoutArrangeChildren(const FGeometry& AllottedGeometry, FHittestGrid& Grid, bool bChildrenMayHit)
{
	ArrangeChild(GetContent(), AllottedGeometry, FVector2D(0.f, 0.f), AllottedGeometry.GetLocalSize(), Grid, bChildrenMayHit);
}
