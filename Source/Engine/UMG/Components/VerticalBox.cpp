/*
 * Stacks children from top to bottom in two steps. The desired size adds up heights and takes the
 * greatest width; arranging then divides the height actually given. Both skip slots without
 * content and children that take no space, and these tests must agree or the measured and arranged
 * heights drift apart.
 */
#include "Components/VerticalBox.h"

#include "Components/VerticalBoxSlot.h"
#include "Private/SlotLayout.h"

UClass* UVerticalBox::GetSlotClass() const
{
	return UVerticalBoxSlot::StaticClass();
}

// The cast gives null if AddChild returns no vertical box slot.
UVerticalBoxSlot* UVerticalBox::AddChildToVerticalBox(UWidget* Content)
{
	return Cast<UVerticalBoxSlot>(AddChild(Content));
}

FVector2D UVerticalBox::LayoutDesiredSize(float LayoutScale) const
{
	FVector2D Desired(0.f, 0.f);
	for (const UPanelSlot* PanelSlot : Slots)
	{
		const UVerticalBoxSlot* BoxSlot = Cast<UVerticalBoxSlot>(PanelSlot);
		if (BoxSlot == nullptr || BoxSlot->Content == nullptr || !UE::Slate::TakesSpace(UE::UMG::ConvertSerializedVisibilityToRuntime(BoxSlot->Content->GetVisibility())))
		{
			continue;
		}
		// Fill children count at their desired height here too; their share matters only when
		// arranging.
		const FVector2D Child = ChildDesiredSize(BoxSlot->Content) + BoxSlot->Padding.GetDesiredSize();
		Desired.Y += Child.Y;
		Desired.X = FMath::Max(Desired.X, Child.X);
	}
	return Desired;
}

// The first pass must finish before any child is placed, because each Fill share depends on the
// totals of all slots.
void UVerticalBox::LayoutArrangeChildren(const FGeometry& AllottedGeometry, FHittestGrid& Grid, bool bChildrenMayHit)
{
	const FVector2D Allotted = AllottedGeometry.GetLocalSize();
	float Fixed = 0.f;
	float FillTotal = 0.f;
	for (const UPanelSlot* PanelSlot : Slots)
	{
		const UVerticalBoxSlot* BoxSlot = Cast<UVerticalBoxSlot>(PanelSlot);
		if (BoxSlot == nullptr || BoxSlot->Content == nullptr || !UE::Slate::TakesSpace(UE::UMG::ConvertSerializedVisibilityToRuntime(BoxSlot->Content->GetVisibility())))
		{
			continue;
		}
		Fixed += BoxSlot->Padding.GetDesiredSize().Y;
		if (BoxSlot->Size.SizeRule == ESlateSizeRule::Fill)
		{
			FillTotal += FMath::Max(0.f, BoxSlot->Size.Value);
		}
		else
		{
			Fixed += ChildDesiredSize(BoxSlot->Content).Y;
		}
	}
	// With 300 high, an automatic child of 40 and padding of 10 in total, 250 is left; Fill values
	// 1 and 3 then get 62.5 and 187.5. Content that is too tall leaves 0, never a negative share.
	const float Left = FMath::Max(0.f, Allotted.Y - Fixed);
	float Cursor = 0.f;
	for (const UPanelSlot* PanelSlot : Slots)
	{
		const UVerticalBoxSlot* BoxSlot = Cast<UVerticalBoxSlot>(PanelSlot);
		if (BoxSlot == nullptr || BoxSlot->Content == nullptr || !UE::Slate::TakesSpace(UE::UMG::ConvertSerializedVisibilityToRuntime(BoxSlot->Content->GetVisibility())))
		{
			continue;
		}
		const FVector2D Desired = ChildDesiredSize(BoxSlot->Content);
		const bool bFill = BoxSlot->Size.SizeRule == ESlateSizeRule::Fill;
		// Negative Fill values count as 0, as in the total, and a total of 0 gives no share
		// instead of dividing by zero.
		const float Share = bFill ? (FillTotal > 0.f ? Left * FMath::Max(0.f, BoxSlot->Size.Value) / FillTotal : 0.f) : Desired.Y;
		const FMargin& Padding = BoxSlot->Padding;
		const float SlotSize = Share + Padding.Top + Padding.Bottom;
		const UE::UMG::Private::FAxisPlacement Along = UE::UMG::Private::AlignAxis(SlotSize, Desired.Y, Padding.Top, Padding.Bottom, BoxSlot->VerticalAlignment, bFill || BoxSlot->VerticalAlignment == VAlign_Fill);
		const UE::UMG::Private::FAxisPlacement Across = UE::UMG::Private::AlignAxis(Allotted.X, Desired.X, Padding.Left, Padding.Right, BoxSlot->HorizontalAlignment, BoxSlot->HorizontalAlignment == HAlign_Fill);
		ArrangeChild(BoxSlot->Content, AllottedGeometry, FVector2D(Across.Offset, Cursor + Along.Offset), FVector2D(Across.Size, Along.Size), Grid, bChildrenMayHit);
		// Advances by the whole slot, padding included, even when the child is smaller than its
		// slot.
		Cursor += SlotSize;
	}
}
