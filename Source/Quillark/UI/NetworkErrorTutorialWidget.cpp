#include "UI/NetworkErrorTutorialWidget.h"

#include "Input/Events.h"
#include "Input/Reply.h"

UNetworkErrorTutorialWidget::UNetworkErrorTutorialWidget()
{
	bPauseGame = true;
	bPCEnableParticleUpdate = true;
}

// The key reaches the screen's children and the menu's own key handling after this.
FReply UNetworkErrorTutorialWidget::NativeOnPreviewKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent)
{
	ReportInputType(InKeyEvent.GetKey());
	return FReply::Unhandled();
}

// Unlike a plain pause menu's, a click here leaves the menu's input device as it was.
FReply UNetworkErrorTutorialWidget::NativeOnPreviewMouseButtonDown(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent)
{
	ReportInputType(InMouseEvent.GetEffectingButton());
	return FReply::Unhandled();
}
