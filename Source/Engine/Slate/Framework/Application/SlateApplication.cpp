/*
 * Routes key and pointer events to widgets and keeps track of which widget each user has focused.
 * A key follows the path built from the user's focused widget, and an unhandled press is then
 * offered to that same path as navigation. A pointer event builds its path from the hit-test grid
 * and updates hover before its handlers run. Replies from key, pointer and focus handlers go
 * through ProcessReply, which may change focus, so the focus code can be re-entered while a route
 * is still running.
 */
#include "Framework/Application/SlateApplication.h"

#include "Widgets/SWidget.h"

namespace
{
	// A route never walks further than this many widgets up (a parent cycle would otherwise loop).
	constexpr int32 MaxWidgetDepth = 256;
}

FNavigationConfig::FNavigationConfig()
{
	KeyEventRules.Add(FKey(TEXT("Left")), EUINavigation::Left);
	KeyEventRules.Add(FKey(TEXT("Right")), EUINavigation::Right);
	KeyEventRules.Add(FKey(TEXT("Up")), EUINavigation::Up);
	KeyEventRules.Add(FKey(TEXT("Down")), EUINavigation::Down);
	KeyEventRules.Add(FKey(TEXT("Tab")), EUINavigation::Next);
	KeyEventRules.Add(FKey(TEXT("Gamepad_DPad_Left")), EUINavigation::Left);
	KeyEventRules.Add(FKey(TEXT("Gamepad_DPad_Right")), EUINavigation::Right);
	KeyEventRules.Add(FKey(TEXT("Gamepad_DPad_Up")), EUINavigation::Up);
	KeyEventRules.Add(FKey(TEXT("Gamepad_DPad_Down")), EUINavigation::Down);
	KeyEventRules.Add(FKey(TEXT("Gamepad_LeftStick_Left")), EUINavigation::Left);
	KeyEventRules.Add(FKey(TEXT("Gamepad_LeftStick_Right")), EUINavigation::Right);
	KeyEventRules.Add(FKey(TEXT("Gamepad_LeftStick_Up")), EUINavigation::Up);
	KeyEventRules.Add(FKey(TEXT("Gamepad_LeftStick_Down")), EUINavigation::Down);
}

// The map is read on each call, so rules that a game edits at run time apply from the next key on.
EUINavigation FNavigationConfig::GetNavigationDirectionFromKey(const FKeyEvent& InKeyEvent) const
{
	const EUINavigation* Rule = KeyEventRules.Find(InKeyEvent.GetKey());
	return Rule != nullptr ? *Rule : EUINavigation::Invalid;
}

void FSlateRenderer::SetColorVisionDeficiencyType(EColorVisionDeficiency Type, int32 Severity, bool bInCorrectDeficiency, bool bInShowCorrectionWithDeficiency)
{
	DeficiencyType = Type;
	DeficiencySeverity = Severity;
	bCorrectDeficiency = bInCorrectDeficiency;
	bShowCorrectionWithDeficiency = bInShowCorrectionWithDeficiency;
	// Counts calls, not changes: setting the same values twice adds two.
	++ChangeCount;
}

// Assigns a default-constructed renderer over this one, so the change count returns to 0 and
// handlers bound to the back-buffer delegate are dropped along with the settings.
void FSlateRenderer::ResetRecording()
{
	*this = FSlateRenderer();
}

FSlateApplication::FSlateApplication()
	: NavigationConfig(MakeShared<FNavigationConfig>())
{
}

FSlateApplication& FSlateApplication::Get()
{
	// Built on the first call and shared by every later one.
	static FSlateApplication Application;
	return Application;
}

// Drops focus and hover silently: no widget gets OnFocusLost or OnMouseLeave. Navigation gets a
// new config object, so a reference kept to the former one no longer affects routing.
void FSlateApplication::ResetUserState()
{
	for (TWeakPtr<SWidget>& Focused : FocusedWidgets)
	{
		Focused.Reset();
	}
	HoveredWidget.Reset();
	NavigationConfig = MakeShared<FNavigationConfig>();
}

bool FSlateApplication::SetUserFocus(uint32 UserIndex, const TSharedPtr<SWidget>& WidgetToFocus, EFocusCause ReasonFocusIsChanging)
{
	if (UserIndex >= MaxUsers)
	{
		return false;
	}
	// A null widget clears the user's focus, yet the result is false because nothing received it.
	if (!WidgetToFocus.IsValid())
	{
		ClearUserFocus(UserIndex, ReasonFocusIsChanging);
		return false;
	}
	// A widget that refuses focus leaves the current focus untouched.
	if (!WidgetToFocus->SupportsKeyboardFocus() || !WidgetToFocus->IsEnabled())
	{
		return false;
	}
	// The strong pointer keeps the old widget alive through its own OnFocusLost. It is null when
	// the slot was empty or its widget has been destroyed, and then nobody is told of the loss.
	const TSharedPtr<SWidget> Old = FocusedWidgets[UserIndex].Pin();
	if (Old == WidgetToFocus)
	{
		return true;
	}
	// The new focus is in place before either widget hears of it, so a handler that moves focus
	// again wins over this call.
	FocusedWidgets[UserIndex] = WidgetToFocus;
	const FFocusEvent Event(ReasonFocusIsChanging, UserIndex);
	if (Old.IsValid())
	{
		Old->OnFocusLost(Event);
	}
	// OnFocusLost may have moved or cleared the focus, so the new widget is told only if it still
	// holds the slot. Its reply can redirect focus once more, which re-enters this method through
	// ProcessReply.
	if (FocusedWidgets[UserIndex].Pin() == WidgetToFocus)
	{
		ProcessReply(WidgetToFocus->OnFocusReceived(WidgetToFocus->GetCachedGeometry(), Event), UserIndex);
	}
	return true;
}

void FSlateApplication::ClearUserFocus(uint32 UserIndex, EFocusCause ReasonFocusIsChanging)
{
	if (UserIndex >= MaxUsers)
	{
		return;
	}
	const TSharedPtr<SWidget> Old = FocusedWidgets[UserIndex].Pin();
	// Emptied before the old widget is told, so a focus that its handler sets is not wiped out
	// here.
	FocusedWidgets[UserIndex].Reset();
	if (Old.IsValid())
	{
		Old->OnFocusLost(FFocusEvent(ReasonFocusIsChanging, UserIndex));
	}
}

void FSlateApplication::ClearAllUserFocus(EFocusCause ReasonFocusIsChanging)
{
	for (uint32 User = 0; User < MaxUsers; ++User)
	{
		ClearUserFocus(User, ReasonFocusIsChanging);
	}
}

TSharedPtr<SWidget> FSlateApplication::GetUserFocusedWidget(uint32 UserIndex) const
{
	return UserIndex < MaxUsers ? FocusedWidgets[UserIndex].Pin() : nullptr;
}

bool FSlateApplication::HasUserFocus(const TSharedPtr<const SWidget>& Widget, uint32 UserIndex) const
{
	// The validity check matters: a null widget would otherwise compare equal to the null pointer
	// of a user without focus.
	return Widget.IsValid() && UserIndex < MaxUsers && FocusedWidgets[UserIndex].Pin() == Widget;
}

bool FSlateApplication::HasFocusedDescendants(const TSharedRef<const SWidget>& Widget, uint32 UserIndex) const
{
	TSharedPtr<SWidget> Current = GetUserFocusedWidget(UserIndex);
	// Starts at the parent, so the focused widget does not count as its own descendant. With A
	// above B above C and C focused, A and B give true and C gives false.
	Current = Current.IsValid() ? Current->GetParentWidget() : nullptr;
	for (int32 Depth = 0; Current.IsValid() && Depth < MaxWidgetDepth; ++Depth)
	{
		if (Current == Widget)
		{
			return true;
		}
		Current = Current->GetParentWidget();
	}
	return false;
}

// The lowest user index wins when several users focus the same widget. OutUserIndex is left
// unwritten when the result is false.
bool FSlateApplication::HasAnyUserFocus(const TSharedPtr<const SWidget>& Widget, uint32* OutUserIndex) const
{
	for (uint32 User = 0; User < MaxUsers; ++User)
	{
		if (HasUserFocus(Widget, User))
		{
			if (OutUserIndex != nullptr)
			{
				*OutUserIndex = User;
			}
			return true;
		}
	}
	return false;
}

void FSlateApplication::GetFocusPath(uint32 UserIndex, TArray<TSharedRef<SWidget>>& OutPath) const
{
	OutPath.Reset();
	TSharedPtr<SWidget> Current = GetUserFocusedWidget(UserIndex);
	for (int32 Depth = 0; Current.IsValid() && Depth < MaxWidgetDepth; ++Depth)
	{
		// Inserting at the front turns the upward walk into a root-first path. If the depth limit
		// cuts the walk short, the ancestors nearest the root are missing and the focused widget
		// is still last.
		OutPath.Insert(Current.ToSharedRef(), 0);
		Current = Current->GetParentWidget();
	}
}

bool FSlateApplication::ProcessKeyDownEvent(const FKeyEvent& InKeyEvent)
{
	return RouteKey(InKeyEvent, true);
}

bool FSlateApplication::ProcessKeyUpEvent(const FKeyEvent& InKeyEvent)
{
	return RouteKey(InKeyEvent, false);
}

// The path is fixed before any handler runs, so a handler that moves focus does not change who
// sees the rest of this event. Key releases skip both the preview pass and navigation.
bool FSlateApplication::RouteKey(const FKeyEvent& InKeyEvent, bool bDown)
{
	const uint32 User = InKeyEvent.GetUserIndex();
	TArray<TSharedRef<SWidget>> Path;
	GetFocusPath(User, Path);
	if (Path.Num() == 0)
	{
		return false;
	}
	// The path is held strongly, so a handler that removes or destroys widgets on it is safe.
	if (bDown)
	{
		for (const TSharedRef<SWidget>& Widget : Path)
		{
			const FReply Reply = Widget->OnPreviewKeyDown(Widget->GetCachedGeometry(), InKeyEvent);
			if (Reply.IsEventHandled())
			{
				ProcessReply(Reply, User);
				return true;
			}
		}
	}
	for (int32 Index = Path.Num() - 1; Index >= 0; --Index)
	{
		const TSharedRef<SWidget>& Widget = Path[Index];
		const FReply Reply = bDown ? Widget->OnKeyDown(Widget->GetCachedGeometry(), InKeyEvent) : Widget->OnKeyUp(Widget->GetCachedGeometry(), InKeyEvent);
		if (Reply.IsEventHandled())
		{
			ProcessReply(Reply, User);
			return true;
		}
	}
	return bDown && Navigate(Path, InKeyEvent);
}

// Asks the path's widgets from the focused one up to the root until one does not answer Escape. If
// all of them escape, the key stays unhandled and focus stays where it is.
bool FSlateApplication::Navigate(const TArray<TSharedRef<SWidget>>& Path, const FKeyEvent& InKeyEvent)
{
	const EUINavigation Direction = NavigationConfig->GetNavigationDirectionFromKey(InKeyEvent);
	if (Direction == EUINavigation::Invalid)
	{
		return false;
	}
	const FNavigationEvent Event(Direction, InKeyEvent.GetUserIndex());
	for (int32 Index = Path.Num() - 1; Index >= 0; --Index)
	{
		const FNavigationReply Reply = Path[Index]->OnNavigation(Path[Index]->GetCachedGeometry(), Event);
		switch (Reply.GetBoundaryRule())
		{
		case EUINavigationRule::Escape:
			continue;
		case EUINavigationRule::Explicit:
			// The key counts as handled only if the recipient takes focus. A null recipient clears
			// the user's focus and gives false.
			return SetUserFocus(InKeyEvent.GetUserIndex(), Reply.GetFocusRecipient(), EFocusCause::Navigation);
		default:
			// Stopped (or handled by a custom rule) here: the key is used up.
			return true;
		}
	}
	return false;
}

void FSlateApplication::ProcessReply(const FReply& Reply, uint32 UserIndex)
{
	// A request to set focus takes precedence over one to clear it.
	if (Reply.ShouldSetUserFocus())
	{
		SetUserFocus(UserIndex, Reply.GetUserFocusRecepient(), Reply.GetFocusCause());
	}
	else if (Reply.ShouldClearUserFocus())
	{
		ClearUserFocus(UserIndex, Reply.GetFocusCause());
	}
}

// One hovered widget is kept for all users, and only the topmost widget is told of entering or
// leaving, not its ancestors. Moving from a child onto its parent therefore sends leave to the
// child and enter to the parent.
void FSlateApplication::UpdateHover(const TSharedPtr<SWidget>& Topmost, const FPointerEvent& MouseEvent)
{
	const TSharedPtr<SWidget> Old = HoveredWidget.Pin();
	if (Old == Topmost)
	{
		return;
	}
	// Stored before the handlers run, so GetHoveredWidget already gives the new widget inside
	// OnMouseLeave.
	HoveredWidget = Topmost;
	if (Old.IsValid())
	{
		Old->OnMouseLeave(MouseEvent);
	}
	if (Topmost.IsValid())
	{
		Topmost->OnMouseEnter(Topmost->GetCachedGeometry(), MouseEvent);
	}
}

// With no widget under the pointer the path is empty: the previous widget still gets its leave
// event, and the result is false.
bool FSlateApplication::RoutePointer(const FHittestGrid& Grid, const FPointerEvent& MouseEvent, FReply (SWidget::*Handler)(const FGeometry&, const FPointerEvent&),
	FReply (SWidget::*PreviewHandler)(const FGeometry&, const FPointerEvent&))
{
	const TSharedPtr<SWidget> Topmost = Grid.FindTopmostWidget(MouseEvent.GetScreenSpacePosition());
	FPointerEvent Routed = MouseEvent;
	TArray<TSharedRef<SWidget>> Path;
	TSharedPtr<SWidget> Current = Topmost;
	for (int32 Depth = 0; Current.IsValid() && Depth < MaxWidgetDepth; ++Depth)
	{
		// This path runs from the topmost widget to the root, the reverse of GetFocusPath, so the
		// preview loop below counts down and the bubbling loop counts up. Its strong references
		// keep the widgets alive while handlers run.
		Path.Add(Current.ToSharedRef());
		Routed.EventPath.Add(Current);
		Current = Current->GetParentWidget();
	}
	// The widget entered hears of it with the path under the pointer.
	UpdateHover(Topmost, Routed);
	for (int32 Index = Path.Num() - 1; PreviewHandler != nullptr && Index >= 0; --Index)
	{
		const FReply Reply = (Path[Index].Get().*PreviewHandler)(Path[Index]->GetCachedGeometry(), Routed);
		if (Reply.IsEventHandled())
		{
			ProcessReply(Reply, MouseEvent.GetUserIndex());
			return true;
		}
	}
	for (const TSharedRef<SWidget>& Widget : Path)
	{
		const FReply Reply = (Widget.Get().*Handler)(Widget->GetCachedGeometry(), Routed);
		if (Reply.IsEventHandled())
		{
			ProcessReply(Reply, MouseEvent.GetUserIndex());
			return true;
		}
	}
	return false;
}

bool FSlateApplication::ProcessMouseButtonDownEvent(const FHittestGrid& Grid, const FPointerEvent& MouseEvent)
{
	// Of the pointer events, only a button press passes a preview handler.
	return RoutePointer(Grid, MouseEvent, &SWidget::OnMouseButtonDown, &SWidget::OnPreviewMouseButtonDown);
}

bool FSlateApplication::ProcessMouseButtonUpEvent(const FHittestGrid& Grid, const FPointerEvent& MouseEvent)
{
	return RoutePointer(Grid, MouseEvent, &SWidget::OnMouseButtonUp);
}

bool FSlateApplication::ProcessMouseMoveEvent(const FHittestGrid& Grid, const FPointerEvent& MouseEvent)
{
	return RoutePointer(Grid, MouseEvent, &SWidget::OnMouseMove);
}

bool FSlateApplication::ProcessMouseWheelOrGestureEvent(const FHittestGrid& Grid, const FPointerEvent& MouseEvent)
{
	return RoutePointer(Grid, MouseEvent, &SWidget::OnMouseWheel);
}
