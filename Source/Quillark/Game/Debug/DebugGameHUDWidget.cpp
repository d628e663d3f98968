#include "Game/Debug/DebugGameHUDWidget.h"

#include "Components/CanvasPanel.h"
#include "Components/CanvasPanelSlot.h"
#include "UI/NotificationWidget.h"

void UDebugGameHUDWidget::InstallContentLogic()
{
	StaticClass()->SetScriptOverride(TEXT("ShowNotification"), [](UObject* Self, void* Params) {
		static_cast<UDebugGameHUDWidget*>(Self)->ShowNotificationInArea(*static_cast<UNotificationWidget**>(Params));
	});
}

void UDebugGameHUDWidget::ShowNotificationInArea(UNotificationWidget* Notification)
{
	if (!IsValid(Notification))
	{
		return;
	}
	if (IsValid(NotificationArea))
	{
		UCanvasPanelSlot* Slot = NotificationArea->AddChildToCanvas(Notification);
		Slot->SetAnchors(FAnchors(0.5f, 0.f));
		Slot->SetAlignment(FVector2D(0.5f, 0.f));
		Slot->SetAutoSize(true);
	}
	Notification->NotificationAppearing();
}
