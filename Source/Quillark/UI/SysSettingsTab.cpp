/*
 * Moves the focus through one page of the settings screen and keeps the menu's preview in step
 * with it. VerticalTabIndex picks both the tab in the left panel and the page in the switcher,
 * ScrollBarIndex picks the item on that page, and bIsNavigatingLeftPanel says which side has the
 * focus. Input handlers change these fields and the focus code reads them back, so a field has to
 * be set before the call that depends on it. The list of items is rebuilt from the widget tree at
 * each use and is never stored. Presets, defaults and warnings go out as Blueprint events.
 */
#include "UI/SysSettingsTab.h"

#include "Components/PanelWidget.h"
#include "Components/ScrollBox.h"
#include "Components/VerticalBox.h"
#include "Components/WidgetSwitcher.h"
#include "CorvainGameInstance.h"
#include "CorvainHelperLibrary.h"
#include "CorvainSaveGame.h"
#include "Framework/Application/SlateApplication.h"
#include "Game/Debug/BenchmarkManager.h"
#include "Input/Events.h"
#include "Quillark.h"
#include "UI/SystemSettingBase.h"
#include "UI/SystemSettingsMenu.h"

namespace
{
USystemSettingBase* AsValidSetting(UWidget* Widget)
{
	USystemSettingBase* Setting = Cast<USystemSettingBase>(Widget);
	return IsValid(Setting) ? Setting : nullptr;
}

bool IsTabKeyOf(const FKeyEvent& KeyEvent, const TCHAR* Action)
{
	return UCorvainHelperLibrary::IsBoundForInputAction(KeyEvent, FName(Action));
}
} // namespace

bool USysSettingsTab::HasValidMenu() const
{
	return IsValid(OwningSysSettingsMenu);
}

int32 USysSettingsTab::GetHorizontalIndex() const
{
	// Without a menu the result is -1, which matches none of the tab numbers this class compares
	// with, so behaviour tied to one horizontal tab stays off.
	return HasValidMenu() ? OwningSysSettingsMenu->GetHorizontalTabIndex() : INDEX_NONE;
}

bool USysSettingsTab::IsOnBindingPage() const
{
	return GetHorizontalIndex() == 0 && IsRebindingVerticalTab();
}

void USysSettingsTab::LeftPanelFocusChanged(bool bIsNavigatingLeft) const
{
	if (HasValidMenu())
	{
		OwningSysSettingsMenu->LeftPanelFocusChanged(bIsNavigatingLeft);
	}
}

void USysSettingsTab::BroadcastVisuals(UWidget* Widget, bool bIsFocused, bool bIsSelected) const
{
	if (USystemSettingBase* Setting = AsValidSetting(Widget))
	{
		Setting->OnUpdatedVisuals.Broadcast(bIsFocused, bIsSelected);
	}
}

UWidget* USysSettingsTab::GetLeftPanelChild(int32 Index) const
{
	return IsValid(LeftHandVBox) ? LeftHandVBox->GetChildAt(Index) : nullptr;
}

void USysSettingsTab::FollowPreviewOf(UWidget* Item) const
{
	if (USystemSettingBase* Setting = AsValidSetting(Item); Setting != nullptr && HasValidMenu())
	{
		OwningSysSettingsMenu->SetPreviewSwitcherPresence(Setting->ExpectedPreviewState);
	}
}

void USysSettingsTab::AnnounceFocusedSetting(UWidget* Item) const
{
	USystemSettingBase* Setting = AsValidSetting(Item);
	if (Setting == nullptr || !HasValidMenu())
	{
		return;
	}
	OwningSysSettingsMenu->OnSettingFocused(Setting);
	// GetCurrentSysSetting works from ScrollBarIndex and bIsNavigatingLeftPanel, so callers must
	// have updated both before they announce Item.
	OwningSysSettingsMenu->UpdatePreview(GetCurrentSysSetting());
	OwningSysSettingsMenu->SetPreviewSwitcherPresence(Setting->ExpectedPreviewState);
}

bool USysSettingsTab::IsLeftHandVBoxCollapsed() const
{
	return IsValid(LeftHandVBox) && LeftHandVBox->GetVisibility() == ESlateVisibility::Collapsed;
}

// The order of SettingItems is what ScrollBarIndex counts in. A scroll box holding a header user
// widget, setting A, a vertical box with B and C, and a plain text block gives header, A, B, C: B
// is index 2 and the text block gets no index.
void USysSettingsTab::TraverseSettingsOptions(UWidget* Widget, FSettingPage& Page)
{
	if (Widget == nullptr)
	{
		return;
	}
	if (USystemSettingBase* Setting = Cast<USystemSettingBase>(Widget))
	{
		if (IsValid(Setting))
		{
			Setting->OwningSysSettingsTab = this;
		}
		Page.SettingItems.Add(Setting);
		return;
	}
	if (!Widget->IsA<UPauseMenu>())
	{
		if (Widget->IsA<UScrollBox>() || Widget->IsA<UVerticalBox>())
		{
			for (UWidget* Child : Cast<UPanelWidget>(Widget)->GetAllChildren())
			{
				TraverseSettingsOptions(Child, Page);
			}
			return;
		}
		if (!Widget->IsA<UUserWidget>())
		{
			return;
		}
	}
	Page.SettingItems.Add(Widget);
}

void USysSettingsTab::InitSettingOptions()
{
	if (IsValid(VerticalOptionSwitcher))
	{
		for (UWidget* Child : VerticalOptionSwitcher->GetAllChildren())
		{
			FSettingPage Page;
			// Page is dropped after the walk. What counts is the side effect: each valid setting
			// found gets its OwningSysSettingsTab, without which its keys and mouse events would
			// not reach this tab.
			TraverseSettingsOptions(Child, Page);
		}
	}
	if (IsValid(LeftHandVBox))
	{
		for (UWidget* Child : LeftHandVBox->GetAllChildren())
		{
			if (USystemSettingBase* Setting = AsValidSetting(Child))
			{
				Setting->OwningSysSettingsTab = this;
			}
		}
	}
}

FSettingPage USysSettingsTab::GetFocusedSettingPage() const
{
	FSettingPage Page;
	if (IsValid(VerticalOptionSwitcher))
	{
		// The cast is needed because the walk also writes the owner into the settings it meets. A
		// null child, as for an index with no page, leaves the list empty.
		const_cast<USysSettingsTab*>(this)->TraverseSettingsOptions(VerticalOptionSwitcher->GetChildAt(VerticalTabIndex), Page);
	}
	return Page;
}

USystemSettingBase* USysSettingsTab::GetCurrentSysSetting() const
{
	if (bIsNavigatingLeftPanel)
	{
		return Cast<USystemSettingBase>(GetLeftPanelChild(VerticalTabIndex));
	}
	const FSettingPage Page = GetFocusedSettingPage();
	// ScrollBarIndex can lie outside a page that is shorter or empty, hence the range check. An
	// item that is no setting, such as an embedded pause menu, gives null through the cast.
	return Page.SettingItems.IsValidIndex(ScrollBarIndex) ? Cast<USystemSettingBase>(Page.SettingItems[ScrollBarIndex]) : nullptr;
}

void USysSettingsTab::UpdateFocus(bool isScrollingDown)
{
	if (bSkipUpdateFocus)
	{
		bSkipUpdateFocus = false;
		return;
	}
	if (bIsNavigatingLeftPanel)
	{
		FocusLeftPanel();
	}
	else
	{
		FocusPage(isScrollingDown);
	}
}

void USysSettingsTab::FocusLeftPanel()
{
	if (!IsValid(LeftHandVBox))
	{
		return;
	}
	UWidget* Tab = LeftHandVBox->GetChildAt(VerticalTabIndex);
	if (Tab != nullptr)
	{
		Tab->SetKeyboardFocus();
		UE_LOG(LogQuillark, Display, TEXT("UI: focus %s"), *Tab->GetName());
	}
	if (IsValid(VerticalOptionSwitcher))
	{
		// The page follows the focused tab at once, before anything is selected. One index serves
		// both widgets, so the children of LeftHandVBox and of the switcher must be in the same
		// order.
		VerticalOptionSwitcher->SetActiveWidgetIndex(VerticalTabIndex);
	}
	if (USystemSettingBase* Setting = AsValidSetting(Tab); Setting != nullptr && HasValidMenu())
	{
		OwningSysSettingsMenu->SetPreviewSwitcherPresence(Setting->ExpectedPreviewState);
		OwningSysSettingsMenu->OnTabFocused(Setting);
	}
}

// Headers and other items that cannot take the focus are scrolled into view and stepped over.
// At an end of the page the walk turns back from the item it started at and goes on the other
// way, so a page ending in several headers still reaches a focusable item (and the walk ends).
int32 USysSettingsTab::FindFocusableItem(const FSettingPage& Page, int32 Start, bool isScrollingDown) const
{
	const TArray<UWidget*>& Items = Page.SettingItems;
	int32 Index = Start;
	bool bDown = isScrollingDown;
	// The limit ends the walk on a page where nothing can take the focus: with 5 items and Start 2
	// it would otherwise keep turning between the two ends.
	for (int32 Steps = 0; Steps <= 2 * Items.Num(); ++Steps)
	{
		UWidget* Item = Items[Index];
		if (Item != nullptr && Item->IsFocusable())
		{
			return Index;
		}
		if (Item != nullptr)
		{
			if (UScrollBox* Scroll = Cast<UScrollBox>(Item->GetParent()); IsValid(Scroll))
			{
				Scroll->ScrollWidgetIntoView(Item, true, 0.f);
			}
		}
		const bool bAtEnd = bDown ? Index >= Items.Num() - 1 : Index <= 0;
		if (bAtEnd)
		{
			bDown = !bDown;
			// Items between Start and the end were already tried, so the walk resumes beside
			// Start. With 5 items, Start 3 and headers at 3 and 4, going down visits 3 and 4, then
			// turns and tries 2.
			Index = bDown ? Start + 1 : Start - 1;
		}
		else
		{
			Index += bDown ? 1 : -1;
		}
		// Reached when the turn finds nothing beyond Start, for example after going down from 0
		// through a page of headers: Start - 1 is -1.
		if (!Items.IsValidIndex(Index))
		{
			return INDEX_NONE;
		}
	}
	return INDEX_NONE;
}

void USysSettingsTab::FocusPage(bool isScrollingDown)
{
	if (bIsValueFocused || !IsValid(VerticalOptionSwitcher))
	{
		return;
	}
	const FSettingPage Page = GetFocusedSettingPage();
	if (Page.SettingItems.IsEmpty())
	{
		return;
	}
	// Content can write ScrollBarIndex, and it may date from a longer page: 7 on a page of 4 items
	// becomes 3. The empty page was ruled out above, so the upper bound is at least 0.
	const int32 Start = FMath::Clamp(ScrollBarIndex, 0, Page.SettingItems.Num() - 1);
	const int32 Found = FindFocusableItem(Page, Start, isScrollingDown);
	if (Found == INDEX_NONE)
	{
		return;
	}
	ScrollBarIndex = Found;
	UWidget* Item = Page.SettingItems[Found];
	UE_LOG(LogQuillark, Display, TEXT("UI: focus %s"), *Item->GetName());
	if (Item->IsA<UUserWidget>())
	{
		Item->SetKeyboardFocus();
	}
	else
	{
		FSlateApplication::Get().ClearKeyboardFocus();
	}
	AnnounceFocusedSetting(Item);
}

void USysSettingsTab::OnDPadDown()
{
	if (bIsNavigatingLeftPanel)
	{
		if (IsValid(LeftHandVBox) && VerticalTabIndex < LeftHandVBox->GetChildrenCount() - 1)
		{
			++VerticalTabIndex;
			UpdateFocus(true);
		}
		return;
	}
	if (!bIsValueFocused && ScrollBarIndex < GetFocusedSettingPage().SettingItems.Num() - 1)
	{
		++ScrollBarIndex;
		UpdateFocus(true);
	}
}

void USysSettingsTab::OnDPadUp()
{
	if (bIsNavigatingLeftPanel)
	{
		if (VerticalTabIndex > 0)
		{
			--VerticalTabIndex;
		}
	}
	else if (!bIsValueFocused && ScrollBarIndex > 0)
	{
		--ScrollBarIndex;
	}
	// Unlike OnDPadDown, this refreshes the focus even when no index moved. With a header at 0 and
	// the focus on 1, going up sets 0, scrolls the header into view and turns back to 1.
	UpdateFocus(false);
}

void USysSettingsTab::OnDPadLeft()
{
	UpdatePreview();
}

void USysSettingsTab::OnDPadRight()
{
	if (bIsNavigatingLeftPanel)
	{
		OnSelect();
	}
	else
	{
		UpdatePreview();
	}
}

void USysSettingsTab::UpdatePreview()
{
	if (HasValidMenu())
	{
		OwningSysSettingsMenu->UpdatePreview(GetCurrentSysSetting());
	}
}

void USysSettingsTab::SetNavigationToLeftPanel()
{
	bIsNavigatingLeftPanel = true;
	LeftPanelFocusChanged(true);
	BroadcastVisuals(GetLeftPanelChild(VerticalTabIndex), true, false);
	// The next entry into a page starts again from its first item.
	ScrollBarIndex = 0;
}

void USysSettingsTab::ResetLeftPanelVisuals()
{
	if (!IsValid(LeftHandVBox))
	{
		return;
	}
	for (UWidget* Child : LeftHandVBox->GetAllChildren())
	{
		BroadcastVisuals(Child, false, false);
	}
}

void USysSettingsTab::BP_OnSelect()
{
	OnSelect();
}

void USysSettingsTab::OnSelect()
{
	if (bIsNavigatingLeftPanel)
	{
		if (IsOnBindingPage())
		{
			// A binding page hands the focus to its preset content, so this branch returns without
			// UpdateFocus, which would put the focus on a page item instead.
			NavigateToPreset();
			bIsNavigatingLeftPanel = false;
			LeftPanelFocusChanged(false);
			return;
		}
		BroadcastVisuals(GetLeftPanelChild(VerticalTabIndex), false, true);
		bIsNavigatingLeftPanel = false;
		LeftPanelFocusChanged(false);
		ScrollBarIndex = 0;
		const FSettingPage Page = GetFocusedSettingPage();
		// The first item may be a header that is no setting, in which case the preview stays as it
		// is until UpdateFocus below finds a focusable item.
		FollowPreviewOf(Page.SettingItems.IsEmpty() ? nullptr : Page.SettingItems[0]);
	}
	else if (IsOnBindingPage())
	{
		TogglePreset();
		return;
	}
	else if (USystemSettingBase* Setting = AsValidSetting(GetCurrentSysSetting()))
	{
		// Listeners run before UpdateFocus below. One that sets bIsValueFocused or
		// bSkipUpdateFocus keeps that call from moving the focus.
		Setting->OnToggled.Broadcast();
	}
	UpdateFocus(true);
}

void USysSettingsTab::OnTabEntered(bool TabChanged)
{
	if (!TabChanged)
	{
		bIsNavigatingLeftPanel = true;
		LeftPanelFocusChanged(true);
		VerticalTabIndex = 0;
		ScrollBarIndex = 0;
	}
	const UCorvainGameInstance* Game = UCorvainGameInstance::Get(this);
	const bool bReturningToBootGraphics = Game != nullptr && Game->GetBenchmarkManager()->bWantsToReturnToBootGraphicSettings;
	const UCorvainSaveGame* Save = UCorvainSaveGame::Get(this);
	// A controller player lands on the controller binding page (vertical tab 2) of horizontal tab
	// 0, except on the way back to the boot graphics settings.
	if (!bReturningToBootGraphics && Save != nullptr && Save->bIsControllerUsed && GetHorizontalIndex() == 0)
	{
		VerticalTabIndex = ControllerRebindingTab;
	}
	if (!TabChanged)
	{
		// Has to come before the highlight is broadcast below, or it would wipe it.
		ResetLeftPanelVisuals();
	}
	if (IsLeftHandVBoxCollapsed())
	{
		// With the left panel hidden there is no tab to choose, so a fresh entry goes straight on
		// to the page.
		OnSelect();
	}
	BroadcastVisuals(bIsNavigatingLeftPanel ? GetLeftPanelChild(VerticalTabIndex) : GetCurrentSysSetting(), true, false);
	UpdateFocus(true);
}

bool USysSettingsTab::SetFocusToTab(UWidget* NewFocusTarget)
{
	if (isRebinding)
	{
		return false;
	}
	SetNavigationToLeftPanel();
	const int32 NewTab = IsValid(LeftHandVBox) && NewFocusTarget != nullptr ? LeftHandVBox->GetChildIndex(NewFocusTarget) : INDEX_NONE;
	if (NewTab == INDEX_NONE)
	{
		return false;
	}
	// Read while VerticalTabIndex still names the tab being left. Once it is overwritten, the page
	// with unapplied settings can no longer be recognised.
	const bool bApplyWarningDue = GetHorizontalIndex() == 3 && VerticalTabIndex == 0;
	BroadcastVisuals(GetLeftPanelChild(VerticalTabIndex), false, false);
	VerticalTabIndex = NewTab;
	BroadcastVisuals(NewFocusTarget, true, true);
	bIsNavigatingLeftPanel = false;
	LeftPanelFocusChanged(false);
	ScrollBarIndex = 0;
	if (IsValid(VerticalOptionSwitcher))
	{
		VerticalOptionSwitcher->SetActiveWidgetIndex(NewTab);
	}
	if (HasValidMenu() && IsOnBindingPage())
	{
		OwningSysSettingsMenu->SetPreviewSwitcherPresence(E_RequiredPreviewState::Collapsed);
	}
	else
	{
		FollowPreviewOf(GetCurrentSysSetting());
	}
	return FocusFirstItemOfPage(bApplyWarningDue);
}

bool USysSettingsTab::FocusFirstItemOfPage(bool bApplyWarningDue)
{
	const FSettingPage Page = GetFocusedSettingPage();
	const int32 Found = Page.SettingItems.IndexOfByPredicate([](const UWidget* Item) { return Item != nullptr && Item->IsFocusable(); });
	if (Found == INDEX_NONE)
	{
		if (HasValidMenu())
		{
			OwningSysSettingsMenu->DisablePreview();
		}
		return false;
	}
	Page.SettingItems[Found]->SetKeyboardFocus();
	// Set before the announcement, which looks up the current setting through this index.
	ScrollBarIndex = Found;
	AnnounceFocusedSetting(Page.SettingItems[Found]);
	if (IsOnBindingPage())
	{
		NavigateToPreset();
	}
	if (bApplyWarningDue)
	{
		ApplyChangesWarning();
	}
	return true;
}

bool USysSettingsTab::SetFocusToSetting(UWidget* NewFocusTarget, bool bForce)
{
	// Without bForce only the mouse as current input device may move the focus, so a pointer
	// resting over an item does not take it from keyboard navigation. An item that is already
	// current gives false, which spares the caller from focusing it again.
	if (isRebinding || (PCInputDevice != EPCInputDevices::Input_Mouse && !bForce) || NewFocusTarget == GetCurrentSysSetting()
		|| (HasValidMenu() && OwningSysSettingsMenu->GetCurrentTab() != this) || !IsValid(VerticalOptionSwitcher))
	{
		return false;
	}
	const FSettingPage Page = GetFocusedSettingPage();
	for (int32 Index = 0; Index < Page.SettingItems.Num(); ++Index)
	{
		UWidget* Item = Page.SettingItems[Index];
		if (Item == NewFocusTarget)
		{
			ScrollBarIndex = Index;
			bIsNavigatingLeftPanel = false;
			LeftPanelFocusChanged(false);
			BroadcastVisuals(Item, true, false);
			if (USystemSettingBase* Setting = AsValidSetting(Item); Setting != nullptr && HasValidMenu())
			{
				OwningSysSettingsMenu->OnSettingFocused(Setting);
				OwningSysSettingsMenu->UpdatePreview(Setting);
			}
			FollowPreviewOf(Item);
			// Only the indices, visuals and preview are updated here. Keyboard focus is left to
			// the caller, as USystemSettingBase does when it gets true.
			return true;
		}
		// An embedded pause menu on a binding page takes the focus as a whole through
		// NavigateToPreset, if the walk meets it before the target. ScrollBarIndex is left
		// unchanged.
		if (Item != nullptr && Item->IsA<UPauseMenu>() && bIsNavigatingLeftPanel && HasValidMenu() && IsOnBindingPage())
		{
			NavigateToPreset();
			bIsNavigatingLeftPanel = false;
			LeftPanelFocusChanged(false);
			return true;
		}
	}
	return false;
}

void USysSettingsTab::UpdateFocusedTab(USystemSettingBase* NewFocusTarget)
{
	if (!bIsNavigatingLeftPanel || !IsValid(LeftHandVBox) || NewFocusTarget == nullptr)
	{
		return;
	}
	const int32 Index = LeftHandVBox->GetChildIndex(NewFocusTarget);
	if (Index != INDEX_NONE)
	{
		VerticalTabIndex = Index;
		UpdateFocus(false);
	}
}

void USysSettingsTab::BP_UpdateFocus(bool isScrollingDown)
{
	if (HasValidMenu() && OwningSysSettingsMenu->GetCurrentTab() != this)
	{
		return;
	}
	// Both flags would make UpdateFocus return without focusing a page item, so a request from
	// content clears them first.
	bSkipUpdateFocus = false;
	bIsValueFocused = false;
	UpdateFocus(isScrollingDown);
}

FReply USysSettingsTab::NativeOnKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent)
{
	if (bDownInputDisabled)
	{
		// A key pressed now and still down when input is enabled again sends only repeats, which
		// the next check drops. The first fresh press clears the flag.
		bKeyHeld = true;
		return FReply::Unhandled();
	}
	if (bKeyHeld && InKeyEvent.IsRepeat())
	{
		return FReply::Unhandled();
	}
	bKeyHeld = false;
	const int32 Horizontal = GetHorizontalIndex();
	if (IsTabKeyOf(InKeyEvent, TEXT("MenuRestoreDefault")) && !bIsNavigatingLeftPanel)
	{
		RestoreToDefault();
	}
	if (IsTabKeyOf(InKeyEvent, TEXT("PreviewController")) && (Horizontal == 4 || Horizontal == 5))
	{
		PreviewControls();
	}
	if (IsTabKeyOf(InKeyEvent, TEXT("Preview")))
	{
		if (IsOnBindingPage() && !bIsNavigatingLeftPanel)
		{
			ShowMenuPreset();
		}
		else if (Horizontal == 2)
		{
			ChangeGameLanguage();
		}
	}
	// Repeats are left out so that holding the key does not toggle a setting over and over. While
	// rebinding, the key may be the one being bound.
	if (IsTabKeyOf(InKeyEvent, TEXT("MenuSelect")) && !isRebinding && !InKeyEvent.IsRepeat())
	{
		OnSelect();
	}
	if (IsTabKeyOf(InKeyEvent, TEXT("MenuUnbind")) && !isRebinding && Horizontal == 6)
	{
		// Set before OnSelect so that the listeners it reaches can tell unbinding from an ordinary
		// selection.
		isUnbinding = true;
		OnSelect();
	}
	if (IsTabKeyOf(InKeyEvent, TEXT("MenuApply")) && Horizontal == 3)
	{
		ApplyChangesWarning();
	}
	return FReply::Unhandled();
}

FReply USysSettingsTab::NativeOnKeyUp(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent)
{
	PCInputDevice = EPCInputDevices::Input_Keyboard;
	if (!isRebinding && IsTabKeyOf(InKeyEvent, TEXT("MenuBackOut")))
	{
		bBackedOut = true;
		// The qualified call runs UPauseMenu's own version even if a subclass overrides it.
		// bBackedOut is already set by then, so closing code can read it.
		UPauseMenu::OnCloseMenu();
	}
	return FReply::Unhandled();
}
