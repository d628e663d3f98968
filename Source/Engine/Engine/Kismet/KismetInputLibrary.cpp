/*
 * Classes a known key as keyboard by ruling out gamepad and mouse.
 */
#include "Kismet/KismetInputLibrary.h"

bool UKismetInputLibrary::Key_IsKeyboardKey(const FKey& Key)
{
	return Key.IsKnown() && !Key.IsGamepadKey() && !Key.IsMouseButton() && !Key.ToString().StartsWith(TEXT("Mouse"));
}
