#include "InputCoreTypes.h"

bool FKey::IsGamepadKey() const
{
	return KeyName.ToString().StartsWith(TEXT("Gamepad_"));
}
