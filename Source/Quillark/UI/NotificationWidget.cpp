/*
 * Relays a notice's end and its visibility changes to the bound listeners; by default a visibility
 * change is reported as handled at once.
 */
#include "UI/NotificationWidget.h"

void UNotificationWidget::NotificationComplete()
{
	OnNotificationComplete.Broadcast(this);
	OnNotificationComplete.Clear();
}

void UNotificationWidget::BroadcastNotificationVisibilityChangeHandled(bool bVisible)
{
	OnNotificationVisibilityChangeHandled.Broadcast(bVisible);
}

void UNotificationWidget::NotificationVisibilityChanged_Implementation(bool bVisible)
{
	BroadcastNotificationVisibilityChangeHandled(bVisible);
}

void UNotificationWidget::GetStyleOverride_Implementation(bool& bActive, FLinearColor& FrameColor, FLinearColor& BackgroundColor)
{
	// The colours stay unwritten, so callers may read them only when bActive is true.
	bActive = false;
}
