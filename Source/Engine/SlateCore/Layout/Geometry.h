#pragma once

#include "CoreMinimal.h"

/**
 * Where a widget was laid out: its size in its own (slate) units, and where that box lies on the
 * screen in pixels with the scale from local units to pixels (the viewport's DPI scale times any
 * scale on the way down). Render transforms are not part of it: they change where a widget is
 * drawn, not where its box lies.
 */
struct SLATECORE_API FGeometry
{
	FGeometry() = default;
	FGeometry(const FVector2D& InLocalSize, const FVector2D& InAbsolutePosition, float InScale)
		: Size(InLocalSize), AbsolutePosition(InAbsolutePosition), Scale(InScale)
	{
	}

	const FVector2D& GetLocalSize() const { return Size; }
	const FVector2D& GetAbsolutePosition() const { return AbsolutePosition; }
	FVector2D GetAbsoluteSize() const { return Size * Scale; }
	float GetAccumulatedLayoutTransformScale() const { return Scale; }

	FVector2D AbsoluteToLocal(const FVector2D& AbsoluteCoordinate) const;
	FVector2D LocalToAbsolute(const FVector2D& LocalCoordinate) const { return AbsolutePosition + LocalCoordinate * Scale; }
	// Whether a point in pixels lies inside the box (edges included).
	bool IsUnderLocation(const FVector2D& AbsoluteCoordinate) const;
	// A child box at LocalOffset of LocalSize, in this geometry's units.
	FGeometry MakeChild(const FVector2D& LocalOffset, const FVector2D& LocalSize, float ChildScale = 1.f) const;

	bool operator==(const FGeometry& Other) const { return Size == Other.Size && AbsolutePosition == Other.AbsolutePosition && Scale == Other.Scale; }

	FVector2D Size = FVector2D(0.f, 0.f);
	FVector2D AbsolutePosition = FVector2D(0.f, 0.f);
	float Scale = 1.f;
};
