/*
 * Sizes an image from its brush and paints it as one draw element, adding none when the brush is
 * unset.
 */
#include "Components/Image.h"

#include "Engine/Texture2D.h"
#include "Rendering/DrawElements.h"
#include "Widgets/SWidget.h"

void UImage::SetBrushFromTexture(UTexture2D* Texture, bool bMatchSize)
{
	Brush.SetResourceObject(Texture);
	// A null texture still goes to the brush, but there is no size to read from it.
	if (Texture != nullptr && bMatchSize)
	{
		Brush.ImageSize = FVector2D(static_cast<float>(Texture->GetSizeX()), static_cast<float>(Texture->GetSizeY()));
	}
}

FVector2D UImage::LayoutDesiredSize(float LayoutScale) const
{
	return Brush.ImageSize;
}

void UImage::PaintSelf(FSlateWindowElementList& OutDrawElements, float Opacity) const
{
	Super::PaintSelf(OutDrawElements, Opacity);
	if (!Brush.IsSet())
	{
		return;
	}
	FSlateDrawElement& Element = OutDrawElements.Add(ESlateDrawElementKind::Image, GetCachedGeometry(), GetCachedWidget()->GetAccumulatedRenderTransform(), Opacity);
	// The two colours multiply per channel: alphas 0.5 and 0.5 give 0.25. Opacity travels
	// separately in the element.
	Element.Color = Brush.TintColor.GetSpecifiedColor() * ColorAndOpacity;
	Element.ResourceName = Brush.ResourceName;
	Element.Resource = Brush.ResourceObject;
}
