/*
 * Stores the preview texts for content to read and shows or hides the preview image.
 */
#include "UI/BasePreviewSampleWidget.h"

#include "Components/Image.h"
#include "Engine/Texture2D.h"

void UBasePreviewSampleWidget::SetText(const FText& NewTitleText, const FText& NewSubHeadingText, const FText& NewDescriptionText)
{
	TitleText = NewTitleText;
	SubheadingText = NewSubHeadingText;
	DescriptionText = NewDescriptionText;
}

void UBasePreviewSampleWidget::SetPreviewImage(UTexture2D* PreviewImage)
{
	// The parameter hides the member of the same name, so this-> is needed to reach the bound
	// image widget, which is optional and may be null.
	UImage* Image = this->PreviewImage;
	if (!IsValid(Image))
	{
		return;
	}
	if (!IsValid(PreviewImage))
	{
		Image->SetVisibility(ESlateVisibility::Hidden);
		return;
	}
	Image->SetBrushFromTexture(PreviewImage, true);
	Image->SetVisibility(ESlateVisibility::Visible);
}
