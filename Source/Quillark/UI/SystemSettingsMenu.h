#pragma once

#include "CoreMinimal.h"
#include "UI/PauseMenu.h"
#include "UI/SystemSettingsTypes.h"
#include "SystemSettingsMenu.generated.h"

class UCorvainSaveGame;
class UPanelWidget;
class USysSettingsTab;
class USystemSettingBase;
class UWidget;
class UWidgetSwitcher;
class UWorld;

DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FSystemSettingsShoulderPressedSignature, bool, bIsShoulderLeft, int32, OldTab);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_OneParam(FSystemSettingsShoulderReleasedSignature, bool, bIsShoulderLeft);

/*
 * The settings screen: a row of horizontal tab buttons, a switcher of tab pages (USysSettingsTab)
 * and a switcher of preview panels. It switches horizontal tabs (shoulder keys, tab buttons and
 * direct jumps), decides what backing out does on each page, shows and hides the preview panel,
 * and holds the player's save requests while it is up, so that they make one write, at the
 * highest priority asked for, when it goes. It registers itself with the first local player's HUD.
 *
 * Horizontal tabs with a role here: 0 (binding pages with presets), 3 (a page needing an explicit
 * apply), 4 (the benchmark key), 5, 6 and 7 (no shoulder keys; back-outs of their own); the last
 * is the graphic settings.
 */
UCLASS(Abstract, Blueprintable)
class QUILLARK_API USystemSettingsMenu : public UPauseMenu
{
	GENERATED_BODY()

public:
	USystemSettingsMenu();

	// After every horizontal-tab switch, with the tab left behind.
	UPROPERTY(BlueprintAssignable, Category = "Settings")
	FSystemSettingsShoulderPressedSignature OnShoulderPressed;

	UPROPERTY(BlueprintAssignable, Category = "Settings")
	FSystemSettingsShoulderReleasedSignature OnShoulderReleased;

	// The back-out key closes the screen.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Settings")
	bool bIsExitEnabled = true;

	UPROPERTY(BlueprintReadOnly, Category = "Settings", meta = (BindWidgetOptional))
	UPanelWidget* HorizontalTabBox = nullptr;

	UPROPERTY(BlueprintReadOnly, Category = "Settings", meta = (BindWidgetOptional))
	UWidgetSwitcher* HorizontalTabSwitcher = nullptr;

	UPROPERTY(BlueprintReadOnly, Category = "Settings", meta = (BindWidgetOptional))
	UWidgetSwitcher* OptionPreviewSwitcher = nullptr;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Transient, Category = "Settings", meta = (BindWidgetOptional))
	UWidget* KeyMappingsContainer = nullptr;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Transient, Category = "Settings", meta = (BindWidgetOptional))
	UWidget* ControllerOverridePreview = nullptr;

	UPROPERTY(EditDefaultsOnly, BlueprintReadOnly, Transient, Category = "Settings", meta = (BindWidgetOptional))
	UWidget* KeyboardOverridePreview = nullptr;

	UPROPERTY(BlueprintReadOnly, Category = "Settings")
	int32 HorizontalTabIndex = 0;

	// A back-out went down while the tab was rebinding a key: the next release of the back-out
	// or system-menu key is swallowed.
	UPROPERTY(BlueprintReadWrite, Category = "Settings")
	bool bSystemTabRebinding = false;

	// Set by content while the first start's graphic settings show: backing out ends the benchmark.
	UPROPERTY(BlueprintReadWrite, Category = "Settings")
	bool bIsOnBootGraphicSettings = false;

	UFUNCTION(BlueprintCallable, Category = "Settings")
	void BP_CloseMenu();
	// Content leaves a rebinding page: back to the first tab's left panel.
	UFUNCTION(BlueprintCallable, Category = "Settings")
	void BP_RebindingBackOut();
	UFUNCTION(BlueprintCallable, Category = "Settings")
	void GoBackToGraphicSettings();
	// A tab button was pressed; a widget that is no button of the row changes nothing.
	UFUNCTION(BlueprintCallable, Category = "Settings")
	void SetHorizontalTab(UWidget* newTabFocus);
	// The first preview panel of the setting's type shows its texts.
	UFUNCTION(BlueprintCallable, Category = "Settings")
	void UpdatePreview(USystemSettingBase* currentSetting);
	UFUNCTION(BlueprintPure, Category = "Settings")
	USysSettingsTab* GetCurrentTab() const;

	UFUNCTION(BlueprintCallable, Category = "Settings", meta = (WorldContext = "WorldContextObject"))
	static UWidget* GetKeyMappingsContainer(const UObject* WorldContextObject);
	UFUNCTION(BlueprintCallable, Category = "Settings", meta = (WorldContext = "WorldContextObject"))
	static UWidget* GetControllerOverridePreview(const UObject* WorldContextObject);
	UFUNCTION(BlueprintCallable, Category = "Settings", meta = (WorldContext = "WorldContextObject"))
	static UWidget* GetKeyboardOverridePreview(const UObject* WorldContextObject);

	UFUNCTION(BlueprintImplementableEvent, Category = "Settings")
	void EndBenchmark();
	UFUNCTION(BlueprintImplementableEvent, Category = "Settings")
	void LeftPanelFocusChanged(bool bIsNavigatingLeft);
	UFUNCTION(BlueprintImplementableEvent, Category = "Settings")
	void OnSettingFocused(USystemSettingBase* FocusedSystemSetting);
	UFUNCTION(BlueprintImplementableEvent, Category = "Settings")
	void OnTabFocused(USystemSettingBase* FocusedTab);

	// The shown page's index (the switcher's); the field HorizontalTabIndex is the menu's record.
	int32 GetHorizontalTabIndex() const;
	UWidgetSwitcher* GetHorizontalTabSwitcher() const { return HorizontalTabSwitcher; }
	void SetHorizontalTabAtIndex(int32 Index);
	void SetHorizontalTabIndex(int32 Index) { HorizontalTabIndex = Index; }
	void SetPreviewSwitcherPresence(E_RequiredPreviewState State);
	void EnablePreview();
	void DisablePreview();

	virtual void OnCloseMenu() override;
	virtual void NativeEnterScreen(const FZRNScreenEntry& Entry, bool bFreshEntry) override;
	virtual void NativeDestroyScreen() override;
	virtual void BeginDestroy() override;

protected:
	UFUNCTION(BlueprintImplementableEvent, Category = "Settings")
	void BP_BenchmarkPressed();
	UFUNCTION(BlueprintImplementableEvent, Category = "Settings")
	void BP_BenchmarkReleased();
	UFUNCTION(BlueprintImplementableEvent, Category = "Settings")
	void OnSpecialRight();

	virtual void OnShoulderLeft();
	virtual void OnShoulderRight();

	virtual void NativeOnInitialized() override;
	virtual void NativeDestruct() override;
	virtual FReply NativeOnKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent) override;
	virtual FReply NativeOnKeyUp(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent) override;

	UPROPERTY()
	bool bSystemMenuKeyDown = false;

private:
	// Shows the horizontal tab, hides the preview and enters the tab afresh (or keeps its place).
	void ShowHorizontalTab(int32 NewIndex, bool bTabChanged);
	void SwitchByShoulder(bool bLeft);
	// The pause menu's close: the screen stack pops to this screen.
	void CloseScreen();
	// The save requests held since initialisation are passed on, once, whatever ends the screen.
	void ReleaseSaveRequests();
	void UnregisterFromHUD();
	void HandleWorldCleanup(UWorld* CleanedWorld);
	static USystemSettingsMenu* GetRegisteredMenu(const UObject* WorldContextObject);

	// The save game told to hold its requests, kept so that the hold ends even after the world
	// this screen was in is gone.
	TWeakObjectPtr<UCorvainSaveGame> HeldSaveGame;
	FDelegateHandle WorldCleanupHandle;
};
