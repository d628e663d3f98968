/*
 * Declares the native half of a screen whose look and reactions are written in Blueprint. The
 * native key handlers, tick and enter or exit hooks keep the state, and the implementable events
 * hand each action over to content. The editable properties are shared by both sides: content can
 * write them, and native code reads some of them to decide what a key or a tick does. The private
 * fields carry what has to outlast a single call, such as the keys held at opening, the dilation
 * to restore and the pending screenshot.
 */
#pragma once

#include "CoreMinimal.h"
#include "Delegates/Delegate.h"
#include "UI/DecorationEntry.h"
#include "UI/PauseMenu.h"
#include "PhotoModeMenu.generated.h"

class UVerticalBox;
class UWidget;

/*
 * The photo mode screen. While it is up the game instance's photo-mode flag is on. It leaves by
 * a hold of "MenuBackOut" for ExitTimer seconds and a release (an earlier release starts over),
 * raises content's events for the navigation, toggle, reset and photo keys, ignores the release
 * of a key that was already down when it opened, and asks the engine for the screenshot. The tabs,
 * grid, adjustment panels, exit indicator and logo are content's; it gives them the helpers.
 */
UCLASS(Abstract, Blueprintable)
class QUILLARK_API UPhotoModeMenu : public UPauseMenu
{
	GENERATED_BODY()

public:
	UPhotoModeMenu();

	// Keys are matched against the text of these names, which is set in the .cpp and can differ
	// from the constant's own name: CloseMenu_ActionName holds "MenuBackOut".
	static const FName CloseMenu_ActionName;
	static const FName MenuNavigateTabLeft_ActionName;
	static const FName MenuNavigateTabRight_ActionName;
	static const FName PhotoModeNavigateLeft_ActionName;
	static const FName PhotoModeNavigateRight_ActionName;
	static const FName PhotoModeNavigateUp_ActionName;
	static const FName PhotoModeNavigateDown_ActionName;
	static const FName PhotoModeReset_ActionName;
	static const FName TakePhoto_ActionName;
	static const FName ToggleAdjustments_ActionName;
	static const FName ToggleGrid_ActionName;
	static const FName ToggleUi_ActionName;

	// Asks for a picture of the screen with the UI, numbered; the file name it will have. Empty,
	// and nothing asked, while an earlier request of this screen is still out.
	UFUNCTION(BlueprintCallable, Exec, Category = "PhotoMode")
	FText TakeScreenShot();
	// The engine's callback for the request; it drops the binding and then raises
	// ScreenshotFinishedBP.
	UFUNCTION()
	void ScreenshotFinished();
	// Content can call this too, with the same effect as releasing the exit key.
	UFUNCTION(BlueprintCallable, Category = "PhotoMode")
	void EndHoldExit();
	// The held share of the timer: 0.5 of 2 seconds gives 0.25. It can pass 1 slightly, because
	// the last tick is added whole. ExitTimer is the divisor and has to be above zero.
	UFUNCTION(BlueprintPure, Category = "PhotoMode")
	float GetExitProgress() const { return ExitProgress / ExitTimer; }
	UFUNCTION(BlueprintPure, Category = "PhotoMode")
	bool IsHoldingExitInput() const { return bExitInputHeld; }
	// Null when the index lies outside the array or the entry itself is null.
	UFUNCTION(BlueprintPure, Category = "PhotoMode")
	UVerticalBox* GetSelectedTab() const { return GetTabByIndex(SelectedTabIndex); }
	UFUNCTION(BlueprintPure, Category = "PhotoMode")
	UVerticalBox* GetTabByIndex(int32 TabIndex) const { return SelectableTabs.IsValidIndex(TabIndex) ? SelectableTabs[TabIndex] : nullptr; }
	// Counts null entries too, including the one added by the constructor.
	UFUNCTION(BlueprintPure, Category = "PhotoMode")
	int32 GetTabCount() const { return SelectableTabs.Num(); }

	// The native hooks keep time as it is; content may give them a meaning.
	UFUNCTION(BlueprintPure, Category = "PhotoMode")
	virtual float GetTimeDilation() const { return 1.f; }
	UFUNCTION(BlueprintCallable, Category = "PhotoMode")
	virtual void SetTimeDilation(float NewDilation) {}
	// True only when the mode is switched on and the screen does not pause the game.
	UFUNCTION(BlueprintPure, Category = "PhotoMode")
	virtual bool IsTimeDilationModeEnabled() const;

	UFUNCTION(BlueprintImplementableEvent, BlueprintCallable, Category = "PhotoMode")
	void ToggleDebugInfo();
	// Raised on the release of the photo key. The engine is asked by TakeScreenShot, not by this
	// event.
	UFUNCTION(BlueprintImplementableEvent, Category = "PhotoMode")
	void StartScreenshot();
	UFUNCTION(BlueprintImplementableEvent, Category = "PhotoMode")
	void TakeScreenshotBP();
	UFUNCTION(BlueprintImplementableEvent, Category = "PhotoMode")
	void ScreenshotFinishedBP();
	// Raised after each native change of ExitProgress, and on each tick while a screenshot is in
	// progress.
	UFUNCTION(BlueprintImplementableEvent, Category = "PhotoMode")
	void UpdateExitWidget();

	virtual void NativeEnterScreen(const FZRNScreenEntry& Entry, bool bFreshEntry) override;
	virtual void NativeExitScreen(const FZRNScreenEntry& Entry) override;
	virtual void NativeTickScreen(float DeltaTime, bool bTopmost) override;
	virtual void NativeDestroyScreen() override;

	// Set by a press of the exit key and cleared by EndHoldExit; the tick counts only while it is
	// set.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "PhotoMode")
	bool bExitInputHeld = false;
	// In seconds, not a share; GetExitProgress does the division.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "PhotoMode")
	float ExitProgress = 0.f;
	// Seconds the exit key has to be held before its release closes the screen.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "PhotoMode")
	float ExitTimer = 2.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "PhotoMode")
	bool bTimeDilationMode = false;
	// Handed to SetTimeDilation on entry when the dilation mode is enabled.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "PhotoMode")
	float TimeDilationValue = 0.0001f;
	// Added on top of LogoScaleMin in proportion to the scale, so at scale 1 the side is 2000 +
	// 150 = 2150.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "PhotoMode")
	float LogoScaleMax = 2000.f;
	// Side length of the logo's slot at scale 0.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "PhotoMode")
	float LogoScaleMin = 150.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "PhotoMode")
	float DefaultLogoScale = 0.f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "PhotoMode")
	float DefaultLogoPosX = 0.15f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "PhotoMode")
	float DefaultLogoPosY = 0.15f;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "PhotoMode")
	TArray<FDecorationEntry> LogoDecorations;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Instanced, Category = "PhotoMode")
	TArray<UVerticalBox*> SelectableTabs;

protected:
	UFUNCTION(BlueprintPure, Category = "PhotoMode")
	virtual FVector2D GetScreenSize() const;
	// SliderValues are shares of the free room on each axis: 0 puts the logo at the left or top
	// edge, 1 at the right or bottom.
	UFUNCTION(BlueprintCallable, Category = "PhotoMode")
	virtual void SetLogoPosition(UWidget* Canvas, FVector2D SliderValues, FVector2D LogoBounds);
	UFUNCTION(BlueprintCallable, Category = "PhotoMode")
	virtual void SetLogoScale(UWidget* Canvas, float Scale, FVector2D LogoBounds);
	// Takes and returns the logo's middle, moved just far enough to bring the scaled bounds inside
	// the screen.
	virtual FVector2D GetAdjustedLogoPosition(FVector2D Position, FVector2D LogoBounds) const;
	virtual void CheckForHeldInputs();
	// Gives 0, or one, two or four times AccelerationTierSpeedStep, depending on how long the
	// repeat count has run.
	UFUNCTION(BlueprintPure, Category = "PhotoMode")
	int32 GetSliderSpeed() const;

	// This and the three toggles below are raised on key release, so holding a key does not repeat
	// them.
	UFUNCTION(BlueprintImplementableEvent, BlueprintCallable, Category = "PhotoMode")
	void ActionResetCurrentTabSettings();
	UFUNCTION(BlueprintImplementableEvent, BlueprintCallable, Category = "PhotoMode")
	void ActionToggleAdjustments();
	UFUNCTION(BlueprintImplementableEvent, BlueprintCallable, Category = "PhotoMode")
	void ActionToggleGrid();
	UFUNCTION(BlueprintImplementableEvent, BlueprintCallable, Category = "PhotoMode")
	void ActionToggleUI();
	// The six navigation events are raised on key press, so they can repeat while a key is held,
	// and only while the adjustments are shown.
	UFUNCTION(BlueprintImplementableEvent, BlueprintCallable, Category = "PhotoMode")
	void InputLeft();
	UFUNCTION(BlueprintImplementableEvent, BlueprintCallable, Category = "PhotoMode")
	void InputRight();
	UFUNCTION(BlueprintImplementableEvent, Category = "PhotoMode")
	void InputUp();
	UFUNCTION(BlueprintImplementableEvent, Category = "PhotoMode")
	void InputDown();
	UFUNCTION(BlueprintImplementableEvent, Category = "PhotoMode")
	void InputTabLeft();
	UFUNCTION(BlueprintImplementableEvent, Category = "PhotoMode")
	void InputTabRight();

	virtual FReply NativeOnKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent) override;
	virtual FReply NativeOnKeyUp(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent) override;

	// Index into SelectableTabs; GetSelectedTab checks its range.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "PhotoMode")
	int32 SelectedTabIndex = 0;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "PhotoMode")
	int32 SelectedSettingIndex = 0;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "PhotoMode")
	int32 SelectionLoopCount = 0;
	// The repeat count that GetSliderSpeed reads; releasing left or right sets it to zero.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "PhotoMode")
	int32 SelectionAccelerationLoop = 0;
	// Repeats per tier; a higher value makes the acceleration set in later.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "PhotoMode")
	int32 AccelerationTierSpacing = 10;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "PhotoMode")
	int32 AccelerationTierSpeedStep = 3;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "PhotoMode")
	bool bUIHidden = false;
	// Starts hidden, so navigation keys do nothing until this is cleared.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "PhotoMode")
	bool bAdjustmentsHidden = true;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "PhotoMode")
	bool bWereAdjustmentsVisibleWhenHidingUI = false;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "PhotoMode")
	bool bGridHidden = true;
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "PhotoMode")
	bool bWasGridVisibleWhenHidingUI = false;
	// While set, the tick keeps ExitProgress at zero, so the exit hold cannot complete.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "PhotoMode")
	bool bScreenshotInProgress = false;

private:
	void RaiseNavigationEvent(const FKeyEvent& KeyEvent);
	// Clears the flag and says so when it was set: the release of a key held at opening is spent.
	static bool ConsumeSuppressed(bool& bSuppressed);
	// Does nothing when no request is out, so both the finish and the destroy path can call it.
	void UnbindScreenshot();

	// These four flags are set afresh on entry, and each is spent by the first release of its own
	// key.
	bool bSuppressExitRelease = false;
	bool bSuppressGridToggle = false;
	bool bSuppressAdjustmentsToggle = false;
	bool bSuppressUIToggle = false;
	// The scale plus 1, as set by SetLogoScale; it multiplies the logo bounds in the position
	// helpers.
	float LogoScaleFactor = 1.f;
	// The last slider values, kept so that a change of scale can place the logo again.
	FVector2D LogoSliderValues = FVector2D::ZeroVector;
	// Holds the dilation from before entry, for the exit to restore.
	float SavedTimeDilation = 1.f;
	// Valid exactly while a request is out, so it also serves as the busy flag.
	FDelegateHandle ScreenshotRequestHandle;
};
