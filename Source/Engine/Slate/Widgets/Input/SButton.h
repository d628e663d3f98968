#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "Types/SlateEnums.h"
#include "Widgets/SWidget.h"

DECLARE_DELEGATE_RetVal(FReply, FOnClicked);

/**
 * A button: pressed by the pointer's left button, a touch, or an accept key (Enter, SpaceBar,
 * the gamepad's bottom face button) while focused. Its five events: clicked (whose reply says
 * whether it handled it), pressed, released, hovered and unhovered.
 */
class SLATE_API SButton : public SWidget
{
public:
	FOnClicked OnClicked;
	FSimpleDelegate OnPressed;
	FSimpleDelegate OnReleased;
	FSimpleDelegate OnHovered;
	FSimpleDelegate OnUnhovered;

	void SetClickMethod(EButtonClickMethod::Type InMethod) { ClickMethod = InMethod; }
	void SetTouchMethod(EButtonTouchMethod::Type InMethod) { TouchMethod = InMethod; }
	void SetPressMethod(EButtonPressMethod::Type InMethod) { PressMethod = InMethod; }
	EButtonClickMethod::Type GetClickMethod() const { return ClickMethod; }
	EButtonTouchMethod::Type GetTouchMethod() const { return TouchMethod; }
	void SetIsFocusable(bool bInIsFocusable) { bIsFocusable = bInIsFocusable; }

	bool IsPressed() const { return bIsPressed; }
	virtual bool SupportsKeyboardFocus() const override { return bIsFocusable; }
	virtual FString GetTypeAsString() const override { return TEXT("SButton"); }

	virtual FReply OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) override;
	virtual FReply OnKeyUp(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent) override;
	virtual FReply OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	virtual FReply OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	virtual FReply OnMouseMove(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	virtual void OnMouseEnter(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent) override;
	virtual void OnMouseLeave(const FPointerEvent& MouseEvent) override;
	virtual void OnFocusLost(const FFocusEvent& InFocusEvent) override;

	// The keys that press a focused button.
	static bool IsAcceptKey(const FKey& Key);

private:
	void Press();
	void Release();
	FReply ExecuteOnClick();

	// How far a touch may move before it is a drag, in pixels.
	static constexpr float TouchDragThreshold = 8.f;

	EButtonClickMethod::Type ClickMethod = EButtonClickMethod::DownAndUp;
	EButtonTouchMethod::Type TouchMethod = EButtonTouchMethod::DownAndUp;
	EButtonPressMethod::Type PressMethod = EButtonPressMethod::DownAndUp;
	FVector2D PressedScreenSpacePosition = FVector2D(0.f, 0.f);
	bool bIsFocusable = true;
	bool bIsPressed = false;
	bool bTouchDragged = false;
	// The press began with the pointer (leaving the button ends it), not a key.
	bool bPointerPress = false;
};
