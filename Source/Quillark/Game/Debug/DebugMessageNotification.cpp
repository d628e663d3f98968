/*
 * Shows a notification's message and times its stay. The appearing event starts the countdown,
 * which NativeTick runs down before it removes the widget and reports completion.
 */
#include "Game/Debug/DebugMessageNotification.h"

#include "Components/TextBlock.h"
#include "UI/CorvainHUD.h"

void UDebugMessageNotification::InstallContentLogic()
{
	UClass* Class = StaticClass();
	Class->SetScriptOverride(TEXT("SetNotificationMessage"), [](UObject* Self, void* Params) {
		static_cast<UDebugMessageNotification*>(Self)->ShowMessage(*static_cast<const FText*>(Params));
	});
	Class->SetScriptOverride(TEXT("NotificationAppearing"), [](UObject* Self, void*) { static_cast<UDebugMessageNotification*>(Self)->StartShowing(); });
}

void UDebugMessageNotification::ShowMessage(const FText& Message)
{
	if (IsValid(MessageText))
	{
		MessageText->SetText(Message);
	}
}

void UDebugMessageNotification::StartShowing()
{
	// A duration of 4 with a modifier of 1.5 stays 6 seconds; a result of 0 completes on the next
	// tick.
	TimeLeft = Duration * ACorvainHUD::HUDGetNotificationDurationModifier(this);
}

void UDebugMessageNotification::NativeTick(const FGeometry& MyGeometry, float InDeltaTime)
{
	Super::NativeTick(MyGeometry, InDeltaTime);
	if (TimeLeft < 0.f)
	{
		return;
	}
	TimeLeft -= InDeltaTime;
	if (TimeLeft <= 0.f)
	{
		// Back below 0 before the calls out, so a later tick cannot complete the same showing
		// twice.
		TimeLeft = -1.f;
		RemoveFromParent();
		NotificationComplete();
	}
}
