/*
 * Lays out children left to right in two stages. LayoutDesiredSize sums their widths and takes the
 * greatest height; LayoutArrangeChildren then divides the width actually given, first totalling
 * the fixed widths and the fill values, then placing each child at a moving cursor. Both read the
 * children's cached desired sizes, so those must be measured first. Children that take no space
 * are left out of every loop, which keeps the totals and the placement in agreement.
 */
#include "Components/HorizontalBox.h"

#include "Components/HorizontalBoxSlot.h"
#include "Private/SlotLayout.h"

UClass* UHorizontalBox::GetSlotClass() const
{
	return UHorizontalBoxSlot::StaticClass();
}

UHorizontalBoxSlot* UHorizontalBox::AddChildToHorizontalBox(UWidget* Content)
{
	// Null when AddChild refuses the content, since Cast passes null through.
	return Cast<UHorizontalBoxSlot>(AddChild(Content));
}

FVector2D UHorizontalBox::LayoutDesiredSize(float LayoutScale) const
{
	FVector2D Desired(0.f, 0.f);
	for (const UPanelSlot* PanelSlot : Slots)
	{
		const UHorizontalBoxSlot* BoxSlot = Cast<UHorizontalBoxSlot>(PanelSlot);
		if (BoxSlot == nullptr || BoxSlot->Content == nullptr || !UE::Slate::TakesSpace(UE::UMG::ConvertSerializedVisibilityToRuntime(BoxSlot->Content->GetVisibility())))
		{
			continue;
		}
		// A Fill child counts at its desired width here; its share is known only once a width is
		// allotted.
		const FVector2D Child = ChildDesiredSize(BoxSlot->Content) + BoxSlot->Padding.GetDesiredSize();
		Desired.X += Child.X;
		Desired.Y = FMath::Max(Desired.Y, Child.Y);
	}
	return Desired;
}

void UHorizontalBox::LayoutArrangeChildren(const FGeometry& AllottedGeometry, FHittestGrid& Grid, bool bChildrenMayHit)
{
	const FVector2D Allotted = AllottedGeometry.GetLocalSize();
	float Fixed = 0.f;
	float FillTotal = 0.f;
	for (const UPanelSlot* PanelSlot : Slots)
	{
		const UHorizontalBoxSlot* BoxSlot = Cast<UHorizontalBoxSlot>(PanelSlot);
		if (BoxSlot == nullptr || BoxSlot->Content == nullptr || !UE::Slate::TakesSpace(UE::UMG::ConvertSerializedVisibilityToRuntime(BoxSlot->Content->GetVisibility())))
		{
			continue;
		}
		Fixed += BoxSlot->Padding.GetDesiredSize().X;
		if (BoxSlot->Size.SizeRule == ESlateSizeRule::Fill)
		{
			FillTotal += FMath::Max(0.f, BoxSlot->Size.Value);
		}
		else
		{
			Fixed += ChildDesiredSize(BoxSlot->Content).X;
		}
	}
	// Clamped so that too little room gives Fill children zero width rather than a negative one;
	// automatic children keep their desired width.
	const float Left = FMath::Max(0.f, Allotted.X - Fixed);
	float Cursor = 0.f;
	for (const UPanelSlot* PanelSlot : Slots)
	{
		const UHorizontalBoxSlot* BoxSlot = Cast<UHorizontalBoxSlot>(PanelSlot);
		if (BoxSlot == nullptr || BoxSlot->Content == nullptr || !UE::Slate::TakesSpace(UE::UMG::ConvertSerializedVisibilityToRuntime(BoxSlot->Content->GetVisibility())))
		{
			continue;
		}
		const FVector2D Desired = ChildDesiredSize(BoxSlot->Content);
		const bool bFill = BoxSlot->Size.SizeRule == ESlateSizeRule::Fill;
		// With 300 allotted and 120 fixed, fill values 1 and 2 share 180 as 60 and 120. Negative
		// values count as 0, and a zero total gives 0 instead of dividing by it.
		const float Share = bFill ? (FillTotal > 0.f ? Left * FMath::Max(0.f, BoxSlot->Size.Value) / FillTotal : 0.f) : Desired.X;
		const FMargin& Padding = BoxSlot->Padding;
		const float SlotSize = Share + Padding.Left + Padding.Right;
		const UE::UMG::Private::FAxisPlacement Along = UE::UMG::Private::AlignAxis(SlotSize, Desired.X, Padding.Left, Padding.Right, BoxSlot->HorizontalAlignment, bFill || BoxSlot->HorizontalAlignment == HAlign_Fill);
		const UE::UMG::Private::FAxisPlacement Across = UE::UMG::Private::AlignAxis(Allotted.Y, Desired.Y, Padding.Top, Padding.Bottom, BoxSlot->VerticalAlignment, BoxSlot->VerticalAlignment == VAlign_Fill);
		ArrangeChild(BoxSlot->Content, AllottedGeometry, FVector2D(Cursor + Along.Offset, Across.Offset), FVector2D(Along.Size, Across.Size), Grid, bChildrenMayHit);
		Cursor += SlotSize;
	}
}
