#pragma once

#include "CoreMinimal.h"
#include "UI/CorvainWidgetBase.h"
#include "UI/PreviewSampleInterface.h"
#include "UI/SystemSettingsTypes.h"
#include "BasePreviewSampleWidget.generated.h"

class UImage;
class UTexture2D;

// A preview panel of the settings screen: a title, a subheading, a description and an image for
// the focused setting. Content draws the rest.
UCLASS(Abstract, Blueprintable)
class QUILLARK_API UBasePreviewSampleWidget : public UCorvainWidgetBase, public IPreviewSampleInterface
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Preview")
	PreviewPanelType PreviewType = PreviewPanelType::Preview_Default;

	UPROPERTY(BlueprintReadWrite, Category = "Preview")
	FText TitleText;

	UPROPERTY(BlueprintReadWrite, Category = "Preview")
	FText SubheadingText;

	UPROPERTY(BlueprintReadOnly, Category = "Preview")
	FText DescriptionText;

	UPROPERTY(BlueprintReadWrite, Category = "Preview", meta = (BindWidgetOptional))
	UImage* PreviewImage = nullptr;

	UFUNCTION(BlueprintCallable, Category = "Preview")
	virtual void SetText(const FText& NewTitleText, const FText& NewSubHeadingText, const FText& NewDescriptionText);

	// A valid texture becomes the image's brush, sized to it, and shows it; without one the image
	// is hidden and keeps its brush.
	UFUNCTION(BlueprintCallable, Category = "Preview")
	virtual void SetPreviewImage(UTexture2D* PreviewImage);
};
