/*
 * Measures and paints a text straight from the widget's fields, so both steps see the same string
 * and font.
 */
#include "Components/TextBlock.h"

#include "Fonts/FontMeasure.h"
#include "Rendering/DrawElements.h"
#include "Widgets/SWidget.h"

FVector2D UTextBlock::LayoutDesiredSize(float LayoutScale) const
{
	return FSlateFontMeasure::Measure(Text.ToString(), Font);
}

// The Slate widget must exist by now, since its render transform is read without a null check.
void UTextBlock::PaintSelf(FSlateWindowElementList& OutDrawElements, float Opacity) const
{
	Super::PaintSelf(OutDrawElements, Opacity);
	FSlateDrawElement& Element = OutDrawElements.Add(ESlateDrawElementKind::Text, GetCachedGeometry(), GetCachedWidget()->GetAccumulatedRenderTransform(), Opacity);
	Element.Text = Text.ToString();
	Element.FontSize = Font.Size;
	Element.Color = ColorAndOpacity.GetSpecifiedColor();
}
