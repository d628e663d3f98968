#include "Widgets/Text/STextBlock.h"

#include "Fonts/FontMeasure.h"
#include "Rendering/DrawElements.h"

FVector2D STextBlock::ComputeDesiredSize(float LayoutScaleMultiplier) const
{
	return FSlateFontMeasure::Measure(Text.ToString(), Style.Font);
}

void STextBlock::OnPaint(FSlateWindowElementList& OutDrawElements, float Opacity) const
{
	FSlateDrawElement& Element = OutDrawElements.Add(ESlateDrawElementKind::Text, GetCachedGeometry(), AccumulatedRenderTransform, Opacity);
	Element.Text = Text.ToString();
	Element.FontSize = Style.Font.Size;
	Element.Color = Style.ColorAndOpacity.GetSpecifiedColor();
}
