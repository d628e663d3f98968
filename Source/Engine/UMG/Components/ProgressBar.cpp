/*
 * Reports the background brush's image size as the desired size, and paints by adding one bar
 * element that carries the clamped fill, both colours and the fill direction as two flags.
 */
#include "Components/ProgressBar.h"

#include "Rendering/DrawElements.h"
#include "Widgets/SWidget.h"

FVector2D UProgressBar::LayoutDesiredSize(float LayoutScale) const
{
	return BackgroundImage.ImageSize;
}

void UProgressBar::PaintSelf(FSlateWindowElementList& OutDrawElements, float Opacity) const
{
	Super::PaintSelf(OutDrawElements, Opacity);
	FSlateDrawElement& Element = OutDrawElements.Add(ESlateDrawElementKind::Bar, GetCachedGeometry(), GetCachedWidget()->GetAccumulatedRenderTransform(), Opacity);
	// A percent outside 0..1 (or not a number) draws an empty or a full bar.
	Element.Fill = FMath::IsNaN(Percent) ? 0.f : FMath::Clamp(Percent, 0.f, 1.f);
	Element.FillColor = FillColorAndOpacity;
	Element.Color = BackgroundImage.TintColor.GetSpecifiedColor();
	// The direction is split into a reversed flag and an axis flag: BottomToTop sets both,
	// TopToBottom only the vertical one, RightToLeft only this one, and LeftToRight neither.
	Element.bFillFromRight = BarFillType == EProgressBarFillType::RightToLeft || BarFillType == EProgressBarFillType::BottomToTop;
	Element.bVerticalFill = BarFillType == EProgressBarFillType::TopToBottom || BarFillType == EProgressBarFillType::BottomToTop;
}
