#include "Widgets/Input/SButton.h"

namespace
{
	bool IsLeftButton(const FPointerEvent& MouseEvent)
	{
		return MouseEvent.IsTouchEvent() || MouseEvent.GetEffectingButton() == FKey(TEXT("LeftMouseButton"));
	}
}

bool SButton::IsAcceptKey(const FKey& Key)
{
	return Key == FKey(TEXT("Enter")) || Key == FKey(TEXT("SpaceBar")) || Key == FKey(TEXT("Virtual_Accept")) || Key == FKey(TEXT("Gamepad_FaceButton_Bottom"));
}

void SButton::Press()
{
	if (!bIsPressed)
	{
		bIsPressed = true;
		OnPressed.ExecuteIfBound();
	}
}

void SButton::Release()
{
	if (bIsPressed)
	{
		bIsPressed = false;
		OnReleased.ExecuteIfBound();
	}
}

FReply SButton::ExecuteOnClick()
{
	// A disabled button takes the event but does nothing with it.
	if (!IsEnabled() || !OnClicked.IsBound())
	{
		return FReply::Handled();
	}
	return OnClicked.Execute();
}

FReply SButton::OnKeyDown(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent)
{
	if (!IsEnabled() || !IsAcceptKey(InKeyEvent.GetKey()))
	{
		return FReply::Unhandled();
	}
	Press();
	return PressMethod == EButtonPressMethod::ButtonPress ? ExecuteOnClick() : FReply::Handled();
}

FReply SButton::OnKeyUp(const FGeometry& MyGeometry, const FKeyEvent& InKeyEvent)
{
	if (!IsEnabled() || !IsAcceptKey(InKeyEvent.GetKey()))
	{
		return FReply::Unhandled();
	}
	const bool bWasPressed = bIsPressed;
	Release();
	if (PressMethod == EButtonPressMethod::ButtonRelease || (PressMethod == EButtonPressMethod::DownAndUp && bWasPressed))
	{
		return ExecuteOnClick();
	}
	return FReply::Handled();
}

FReply SButton::OnMouseButtonDown(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	if (!IsEnabled() || !IsLeftButton(MouseEvent))
	{
		return FReply::Unhandled();
	}
	Press();
	bPointerPress = true;
	PressedScreenSpacePosition = MouseEvent.GetScreenSpacePosition();
	bTouchDragged = false;
	const bool bClickNow = MouseEvent.IsTouchEvent() ? TouchMethod == EButtonTouchMethod::Down : ClickMethod == EButtonClickMethod::MouseDown;
	if (bClickNow)
	{
		return ExecuteOnClick();
	}
	FReply Reply = FReply::Handled();
	return ClickMethod == EButtonClickMethod::MouseUp ? Reply : Reply.CaptureMouse(AsShared());
}

FReply SButton::OnMouseButtonUp(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	if (!IsEnabled() || !IsLeftButton(MouseEvent))
	{
		return FReply::Unhandled();
	}
	const bool bWasPressed = bIsPressed && bPointerPress;
	bPointerPress = false;
	Release();
	const bool bOver = MyGeometry.IsUnderLocation(MouseEvent.GetScreenSpacePosition());
	bool bClick = false;
	if (MouseEvent.IsTouchEvent())
	{
		bClick = TouchMethod != EButtonTouchMethod::Down && bWasPressed && bOver && !bTouchDragged;
	}
	else
	{
		switch (ClickMethod)
		{
		case EButtonClickMethod::MouseUp:
			bClick = bOver;
			break;
		case EButtonClickMethod::MouseDown:
			bClick = false;
			break;
		default:
			// Down and up (and a precise click) need the press to have started on the button.
			bClick = bWasPressed && bOver;
			break;
		}
	}
	FReply Reply = bClick ? ExecuteOnClick() : FReply::Handled();
	return Reply.ReleaseMouseCapture();
}

FReply SButton::OnMouseMove(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	if (bIsPressed && MouseEvent.IsTouchEvent() && (MouseEvent.GetScreenSpacePosition() - PressedScreenSpacePosition).Size() > TouchDragThreshold)
	{
		bTouchDragged = true;
		Release();
	}
	return FReply::Unhandled();
}

void SButton::OnMouseEnter(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	const bool bWasHovered = IsHovered();
	SWidget::OnMouseEnter(MyGeometry, MouseEvent);
	if (!bWasHovered)
	{
		OnHovered.ExecuteIfBound();
	}
}

void SButton::OnMouseLeave(const FPointerEvent& MouseEvent)
{
	const bool bWasHovered = IsHovered();
	SWidget::OnMouseLeave(MouseEvent);
	// Leaving ends a press that the pointer began (not one a key holds).
	if (bPointerPress)
	{
		bPointerPress = false;
		Release();
	}
	if (bWasHovered)
	{
		OnUnhovered.ExecuteIfBound();
	}
}

void SButton::OnFocusLost(const FFocusEvent& InFocusEvent)
{
	Release();
}
