#pragma once

#include "CoreMinimal.h"
#include "UI/CorvainWidgetBase.h"
#include "UI/SystemSettingsTypes.h"
#include "SystemSettingBase.generated.h"

class USysSettingsTab;
class USystemSettingsMenu;

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FSystemSettingInputSignature);
DECLARE_DYNAMIC_MULTICAST_DELEGATE_TwoParams(FSystemSettingVisualsSignature, bool, bIsFocused, bool, bIsSelected);

/*
 * One widget of the settings screen that takes the focus: a vertical tab of a tab page's left
 * panel, a setting on a content page, or a horizontal tab button. It passes navigation keys to its
 * tab page, takes the focus under the mouse once the mouse is the input device, and is told how
 * to draw itself through OnUpdatedVisuals. What it sets is content.
 */
UCLASS(Abstract, Blueprintable)
class QUILLARK_API USystemSettingBase : public UCorvainWidgetBase
{
	GENERATED_BODY()

public:
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Settings")
	PreviewPanelType PreviewType = PreviewPanelType::Preview_Default;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Instanced, Category = "Settings")
	USysSettingsTab* OwningSysSettingsTab = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Instanced, Category = "Settings")
	USystemSettingsMenu* OwningSysSettingsMenu = nullptr;

	UPROPERTY(BlueprintAssignable, Category = "Settings")
	FSystemSettingInputSignature OnDPadLeft;

	UPROPERTY(BlueprintAssignable, Category = "Settings")
	FSystemSettingInputSignature OnDPadRight;

	UPROPERTY(BlueprintAssignable, Category = "Settings")
	FSystemSettingInputSignature OnToggled;

	// Hovered while no tab page owns the widget.
	UPROPERTY(BlueprintAssignable, Category = "Settings")
	FSystemSettingInputSignature OnMouseOver;

	UPROPERTY(BlueprintAssignable, Category = "Settings")
	FSystemSettingVisualsSignature OnUpdatedVisuals;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Settings")
	bool DownInputDisabled = false;

	// Left and right change the value.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Settings")
	bool CanChangeValue = true;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Settings")
	FText BodyTitle;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Settings")
	FText BodyDescription;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Settings")
	UObject* DescriptionImage = nullptr;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Settings")
	E_RequiredPreviewState ExpectedPreviewState = E_RequiredPreviewState::Visible;

	// A setting of a content page: the mouse may focus it.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Settings")
	bool bIsSetting = false;

	// A horizontal tab button.
	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Settings")
	bool bIsTabButton = false;

	UPROPERTY(EditAnywhere, BlueprintReadWrite, Category = "Settings")
	bool bIsMouseOver = false;

	// The preview panel's title for this setting.
	UFUNCTION(BlueprintImplementableEvent, BlueprintCallable, Category = "Settings")
	FText GetWidgetTitleText();

	// A horizontal tab button was pressed: the menu shows its tab. False for a setting, a widget
	// that is no tab button, without a menu, or on tabs 5 and 6.
	UFUNCTION(BlueprintCallable, Category = "Settings")
	bool SwitchTabByPress();

	virtual FReply NativeOnKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent) override;
	virtual FReply NativeOnMouseButtonDown(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent) override;
	virtual FReply NativeOnMouseMove(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent) override;
	virtual void NativeOnMouseEnter(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent) override;
	virtual void NativeOnMouseLeave(const FPointerEvent& InMouseEvent) override;

private:
	// The mouse over a setting of a page focuses it (when the page lets the mouse do so).
	void TryTakeFocusFromMouse();

	// Set by a press ignored while input was disabled: auto-repeats of it stay ignored.
	bool bKeyHeld = false;
};
