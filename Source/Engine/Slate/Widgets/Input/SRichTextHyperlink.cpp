#include "Widgets/Input/SRichTextHyperlink.h"

#include "Fonts/FontMeasure.h"
#include "Rendering/DrawElements.h"

SRichTextHyperlink::SRichTextHyperlink(const TSharedRef<FSlateHyperlinkRun::FWidgetViewModel>& InViewModel, const FText& InText, const FHyperlinkStyle& InStyle)
	: ViewModel(InViewModel), Text(InText), Style(InStyle)
{
}

void SRichTextHyperlink::SyncViewModel()
{
	ViewModel->SetIsPressed(IsPressed());
	ViewModel->SetIsHovered(IsHovered());
}

FReply SRichTextHyperlink::OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	const FReply Reply = SButton::OnMouseButtonDown(MyGeometry, MouseEvent);
	SyncViewModel();
	return Reply;
}

FReply SRichTextHyperlink::OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	const FReply Reply = SButton::OnMouseButtonUp(MyGeometry, MouseEvent);
	SyncViewModel();
	return Reply;
}

void SRichTextHyperlink::OnMouseEnter(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	SButton::OnMouseEnter(MyGeometry, MouseEvent);
	SyncViewModel();
}

void SRichTextHyperlink::OnMouseLeave(const FPointerEvent& MouseEvent)
{
	SButton::OnMouseLeave(MouseEvent);
	SyncViewModel();
}

FVector2D SRichTextHyperlink::ComputeDesiredSize(float LayoutScaleMultiplier) const
{
	return FSlateFontMeasure::Measure(Text.ToString(), Style.TextStyle.Font) + Style.Padding.GetDesiredSize();
}

void SRichTextHyperlink::OnPaint(FSlateWindowElementList& OutDrawElements, float Opacity) const
{
	FSlateDrawElement& Element = OutDrawElements.Add(ESlateDrawElementKind::Text, GetCachedGeometry(), AccumulatedRenderTransform, Opacity);
	Element.Text = Text.ToString();
	Element.FontSize = Style.TextStyle.Font.Size;
	Element.Color = Style.TextStyle.ColorAndOpacity.GetSpecifiedColor();
}
