#include "UI/CorvainHUD.h"

#include "CorvainGameplayStatics.h"
#include "GameFramework/PlayerController.h"
#include "UI/NotificationWidget.h"

void ACorvainHUD::HUDShowNotificationByClass(const UObject* WorldContextObject, TSubclassOf<UNotificationWidget> NotificationClass)
{
	UClass* Class = NotificationClass.Get();
	if (Class == nullptr || Class->HasAnyClassFlags(CLASS_Abstract))
	{
		return;
	}
	const APlayerController* LocalController = UCorvainGameplayStatics::GetLocalPlayerController(WorldContextObject, 0);
	ACorvainHUD* HUD = LocalController != nullptr ? LocalController->GetHUD<ACorvainHUD>() : nullptr;
	if (IsValid(HUD))
	{
		HUD->QueuedNotifications.Add(NewObject<UNotificationWidget>(HUD, Class));
	}
}
