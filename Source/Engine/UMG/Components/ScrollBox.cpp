/*
 * Stacks children along the orientation and shifts them by a scroll offset in local units.
 * Arranging records the view length, and the furthest offset is the content length less that view
 * length, or zero when everything fits. The setter, the wheel and ScrollWidgetIntoView all go
 * through SetScrollOffset, which clamps against the length from the last arrange.
 */
#include "Components/ScrollBox.h"

#include "Components/ScrollBoxSlot.h"
#include "Input/Events.h"
#include "Input/Reply.h"
#include "Private/SlotLayout.h"
#include "Widgets/SWidget.h"

UClass* UScrollBox::GetSlotClass() const
{
	return UScrollBoxSlot::StaticClass();
}

float UScrollBox::ContentLength() const
{
	// LayoutDesiredSize does not use its scale argument, so the 1 passed here has no effect on the
	// result.
	const FVector2D Desired = LayoutDesiredSize(1.f);
	return Orientation == Orient_Vertical ? Desired.Y : Desired.X;
}

float UScrollBox::GetScrollOffsetOfEnd() const
{
	// ViewLength is zero until the first arrange, so until then the end is the whole content
	// length; LayoutArrangeChildren clamps the offset again once the view is known.
	return FMath::Max(0.f, ContentLength() - ViewLength);
}

void UScrollBox::SetScrollOffset(float NewScrollOffset)
{
	ScrollOffset = FMath::Clamp(NewScrollOffset, 0.f, GetScrollOffsetOfEnd());
}

void UScrollBox::ScrollWidgetIntoView(UWidget* WidgetToFind, bool bAnimateScroll, float Padding)
{
	// The child of this box that holds the widget.
	UWidget* Child = WidgetToFind;
	while (Child != nullptr && Child->GetParent() != this)
	{
		Child = Child->GetParent();
	}
	// Child is null for a null widget too, and testing it first keeps WidgetToFind from being
	// dereferenced then.
	if (Child == nullptr || !WidgetToFind->GetCachedWidget().IsValid() || !GetCachedWidget().IsValid())
	{
		return;
	}
	// Where the widget lies in the content, from the last layout (boxes in pixels, scrolled).
	const FGeometry& View = GetCachedGeometry();
	const FGeometry& Target = WidgetToFind->GetCachedGeometry();
	const bool bVertical = Orientation == Orient_Vertical;
	const float Scale = View.Scale != 0.f ? View.Scale : 1.f;
	// Absolute positions already include the current scroll, so dividing by the scale gives local
	// units and adding ScrollOffset gives the place within the content.
	const float TargetStart = ((bVertical ? Target.AbsolutePosition.Y - View.AbsolutePosition.Y : Target.AbsolutePosition.X - View.AbsolutePosition.X) / Scale) + ScrollOffset;
	const float TargetLength = bVertical ? Target.Size.Y * Target.Scale / Scale : Target.Size.X * Target.Scale / Scale;
	// A start above the view wins over an end below it. With offset 0, view 100 and padding 10, a
	// target at 150 of length 20 ends at 180 with padding, so the offset becomes 80.
	if (TargetStart - Padding < ScrollOffset)
	{
		SetScrollOffset(TargetStart - Padding);
	}
	else if (TargetStart + TargetLength + Padding > ScrollOffset + ViewLength)
	{
		SetScrollOffset(TargetStart + TargetLength + Padding - ViewLength);
	}
}

FVector2D UScrollBox::LayoutDesiredSize(float LayoutScale) const
{
	FVector2D Desired(0.f, 0.f);
	const bool bVertical = Orientation == Orient_Vertical;
	for (const UPanelSlot* PanelSlot : Slots)
	{
		const UScrollBoxSlot* BoxSlot = Cast<UScrollBoxSlot>(PanelSlot);
		if (BoxSlot == nullptr || BoxSlot->Content == nullptr)
		{
			continue;
		}
		const FVector2D Child = ChildDesiredSize(BoxSlot->Content) + BoxSlot->Padding.GetDesiredSize();
		if (bVertical)
		{
			Desired.Y += Child.Y;
			Desired.X = FMath::Max(Desired.X, Child.X);
		}
		else
		{
			Desired.X += Child.X;
			Desired.Y = FMath::Max(Desired.Y, Child.Y);
		}
	}
	return Desired;
}

void UScrollBox::LayoutArrangeChildren(const FGeometry& AllottedGeometry, FHittestGrid& Grid, bool bChildrenMayHit)
{
	const bool bVertical = Orientation == Orient_Vertical;
	const FVector2D Allotted = AllottedGeometry.GetLocalSize();
	ViewLength = bVertical ? Allotted.Y : Allotted.X;
	// The content may have shrunk or the view grown since the last pass, so the offset is clamped
	// before children are placed by it.
	ScrollOffset = FMath::Clamp(ScrollOffset, 0.f, GetScrollOffsetOfEnd());
	// Starting at minus the offset moves scrolled-past children to negative positions, before the
	// view's start.
	float Cursor = -ScrollOffset;
	for (const UPanelSlot* PanelSlot : Slots)
	{
		const UScrollBoxSlot* BoxSlot = Cast<UScrollBoxSlot>(PanelSlot);
		if (BoxSlot == nullptr || BoxSlot->Content == nullptr)
		{
			continue;
		}
		const FVector2D Desired = ChildDesiredSize(BoxSlot->Content);
		const FMargin& Padding = BoxSlot->Padding;
		if (bVertical)
		{
			// Alignment works only across the scroll direction. Along it the child keeps its
			// desired length, and the cursor moves on by that length plus both paddings.
			const UE::UMG::Private::FAxisPlacement Across = UE::UMG::Private::AlignAxis(Allotted.X, Desired.X, Padding.Left, Padding.Right, BoxSlot->HorizontalAlignment, BoxSlot->HorizontalAlignment == HAlign_Fill);
			ArrangeChild(BoxSlot->Content, AllottedGeometry, FVector2D(Across.Offset, Cursor + Padding.Top), FVector2D(Across.Size, Desired.Y), Grid, bChildrenMayHit);
			Cursor += Desired.Y + Padding.Top + Padding.Bottom;
		}
		else
		{
			const UE::UMG::Private::FAxisPlacement Across = UE::UMG::Private::AlignAxis(Allotted.Y, Desired.Y, Padding.Top, Padding.Bottom, BoxSlot->VerticalAlignment, BoxSlot->VerticalAlignment == VAlign_Fill);
			ArrangeChild(BoxSlot->Content, AllottedGeometry, FVector2D(Cursor + Padding.Left, Across.Offset), FVector2D(Desired.X, Across.Size), Grid, bChildrenMayHit);
			Cursor += Desired.X + Padding.Left + Padding.Right;
		}
	}
}

FReply UScrollBox::HandleMouseWheel(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent)
{
	const float Before = ScrollOffset;
	SetScrollOffset(ScrollOffset - InMouseEvent.GetWheelDelta() * WheelScrollAmount);
	// At either end the offset does not change and the event is left unhandled. From offset 20, a
	// wheel delta of 1 goes to -12, is clamped to 0 and counts as handled; the next one does not.
	return ScrollOffset != Before ? FReply::Handled() : FReply::Unhandled();
}
