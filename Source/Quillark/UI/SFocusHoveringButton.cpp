#include "UI/SFocusHoveringButton.h"

#include "Framework/Application/SlateApplication.h"
#include "Input/Events.h"

TWeakPtr<SWidget> SFocusHoveringButton::FocusedButton;

FReply SFocusHoveringButton::OnFocusReceived(const FGeometry& MyGeometry, const FFocusEvent& InFocusEvent)
{
	const FReply Reply = SWidget::OnFocusReceived(MyGeometry, InFocusEvent);
	SetHovered(true);
	FocusedButton = AsShared();
	return Reply;
}

void SFocusHoveringButton::OnFocusLost(const FFocusEvent& InFocusEvent)
{
	SButton::OnFocusLost(InFocusEvent);
	SetHovered(false);
	if (FocusedButton.Pin().Get() == this)
	{
		FocusedButton.Reset();
	}
}

// The focus goes to the widget under the pointer that takes it (this button, or a focusable
// child); an event without a path clears it.
void SFocusHoveringButton::OnMouseEnter(const FGeometry& MyGeometry, const FPointerEvent& MouseEvent)
{
	SButton::OnMouseEnter(MyGeometry, MouseEvent);
	TSharedPtr<SWidget> Target;
	for (const TWeakPtr<SWidget>& Entry : MouseEvent.GetEventPath())
	{
		const TSharedPtr<SWidget> Widget = Entry.Pin();
		if (Widget.IsValid() && Widget->SupportsKeyboardFocus())
		{
			Target = Widget;
			break;
		}
	}
	FSlateApplication::Get().SetUserFocus(0, Target, EFocusCause::Mouse);
}

bool SFocusHoveringButton::IsHovered() const
{
	return SButton::IsHovered() || FocusedButton.Pin().Get() == this;
}
