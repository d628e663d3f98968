#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "GenericPlatform/GenericApplication.h"
#include "Input/Events.h"
#include "Input/Reply.h"
#include "Templates/SharedPointer.h"
#include "Types/SlateEnums.h"

class FHittestGrid;
struct FGeometry;
class SWidget;
class SWindow;

/**
 * Which keys move focus in which direction. The default rules are the arrow keys, Tab (Next;
 * Previous with shift is not read here) and the gamepad's d-pad and left stick directions;
 * games read, replace or empty them (KeyEventRules).
 */
class SLATE_API FNavigationConfig
{
public:
	FNavigationConfig();
	virtual ~FNavigationConfig() = default;

	// The direction a key asks for; Invalid for a key without a rule.
	virtual EUINavigation GetNavigationDirectionFromKey(const FKeyEvent& InKeyEvent) const;

	TMap<FKey, EUINavigation> KeyEventRules;
};

// The colour-vision-deficiency types of the Slate renderer's post-process.
enum class EColorVisionDeficiency : uint8
{
	NormalVision = 0,
	Deuteranope = 1,
	Protanope = 2,
	Tritanope = 3,
};

/**
 * The Slate renderer. Headless: nothing is drawn; the colour-vision-deficiency setting is kept
 * (and counted) so that tests read back what the game asked for.
 */
class SLATE_API FSlateRenderer
{
public:
	void SetColorVisionDeficiencyType(EColorVisionDeficiency Type, int32 Severity, bool bCorrectDeficiency, bool bShowCorrectionWithDeficiency);

	EColorVisionDeficiency GetColorVisionDeficiencyType() const { return DeficiencyType; }
	int32 GetColorVisionDeficiencySeverity() const { return DeficiencySeverity; }
	bool IsCorrectingDeficiency() const { return bCorrectDeficiency; }
	bool IsShowingCorrectionWithDeficiency() const { return bShowCorrectionWithDeficiency; }
	int32 GetColorVisionDeficiencyChangeCount() const { return ChangeCount; }
	void ResetRecording();

	// Raised after a window's back buffer was resized (the renderer rebuilt it); headless only a
	// test raises it.
	DECLARE_MULTICAST_DELEGATE_OneParam(FOnPostResizeWindowBackBuffer, void*);
	FOnPostResizeWindowBackBuffer& OnPostResizeWindowBackBuffer() { return PostResizeWindowBackBuffer; }

private:
	EColorVisionDeficiency DeficiencyType = EColorVisionDeficiency::NormalVision;
	int32 DeficiencySeverity = 0;
	bool bCorrectDeficiency = false;
	bool bShowCorrectionWithDeficiency = false;
	int32 ChangeCount = 0;
	FOnPostResizeWindowBackBuffer PostResizeWindowBackBuffer;
};

/**
 * The process-wide Slate application; it owns the renderer, each user's focus and the routing
 * of keys and the pointer to widgets.
 *
 * Keys go to the focused widget's path: first previewed from the root down to the focused
 * widget, then bubbled from it back up to the root; the first handled reply ends the route.
 * An unhandled key with a navigation rule then moves focus as the path's widgets answer. The
 * pointer goes to the topmost widget of the hit-test grid the viewport's layout fills, and
 * bubbles up from it; entering and leaving widgets sets their hovered flags.
 * Focus is held weakly: a destroyed widget's focus is simply gone.
 */
class SLATE_API FSlateApplication
{
public:
	static FSlateApplication& Get();
	static bool IsInitialized() { return true; }

	static constexpr int32 MaxUsers = 8;

	// Focus of one user (keyboard focus is user 0's).
	bool SetUserFocus(uint32 UserIndex, const TSharedPtr<SWidget>& WidgetToFocus, EFocusCause ReasonFocusIsChanging = EFocusCause::SetDirectly);
	void ClearUserFocus(uint32 UserIndex, EFocusCause ReasonFocusIsChanging = EFocusCause::SetDirectly);
	void ClearAllUserFocus(EFocusCause ReasonFocusIsChanging = EFocusCause::SetDirectly);
	TSharedPtr<SWidget> GetUserFocusedWidget(uint32 UserIndex) const;
	bool SetKeyboardFocus(const TSharedPtr<SWidget>& WidgetToFocus, EFocusCause ReasonFocusIsChanging = EFocusCause::SetDirectly) { return SetUserFocus(0, WidgetToFocus, ReasonFocusIsChanging); }
	void ClearKeyboardFocus(EFocusCause ReasonFocusIsChanging = EFocusCause::SetDirectly) { ClearUserFocus(0, ReasonFocusIsChanging); }
	TSharedPtr<SWidget> GetKeyboardFocusedWidget() const { return GetUserFocusedWidget(0); }
	// Whether the widget has the user's focus, or (directly) a widget below it has.
	bool HasUserFocus(const TSharedPtr<const SWidget>& Widget, uint32 UserIndex) const;
	bool HasFocusedDescendants(const TSharedRef<const SWidget>& Widget, uint32 UserIndex) const;
	// Any user's focus, and which user has it.
	bool HasAnyUserFocus(const TSharedPtr<const SWidget>& Widget, uint32* OutUserIndex = nullptr) const;

	// Routes a key to the user's focused path; true when a widget handled it.
	bool ProcessKeyDownEvent(const FKeyEvent& InKeyEvent);
	bool ProcessKeyUpEvent(const FKeyEvent& InKeyEvent);

	// The pointer over the grid of the last layout; true when a widget handled the event.
	bool ProcessMouseButtonDownEvent(const FHittestGrid& Grid, const FPointerEvent& MouseEvent);
	bool ProcessMouseButtonUpEvent(const FHittestGrid& Grid, const FPointerEvent& MouseEvent);
	bool ProcessMouseMoveEvent(const FHittestGrid& Grid, const FPointerEvent& MouseEvent);
	bool ProcessMouseWheelOrGestureEvent(const FHittestGrid& Grid, const FPointerEvent& MouseEvent);
	// The widget the pointer is over, after the last pointer event.
	TSharedPtr<SWidget> GetHoveredWidget() const { return HoveredWidget.Pin(); }

	const TSharedRef<FNavigationConfig>& GetNavigationConfig() const { return NavigationConfig; }
	void SetNavigationConfig(TSharedRef<FNavigationConfig> InNavigationConfig) { NavigationConfig = MoveTemp(InNavigationConfig); }

	// Puts focus, hover and navigation back as at start-up (tests, and a new game instance).
	void ResetUserState();

	FSlateRenderer* GetRenderer() { return &Renderer; }

	// The platform application's events: new display metrics, and monitors rearranged.
	FOnDisplayMetricsChanged& OnDisplayMetricsChanged() { return DisplayMetricsChanged; }
	FSimpleMulticastDelegate& OnMonitorsRearranged() { return MonitorsRearranged; }

	// The game's window; none in a headless run unless a test makes one.
	TSharedPtr<SWindow> GetActiveTopLevelWindow() const { return TopLevelWindow; }
	void SetActiveTopLevelWindow(TSharedPtr<SWindow> Window) { TopLevelWindow = Window; }

private:
	FSlateApplication();

	// The focused widget's path, the root first; empty without focus.
	void GetFocusPath(uint32 UserIndex, TArray<TSharedRef<SWidget>>& OutPath) const;
	bool RouteKey(const FKeyEvent& InKeyEvent, bool bDown);
	bool Navigate(const TArray<TSharedRef<SWidget>>& Path, const FKeyEvent& InKeyEvent);
	void ProcessReply(const FReply& Reply, uint32 UserIndex);
	// With a preview handler the event tunnels from the root to the topmost widget first.
	bool RoutePointer(const FHittestGrid& Grid, const FPointerEvent& MouseEvent, FReply (SWidget::*Handler)(const FGeometry&, const FPointerEvent&),
		FReply (SWidget::*PreviewHandler)(const FGeometry&, const FPointerEvent&) = nullptr);
	void UpdateHover(const TSharedPtr<SWidget>& Topmost, const FPointerEvent& MouseEvent);

	TWeakPtr<SWidget> FocusedWidgets[MaxUsers];
	TWeakPtr<SWidget> HoveredWidget;
	TSharedRef<FNavigationConfig> NavigationConfig;
	FSlateRenderer Renderer;
	TSharedPtr<SWindow> TopLevelWindow;
	FOnDisplayMetricsChanged DisplayMetricsChanged;
	FSimpleMulticastDelegate MonitorsRearranged;
};
