#include "UI/BasePreviewSampleWidget.h"

#include "Components/Image.h"
#include "Engine/Texture2D.h"

void UBasePreviewSampleWidget::SetText(const FText& NewTitleText, const FText& NewSubHeadingText, const FText& NewDescriptionText)
{
	TitleText = NewTitleText;
	SubheadingText = NewSubHeadingText;
	DescriptionText = NewDescriptionText;
}

void UBasePreviewSampleWidget::SetPreviewImage(UObject* NewPreviewImage)
{
	if (!IsValid(PreviewImage))
	{
		return;
	}
	if (!IsValid(NewPreviewImage))
	{
		PreviewImage->SetVisibility(ESlateVisibility::Hidden);
		return;
	}
	if (UTexture2D* Texture = Cast<UTexture2D>(NewPreviewImage))
	{
		PreviewImage->SetBrushFromTexture(Texture, true);
	}
	else
	{
		PreviewImage->SetBrushResourceObject(NewPreviewImage);
	}
	PreviewImage->SetVisibility(ESlateVisibility::SelfHitTestInvisible);
}
