/*
 * Stores rectangles with an index and finds those that overlap a given one. Insert walks down from
 * the root, splitting full leaves on its way, and Query visits the children its rectangle touches.
 * Both rely on TouchedChildren, so an element is found on the same path by which it was stored.
 */
#include "Game/Environment/TreeGeneratorQuadTree.h"

FTreeGeneratorQuadTree::FTreeGeneratorQuadTree(const FTreeGeneratorRect& InRect, float InMinSize)
	: NodeRect(InRect)
	, Centre((InRect.Min + InRect.Max) * 0.5f)
	, MinSize(InMinSize)
{
}

int32 FTreeGeneratorQuadTree::TouchedChildren(const FTreeGeneratorRect& Rect, FTreeGeneratorQuadTree* OutChildren[4]) const
{
	if (Children.IsEmpty())
	{
		return 0;
	}
	FTreeGeneratorQuadTree* Mutable = const_cast<FTreeGeneratorQuadTree*>(Children.GetData());
	int32 Count = 0;
	// Only the centre lines are compared, so a rectangle outside NodeRect still finds a quadrant.
	// With the centre at 50, an X range of 40 to 50 touches both sides, because the intervals are
	// closed.
	const bool bLowX = Centre.X >= Rect.Min.X;
	const bool bHighX = Centre.X <= Rect.Max.X;
	const bool bLowY = Centre.Y >= Rect.Min.Y;
	const bool bHighY = Centre.Y <= Rect.Max.Y;
	const bool bTouched[4] = {bLowX && bLowY, bHighX && bLowY, bLowX && bHighY, bHighX && bHighY};
	for (int32 Child = 0; Child < 4; ++Child)
	{
		if (bTouched[Child])
		{
			OutChildren[Count++] = Mutable + Child;
		}
	}
	return Count;
}

void FTreeGeneratorQuadTree::Split()
{
	const FVector2D& L = NodeRect.Min;
	const FVector2D& H = NodeRect.Max;
	Children = {
		FTreeGeneratorQuadTree({L, Centre}, MinSize),
		FTreeGeneratorQuadTree({FVector2D(Centre.X, L.Y), FVector2D(H.X, Centre.Y)}, MinSize),
		FTreeGeneratorQuadTree({FVector2D(L.X, Centre.Y), FVector2D(Centre.X, H.Y)}, MinSize),
		FTreeGeneratorQuadTree({Centre, H}, MinSize),
	};
	// Elements on a centre line stay here; the others move down one level only, and a child splits
	// at a later Insert.
	TArray<FElement> Kept;
	for (const FElement& Element : Elements)
	{
		FTreeGeneratorQuadTree* Touched[4];
		if (TouchedChildren(Element.Rect, Touched) == 1)
		{
			Touched[0]->Elements.Add(Element);
		}
		else
		{
			Kept.Add(Element);
		}
	}
	Elements = MoveTemp(Kept);
}

void FTreeGeneratorQuadTree::Insert(const FTreeGeneratorRect& Rect, int32 Index)
{
	FTreeGeneratorQuadTree* Node = this;
	for (;;)
	{
		if (Node->Children.IsEmpty())
		{
			const float DiagonalSquared = (Node->NodeRect.Max - Node->NodeRect.Min).SizeSquared();
			// The count is checked before the add: a leaf takes a fourth element, and the fifth
			// makes it split. MinSize is held against the diagonal, not the side.
			if (DiagonalSquared <= Node->MinSize * Node->MinSize || Node->Elements.Num() <= 3)
			{
				Node->Elements.Add({Rect, Index});
				return;
			}
			Node->Split();
		}
		FTreeGeneratorQuadTree* Touched[4];
		if (Node->TouchedChildren(Rect, Touched) != 1)
		{
			Node->Elements.Add({Rect, Index});
			return;
		}
		Node = Touched[0];
	}
}

void FTreeGeneratorQuadTree::Query(const FTreeGeneratorRect& Rect, TArray<int32>& OutIndices) const
{
	for (const FElement& Element : Elements)
	{
		if (Element.Rect.Overlaps(Rect))
		{
			OutIndices.Add(Element.Index);
		}
	}
	FTreeGeneratorQuadTree* Touched[4];
	const int32 Count = TouchedChildren(Rect, Touched);
	for (int32 Child = 0; Child < Count; ++Child)
	{
		Touched[Child]->Query(Rect, OutIndices);
	}
}
