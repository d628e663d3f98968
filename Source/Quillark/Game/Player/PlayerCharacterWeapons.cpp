#include "Game/Player/PlayerCharacter.h"

#include "Game/Weapons/PlayerGun.h"
#include "GameFramework/Controller.h"

APlayerWeapon* APlayerCharacter::GetCurrentWeapon(EWeaponCategory InCategory) const
{
	switch (InCategory)
	{
	case EWeaponCategory::MainWeapon:
		return CurrentGun;
	case EWeaponCategory::MeleeWeapon:
		return CurrentMeleeWeapon;
	case EWeaponCategory::SuperWeapon:
		return CurrentSuperWeapon;
	}
	return nullptr;
}

void APlayerCharacter::SetTriggerSettings(ETriggerButton TriggerButton, const FInputTriggerSettings& InTriggerSettings)
{
	const AController* OwnController = GetController();
	if (OwnController != nullptr && !OwnController->IsLocalController())
	{
		return;
	}
	if (TriggerButton == ETriggerButton::Left || TriggerButton == ETriggerButton::Both)
	{
		TriggerDataLeft.Settings = InTriggerSettings;
	}
	if (TriggerButton == ETriggerButton::Right || TriggerButton == ETriggerButton::Both)
	{
		TriggerDataRight.Settings = InTriggerSettings;
	}
}

void APlayerCharacter::ResetTriggerSettings(ETriggerButton TriggerButton)
{
	if ((TriggerButton == ETriggerButton::Left || TriggerButton == ETriggerButton::Both) && DefaultTriggerSettingsLeft != nullptr)
	{
		SetTriggerSettings(ETriggerButton::Left, DefaultTriggerSettingsLeft->TriggerSettings);
	}
	if ((TriggerButton == ETriggerButton::Right || TriggerButton == ETriggerButton::Both) && DefaultTriggerSettingsRight != nullptr)
	{
		SetTriggerSettings(ETriggerButton::Right, DefaultTriggerSettingsRight->TriggerSettings);
	}
}
