/*
 * Measures as its single content child and gives that child the whole allotted area, with no
 * padding or alignment.
 */
#include "Components/NamedSlot.h"

FVector2D UNamedSlot::LayoutDesiredSize(float LayoutScale) const
{
	return ChildDesiredSize(GetContent());
}

void UNamedSlot::LayoutArrangeChildren(const FGeometry& AllottedGeometry, FHittestGrid& Grid, bool bChildrenMayHit)
{
	ArrangeChild(GetContent(), AllottedGeometry, FVector2D(0.f, 0.f), AllottedGeometry.GetLocalSize(), Grid, bChildrenMayHit);
}
