/*
 * Stores a canvas child's layout and turns it into a box. The setters store their part and then
 * invalidate the layout; ComputeLayout gives the four offsets their meaning, separately for each
 * axis.
 */
#include "Components/CanvasPanelSlot.h"

void UCanvasPanelSlot::SetLayout(const FAnchorData& InLayoutData)
{
	LayoutData = InLayoutData;
	InvalidateLayout();
}

void UCanvasPanelSlot::SetPosition(FVector2D InPosition)
{
	LayoutData.Offsets.Left = InPosition.X;
	LayoutData.Offsets.Top = InPosition.Y;
	InvalidateLayout();
}

// On a stretched axis these two are margins from the far anchor edge, not a size.
void UCanvasPanelSlot::SetSize(FVector2D InSize)
{
	LayoutData.Offsets.Right = InSize.X;
	LayoutData.Offsets.Bottom = InSize.Y;
	InvalidateLayout();
}

void UCanvasPanelSlot::SetOffsets(FMargin InOffset)
{
	LayoutData.Offsets = InOffset;
	InvalidateLayout();
}

void UCanvasPanelSlot::SetAnchors(FAnchors InAnchors)
{
	LayoutData.Anchors = InAnchors;
	InvalidateLayout();
}

void UCanvasPanelSlot::SetAlignment(FVector2D InAlignment)
{
	LayoutData.Alignment = InAlignment;
	InvalidateLayout();
}

void UCanvasPanelSlot::SetAutoSize(bool InbAutoSize)
{
	bAutoSize = InbAutoSize;
	InvalidateLayout();
}

void UCanvasPanelSlot::SetZOrder(int32 InZOrder)
{
	ZOrder = InZOrder;
	InvalidateLayout();
}

void UCanvasPanelSlot::ComputeLayout(const FVector2D& ParentSize, const FVector2D& DesiredSize, FVector2D& OutPosition, FVector2D& OutSize) const
{
	const FMargin& Offset = LayoutData.Offsets;
	const FAnchors& Anchors = LayoutData.Anchors;
	const FVector2D Size = bAutoSize ? DesiredSize : FVector2D(Offset.Right, Offset.Bottom);
	const FVector2D AlignmentOffset = Size * LayoutData.Alignment;
	const float AnchorLeft = Anchors.Minimum.X * ParentSize.X;
	const float AnchorTop = Anchors.Minimum.Y * ParentSize.Y;
	const float AnchorRight = Anchors.Maximum.X * ParentSize.X;
	const float AnchorBottom = Anchors.Maximum.Y * ParentSize.Y;
	// Along a stretched axis the offsets are the child's distances from the two anchor edges.
	if (Anchors.IsStretchedHorizontal())
	{
		// Anchors 0 to 1 in a parent 800 wide with Left 20 and Right 30 give X 20 and width 750.
		// Alignment and auto-size play no part here, and the width goes below zero when the
		// offsets exceed the span.
		OutPosition.X = AnchorLeft + Offset.Left;
		OutSize.X = AnchorRight - OutPosition.X - Offset.Right;
	}
	else
	{
		// Anchor 0.5 in a parent 800 wide, Left 10, width 100 and alignment 0.5 give 400 + 10 - 50
		// = 360, which centers the child on 410.
		OutPosition.X = AnchorLeft + Offset.Left - AlignmentOffset.X;
		OutSize.X = Size.X;
	}
	if (Anchors.IsStretchedVertical())
	{
		OutPosition.Y = AnchorTop + Offset.Top;
		OutSize.Y = AnchorBottom - OutPosition.Y - Offset.Bottom;
	}
	else
	{
		OutPosition.Y = AnchorTop + Offset.Top - AlignmentOffset.Y;
		OutSize.Y = Size.Y;
	}
}
