#pragma once

#include "CoreMinimal.h"
#include "UI/GameHUDWidget.h"
#include "DebugGameHUDWidget.generated.h"

class UCanvasPanel;

// Content's logic of the game HUD widget until content scripts exist: a notification the queue
// hands over shows at the top of the notification area and is told it appears.
UCLASS(Blueprintable)
class QUILLARK_API UDebugGameHUDWidget : public UGameHUDWidget
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadOnly, Instanced, Category = "HUD", meta = (BindWidgetOptional))
	UCanvasPanel* NotificationArea = nullptr;

	static void InstallContentLogic();

private:
	void ShowNotificationInArea(UNotificationWidget* Notification);
};
