/*
 * Sizes itself to the widest and tallest padded child, then offers each child the whole box to
 * align within.
 */
#include "Components/Overlay.h"

#include "Components/OverlaySlot.h"
#include "Private/SlotLayout.h"

UClass* UOverlay::GetSlotClass() const
{
	return UOverlaySlot::StaticClass();
}

UOverlaySlot* UOverlay::AddChildToOverlay(UWidget* Content)
{
	// Null if AddChild refuses the content.
	return Cast<UOverlaySlot>(AddChild(Content));
}

FVector2D UOverlay::LayoutDesiredSize(float LayoutScale) const
{
	FVector2D Desired(0.f, 0.f);
	for (const UPanelSlot* PanelSlot : Slots)
	{
		if (const UOverlaySlot* OverlaySlot = Cast<UOverlaySlot>(PanelSlot))
		{
			const FVector2D Child = ChildDesiredSize(OverlaySlot->Content) + OverlaySlot->Padding.GetDesiredSize();
			// Width and height may come from different children: 100 by 20 and 40 by 60 give 100
			// by 60.
			Desired.X = FMath::Max(Desired.X, Child.X);
			Desired.Y = FMath::Max(Desired.Y, Child.Y);
		}
	}
	return Desired;
}

void UOverlay::LayoutArrangeChildren(const FGeometry& AllottedGeometry, FHittestGrid& Grid, bool bChildrenMayHit)
{
	for (const UPanelSlot* PanelSlot : Slots)
	{
		UE::UMG::Private::ArrangeAlignedContent(*this, Cast<UOverlaySlot>(PanelSlot), AllottedGeometry, Grid, bChildrenMayHit);
	}
}
