#pragma once

#include "CoreMinimal.h"
#include "Layout/Margin.h"
#include "Types/SlateEnums.h"

namespace UE::UMG::Private
{
	// One axis of a child placed in Allotted space after its padding: its offset and size.
	struct FAxisPlacement
	{
		float Offset = 0.f;
		float Size = 0.f;
	};

	inline FAxisPlacement AlignAxis(float Allotted, float Desired, float PaddingBefore, float PaddingAfter, int32 Alignment, bool bFill)
	{
		const float Room = FMath::Max(0.f, Allotted - PaddingBefore - PaddingAfter);
		if (bFill)
		{
			return {PaddingBefore, Room};
		}
		const float Size = FMath::Min(Desired, Room);
		// 1: left/top, 2: centre, 3: right/bottom (the alignment enums' order after Fill).
		const float Offset = Alignment == 2 ? (Room - Size) * 0.5f : Alignment == 3 ? Room - Size : 0.f;
		return {PaddingBefore + Offset, Size};
	}

	// A child in a box of AllottedSize with its padding and alignments: local offset and size.
	inline void AlignChild(const FVector2D& AllottedSize, const FVector2D& Desired, const FMargin& Padding, EHorizontalAlignment HAlign, EVerticalAlignment VAlign, FVector2D& OutOffset, FVector2D& OutSize)
	{
		const FAxisPlacement X = AlignAxis(AllottedSize.X, Desired.X, Padding.Left, Padding.Right, HAlign, HAlign == HAlign_Fill);
		const FAxisPlacement Y = AlignAxis(AllottedSize.Y, Desired.Y, Padding.Top, Padding.Bottom, VAlign, VAlign == VAlign_Fill);
		OutOffset = FVector2D(X.Offset, Y.Offset);
		OutSize = FVector2D(X.Size, Y.Size);
	}
}

namespace UE::UMG::Private
{
	// Arranges a one-child panel's content by its slot's padding and alignment (SlotType has
	// Padding, HorizontalAlignment and VerticalAlignment).
	template <class SlotType, class PanelType>
	void ArrangeAlignedContent(PanelType& Panel, const SlotType* ContentSlot, const FGeometry& AllottedGeometry, FHittestGrid& Grid, bool bChildrenMayHit, const FMargin& ExtraPadding = FMargin())
	{
		if (ContentSlot == nullptr || ContentSlot->Content == nullptr)
		{
			return;
		}
		const FMargin Padding(ContentSlot->Padding.Left + ExtraPadding.Left, ContentSlot->Padding.Top + ExtraPadding.Top, ContentSlot->Padding.Right + ExtraPadding.Right, ContentSlot->Padding.Bottom + ExtraPadding.Bottom);
		FVector2D Offset;
		FVector2D Size;
		AlignChild(AllottedGeometry.GetLocalSize(), PanelType::ChildDesiredSizeOf(ContentSlot->Content), Padding, ContentSlot->HorizontalAlignment, ContentSlot->VerticalAlignment, Offset, Size);
		PanelType::ArrangeChildOf(ContentSlot->Content, AllottedGeometry, Offset, Size, Grid, bChildrenMayHit);
	}
}
