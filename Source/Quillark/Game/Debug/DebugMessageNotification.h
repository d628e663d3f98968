#pragma once

#include "CoreMinimal.h"
#include "UI/NotificationWidget.h"
#include "DebugMessageNotification.generated.h"

class UTextBlock;

// Content's logic of the message notifications until content scripts exist: the message shows
// in the layout's text, and once it appears the notice completes and leaves the screen after
// its duration times the HUD's duration modifier.
UCLASS(Blueprintable)
class QUILLARK_API UDebugMessageNotification : public UNotificationWidget
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Instanced, Category = "Notification", meta = (BindWidgetOptional))
	UTextBlock* MessageText = nullptr;

	static void InstallContentLogic();
	// Seconds until it completes; below 0 before it appears.
	float GetTimeLeft() const { return TimeLeft; }

protected:
	virtual void NativeTick(const FGeometry& MyGeometry, float InDeltaTime) override;

private:
	void ShowMessage(const FText& Message);
	void StartShowing();

	float TimeLeft = -1.f;
};
