#pragma once

#include "CoreMinimal.h"
#include "InputCoreTypes.h"
#include "Templates/SharedPointer.h"
#include "Types/SlateEnums.h"

class SWidget;

// What every input event carries: the user it came from and whether it repeats a held key.
struct SLATECORE_API FInputEvent
{
	FInputEvent() = default;
	FInputEvent(uint32 InUserIndex, bool bInIsRepeat)
		: UserIndex(InUserIndex), bIsRepeat(bInIsRepeat)
	{
	}

	uint32 GetUserIndex() const { return UserIndex; }
	bool IsRepeat() const { return bIsRepeat; }

	uint32 UserIndex = 0;
	bool bIsRepeat = false;
};

// A key going down or up, with the character it types (0 for none).
struct SLATECORE_API FKeyEvent : public FInputEvent
{
	FKeyEvent() = default;
	FKeyEvent(const FKey& InKey, uint32 InUserIndex = 0, bool bInIsRepeat = false, uint32 InCharacterCode = 0)
		: FInputEvent(InUserIndex, bInIsRepeat), Key(InKey), CharacterCode(InCharacterCode)
	{
	}

	const FKey& GetKey() const { return Key; }
	uint32 GetCharacter() const { return CharacterCode; }

	FKey Key;
	uint32 CharacterCode = 0;
};

/**
 * The pointer: where it is and was in pixels, the wheel's turn, the button that changed (none for
 * a move) and the path of widgets under it, the topmost first, which the application fills in
 * before the event reaches them.
 */
struct SLATECORE_API FPointerEvent : public FInputEvent
{
	FPointerEvent() = default;
	FPointerEvent(const FVector2D& InScreenSpacePosition, const FVector2D& InLastScreenSpacePosition, const FKey& InEffectingButton = FKey(), float InWheelDelta = 0.f, uint32 InUserIndex = 0, bool bInIsTouch = false)
		: FInputEvent(InUserIndex, false)
		, ScreenSpacePosition(InScreenSpacePosition)
		, LastScreenSpacePosition(InLastScreenSpacePosition)
		, CursorDelta(InScreenSpacePosition - InLastScreenSpacePosition)
		, EffectingButton(InEffectingButton)
		, WheelDelta(InWheelDelta)
		, bIsTouchEvent(bInIsTouch)
	{
	}

	const FVector2D& GetScreenSpacePosition() const { return ScreenSpacePosition; }
	const FVector2D& GetLastScreenSpacePosition() const { return LastScreenSpacePosition; }
	const FVector2D& GetCursorDelta() const { return CursorDelta; }
	const FKey& GetEffectingButton() const { return EffectingButton; }
	float GetWheelDelta() const { return WheelDelta; }
	bool IsTouchEvent() const { return bIsTouchEvent; }
	const TArray<TWeakPtr<SWidget>>& GetEventPath() const { return EventPath; }

	FVector2D ScreenSpacePosition = FVector2D(0.f, 0.f);
	FVector2D LastScreenSpacePosition = FVector2D(0.f, 0.f);
	FVector2D CursorDelta = FVector2D(0.f, 0.f);
	FKey EffectingButton;
	float WheelDelta = 0.f;
	bool bIsTouchEvent = false;
	TArray<TWeakPtr<SWidget>> EventPath;
};

// A widget gaining or losing a user's focus, and why.
struct SLATECORE_API FFocusEvent
{
	FFocusEvent() = default;
	FFocusEvent(EFocusCause InCause, uint32 InUserIndex = 0)
		: Cause(InCause), UserIndex(InUserIndex)
	{
	}

	EFocusCause GetCause() const { return Cause; }
	uint32 GetUser() const { return UserIndex; }

	EFocusCause Cause = EFocusCause::SetDirectly;
	uint32 UserIndex = 0;
};

// A request to move focus in a direction, from the key that asked for it.
struct SLATECORE_API FNavigationEvent : public FInputEvent
{
	FNavigationEvent() = default;
	FNavigationEvent(EUINavigation InNavigationType, uint32 InUserIndex = 0)
		: FInputEvent(InUserIndex, false), NavigationType(InNavigationType)
	{
	}

	EUINavigation GetNavigationType() const { return NavigationType; }

	EUINavigation NavigationType = EUINavigation::Invalid;
};
