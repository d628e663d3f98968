/*
 * Wraps one child and replaces or limits its desired size on each axis separately. Each setter
 * stores a value and turns on the flag that makes it count. The result is only what the box asks
 * for: arranging works in whatever geometry the parent allots.
 */
#include "Components/SizeBox.h"

#include "Components/SizeBoxSlot.h"
#include "Private/SlotLayout.h"

namespace
{
	// Works out one axis. An override ignores both the content and the limits. Otherwise the
	// minimum is applied before the maximum, so the maximum wins when they conflict: content 50
	// with minimum 100 and maximum 80 gives 80.
	float SizeBoxAxis(float Content, bool bOverride, float Override, bool bMin, float Min, bool bMax, float Max)
	{
		if (bOverride)
		{
			return Override;
		}
		float Size = Content;
		Size = bMin ? FMath::Max(Size, Min) : Size;
		Size = bMax ? FMath::Min(Size, Max) : Size;
		return Size;
	}
}

UClass* USizeBox::GetSlotClass() const
{
	return USizeBoxSlot::StaticClass();
}

void USizeBox::SetWidthOverride(float InWidthOverride)
{
	bOverride_WidthOverride = true;
	WidthOverride = InWidthOverride;
}

void USizeBox::SetHeightOverride(float InHeightOverride)
{
	bOverride_HeightOverride = true;
	HeightOverride = InHeightOverride;
}

void USizeBox::SetMinDesiredWidth(float InMinDesiredWidth)
{
	bOverride_MinDesiredWidth = true;
	MinDesiredWidth = InMinDesiredWidth;
}

void USizeBox::SetMinDesiredHeight(float InMinDesiredHeight)
{
	bOverride_MinDesiredHeight = true;
	MinDesiredHeight = InMinDesiredHeight;
}

void USizeBox::SetMaxDesiredWidth(float InMaxDesiredWidth)
{
	bOverride_MaxDesiredWidth = true;
	MaxDesiredWidth = InMaxDesiredWidth;
}

void USizeBox::SetMaxDesiredHeight(float InMaxDesiredHeight)
{
	bOverride_MaxDesiredHeight = true;
	MaxDesiredHeight = InMaxDesiredHeight;
}

FVector2D USizeBox::LayoutDesiredSize(float LayoutScale) const
{
	const USizeBoxSlot* ContentSlot = Cast<USizeBoxSlot>(GetContentSlot());
	// Padding is part of the content size, so the limits apply to child and padding together. An
	// empty box starts from zero and can still be given a size by an override or a minimum.
	const FVector2D Content = ContentSlot != nullptr ? ChildDesiredSize(ContentSlot->Content) + ContentSlot->Padding.GetDesiredSize() : FVector2D(0.f, 0.f);
	return FVector2D(SizeBoxAxis(Content.X, bOverride_WidthOverride, WidthOverride, bOverride_MinDesiredWidth, MinDesiredWidth, bOverride_MaxDesiredWidth, MaxDesiredWidth),
		SizeBoxAxis(Content.Y, bOverride_HeightOverride, HeightOverride, bOverride_MinDesiredHeight, MinDesiredHeight, bOverride_MaxDesiredHeight, MaxDesiredHeight));
}

void USizeBox::LayoutArrangeChildren(const FGeometry& AllottedGeometry, FHittestGrid& Grid, bool bChildrenMayHit)
{
	UE::UMG::Private::ArrangeAlignedContent(*this, Cast<USizeBoxSlot>(GetContentSlot()), AllottedGeometry, Grid, bChildrenMayHit);
}
