#pragma once

#include "CoreMinimal.h"
#include "UI/PauseMenu.h"
#include "UI/SystemSettingsTypes.h"
#include "SysSettingsTab.generated.h"

class UPanelWidget;
class USystemSettingBase;
class USystemSettingsMenu;
class UWidget;
class UWidgetSwitcher;

/*
 * One horizontal tab page of the settings screen: a left panel of vertical tabs and a switcher
 * with one content page per vertical tab. It keeps which vertical tab (VerticalTabIndex) and
 * which item of the shown page (ScrollBarIndex) has the focus, and whether the focus is on the
 * left panel; moves the focus on pad, keyboard and mouse input; tells the widgets how to draw
 * through their delegates; asks the menu for the preview panel; and raises the events through
 * which content applies presets, warns about unapplied changes and so on.
 *
 * Horizontal tabs with a role here: 0 (vertical tabs 0 and 2 are the keyboard and controller
 * binding pages with presets), 2 (language), 3 (vertical tab 0 needs an explicit apply), 4 and 5
 * (controller previews), 6 (unbinding).
 */
UCLASS(Abstract, Blueprintable)
class QUILLARK_API USysSettingsTab : public UPauseMenu
{
	GENERATED_BODY()

public:
	UPROPERTY(Instanced)
	USystemSettingsMenu* OwningSysSettingsMenu = nullptr;

	UPROPERTY(BlueprintReadWrite, Category = "Settings")
	int32 ScrollBarIndex = 0;

	UPROPERTY(BlueprintReadWrite, Category = "Settings")
	bool bIsNavigatingLeftPanel = true;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Settings")
	bool isRebinding = false;

	// The next selection unbinds a key.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Settings")
	bool isUnbinding = false;

	// A setting's value is being edited: up and down stay on it.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Settings")
	bool bIsValueFocused = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Settings")
	bool changesOccured = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Settings")
	bool bBackedOut = false;

	// The next UpdateFocus only clears this.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Settings")
	bool bSkipUpdateFocus = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Settings")
	bool bDownInputDisabled = false;

	// Choosing a vertical tab (mouse or content); false while rebinding, for a widget not of the
	// left panel, or when its page has nothing to focus.
	UFUNCTION(BlueprintCallable, Category = "Settings")
	bool SetFocusToTab(UWidget* NewFocusTarget);
	// Focusing an item of the shown page: by the mouse, or by content with bForce.
	UFUNCTION(BlueprintCallable, Category = "Settings")
	bool SetFocusToSetting(UWidget* NewFocusTarget, bool bForce);
	UFUNCTION(BlueprintCallable, Category = "Settings")
	void SetNavigationToLeftPanel();
	UFUNCTION(BlueprintCallable, Category = "Settings")
	void UpdateFocusedTab(USystemSettingBase* NewFocusTarget);
	UFUNCTION(BlueprintCallable, Category = "Settings")
	void UpdatePreview();
	// Entered from the menu; TabChanged only when the same tab was chosen again.
	UFUNCTION(BlueprintCallable, Category = "Settings")
	void OnTabEntered(bool TabChanged);
	UFUNCTION(BlueprintCallable, Category = "Settings")
	void BP_OnSelect();
	UFUNCTION(BlueprintCallable, Category = "Settings")
	void BP_UpdateFocus(bool isScrollingDown);

	void OnDPadUp();
	void OnDPadDown();
	void OnDPadLeft();
	void OnDPadRight();

	UFUNCTION(BlueprintPure, Category = "Settings")
	int32 GetControllerRebindingIndex() const { return ControllerRebindingTab; }
	UFUNCTION(BlueprintPure, Category = "Settings")
	int32 GetKeyboardRebindingIndex() const { return KeyboardRebindingTab; }
	UFUNCTION(BlueprintPure, Category = "Settings")
	bool IsControllerRebindingTab() const { return VerticalTabIndex == ControllerRebindingTab; }
	UFUNCTION(BlueprintPure, Category = "Settings")
	bool IsKeyboardRebindingTab() const { return VerticalTabIndex == KeyboardRebindingTab; }
	UFUNCTION(BlueprintPure, Category = "Settings")
	bool IsVideoScreenVerticalTab() const { return VerticalTabIndex == 0; }
	UFUNCTION(BlueprintCallable, Category = "Settings")
	bool IsLeftHandVBoxCollapsed() const;

	UFUNCTION(BlueprintImplementableEvent, BlueprintCallable, Category = "Settings")
	void ApplyChangesWarning();
	UFUNCTION(BlueprintImplementableEvent, BlueprintCallable, Category = "Settings")
	void ApplyPreset();
	UFUNCTION(BlueprintImplementableEvent, BlueprintCallable, Category = "Settings")
	void ChangeGameLanguage();
	UFUNCTION(BlueprintImplementableEvent, BlueprintCallable, Category = "Settings")
	void NavigateToPreset();
	UFUNCTION(BlueprintImplementableEvent, BlueprintCallable, Category = "Settings")
	void PreviewControls();
	UFUNCTION(BlueprintImplementableEvent, BlueprintCallable, Category = "Settings")
	void RestoreToDefault();
	UFUNCTION(BlueprintImplementableEvent, BlueprintCallable, Category = "Settings")
	void SaveToPreset();
	UFUNCTION(BlueprintImplementableEvent, BlueprintCallable, Category = "Settings")
	void ShowMenuPreset();
	UFUNCTION(BlueprintImplementableEvent, BlueprintCallable, Category = "Settings")
	void StartBenchmark();
	UFUNCTION(BlueprintImplementableEvent, BlueprintCallable, Category = "Settings")
	void TogglePreset();
	UFUNCTION(BlueprintImplementableEvent, BlueprintCallable, Category = "Settings")
	void UpdateControllerPreview();

	// Every setting widget of the pages and the left panel learns this tab.
	void InitSettingOptions();
	// Appends the focusable items under Widget, depth first, entering scroll and vertical boxes.
	void TraverseSettingsOptions(UWidget* Widget, FSettingPage& Page);
	void UpdateFocus(bool isScrollingDown);
	void ResetLeftPanelVisuals();
	// The focused vertical tab on the left panel, else the focused page item; null when that is
	// no setting widget.
	USystemSettingBase* GetCurrentSysSetting() const;
	FSettingPage GetFocusedSettingPage() const;
	int32 GetVerticalTabIndex() const { return VerticalTabIndex; }
	bool HaveChangesOccured() const { return changesOccured; }
	bool IsNavigatingLeftPanel() const { return bIsNavigatingLeftPanel; }
	bool IsRebinding() const { return isRebinding; }
	bool IsRebindingVerticalTab() const { return IsKeyboardRebindingTab() || IsControllerRebindingTab(); }

	virtual FReply NativeOnKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent) override;
	virtual FReply NativeOnKeyUp(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent) override;

	static constexpr int32 KeyboardRebindingTab = 0;
	static constexpr int32 ControllerRebindingTab = 2;

protected:
	virtual void OnSelect();

	UPROPERTY(BlueprintReadOnly, Category = "Settings", meta = (BindWidgetOptional))
	UPanelWidget* OwningHorizontalBox = nullptr;

	UPROPERTY(BlueprintReadOnly, Category = "Settings", meta = (BindWidgetOptional))
	UPanelWidget* LeftHandVBox = nullptr;

	UPROPERTY(BlueprintReadOnly, Category = "Settings", meta = (BindWidgetOptional))
	UWidgetSwitcher* VerticalOptionSwitcher = nullptr;

	UPROPERTY(BlueprintReadWrite, Category = "Settings")
	int32 VerticalTabIndex = 0;

private:
	// The menu's shown horizontal tab; -1 without a menu.
	int32 GetHorizontalIndex() const;
	// On horizontal tab 0, a binding page (vertical tab 0 or 2).
	bool IsOnBindingPage() const;
	bool HasValidMenu() const;
	void LeftPanelFocusChanged(bool bIsNavigatingLeft) const;
	// The preview presence a setting asks for, when it is a valid setting and there is a menu.
	void FollowPreviewOf(UWidget* Item) const;
	// OnSettingFocused, UpdatePreview and the preview presence of a focused setting.
	void AnnounceFocusedSetting(UWidget* Item) const;
	void BroadcastVisuals(UWidget* Widget, bool bIsFocused, bool bIsSelected) const;
	UWidget* GetLeftPanelChild(int32 Index) const;
	// Focus walk of UpdateFocus on the page: steps past items that cannot take the focus.
	int32 FindFocusableItem(const FSettingPage& Page, int32 Start, bool isScrollingDown) const;
	void FocusLeftPanel();
	void FocusPage(bool isScrollingDown);
	bool FocusFirstItemOfPage(bool bApplyWarningDue);

	// Set by a press ignored while input was disabled: auto-repeats of it stay ignored.
	bool bKeyHeld = false;
};
