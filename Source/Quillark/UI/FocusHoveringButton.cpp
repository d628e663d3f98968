#include "UI/FocusHoveringButton.h"

#include "Slate/UMGSlateWidget.h"
#include "UI/SFocusHoveringButton.h"

TSharedRef<SWidget> UFocusHoveringButton::RebuildWidget()
{
	TSharedRef<TUMGSlateWidget<SFocusHoveringButton>> Button = MakeShared<TUMGSlateWidget<SFocusHoveringButton>>(this);
	Button->OnClicked.BindUObject(this, &UFocusHoveringButton::SlateHandleClicked);
	Button->OnPressed.BindUObject(this, &UFocusHoveringButton::SlateHandlePressed);
	Button->OnReleased.BindUObject(this, &UFocusHoveringButton::SlateHandleReleased);
	Button->OnHovered.BindUObject(this, &UFocusHoveringButton::SlateHandleHovered);
	Button->OnUnhovered.BindUObject(this, &UFocusHoveringButton::SlateHandleUnhovered);
	return Button;
}

// The Slate button keeps its own press method: only the click and touch methods and the
// focusable setting come from the widget.
void UFocusHoveringButton::SynchronizeProperties()
{
	Super::SynchronizeProperties();
	if (SButton* Button = static_cast<SButton*>(GetSlate()))
	{
		Button->SetPressMethod(EButtonPressMethod::DownAndUp);
	}
}
