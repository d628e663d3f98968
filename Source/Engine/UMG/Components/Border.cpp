/*
 * Sizes, places and paints a border. Padding and alignment live on the content's slot, so sizing
 * and arranging start from that slot, while the brush is read directly at paint time.
 */
#include "Components/Border.h"

#include "Components/BorderSlot.h"
#include "Private/SlotLayout.h"
#include "Rendering/DrawElements.h"
#include "Widgets/SWidget.h"

UClass* UBorder::GetSlotClass() const
{
	return UBorderSlot::StaticClass();
}

// Needs content first: without a slot there is nowhere to keep the padding and the value is
// dropped.
void UBorder::SetPadding(FMargin InPadding)
{
	if (UBorderSlot* ContentSlot = Cast<UBorderSlot>(GetContentSlot()))
	{
		ContentSlot->SetPadding(InPadding);
	}
}

FVector2D UBorder::LayoutDesiredSize(float LayoutScale) const
{
	const UBorderSlot* ContentSlot = Cast<UBorderSlot>(GetContentSlot());
	// An empty border asks for no space, whatever its brush's size.
	return ContentSlot != nullptr ? ChildDesiredSize(ContentSlot->Content) + ContentSlot->Padding.GetDesiredSize() : FVector2D(0.f, 0.f);
}

void UBorder::LayoutArrangeChildren(const FGeometry& AllottedGeometry, FHittestGrid& Grid, bool bChildrenMayHit)
{
	UE::UMG::Private::ArrangeAlignedContent(*this, Cast<UBorderSlot>(GetContentSlot()), AllottedGeometry, Grid, bChildrenMayHit);
}

void UBorder::PaintSelf(FSlateWindowElementList& OutDrawElements, float Opacity) const
{
	Super::PaintSelf(OutDrawElements, Opacity);
	if (Background.IsSet())
	{
		FSlateDrawElement& Element = OutDrawElements.Add(ESlateDrawElementKind::Border, GetCachedGeometry(), GetCachedWidget()->GetAccumulatedRenderTransform(), Opacity);
		// Multiplied per channel: a tint of 0.5 under a BrushColor of 0.5 gives 0.25. Opacity
		// travels separately.
		Element.Color = Background.TintColor.GetSpecifiedColor() * BrushColor;
		Element.ResourceName = Background.ResourceName;
		Element.Resource = Background.ResourceObject;
	}
}
