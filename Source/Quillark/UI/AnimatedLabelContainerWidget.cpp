/*
 * Passes a label's target and colour changes on to content through implementable events, and keeps
 * the target callback bound to the current content widget only.
 */
#include "UI/AnimatedLabelContainerWidget.h"

#include "Game/Player/PlayerCharacter.h"
#include "UI/HUDLabelWidget.h"

void UAnimatedLabelContainerWidget::SetContentWidget(UHUDLabelWidget* LabelWidget)
{
	// The callback holds a single binding, so it is cleared only while still bound to this frame;
	// another frame may have taken the old content over.
	if (IsValid(ContentWidget) && ContentWidget->TargetSetCallback.IsBoundToObject(this))
	{
		ContentWidget->TargetSetCallback.Unbind();
	}
	ContentWidget = LabelWidget;
	if (IsValid(ContentWidget))
	{
		ContentWidget->TargetSetCallback.BindDynamic(this, &ThisClass::TargetObjectSet);
	}
	NotifyContentWidgetChanged();
}

void UAnimatedLabelContainerWidget::UpdateColors()
{
	ReceiveUpdateColors();
}

void UAnimatedLabelContainerWidget::TargetObjectSet(UObject* TargetObject, AActor* LabelOwner, APlayerCharacter* PlayerCharacter)
{
	ReceiveSetTargetObject(TargetObject, LabelOwner, PlayerCharacter);
}
