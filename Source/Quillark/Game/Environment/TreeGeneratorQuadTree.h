#pragma once

#include "CoreMinimal.h"

// An axis-aligned rectangle in the ground plane; its intervals are closed.
struct QUILLARK_API FTreeGeneratorRect
{
	FVector2D Min = FVector2D::ZeroVector;
	FVector2D Max = FVector2D::ZeroVector;

	bool Overlaps(const FTreeGeneratorRect& Other) const
	{
		return Min.X <= Other.Max.X && Other.Min.X <= Max.X && Min.Y <= Other.Max.Y && Other.Min.Y <= Max.Y;
	}
};

/**
 * The placed trees' ground rectangles, so that a new tree is tested against its neighbours only.
 * A node splits into its four quadrants once it holds more than three elements and is larger than
 * the minimum size; an element lives in the deepest node of which exactly one child it touches.
 * Game thread, or one thread at a time.
 */
class QUILLARK_API FTreeGeneratorQuadTree
{
public:
	FTreeGeneratorQuadTree() = default;
	FTreeGeneratorQuadTree(const FTreeGeneratorRect& InRect, float InMinSize);

	void Insert(const FTreeGeneratorRect& Rect, int32 Index);
	// Appends the index of every element whose rectangle overlaps Rect.
	void Query(const FTreeGeneratorRect& Rect, TArray<int32>& OutIndices) const;

private:
	struct FElement
	{
		FTreeGeneratorRect Rect;
		int32 Index = -1;
	};

	// The children Rect touches, in quadrant order; none while the node is not split.
	int32 TouchedChildren(const FTreeGeneratorRect& Rect, FTreeGeneratorQuadTree* OutChildren[4]) const;
	void Split();

	FTreeGeneratorRect NodeRect;
	FVector2D Centre = FVector2D::ZeroVector;
	float MinSize = 0.f;
	// Low X low Y, high X low Y, low X high Y, high X high Y; empty while not split.
	TArray<FTreeGeneratorQuadTree> Children;
	TArray<FElement> Elements;
};
