/*
 * Lets a label's content restyle the frame around it. The container is looked up among the
 * widget's ancestors on each call, so a colour or heading set while the content sits in no
 * container is dropped.
 */
#include "UI/HUDLabelWidget.h"

#include "UI/AnimatedLabelContainerWidget.h"
#include "ZRNScreenBlueprintLibrary.h"

UAnimatedLabelContainerWidget* UHUDLabelWidget::GetContainerWidget() const
{
	return Cast<UAnimatedLabelContainerWidget>(UZRNScreenBlueprintLibrary::GetZRNWidgetAncestorOfClass(const_cast<UHUDLabelWidget*>(this), UAnimatedLabelContainerWidget::StaticClass()));
}

void UHUDLabelWidget::SetContainerBorderColor(FLinearColor LinearColor)
{
	if (UAnimatedLabelContainerWidget* Container = GetContainerWidget())
	{
		Container->SetContentBorderColor(LinearColor);
	}
}

void UHUDLabelWidget::SetContainerHeadingText(const FText& Text)
{
	if (UAnimatedLabelContainerWidget* Container = GetContainerWidget())
	{
		Container->SetContentHeadingText(Text);
	}
}
