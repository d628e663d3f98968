/*
 * Runs the settings screen: key events become tab switches, benchmark events and back-outs, and
 * focus and apply requests go to the page now showing in the tab switcher. Tab switches made here
 * end in ShowHorizontalTab, which records the index, shows the page, hides the preview and enters
 * the page. Backing out ends in OnCloseMenu, which chooses between stepping to the left panel,
 * returning to tab 0 and closing. The save game is told at initialisation to hold its requests,
 * and each teardown path ends that hold through ReleaseSaveRequests.
 */
#include "UI/SystemSettingsMenu.h"

#include "Components/PanelWidget.h"
#include "Components/WidgetSwitcher.h"
#include "Engine/Texture2D.h"
#include "Engine/World.h"
#include "CorvainHelperLibrary.h"
#include "CorvainSaveGame.h"
#include "Input/Events.h"
#include "Quillark.h"
#include "UI/BasePreviewSampleWidget.h"
#include "UI/CorvainHUD.h"
#include "UI/SysSettingsTab.h"
#include "UI/SystemSettingBase.h"
#include "ZRNEnumUtil.h"

namespace
{
bool IsMenuKeyOf(const FKeyEvent& KeyEvent, const TCHAR* Action)
{
	return UCorvainHelperLibrary::IsBoundForInputAction(KeyEvent, FName(Action));
}

// Hidden keeps the panel's layout space and Collapsed gives it up. Any other value shows the
// panel, which then takes no mouse hits itself while its children still can.
ESlateVisibility PreviewVisibility(E_RequiredPreviewState State)
{
	switch (State)
	{
	case E_RequiredPreviewState::Hidden: return ESlateVisibility::Hidden;
	case E_RequiredPreviewState::Collapsed: return ESlateVisibility::Collapsed;
	default: return ESlateVisibility::SelfHitTestInvisible;
	}
}
} // namespace

USystemSettingsMenu::USystemSettingsMenu()
{
	bRequireCloseMenuActionBinding = false;
}

void USystemSettingsMenu::NativeOnInitialized()
{
	if (ACorvainHUD* HUD = ACorvainHUD::Get(this))
	{
		HUD->SettingsMenu = this;
	}
	if (UCorvainSaveGame* Save = UCorvainSaveGame::Get(this))
	{
		Save->SetHoldDirtyRequests(true);
		HeldSaveGame = Save;
		WorldCleanupHandle = FWorldDelegates::OnWorldCleanup.AddUObject(this, &USystemSettingsMenu::HandleWorldCleanup);
	}
	Super::NativeOnInitialized();
}

// May run several times, as destruction can pass through more than one caller: the first call
// empties HeldSaveGame, so later ones find nothing to release.
void USystemSettingsMenu::ReleaseSaveRequests()
{
	FWorldDelegates::OnWorldCleanup.Remove(WorldCleanupHandle);
	WorldCleanupHandle.Reset();
	UCorvainSaveGame* Save = HeldSaveGame.Get();
	HeldSaveGame.Reset();
	if (IsValid(Save))
	{
		Save->SetHoldDirtyRequests(false);
	}
}

void USystemSettingsMenu::UnregisterFromHUD()
{
	ACorvainHUD* HUD = ACorvainHUD::Get(this);
	// The slot is emptied only when it holds this menu or a dead one, so a newer menu that has
	// registered itself meanwhile keeps its place.
	if (HUD != nullptr && (!IsValid(HUD->SettingsMenu) || HUD->SettingsMenu == this))
	{
		HUD->SettingsMenu = nullptr;
	}
}

void USystemSettingsMenu::NativeDestroyScreen()
{
	ReleaseSaveRequests();
	UnregisterFromHUD();
	Super::NativeDestroyScreen();
}

// A level change ends the world's screens without destroying them as screens: the held save
// requests still go out when the world is cleaned up, the widget is taken down or the object goes.
void USystemSettingsMenu::HandleWorldCleanup(UWorld* CleanedWorld)
{
	// The delegate fires for any world being cleaned up, so others must not end the hold.
	if (CleanedWorld == GetWorld())
	{
		ReleaseSaveRequests();
	}
}

void USystemSettingsMenu::NativeDestruct()
{
	ReleaseSaveRequests();
	Super::NativeDestruct();
}

void USystemSettingsMenu::BeginDestroy()
{
	ReleaseSaveRequests();
	Super::BeginDestroy();
}

void USystemSettingsMenu::NativeEnterScreen(const FZRNScreenEntry& Entry, bool bFreshEntry)
{
	// A press seen before the screen was left must not pair with a release after it is entered
	// again.
	bSystemMenuKeyDown = false;
	if (IsValid(HorizontalTabSwitcher))
	{
		// Runs on each entry, fresh or not, and before the current tab takes the focus, so pages
		// know their owner and have their options by then.
		for (UWidget* Child : HorizontalTabSwitcher->GetAllChildren())
		{
			if (USysSettingsTab* Tab = Cast<USysSettingsTab>(Child); IsValid(Tab))
			{
				Tab->OwningSysSettingsMenu = this;
				Tab->InitSettingOptions();
			}
		}
	}
	if (USysSettingsTab* Tab = GetCurrentTab())
	{
		Tab->UpdateFocus(true);
		if (Tab->IsNavigatingLeftPanel())
		{
			DisablePreview();
		}
		// Comes after DisablePreview, because Collapsed has to replace Hidden here for the preview
		// to take no space beside the binding pages.
		if (HorizontalTabIndex == 0 && Tab->IsRebindingVerticalTab())
		{
			SetPreviewSwitcherPresence(E_RequiredPreviewState::Collapsed);
		}
	}
	Super::NativeEnterScreen(Entry, bFreshEntry);
}

USysSettingsTab* USystemSettingsMenu::GetCurrentTab() const
{
	return IsValid(HorizontalTabSwitcher) ? Cast<USysSettingsTab>(HorizontalTabSwitcher->GetActiveWidget()) : nullptr;
}

int32 USystemSettingsMenu::GetHorizontalTabIndex() const
{
	return IsValid(HorizontalTabSwitcher) ? HorizontalTabSwitcher->GetActiveWidgetIndex() : 0;
}

void USystemSettingsMenu::SetHorizontalTabAtIndex(int32 Index)
{
	if (IsValid(HorizontalTabSwitcher))
	{
		HorizontalTabSwitcher->SetActiveWidgetIndex(Index);
	}
}

void USystemSettingsMenu::SetPreviewSwitcherPresence(E_RequiredPreviewState State)
{
	if (IsValid(OptionPreviewSwitcher))
	{
		OptionPreviewSwitcher->SetVisibility(PreviewVisibility(State));
	}
}

void USystemSettingsMenu::EnablePreview()
{
	SetPreviewSwitcherPresence(E_RequiredPreviewState::Visible);
}

void USystemSettingsMenu::DisablePreview()
{
	SetPreviewSwitcherPresence(E_RequiredPreviewState::Hidden);
}

FReply USystemSettingsMenu::NativeOnKeyDown(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent)
{
	// The base class runs first, so its handling happens even where a branch below returns
	// Unhandled in place of its reply.
	const FReply Reply = Super::NativeOnKeyDown(InGeometry, InKeyEvent);
	const int32 Index = GetHorizontalTabIndex();
	// Index is read before any switch. On tabs 5 to 7 the shoulder keys are passed over, but the
	// checks further down still apply.
	if (Index < 5 || Index > 7)
	{
		const bool bRight = IsMenuKeyOf(InKeyEvent, TEXT("MenuNavigateTabRight"));
		if (bRight || IsMenuKeyOf(InKeyEvent, TEXT("MenuNavigateTabLeft")))
		{
			// Fetched before the switch, since GetCurrentTab gives the new page afterwards. The
			// warning for tab 3 therefore goes to the page being left, once the new one is
			// showing.
			USysSettingsTab* LeftTab = GetCurrentTab();
			bRight ? OnShoulderRight() : OnShoulderLeft();
			if (Index == 3 && LeftTab != nullptr)
			{
				LeftTab->ApplyChangesWarning();
			}
			return FReply::Unhandled();
		}
	}
	if (IsMenuKeyOf(InKeyEvent, TEXT("Benchmark")) && Index == 4)
	{
		BP_BenchmarkPressed();
	}
	if (IsMenuKeyOf(InKeyEvent, TEXT("SystemMenu")))
	{
		bSystemMenuKeyDown = true;
		return FReply::Unhandled();
	}
	if (IsMenuKeyOf(InKeyEvent, TEXT("MenuBackOut")))
	{
		// Rebinding is noted at the press because the tab may have left that state by the release.
		// NativeOnKeyUp looks only at the flag, so this key stroke does not also close the menu.
		if (USysSettingsTab* Tab = GetCurrentTab(); IsValid(Tab) && Tab->isRebinding)
		{
			bSystemTabRebinding = true;
		}
	}
	return Reply;
}

FReply USystemSettingsMenu::NativeOnKeyUp(const FGeometry& InGeometry, const FKeyEvent& InKeyEvent)
{
	const bool bBackOut = IsMenuKeyOf(InKeyEvent, TEXT("MenuBackOut"));
	const bool bSystemMenu = IsMenuKeyOf(InKeyEvent, TEXT("SystemMenu"));
	if (bSystemTabRebinding && (bSystemMenu || bBackOut))
	{
		bSystemTabRebinding = false;
		return FReply::Unhandled();
	}
	// Tested before the system-menu key, so a key bound to both actions backs out. With exit
	// disabled the release falls through to the later checks.
	if (bBackOut && bIsExitEnabled)
	{
		OnCloseMenu();
		return FReply::Unhandled();
	}
	// Acts only if the press was seen by this screen, not on the tail of a key stroke begun
	// elsewhere.
	if (bSystemMenu && bSystemMenuKeyDown)
	{
		bSystemMenuKeyDown = false;
		OnSpecialRight();
		return FReply::Unhandled();
	}
	if (IsMenuKeyOf(InKeyEvent, TEXT("Benchmark")) && GetHorizontalTabIndex() == 4)
	{
		BP_BenchmarkReleased();
	}
	// Calls UUserWidget directly, so a key-up handler in the classes between does not run.
	return UUserWidget::NativeOnKeyUp(InGeometry, InKeyEvent);
}

// Index and page are set before GetCurrentTab is asked, so OnTabEntered reaches the new page.
// bTabChanged is true only when SetHorizontalTab gets the button of the tab already recorded; the
// other callers pass false.
void USystemSettingsMenu::ShowHorizontalTab(int32 NewIndex, bool bTabChanged)
{
	HorizontalTabIndex = NewIndex;
	SetHorizontalTabAtIndex(NewIndex);
	DisablePreview();
	UE_LOG(LogQuillark, Display, TEXT("UI: SystemSettingsMenu tab %d"), NewIndex);
	if (USysSettingsTab* Tab = GetCurrentTab())
	{
		Tab->OnTabEntered(bTabChanged);
	}
}

void USystemSettingsMenu::SwitchByShoulder(bool bLeft)
{
	const int32 Count = IsValid(HorizontalTabBox) ? HorizontalTabBox->GetChildrenCount() : 0;
	if (Count == 0)
	{
		return;
	}
	const int32 Old = HorizontalTabIndex;
	// Wraps at both ends: with 8 buttons, left from 0 gives 7 and right from 7 gives 0. The empty
	// row has returned above, so the left wrap cannot give -1.
	const int32 New = bLeft ? (Old == 0 ? Count - 1 : Old - 1) : (Old + 1 == Count ? 0 : Old + 1);
	ShowHorizontalTab(New, false);
	// Sent after the switch, so listeners find the new page showing and get the old index.
	OnShoulderPressed.Broadcast(bLeft, Old);
	// NativeOnKeyUp reports the benchmark release only on tab 4, so a key still held while leaving
	// that tab needs its release sent here. It is sent on each switch, pressed or not.
	BP_BenchmarkReleased();
}

void USystemSettingsMenu::OnShoulderLeft()
{
	SwitchByShoulder(true);
}

void USystemSettingsMenu::OnShoulderRight()
{
	SwitchByShoulder(false);
}

void USystemSettingsMenu::SetHorizontalTab(UWidget* newTabFocus)
{
	if (!IsValid(HorizontalTabBox))
	{
		return;
	}
	const int32 New = newTabFocus != nullptr ? HorizontalTabBox->GetChildIndex(newTabFocus) : INDEX_NONE;
	if (New == INDEX_NONE)
	{
		return;
	}
	const int32 Old = HorizontalTabIndex;
	// Must be taken before ShowHorizontalTab, which makes another page current.
	USysSettingsTab* LeftTab = GetCurrentTab();
	ShowHorizontalTab(New, Old == New);
	OnShoulderPressed.Broadcast(true, Old);
	BP_BenchmarkReleased();
	// Narrower than the shoulder path: the page left behind warns only if its vertical tab 0 was
	// open.
	if (Old == 3 && LeftTab != nullptr && LeftTab->GetVerticalTabIndex() == 0)
	{
		LeftTab->ApplyChangesWarning();
	}
}

void USystemSettingsMenu::GoBackToGraphicSettings()
{
	const int32 Old = HorizontalTabIndex;
	// Counted from the button row, so a button added at its end becomes the target of this jump.
	const int32 Last = (IsValid(HorizontalTabBox) ? HorizontalTabBox->GetChildrenCount() : 0) - 1;
	ShowHorizontalTab(Last, false);
	OnShoulderPressed.Broadcast(false, Old);
}

void USystemSettingsMenu::BP_RebindingBackOut()
{
	DisablePreview();
	// The page being left is put back on its left panel first; only then does tab 0 take over.
	if (USysSettingsTab* Tab = GetCurrentTab())
	{
		Tab->SetNavigationToLeftPanel();
		Tab->UpdateFocus(true);
	}
	ShowHorizontalTab(0, false);
}

void USystemSettingsMenu::BP_CloseMenu()
{
	OnCloseMenu();
}

void USystemSettingsMenu::CloseScreen()
{
	if (!bClosing && GetIsEnabled())
	{
		UE_LOG(LogQuillark, Display, TEXT("UI: SystemSettingsMenu closed"));
	}
	// The base version is named explicitly: a plain OnCloseMenu call would run the override below,
	// which calls this method.
	Super::OnCloseMenu();
}

// Backs out one step at a time: from a page's content to its left panel, and from the left panel
// out of the screen. Tabs 5 and 6 return to tab 0 instead of closing.
void USystemSettingsMenu::OnCloseMenu()
{
	if (bIsOnBootGraphicSettings)
	{
		EndBenchmark();
		return;
	}
	USysSettingsTab* Tab = GetCurrentTab();
	if (!IsValid(Tab))
	{
		return;
	}
	const int32 Index = GetHorizontalTabIndex();
	if (Tab->IsLeftHandVBoxCollapsed())
	{
		CloseScreen();
	}
	if (Tab->isRebinding)
	{
		return;
	}
	if (!Tab->IsNavigatingLeftPanel())
	{
		// Tab 6 only raises the warning here and keeps its panel and focus as they are.
		if (Index == 6)
		{
			Tab->ApplyChangesWarning();
			return;
		}
		// Unlike tab 6, these pages warn and then still step back to the left panel.
		if ((Index == 3 && Tab->GetVerticalTabIndex() == 0) || Index == 7)
		{
			Tab->ApplyChangesWarning();
		}
		if (Index == 0 && Tab->IsRebindingVerticalTab())
		{
			Tab->ApplyPreset();
		}
		DisablePreview();
		Tab->SetNavigationToLeftPanel();
		Tab->ResetLeftPanelVisuals();
		Tab->UpdateFocus(true);
		// For the other tabs the step to the left panel is the whole back-out; tab 5 goes on to
		// leave the page as well.
		if (Index != 5)
		{
			return;
		}
	}
	else if (Index != 5 && Index != 6)
	{
		CloseScreen();
		return;
	}
	// Reached by tab 5 from either panel and by tab 6 from its left panel.
	Tab->ApplyChangesWarning();
	ShowHorizontalTab(0, false);
}

void USystemSettingsMenu::UpdatePreview(USystemSettingBase* currentSetting)
{
	if (!IsValid(currentSetting) || !IsValid(OptionPreviewSwitcher))
	{
		return;
	}
	const TArray<UWidget*> Panels = OptionPreviewSwitcher->GetAllChildren();
	// The child's position is also its switcher index. The search stops at the first match;
	// without one, the panel shown before stays active.
	for (int32 Index = 0; Index < Panels.Num(); ++Index)
	{
		UBasePreviewSampleWidget* Panel = Cast<UBasePreviewSampleWidget>(Panels[Index]);
		if (Panel == nullptr || Panel->PreviewType != currentSetting->PreviewType)
		{
			continue;
		}
		OptionPreviewSwitcher->SetActiveWidgetIndex(Index);
		Panel->SetText(currentSetting->GetWidgetTitleText(), currentSetting->BodyTitle, currentSetting->BodyDescription);
		if (Panel->PreviewType == PreviewPanelType::Preview_Default)
		{
			// The cast gives null when the setting's image is no UTexture2D, and that null is
			// passed on.
			Panel->SetPreviewImage(Cast<UTexture2D>(currentSetting->DescriptionImage));
		}
		// The Execute_ form also reaches an implementation made in Blueprint, which a direct C++
		// call would miss.
		IPreviewSampleInterface::Execute_OnUpdatedPlayerProfileInfo(Panel);
		UE_LOG(LogQuillark, Display, TEXT("UI: preview %s for %s"), *ZRNUEnumToString(Panel->PreviewType), *currentSetting->GetName());
		return;
	}
}

// The static getters rest on the HUD's slot, so they give null before a menu has registered and
// after it has unregistered, as well as when the optional widget is not bound.
USystemSettingsMenu* USystemSettingsMenu::GetRegisteredMenu(const UObject* WorldContextObject)
{
	const ACorvainHUD* HUD = ACorvainHUD::Get(WorldContextObject);
	return HUD != nullptr ? HUD->SettingsMenu : nullptr;
}

UWidget* USystemSettingsMenu::GetKeyMappingsContainer(const UObject* WorldContextObject)
{
	const USystemSettingsMenu* Menu = GetRegisteredMenu(WorldContextObject);
	return Menu != nullptr ? Menu->KeyMappingsContainer : nullptr;
}

UWidget* USystemSettingsMenu::GetControllerOverridePreview(const UObject* WorldContextObject)
{
	const USystemSettingsMenu* Menu = GetRegisteredMenu(WorldContextObject);
	return Menu != nullptr ? Menu->ControllerOverridePreview : nullptr;
}

UWidget* USystemSettingsMenu::GetKeyboardOverridePreview(const UObject* WorldContextObject)
{
	const USystemSettingsMenu* Menu = GetRegisteredMenu(WorldContextObject);
	return Menu != nullptr ? Menu->KeyboardOverridePreview : nullptr;
}
