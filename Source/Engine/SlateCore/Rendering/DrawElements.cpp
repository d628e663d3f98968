/*
 * Appends one element per call and returns a reference to it, for the caller to fill in
 * kind-specific fields before another Add can move the array's storage.
 */
#include "Rendering/DrawElements.h"

FSlateDrawElement& FSlateWindowElementList::Add(ESlateDrawElementKind Kind, const FGeometry& Geometry, const FSlateRenderTransform& RenderTransform, float Opacity)
{
	FSlateDrawElement& Element = Elements.AddDefaulted_GetRef();
	Element.Kind = Kind;
	Element.Geometry = Geometry;
	Element.RenderTransform = RenderTransform;
	Element.Opacity = Opacity;
	return Element;
}
