#pragma once

#include "CoreMinimal.h"
#include "GameFramework/HUD.h"
#include "Templates/SubclassOf.h"
#include "CorvainHUD.generated.h"

class UGameHUDWidget;
class UNotificationWidget;

// A player's HUD, holding its main widget.
UCLASS(Blueprintable)
class QUILLARK_API ACorvainHUD : public AHUD
{
	GENERATED_BODY()

public:
	UPROPERTY(Transient, BlueprintReadOnly, Category = "HUD")
	UGameHUDWidget* HUDWidget = nullptr;

	// Queues a notice of the class on the local player's HUD, which shows the queue in turn;
	// nothing for no class or without such a HUD.
	UFUNCTION(BlueprintCallable, Category = "HUD", meta = (WorldContext = "WorldContextObject"))
	static void HUDShowNotificationByClass(const UObject* WorldContextObject, TSubclassOf<UNotificationWidget> NotificationClass);

	// Whether a tutorial may open over the HUD now: so far, once its main widget exists (the
	// countdown, fades and the screen stack come with the HUD).
	bool IsReadyForTutorial() const { return HUDWidget != nullptr; }

	// The notices waiting or showing, oldest first.
	UPROPERTY(Transient, BlueprintReadOnly, Category = "HUD")
	TArray<UNotificationWidget*> QueuedNotifications;
};
