#pragma once

#include "CoreMinimal.h"
#include "Framework/Text/SlateHyperlinkRun.h"
#include "Styling/SlateTypes.h"
#include "Widgets/Input/SButton.h"

/**
 * The widget of a hyperlink run: a button showing the run's text in the hyperlink's text style,
 * keeping the run's view model told whether it is pressed or hovered.
 */
class SLATE_API SRichTextHyperlink : public SButton
{
public:
	SRichTextHyperlink(const TSharedRef<FSlateHyperlinkRun::FWidgetViewModel>& InViewModel, const FText& InText, const FHyperlinkStyle& InStyle);

	const TSharedRef<FSlateHyperlinkRun::FWidgetViewModel>& GetViewModel() const { return ViewModel; }
	const FText& GetText() const { return Text; }
	const FHyperlinkStyle& GetStyle() const { return Style; }

	virtual FString GetTypeAsString() const override { return TEXT("SRichTextHyperlink"); }
	virtual FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	virtual FReply OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	virtual void OnMouseEnter(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	virtual void OnMouseLeave(const FPointerEvent& MouseEvent) override;

protected:
	virtual FVector2D ComputeDesiredSize(float LayoutScaleMultiplier) const override;
	virtual void OnPaint(FSlateWindowElementList& OutDrawElements, float Opacity) const override;

private:
	void SyncViewModel();

	TSharedRef<FSlateHyperlinkRun::FWidgetViewModel> ViewModel;
	FText Text;
	FHyperlinkStyle Style;
};
