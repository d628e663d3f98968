// The save game's control settings: sensitivities, axis directions and helpers, dead zones,
// triggers and sticks, the pad and keyboard schemes, alternate fire, lock-on, sprint and interaction input.
#include "CorvainSaveGame.h"

// Kept apart from SetMouseSensitivity; changing one does not scale the other.
void UCorvainSaveGame::SetADSMouseSensitivity(float NewValue)
{
	StoreSetting(ADSMouseSensitivity, NewValue);
}

void UCorvainSaveGame::SetAimAssistStrengthType(ESettingStrengthType NewValue)
{
	StoreSetting(AimAssistStrengthType, NewValue);
}

void UCorvainSaveGame::SetAimAxisHelper(float NewValue)
{
	StoreSetting(AimAxisHelper, NewValue);
}

// The direction is a float, not a flag. A bool passed here would arrive as 1.0 or 0.0, so false
// does not mean the opposite direction. It is held apart from the sensitivity, which can change
// without touching it.
void UCorvainSaveGame::SetAimInputXDir(float NewValue)
{
	StoreSetting(AimInputXDir, NewValue);
}

void UCorvainSaveGame::SetAimInputXSensitivity(float NewValue)
{
	StoreSetting(AimInputXSensitivity, NewValue);
}

void UCorvainSaveGame::SetAimInputYDir(float NewValue)
{
	StoreSetting(AimInputYDir, NewValue);
}

void UCorvainSaveGame::SetAimInputYSensitivity(float NewValue)
{
	StoreSetting(AimInputYSensitivity, NewValue);
}

// Has its own field beside the gamepad's version of this setting, so a change here does not carry
// over to SetGamepadAltFireInTrigger.
void UCorvainSaveGame::SetAltFireInTrigger(bool bNewValue)
{
	StoreSetting(bAltFireInTrigger, bNewValue);
}

// The field is named AutochangeControllerPreset, which a search for the setter's name will not
// find.
void UCorvainSaveGame::SetAutoControllerPreset(bool bNewValue)
{
	StoreSetting(AutochangeControllerPreset, bNewValue);
}

void UCorvainSaveGame::SetControllerRotated(bool bNewValue)
{
	StoreSetting(bControllerRotated, bNewValue);
}

// The index is passed on without being compared with a list of schemes here, so the caller chooses
// a valid one.
void UCorvainSaveGame::SetControllerSchemaIndex(int32 NewValue)
{
	StoreSetting(ControllerSchemaIndex, NewValue);
}

void UCorvainSaveGame::SetControllerVendor(EControllerVendor NewValue)
{
	StoreSetting(ControllerVendor, NewValue);
}

void UCorvainSaveGame::SetDisallowAltFireModeIfCantFire(bool bNewValue)
{
	StoreSetting(bDisallowAltFireModeIfCantFire, bNewValue);
}

void UCorvainSaveGame::SetGamepadAltFireInTrigger(bool NewValue)
{
	StoreSetting(bGamepadAltFireInTrigger, NewValue);
}

void UCorvainSaveGame::SetInteractPress(bool bNewValue)
{
	StoreSetting(bInteractPress, bNewValue);
}

// Does not touch the vendor or bIsTavonixControllerUsed. A caller switching devices updates each
// of these through its own setter.
void UCorvainSaveGame::SetIsControllerUsed(bool NewValue)
{
	StoreSetting(bIsControllerUsed, NewValue);
}

void UCorvainSaveGame::SetIsTavonixControllerUsed(bool NewValue)
{
	StoreSetting(bIsTavonixControllerUsed, NewValue);
}

// The base index and the schema index are separate values; setting one does not reset the other.
void UCorvainSaveGame::SetKeyboardBaseIndex(int32 NewValue)
{
	StoreSetting(KeyboardBaseIndex, NewValue);
}

void UCorvainSaveGame::SetKeyboardSchemaIndex(int32 NewValue)
{
	StoreSetting(KeyboardSchemaIndex, NewValue);
}

// The inner and outer limits are set one at a time and are not compared with each other here, so a
// caller changing both should pass a pair that fits together.
void UCorvainSaveGame::SetLeftDeadzoneLimit(float NewValue)
{
	StoreSetting(LeftDeadzoneLimit, NewValue);
}

void UCorvainSaveGame::SetLeftOuterDeadzoneLimit(float NewValue)
{
	StoreSetting(LeftOuterDeadzoneLimit, NewValue);
}

void UCorvainSaveGame::SetLockOnType(ELockOnType NewValue)
{
	StoreSetting(LockOnType, NewValue);
}

void UCorvainSaveGame::SetLookAxisHelper(float NewValue)
{
	StoreSetting(LookAxisHelper, NewValue);
}

void UCorvainSaveGame::SetLookInputXSensitivity(float NewValue)
{
	StoreSetting(LookInputXSensitivity, NewValue);
}

void UCorvainSaveGame::SetLookInputYSensitivity(float NewValue)
{
	StoreSetting(LookInputYSensitivity, NewValue);
}

// Mouse directions have fields of their own, so inverting the aim axes through SetAimInputXDir or
// SetAimInputYDir leaves these as they are.
void UCorvainSaveGame::SetMouseInputXDir(float NewValue)
{
	StoreSetting(MouseInputXDir, NewValue);
}

void UCorvainSaveGame::SetMouseInputYDir(float NewValue)
{
	StoreSetting(MouseInputYDir, NewValue);
}

void UCorvainSaveGame::SetMouseSensitivity(float NewValue)
{
	StoreSetting(MouseSensitivity, NewValue);
}

// The right stick's limits are separate from the left's. A setting meant for both sticks needs a
// call for each.
void UCorvainSaveGame::SetRightDeadzoneLimit(float NewValue)
{
	StoreSetting(RightDeadzoneLimit, NewValue);
}

void UCorvainSaveGame::SetRightOuterDeadzoneLimit(float NewValue)
{
	StoreSetting(RightOuterDeadzoneLimit, NewValue);
}

void UCorvainSaveGame::SetRiskyInteract(EInteractType NewValue)
{
	StoreSetting(RiskyInteract, NewValue);
}

void UCorvainSaveGame::SetRumbleEnabled(bool bNewValue)
{
	StoreSetting(bRumbleEnabled, bNewValue);
}

void UCorvainSaveGame::SetShowControllerWarning(bool bNewValue)
{
	StoreSetting(ShowControllerWarning, bNewValue);
}

void UCorvainSaveGame::SetSprintInputType(ESprintInputType NewValue)
{
	StoreSetting(SprintInputType, NewValue);
}

// Swapping the sticks does not swap the triggers, which have their own flag. Neither call
// exchanges other stored values, such as the dead zones of the two sticks.
void UCorvainSaveGame::SetSticksSwapped(bool bNewValue)
{
	StoreSetting(bSticksSwapped, bNewValue);
}

// Takes the wanted state and does not flip the stored one: passing true twice asks for true both
// times.
void UCorvainSaveGame::SetToggleAltFire(bool NewValue)
{
	StoreSetting(ToggleAltFire, NewValue);
}

void UCorvainSaveGame::SetTriggersSwapped(bool bNewValue)
{
	StoreSetting(bTriggersSwapped, bNewValue);
}
