#pragma once

#include "CoreMinimal.h"
#include "Styling/SlateTypes.h"
#include "Widgets/SWidget.h"

// A line (or lines) of text in one style, sized by the fixed font metric.
class SLATE_API STextBlock : public SWidget
{
public:
	void SetText(const FText& InText) { Text = InText; }
	const FText& GetText() const { return Text; }
	void SetTextStyle(const FTextBlockStyle& InStyle) { Style = InStyle; }
	const FTextBlockStyle& GetTextStyle() const { return Style; }

	virtual FString GetTypeAsString() const override { return TEXT("STextBlock"); }

protected:
	virtual FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;
	virtual void OnPaint(FSlateWindowElementList& OutDrawElements, float Opacity) const override;

private:
	FText Text;
	FTextBlockStyle Style;
};
