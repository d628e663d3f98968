#pragma once

#include "CoreMinimal.h"
#include "Templates/SharedPointer.h"
#include "Types/SlateEnums.h"

class SWidget;

/**
 * A widget's answer to an event: handled (the event goes no further) or not, and what the
 * application should do next: move a user's focus, clear it, capture or release the pointer.
 */
class SLATECORE_API FReply
{
public:
	static FReply Handled() { return FReply(true); }
	static FReply Unhandled() { return FReply(false); }

	bool IsEventHandled() const { return bIsHandled; }

	FReply& SetUserFocus(TSharedRef<SWidget> Widget, EFocusCause Cause = EFocusCause::SetDirectly)
	{
		FocusRecipient = Widget;
		FocusCause = Cause;
		bSetUserFocus = true;
		return *this;
	}
	FReply& ClearUserFocus(EFocusCause Cause = EFocusCause::SetDirectly)
	{
		FocusRecipient.Reset();
		FocusCause = Cause;
		bClearUserFocus = true;
		return *this;
	}
	FReply& CaptureMouse(TSharedRef<SWidget> Widget)
	{
		MouseCaptor = Widget;
		return *this;
	}
	FReply& ReleaseMouseCapture()
	{
		bReleaseMouseCapture = true;
		return *this;
	}

	const TSharedPtr<SWidget>& GetUserFocusRecepient() const { return FocusRecipient; }
	bool ShouldSetUserFocus() const { return bSetUserFocus; }
	bool ShouldClearUserFocus() const { return bClearUserFocus; }
	EFocusCause GetFocusCause() const { return FocusCause; }
	const TSharedPtr<SWidget>& GetMouseCaptor() const { return MouseCaptor; }
	bool ShouldReleaseMouse() const { return bReleaseMouseCapture; }

private:
	explicit FReply(bool bInHandled)
		: bIsHandled(bInHandled)
	{
	}

	TSharedPtr<SWidget> FocusRecipient;
	TSharedPtr<SWidget> MouseCaptor;
	EFocusCause FocusCause = EFocusCause::SetDirectly;
	bool bIsHandled = false;
	bool bSetUserFocus = false;
	bool bClearUserFocus = false;
	bool bReleaseMouseCapture = false;
};

// What a navigation request does: move focus to a given widget, let the parent decide
// (escape), or stop here.
enum class EUINavigationRule : uint8
{
	Escape,
	Explicit,
	Wrap,
	Stop,
	Custom,
	CustomBoundary,
	Invisible,
};

class SLATECORE_API FNavigationReply
{
public:
	static FNavigationReply Escape() { return FNavigationReply(EUINavigationRule::Escape, nullptr); }
	static FNavigationReply Stop() { return FNavigationReply(EUINavigationRule::Stop, nullptr); }
	static FNavigationReply Explicit(TSharedPtr<SWidget> Target) { return FNavigationReply(EUINavigationRule::Explicit, MoveTemp(Target)); }

	EUINavigationRule GetBoundaryRule() const { return Rule; }
	const TSharedPtr<SWidget>& GetFocusRecipient() const { return FocusRecipient; }

private:
	FNavigationReply(EUINavigationRule InRule, TSharedPtr<SWidget> InRecipient)
		: FocusRecipient(MoveTemp(InRecipient)), Rule(InRule)
	{
	}

	TSharedPtr<SWidget> FocusRecipient;
	EUINavigationRule Rule = EUINavigationRule::Escape;
};
