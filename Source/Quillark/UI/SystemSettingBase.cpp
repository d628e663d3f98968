/*
 * Turns key and mouse events on one settings widget into calls on its tab page, or into delegates
 * that content listens to. Up and down go to the page, which owns the focus indices, while left
 * and right are broadcast as value changes. The mouse takes the focus only if the page agrees. Key
 * and mouse button handlers reply unhandled, so the events travel on to the parent widgets.
 */
#include "UI/SystemSettingBase.h"

#include "CorvainHelperLibrary.h"
#include "Input/Events.h"
#include "UI/SysSettingsTab.h"
#include "UI/SystemSettingsMenu.h"

bool USystemSettingBase::SwitchTabByPress()
{
	if (!IsValid(OwningSysSettingsMenu) || bIsSetting || !bIsTabButton)
	{
		return false;
	}
	const int32 Horizontal = OwningSysSettingsMenu->GetHorizontalTabIndex();
	if (Horizontal == 5 || Horizontal == 6)
	{
		return false;
	}
	OwningSysSettingsMenu->SetHorizontalTab(this);
	return true;
}

FReply USystemSettingBase::NativeOnKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent)
{
	if (DownInputDisabled)
	{
		bKeyHeld = true;
		return FReply::Unhandled();
	}
	if (bKeyHeld && InKeyEvent.IsRepeat())
	{
		return FReply::Unhandled();
	}
	bKeyHeld = false;
	USysSettingsTab* Tab = IsValid(OwningSysSettingsTab) ? OwningSysSettingsTab : nullptr;
	if (Tab != nullptr)
	{
		// Marks the keyboard as the device in use, so SetFocusToSetting refuses the mouse while a
		// list moves under a resting pointer.
		Tab->PCInputDevice = EPCInputDevices::Input_Keyboard;
	}
	const auto IsSettingKeyOf = [&InKeyEvent](const TCHAR* Action) { return UCorvainHelperLibrary::IsBoundForInputAction(InKeyEvent, FName(Action)); };
	if (IsSettingKeyOf(TEXT("MenuNavigateUp")) && Tab != nullptr)
	{
		Tab->OnDPadUp();
	}
	if (IsSettingKeyOf(TEXT("MenuNavigateDown")) && Tab != nullptr)
	{
		Tab->OnDPadDown();
	}
	if (IsSettingKeyOf(TEXT("MenuNavigateLeft")) && CanChangeValue)
	{
		OnDPadLeft.Broadcast();
		if (Tab != nullptr)
		{
			Tab->UpdatePreview();
		}
	}
	if (IsSettingKeyOf(TEXT("MenuNavigateRight")) && CanChangeValue)
	{
		OnDPadRight.Broadcast();
		// On the left panel, right means entering the page, so it selects the tab instead of
		// refreshing the preview.
		if (Tab != nullptr && Tab->IsNavigatingLeftPanel())
		{
			Tab->BP_OnSelect();
		}
		else if (Tab != nullptr)
		{
			Tab->UpdatePreview();
		}
	}
	return FReply::Unhandled();
}

void USystemSettingBase::TryTakeFocusFromMouse()
{
	// Runs on every mouse move. SetFocusToSetting returns false once this widget is the current
	// setting, so user focus is set on the first move only.
	if (IsValid(OwningSysSettingsTab) && bIsSetting && OwningSysSettingsTab->SetFocusToSetting(this, false))
	{
		SetUserFocus(GetOwningPlayer());
	}
}

FReply USystemSettingBase::NativeOnMouseButtonDown(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent)
{
	TryTakeFocusFromMouse();
	return FReply::Unhandled();
}

FReply USystemSettingBase::NativeOnMouseMove(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent)
{
	TryTakeFocusFromMouse();
	return FReply::Unhandled();
}

void USystemSettingBase::NativeOnMouseEnter(const FGeometry& InGeometry, const FPointerEvent& InMouseEvent)
{
	// Without a tab page there are no focus indices to update, so hovering is only reported to
	// content.
	if (!IsValid(OwningSysSettingsTab))
	{
		OnMouseOver.Broadcast();
	}
	else
	{
		TryTakeFocusFromMouse();
	}
	Super::NativeOnMouseEnter(InGeometry, InMouseEvent);
	bIsMouseOver = true;
}

void USystemSettingBase::NativeOnMouseLeave(const FPointerEvent& InMouseEvent)
{
	bIsMouseOver = false;
}
