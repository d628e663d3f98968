#pragma once

#include "CoreMinimal.h"
#include "Layout/Geometry.h"
#include "Rendering/SlateRenderTransform.h"

class UObject;

enum class ESlateDrawElementKind : uint8
{
	// A widget's box, titled with its kind and name.
	Box,
	// A brush drawn as a box or border.
	Border,
	Text,
	// A progress bar's background and its fill (Fill of 0 to 1 along its length).
	Bar,
	// An image: a named resource or the pixels of a texture.
	Image,
};

/**
 * One thing a widget draws, in paint order: its layout box in pixels, the render transform the
 * tree gave it, its opacity, and what it shows. Nothing rasterises these here; pictures of the
 * screen are written from them.
 */
struct SLATECORE_API FSlateDrawElement
{
	ESlateDrawElementKind Kind = ESlateDrawElementKind::Box;
	FGeometry Geometry;
	FSlateRenderTransform RenderTransform;
	float Opacity = 1.f;
	FLinearColor Color = FLinearColor::White;
	// A box's title ("TextBlock Title"), or the text drawn.
	FString Text;
	float FontSize = 0.f;
	float Fill = 0.f;
	FLinearColor FillColor = FLinearColor::White;
	// Progress bars fill from the left unless told otherwise.
	bool bFillFromRight = false;
	bool bVerticalFill = false;
	FName ResourceName;
	const UObject* Resource = nullptr;
};

// What one paint pass of a window's widgets drew. Reused from pass to pass.
class SLATECORE_API FSlateWindowElementList
{
public:
	FSlateDrawElement& Add(ESlateDrawElementKind Kind, const FGeometry& Geometry, const FSlateRenderTransform& RenderTransform, float Opacity);
	void Reset() { Elements.Reset(); }
	const TArray<FSlateDrawElement>& GetElements() const { return Elements; }
	// Widget boxes drawn in this pass.
	int32 GetNumWidgets() const { return NumWidgets; }
	void CountWidget() { ++NumWidgets; }
	void ResetCounts() { NumWidgets = 0; }

private:
	TArray<FSlateDrawElement> Elements;
	int32 NumWidgets = 0;
};
