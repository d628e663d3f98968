#pragma once

#include "CoreMinimal.h"
#include "CorvainInputIconTypes.generated.h"

// Symbols of the icon font that stand for no key.
UENUM(BlueprintType)
enum class EMiscIcons : uint8
{
	MouseAllDirections = 0,
	MouseMoveLeft = 1,
	MouseMoveRight = 2,
	MouseMoveUp = 3,
	MouseMoveDown = 4,
	EmptyIconSlot = 5,
	Conflict = 6,
	DropDownArrow = 7,
	Infinity = 8,
};

// How a prompt's action is triggered; content words each kind.
UENUM(BlueprintType)
enum class EInputActionType : uint8
{
	HOLD = 0,
	PRESS = 1,
	SCROLL = 2,
};
