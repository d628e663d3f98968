#include "UMGTestWidgets.h"

#include "Input/Events.h"
#include "Input/Reply.h"

FReply UUMGTestUserWidget::NativeOnPreviewKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent)
{
	Keys.Add(GetName() + TEXT(" preview"));
	return bHandlePreview && InKeyEvent.GetKey().GetFName() == HandledKey ? FReply::Handled() : FReply::Unhandled();
}

FReply UUMGTestUserWidget::NativeOnKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent)
{
	Keys.Add(GetName() + TEXT(" down"));
	return !bHandlePreview && InKeyEvent.GetKey().GetFName() == HandledKey ? FReply::Handled() : FReply::Unhandled();
}
