/*
 * Shows the trap's own notification class on the HUD.
 */
#include "Game/Social/SocialGhostTrap.h"

#include "UI/CorvainHUD.h"

void ASocialGhostTrap::ShowTrapNotification()
{
	ACorvainHUD::HUDShowNotificationByClass(this, TrapNotification);
}
