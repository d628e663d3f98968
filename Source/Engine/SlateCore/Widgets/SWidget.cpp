/*
 * Runs the per-frame walk over the widget tree and records what the pointer can hit. SlatePrepass
 * settles desired sizes from the leaves up, then Arrange hands geometry and transforms down and
 * fills the grid. TickTree and Paint follow, using the stored state. Visibility gates each step:
 * the first three skip widgets that take no space, while Paint skips those that are not visible.
 */
#include "Widgets/SWidget.h"

void SWidget::SetRenderTransform(const FVector2D& Translation, const FVector2D& Scale, const FVector2D& Shear, float Angle, const FVector2D& Pivot)
{
	RenderTranslation = Translation;
	RenderScale = Scale;
	RenderShear = Shear;
	RenderAngle = Angle;
	RenderPivot = Pivot;
	// The pivot is left out of the test, because it has no effect without a scale, shear, angle or
	// translation.
	bHasRenderTransform = !(Translation.X == 0.f && Translation.Y == 0.f && Scale.X == 1.f && Scale.Y == 1.f && Shear.X == 0.f && Shear.Y == 0.f && Angle == 0.f);
}

void SWidget::SlatePrepass(float LayoutScaleMultiplier)
{
	if (!UE::Slate::TakesSpace(Visibility))
	{
		DesiredSize = FVector2D(0.f, 0.f);
		return;
	}
	// Children go first so that an override of ComputeDesiredSize can read sizes from this pass.
	CacheChildrenDesiredSize(LayoutScaleMultiplier);
	DesiredSize = ComputeDesiredSize(LayoutScaleMultiplier);
}

void SWidget::Arrange(const FGeometry& AllottedGeometry, const FSlateRenderTransform& ParentTransform, FHittestGrid& Grid, bool bParentAllowsHits)
{
	CachedGeometry = AllottedGeometry;
	if (!UE::Slate::TakesSpace(Visibility))
	{
		return;
	}
	// Set before OnArrangeChildren, which is not passed a transform: overrides take it from this
	// member for their children.
	AccumulatedRenderTransform = ParentTransform;
	if (bHasRenderTransform)
	{
		const float Scale = AllottedGeometry.Scale;
		// The pivot is a fraction of the local size. At position 100, size 200, scale 2 and pivot
		// 0.5, it lies at pixel 300.
		const FVector2D PivotPixels = AllottedGeometry.AbsolutePosition + AllottedGeometry.Size * RenderPivot * Scale;
		AccumulatedRenderTransform = FSlateRenderTransform::Make(RenderScale, RenderShear, RenderAngle, RenderTranslation * Scale, PivotPixels).Concatenate(ParentTransform);
	}
	const bool bVisible = UE::Slate::IsVisible(Visibility);
	if (bVisible && bParentAllowsHits && UE::Slate::IsHitTestVisible(Visibility))
	{
		// Joining before the children puts them later in the grid, so they win over their parent.
		Grid.AddWidget(AsShared(), AllottedGeometry, AccumulatedRenderTransform);
	}
	OnArrangeChildren(AllottedGeometry, Grid, bVisible && bParentAllowsHits && UE::Slate::AreChildrenHitTestVisible(Visibility));
}

void SWidget::TickTree(double CurrentTime, float DeltaTime)
{
	if (!UE::Slate::TakesSpace(Visibility))
	{
		return;
	}
	Tick(CachedGeometry, CurrentTime, DeltaTime);
	OnTickChildren(CurrentTime, DeltaTime);
}

void SWidget::Paint(FSlateWindowElementList& OutDrawElements, float ParentOpacity) const
{
	if (!UE::Slate::IsVisible(Visibility))
	{
		return;
	}
	const float Opacity = ParentOpacity * RenderOpacity;
	OnPaint(OutDrawElements, Opacity);
	OnPaintChildren(OutDrawElements, Opacity);
}

void FHittestGrid::AddWidget(const TSharedRef<SWidget>& Widget, const FGeometry& Geometry, const FSlateRenderTransform& RenderTransform)
{
	FEntry& Entry = Entries.AddDefaulted_GetRef();
	Entry.Widget = Widget;
	Entry.Geometry = Geometry;
	// Inverted once here, so each lookup costs only a point transform per entry.
	Entry.InverseTransform = RenderTransform.Inverse();
}

TSharedPtr<SWidget> FHittestGrid::FindTopmostWidget(const FVector2D& ScreenPosition) const
{
	for (int32 Index = Entries.Num() - 1; Index >= 0; --Index)
	{
		const FEntry& Entry = Entries[Index];
		// The point is carried back into layout space, where the box is still an upright
		// rectangle.
		if (Entry.Geometry.IsUnderLocation(Entry.InverseTransform.TransformPoint(ScreenPosition)))
		{
			// An entry whose widget has been destroyed is passed over, and the search goes on to
			// those beneath it.
			if (TSharedPtr<SWidget> Widget = Entry.Widget.Pin())
			{
				return Widget;
			}
		}
	}
	return nullptr;
}
