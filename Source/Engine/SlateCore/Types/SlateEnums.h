#pragma once

#include "CoreMinimal.h"
#include "SlateEnums.generated.h"

UENUM(BlueprintType)
enum EHorizontalAlignment : int
{
	HAlign_Fill,
	HAlign_Left,
	HAlign_Center,
	HAlign_Right,
};

UENUM(BlueprintType)
enum EVerticalAlignment : int
{
	VAlign_Fill,
	VAlign_Top,
	VAlign_Center,
	VAlign_Bottom,
};

UENUM(BlueprintType)
enum EOrientation : int
{
	Orient_Horizontal,
	Orient_Vertical,
};

// A direction focus moves in, or Next and Previous (tab order); Invalid is no navigation.
UENUM(BlueprintType)
enum class EUINavigation : uint8
{
	Left,
	Right,
	Up,
	Down,
	Next,
	Previous,
	Num UMETA(Hidden),
	Invalid UMETA(Hidden),
};

// Why a widget got or lost focus.
UENUM(BlueprintType)
enum class EFocusCause : uint8
{
	Mouse,
	Navigation,
	SetDirectly,
	Cleared,
	OtherWidgetLostFocus,
	WindowActivate,
};

UENUM(BlueprintType)
namespace ETextJustify
{
	enum Type : int
	{
		Left,
		Center,
		Right,
	};
}

// When a button counts a click: on the press and release over it, on the press, or on the
// release over it (wherever the press began); a precise click is a press and release over it.
UENUM(BlueprintType)
namespace EButtonClickMethod
{
	enum Type : int
	{
		DownAndUp,
		MouseDown,
		MouseUp,
		PreciseClick,
	};
}

// When a touch counts as a click; a touch that moves too far is a drag, not a click.
UENUM(BlueprintType)
namespace EButtonTouchMethod
{
	enum Type : int
	{
		DownAndUp,
		Down,
		PreciseTap,
	};
}

// When an accept key counts as a click.
UENUM(BlueprintType)
namespace EButtonPressMethod
{
	enum Type : int
	{
		DownAndUp,
		ButtonPress,
		ButtonRelease,
	};
}
