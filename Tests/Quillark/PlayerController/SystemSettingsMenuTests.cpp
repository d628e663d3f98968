// The settings screen: focus on a tab page, horizontal tabs, back-outs and the held save requests.
#include "Blueprint/WidgetTree.h"
#include "Components/CanvasPanel.h"
#include "Components/CanvasPanelSlot.h"
#include "Components/Image.h"
#include "Components/ScrollBox.h"
#include "Components/VerticalBox.h"
#include "Components/WidgetSwitcher.h"
#include "ControllerWorldTest.h"
#include "CorvainGameInstance.h"
#include "Engine/GameViewportClient.h"
#include "Engine/Texture2D.h"
#include "Game/Debug/BenchmarkManager.h"
#include "GameFramework/InputSettings.h"
#include "Input/Events.h"
#include "SettingsMenuTestTypes.h"
#include "UI/CorvainHUD.h"
#include "ZRNScreenManager.h"

namespace
{
// A page item of a fixed height, so that a short scroll box has to scroll.
constexpr float ItemHeight = 40.f;

// The events the screen raises for content, in order ("Tab1 ApplyPreset", "Menu EndBenchmark").
TArray<FString> GEvents;

// Overrides the named script events on the class itself, so every instance of it logs into GEvents
// as "object name, space, event". The overrides outlast the test, which is why TearDown has to
// take them off again.
void RecordEvents(UClass* Class, std::initializer_list<const TCHAR*> Names)
{
	for (const TCHAR* Name : Names)
	{
		// The lambda runs long after this loop, so it captures its own FString copy of the name.
		const FString Event(Name);
		Class->SetScriptOverride(FName(Name), [Event](UObject* Self, void*) { GEvents.Add(Self->GetName() + TEXT(" ") + Event); });
	}
}

// The keys of the menu actions, as the input settings map them.
const TPair<const TCHAR*, const TCHAR*> MenuKeys[] = {
	{TEXT("MenuNavigateTabRight"), TEXT("E")}, {TEXT("MenuNavigateTabLeft"), TEXT("Q")}, {TEXT("MenuBackOut"), TEXT("Escape")},
	{TEXT("SystemMenu"), TEXT("Tab")}, {TEXT("Benchmark"), TEXT("B")}, {TEXT("MenuSelect"), TEXT("Enter")}, {TEXT("MenuUnbind"), TEXT("U")},
	{TEXT("MenuNavigateDown"), TEXT("Down")}, {TEXT("MenuNavigateUp"), TEXT("Up")}, {TEXT("MenuApply"), TEXT("F")},
};

// Each test builds a menu with BuildMenu, shows it with Open, then calls the key and mouse
// handlers directly. Results are read from the widgets, from GEvents and from the Listener.
class FSettingsMenuTest : public FControllerWorldTest
{
protected:
	// StartWorld comes first because the controller, the screen manager and the save game used
	// below depend on it.
	virtual void SetUp() override
	{
		StartWorld(true);
		Controller->ClientSetHUD(ACorvainHUD::StaticClass());
		HUD = Controller->GetHUD<ACorvainHUD>();
		Viewport = NewObject<UGameViewportClient>(GEngine);
		// The engine's viewport pointer is global state. Open lays this viewport out by hand, and
		// TearDown clears the pointer.
		GEngine->GameViewport = Viewport;
		Screens = UZRNScreenManager::TryGetInstance(World);
		UInputSettings* Settings = UInputSettings::GetInputSettings();
		// The input settings object is shared by the whole process, so the real mappings are
		// copied here and put back in TearDown. Emptying the list leaves just the keys of MenuKeys
		// bound during a test.
		SavedMappings = Settings->ActionMappings;
		Settings->ActionMappings.Empty();
		for (const auto& Entry : MenuKeys)
		{
			Settings->AddActionMapping(FInputActionKeyMapping(FName(Entry.Key), FKey(Entry.Value)));
		}
		// GEvents is a global and would otherwise start with what the previous test left in it.
		GEvents.Reset();
		RecordEvents(USettingsTestTab::StaticClass(),
			{TEXT("ApplyChangesWarning"), TEXT("ApplyPreset"), TEXT("NavigateToPreset"), TEXT("TogglePreset"), TEXT("RestoreToDefault")});
		RecordEvents(USettingsTestMenu::StaticClass(), {TEXT("EndBenchmark"), TEXT("OnSpecialRight"), TEXT("BP_BenchmarkPressed")});
		Listener = NewObject<USettingsTestListener>(World);
		SaveGame()->OnSaveGameDirty.AddDynamic(Listener, &USettingsTestListener::HandleDirty);
	}

	// Undoes the process-wide changes of SetUp (mappings, script overrides, engine viewport)
	// before the base class takes the world down. It also runs after the test that has already
	// destroyed the world and set World to null.
	virtual void TearDown() override
	{
		UInputSettings::GetInputSettings()->ActionMappings = SavedMappings;
		for (UClass* Class : {USettingsTestTab::StaticClass(), USettingsTestMenu::StaticClass()})
		{
			// Every name is cleared on both classes, so this list need not know which class
			// recorded which event. A name added to SetUp must be added here too.
			for (const TCHAR* Name : {TEXT("ApplyChangesWarning"), TEXT("ApplyPreset"), TEXT("NavigateToPreset"), TEXT("TogglePreset"), TEXT("RestoreToDefault"),
					 TEXT("EndBenchmark"), TEXT("OnSpecialRight"), TEXT("BP_BenchmarkPressed")})
			{
				Class->SetScriptOverride(FName(Name), nullptr);
			}
		}
		Viewport->RemoveAllViewportWidgets();
		GEngine->GameViewport = nullptr;
		FControllerWorldTest::TearDown();
	}

	// A menu of Tabs horizontal tabs; each tab has three vertical tabs whose pages are, in a
	// 100-unit-high scroll box: a header, then Items[page] settings, then a header.
	USettingsTestMenu* BuildMenu(int32 Tabs, int32 SettingsPerPage = 3)
	{
		// CreateScreen makes the menu without showing it; Open pushes it later. Menu always points
		// to the menu built last, while TabsBuilt is appended to, so a test that builds again and
		// uses Tab() must reset TabsBuilt first.
		Menu = Cast<USettingsTestMenu>(Screens->CreateScreen(USettingsTestMenu::StaticClass(), Controller));
		UCanvasPanel* Root = Menu->WidgetTree->ConstructWidget<UCanvasPanel>();
		Menu->WidgetTree->RootWidget = Root;
		Menu->HorizontalTabBox = Menu->WidgetTree->ConstructWidget<UVerticalBox>();
		Menu->HorizontalTabSwitcher = Menu->WidgetTree->ConstructWidget<UWidgetSwitcher>();
		Menu->OptionPreviewSwitcher = Menu->WidgetTree->ConstructWidget<UWidgetSwitcher>();
		Root->AddChildToCanvas(Menu->HorizontalTabBox);
		UCanvasPanelSlot* PagesSlot = Root->AddChildToCanvas(Menu->HorizontalTabSwitcher);
		// With the slot's default anchors the last two offsets are a size: the pages get 600 by
		// 400 units.
		PagesSlot->SetOffsets(FMargin(0.f, 0.f, 600.f, 400.f));
		Root->AddChildToCanvas(Menu->OptionPreviewSwitcher);
		for (int32 Index = 0; Index < Tabs; ++Index)
		{
			USettingsTestSetting* Button = Menu->WidgetTree->ConstructWidget<USettingsTestSetting>(USettingsTestSetting::StaticClass(), FName(*FString::Printf(TEXT("Button%d"), Index)));
			// The flag tells the row's buttons from the settings on a page: SwitchTabByPress works
			// on a button and returns false for a setting.
			Button->bIsTabButton = true;
			Button->OwningSysSettingsMenu = Menu;
			Menu->HorizontalTabBox->AddChild(Button);
			// Button and page are added in the same pass, so child N of HorizontalTabBox, child N
			// of the switcher and TabsBuilt[N] belong together.
			TabsBuilt.Add(BuildTab(Index, SettingsPerPage));
			Menu->HorizontalTabSwitcher->AddChild(TabsBuilt.Last());
		}
		// The order matters to the preview test: the Graphics panel becomes index 0 of the
		// switcher and the Default panel index 1.
		for (PreviewPanelType Type : {PreviewPanelType::Preview_Graphics, PreviewPanelType::Preview_Default})
		{
			USettingsTestPreview* Panel = Menu->WidgetTree->ConstructWidget<USettingsTestPreview>();
			Panel->PreviewType = Type;
			Menu->OptionPreviewSwitcher->AddChild(Panel);
		}
		return Menu;
	}

	// Builds the tab in the menu's widget tree, so Menu must be set before the call. The names,
	// such as Tab1Page0Setting2, are what the events and failure messages show.
	USettingsTestTab* BuildTab(int32 Index, int32 SettingsPerPage)
	{
		USettingsTestTab* Tab = Menu->WidgetTree->ConstructWidget<USettingsTestTab>(USettingsTestTab::StaticClass(), FName(*FString::Printf(TEXT("Tab%d"), Index)));
		UCanvasPanel* Root = Tab->WidgetTree->ConstructWidget<UCanvasPanel>();
		Tab->WidgetTree->RootWidget = Root;
		UVerticalBox* Left = Tab->WidgetTree->ConstructWidget<UVerticalBox>();
		UWidgetSwitcher* Pages = Tab->WidgetTree->ConstructWidget<UWidgetSwitcher>();
		Root->AddChildToCanvas(Left);
		// The page area is 300 wide and 100 high. With three settings a page holds five items of
		// 40, that is 200 units, so it can scroll by at most 100.
		Root->AddChildToCanvas(Pages)->SetOffsets(FMargin(200.f, 0.f, 300.f, 100.f));
		Tab->SetPanels(Left, Pages);
		// The left panel and the page switcher are filled in step: vertical tab N opens page N.
		for (int32 Page = 0; Page < 3; ++Page)
		{
			USettingsTestSetting* Vertical =
				Tab->WidgetTree->ConstructWidget<USettingsTestSetting>(USettingsTestSetting::StaticClass(), FName(*FString::Printf(TEXT("Tab%dVertical%d"), Index, Page)));
			// The left panel explains nothing: the preview hides while it has the focus.
			Vertical->ExpectedPreviewState = E_RequiredPreviewState::Hidden;
			Left->AddChild(Vertical);
			UScrollBox* Scroll = Tab->WidgetTree->ConstructWidget<UScrollBox>();
			// The opening header is child 0, so setting N of a page is child N + 1. With three
			// settings the children are header 0, settings 1 to 3 and header 4.
			Scroll->AddChild(Tab->WidgetTree->ConstructWidget<USettingsTestHeader>());
			for (int32 Item = 0; Item < SettingsPerPage; ++Item)
			{
				USettingsTestSetting* Setting = Tab->WidgetTree->ConstructWidget<USettingsTestSetting>(
					USettingsTestSetting::StaticClass(), FName(*FString::Printf(TEXT("Tab%dPage%dSetting%d"), Index, Page, Item)));
				Setting->bIsSetting = true;
				Scroll->AddChild(Setting);
			}
			Scroll->AddChild(Tab->WidgetTree->ConstructWidget<USettingsTestHeader>());
			Pages->AddChild(Scroll);
		}
		return Tab;
	}

	// Pushes the built menu as a screen and lays the viewport out.
	void Open()
	{
		// The layout follows the push because the menu has to be in the viewport to get its
		// geometry, and the scroll checks depend on real sizes.
		Screens->PushScreen(Menu);
		Viewport->LayoutWidgets();
	}

	// Calls the target's own key handler, picked by its type, without routing through Slate:
	// nothing bubbles from a setting to its tab or menu. Target must be the current menu, a tab or
	// a setting, as the last cast is dereferenced unchecked.
	FReply Press(UUserWidget* Target, const TCHAR* Key, bool bRepeat = false)
	{
		const FKeyEvent Event(FKey(Key), 0, bRepeat);
		if (Target == Menu)
		{
			return Menu->NativeOnKeyDown(FGeometry(), Event);
		}
		if (USysSettingsTab* Tab = Cast<USysSettingsTab>(Target))
		{
			return Tab->NativeOnKeyDown(FGeometry(), Event);
		}
		return Cast<USystemSettingBase>(Target)->NativeOnKeyDown(FGeometry(), Event);
	}

	// Releases go to the menu, whose key-up handler does the backing out.
	void Release(const TCHAR* Key) { Menu->NativeOnKeyUp(FGeometry(), FKeyEvent(FKey(Key))); }

	USettingsTestTab* Tab(int32 Index) const { return TabsBuilt[Index]; }
	// Item is the child index in the scroll box with the headers counted, the same numbering as
	// ScrollBarIndex. Item 1 is therefore the first setting.
	UWidget* PageItem(int32 TabIndex, int32 Page, int32 Item) const { return Cast<UPanelWidget>(Tab(TabIndex)->GetPages()->GetChildAt(Page))->GetChildAt(Item); }
	ESlateVisibility Preview() const { return Menu->OptionPreviewSwitcher->GetVisibility(); }
	// The events raised since the last call, "Tab0 ApplyPreset", ...
	FString Events()
	{
		FString Out = FString::Join(GEvents, TEXT(", "));
		GEvents.Reset();
		return Out;
	}

	ACorvainHUD* HUD = nullptr;
	UGameViewportClient* Viewport = nullptr;
	UZRNScreenManager* Screens = nullptr;
	// These are raw pointers in a plain C++ object, so they keep nothing alive through a garbage
	// collection. A test that collects has to root what it still needs.
	USettingsTestMenu* Menu = nullptr;
	TArray<USettingsTestTab*> TabsBuilt;
	USettingsTestListener* Listener = nullptr;
	TArray<FInputActionKeyMapping> SavedMappings;
};
} // namespace

// A page of header, three settings, header is walked from end to end. Focus may rest on indexes 1
// to 3 alone; a step onto a header scrolls it into view and leaves the focus on a setting.
TEST_F(FSettingsMenuTest, PageFocusSkipsHeadersScrollingThemIntoView)
{
	BuildMenu(3);
	Open();
	Menu->SetHorizontalTab(Menu->HorizontalTabBox->GetChildAt(1));
	USettingsTestTab* Page = Tab(1);
	// The page starts with a header: the first setting takes the focus.
	ASSERT_TRUE(Page->SetFocusToTab(Page->GetLeftPanel()->GetChildAt(1)));
	EXPECT_EQ(Page->GetVerticalTabIndex(), 1);
	// Index 0 is the header, so the first setting is at 1.
	EXPECT_EQ(Page->ScrollBarIndex, 1);
	EXPECT_FALSE(Page->IsNavigatingLeftPanel());
	EXPECT_EQ(Page->GetCurrentSysSetting(), PageItem(1, 1, 1));
	// Visible because the focused setting leaves its preview state at the default, whereas the
	// vertical tabs ask for Hidden.
	EXPECT_EQ(Preview(), ESlateVisibility::SelfHitTestInvisible);

	// Down to the last setting, then once more onto the closing header: it is scrolled into view
	// and the focus stays on the setting above it.
	Viewport->LayoutWidgets();
	UScrollBox* Scroll = Cast<UScrollBox>(Page->GetPages()->GetChildAt(1));
	// Each press goes to the setting that has the focus at that moment: 1 to 2, then 2 to 3.
	Press(Cast<UUserWidget>(PageItem(1, 1, 1)), TEXT("Down"));
	Press(Cast<UUserWidget>(PageItem(1, 1, 2)), TEXT("Down"));
	EXPECT_EQ(Page->ScrollBarIndex, 3);
	// The scroll box has not moved yet, so the offset measured after the next press comes from the
	// header alone.
	EXPECT_FLOAT_EQ(Scroll->GetScrollOffset(), 0.f);
	Press(Cast<UUserWidget>(PageItem(1, 1, 3)), TEXT("Down"));
	EXPECT_EQ(Page->ScrollBarIndex, 3);
	// Five items of 40 make 200 units in a view of 100, so the end of the page is at offset 100.
	EXPECT_FLOAT_EQ(Scroll->GetScrollOffset(), 5 * ItemHeight - 100.f);

	// Up from the first setting onto the opening header: back to the first setting.
	Page->ScrollBarIndex = 1;
	Press(Cast<UUserWidget>(PageItem(1, 1, 1)), TEXT("Up"));
	EXPECT_EQ(Page->ScrollBarIndex, 1);

	// A page ending in two headers, the focus put on the last by content: the walk turns back
	// at the end and reaches the setting (it used to go between the two headers for ever).
	Cast<UScrollBox>(Page->GetPages()->GetChildAt(1))->AddChild(Page->WidgetTree->ConstructWidget<USettingsTestHeader>());
	// The page now has six children: header 0, settings 1 to 3, headers 4 and 5. From 5 the walk
	// has no further item below, so it turns and passes 4 to reach setting 3.
	Page->ScrollBarIndex = 5;
	Page->BP_UpdateFocus(true);
	EXPECT_EQ(Page->ScrollBarIndex, 3);
}

// Hovering sets the mouse-over flag at any time, but moves the focus only after a mouse button
// press on the page has made the mouse the input device.
TEST_F(FSettingsMenuTest, TheMouseFocusesASettingOnlyOnceAButtonPressMadeItTheInputDevice)
{
	BuildMenu(3);
	Open();
	Menu->SetHorizontalTab(Menu->HorizontalTabBox->GetChildAt(1));
	USettingsTestTab* Page = Tab(1);
	Page->SetFocusToTab(Page->GetLeftPanel()->GetChildAt(0));
	USystemSettingBase* Hovered = Cast<USystemSettingBase>(PageItem(1, 0, 3));
	const FPointerEvent Mouse(FVector2D(10.f, 10.f), FVector2D(10.f, 10.f), FKey(TEXT("LeftMouseButton")));

	// The enter event comes while the keyboard is still in use: the flag changes, the focus stays
	// on item 1.
	Hovered->NativeOnMouseEnter(FGeometry(), Mouse);
	EXPECT_TRUE(Hovered->bIsMouseOver);
	EXPECT_EQ(Page->ScrollBarIndex, 1) << "the keyboard is the input device";

	// The page sees the press in its preview handler. The hovered setting is not pressed itself;
	// its next mouse move takes the focus from 1 to 3.
	Page->NativeOnPreviewMouseButtonDown(FGeometry(), Mouse);
	Hovered->NativeOnMouseMove(FGeometry(), Mouse);
	EXPECT_EQ(Page->ScrollBarIndex, 3);
	EXPECT_EQ(Page->GetCurrentSysSetting(), Hovered);

	// A rebinding page keeps its focus whatever the mouse does.
	Page->isRebinding = true;
	// Pressing item 2 directly would normally move the focus there, but the rebinding page holds
	// it at 3.
	Cast<USystemSettingBase>(PageItem(1, 0, 2))->NativeOnMouseButtonDown(FGeometry(), Mouse);
	EXPECT_EQ(Page->ScrollBarIndex, 3);
	Hovered->NativeOnMouseLeave(Mouse);
	// Leaving clears the flag even while the page is rebinding.
	EXPECT_FALSE(Hovered->bIsMouseOver);
}

// A press that arrives while input is disabled is swallowed together with its auto-repeats, even
// those that come after input is enabled again. The next fresh press ends that state.
TEST_F(FSettingsMenuTest, AHeldKeyRepeatsExceptAfterAPressThatCameWhileInputWasDisabled)
{
	// Six settings take up indexes 1 to 6, so the moves to 3 and then 5 do not run into the
	// closing header.
	BuildMenu(3, 6);
	Open();
	Menu->SetHorizontalTab(Menu->HorizontalTabBox->GetChildAt(1));
	USettingsTestTab* Page = Tab(1);
	Page->SetFocusToTab(Page->GetLeftPanel()->GetChildAt(0));
	USystemSettingBase* Setting = Cast<USystemSettingBase>(PageItem(1, 0, 1));

	// Both events go to the setting at index 1, yet the focus goes 1, 2, 3: the step starts from
	// the page's ScrollBarIndex, not from the widget that got the key.
	Press(Setting, TEXT("Down"));
	Press(Setting, TEXT("Down"), true);
	EXPECT_EQ(Page->ScrollBarIndex, 3) << "a fresh press and its auto-repeat both move";

	// The disabled press and the two repeats after it leave the index at 3. The fresh press and
	// its repeat then take it to 4 and 5.
	Setting->DownInputDisabled = true;
	Press(Setting, TEXT("Down"));
	Setting->DownInputDisabled = false;
	Press(Setting, TEXT("Down"), true);
	Press(Setting, TEXT("Down"), true);
	EXPECT_EQ(Page->ScrollBarIndex, 3) << "repeats of the key pressed while disabled";
	Press(Setting, TEXT("Down"));
	Press(Setting, TEXT("Down"), true);
	EXPECT_EQ(Page->ScrollBarIndex, 5);

	// The same on the tab: a held select after a disabled press selects nothing.
	Page->SetNavigationToLeftPanel();
	// The tab has a disable flag of its own, apart from the one on the settings.
	Page->bDownInputDisabled = true;
	Press(Page, TEXT("Enter"));
	Page->bDownInputDisabled = false;
	Press(Page, TEXT("Enter"), true);
	EXPECT_TRUE(Page->IsNavigatingLeftPanel());
	Press(Page, TEXT("Enter"));
	EXPECT_FALSE(Page->IsNavigatingLeftPanel());
}

// The unbind key works on horizontal tab 6 and is ignored on tab 1, which stands for the others
// here. Eight tabs are built so that index 6 exists.
TEST_F(FSettingsMenuTest, UnbindActsOnlyOnTheUnbindingTab)
{
	BuildMenu(8);
	Open();
	for (int32 Index : {1, 6})
	{
		Menu->SetHorizontalTab(Menu->HorizontalTabBox->GetChildAt(Index));
		Press(Tab(Index), TEXT("U"));
		EXPECT_EQ(Tab(Index)->isUnbinding, Index == 6) << Index;
		// Unbinding also moves the navigation from the left panel into the page.
		EXPECT_EQ(Tab(Index)->IsNavigatingLeftPanel(), Index != 6) << Index;
	}
	// Not while a key is being rebound.
	Tab(6)->isUnbinding = false;
	// isUnbinding has just been reset, so the press below would set it again if the rebinding did
	// not block it.
	Tab(6)->isRebinding = true;
	Press(Tab(6), TEXT("U"));
	EXPECT_FALSE(Tab(6)->isUnbinding);
}

// The first horizontal tab picks its vertical tab when it is entered: 0 for the keyboard, 2 for a
// controller, and 0 again for a controller when the benchmark is returning to the boot graphics
// settings.
TEST_F(FSettingsMenuTest, EnteringTheFirstTabFollowsTheInputDeviceAndTheLeftPanel)
{
	BuildMenu(3);
	Open();
	UBenchmarkManager* Benchmark = UCorvainGameInstance::Get(World)->GetBenchmarkManager();
	ASSERT_NE(Benchmark, nullptr);
	struct FCase
	{
		const TCHAR* Name;
		bool bController;
		bool bReturningToBootGraphics;
		int32 VerticalTab;
	};
	const FCase Cases[] = {
		{TEXT("keyboard player"), false, false, 0},
		{TEXT("controller player"), true, false, 2},
		{TEXT("controller player back to the boot graphics"), true, true, 0},
	};
	for (const FCase& Case : Cases)
	{
		SaveGame()->bIsControllerUsed = Case.bController;
		Benchmark->bWantsToReturnToBootGraphicSettings = Case.bReturningToBootGraphics;
		// Each case starts from tab 1, so that the left shoulder enters tab 0 anew and the
		// vertical tab is chosen again.
		Menu->SetHorizontalTab(Menu->HorizontalTabBox->GetChildAt(1));
		Menu->OnShoulderLeft();
		EXPECT_EQ(Tab(0)->GetVerticalTabIndex(), Case.VerticalTab) << Case.Name;
		EXPECT_TRUE(Tab(0)->IsNavigatingLeftPanel()) << Case.Name;
	}
	Benchmark->bWantsToReturnToBootGraphicSettings = false;
	// The controller is still in use, so a vertical tab of 0 on tab 1 shows that the choice of 2
	// is not made there.
	SaveGame()->bIsControllerUsed = true;
	Menu->OnShoulderRight();
	EXPECT_EQ(Tab(1)->GetVerticalTabIndex(), 0) << "only the first tab";

	// A tab without a left panel is entered on its page.
	Tab(2)->GetLeftPanel()->SetVisibility(ESlateVisibility::Collapsed);
	// Moves from tab 1 to tab 2. With its left panel collapsed the page takes the navigation at
	// once, on index 1 because 0 is a header.
	Menu->OnShoulderRight();
	EXPECT_FALSE(Tab(2)->IsNavigatingLeftPanel());
	EXPECT_EQ(Tab(2)->ScrollBarIndex, 1);
}

// With three tabs, right from 2 goes to 0 and left from 0 goes to 2. Each change reports the index
// that was left, not the new one.
TEST_F(FSettingsMenuTest, ShouldersWrapAroundAndReportTheTabLeftBehind)
{
	BuildMenu(3);
	Open();
	Menu->OnShoulderPressed.AddDynamic(Listener, &USettingsTestListener::HandleShoulder);
	Menu->EnablePreview();
	// Selecting a tab directly broadcasts as well: this jump from 0 to 2 is the first entry, "left
	// from 0", in the list checked below.
	Menu->SetHorizontalTab(Menu->HorizontalTabBox->GetChildAt(2));
	// The preview is switched on before each shoulder press, so that finding it Hidden afterwards
	// proves the tab change hid it.
	Menu->EnablePreview();
	Menu->OnShoulderRight();
	EXPECT_EQ(Menu->GetHorizontalTabIndex(), 0);
	EXPECT_EQ(Preview(), ESlateVisibility::Hidden);
	Menu->EnablePreview();
	Menu->OnShoulderLeft();
	EXPECT_EQ(Menu->GetHorizontalTabIndex(), 2);
	// The public field and the getter must agree after every change of tab.
	EXPECT_EQ(Menu->HorizontalTabIndex, 2);
	EXPECT_EQ(Preview(), ESlateVisibility::Hidden);
	EXPECT_EQ(Listener->Shoulders, TArray<FString>({TEXT("left from 0"), TEXT("right from 2"), TEXT("left from 0")}));

	// A widget that is no button of the row changes nothing.
	Menu->SetHorizontalTab(PageItem(2, 0, 1));
	Menu->SetHorizontalTab(nullptr);
	EXPECT_EQ(Menu->GetHorizontalTabIndex(), 2);
	// The two calls above broadcast nothing either: the count is still three.
	EXPECT_EQ(Listener->Shoulders.Num(), 3);
	// A button's press, also through the button.
	EXPECT_TRUE(Cast<USystemSettingBase>(Menu->HorizontalTabBox->GetChildAt(1))->SwitchTabByPress());
	EXPECT_EQ(Menu->GetHorizontalTabIndex(), 1);
	EXPECT_FALSE(Cast<USystemSettingBase>(PageItem(1, 0, 1))->SwitchTabByPress()) << "a setting";
}

// On tabs 5, 6 and 7 the shoulder keys do nothing. Leaving tab 3 raises ApplyChangesWarning, on
// conditions that differ between a shoulder key and a direct selection.
TEST_F(FSettingsMenuTest, ShoulderKeysAreOffOnTheLastPagesAndLeavingTheApplyPageWarns)
{
	BuildMenu(8);
	Open();
	for (int32 Index : {5, 6, 7})
	{
		Menu->SetHorizontalTab(Menu->HorizontalTabBox->GetChildAt(Index));
		Press(Menu, TEXT("E"));
		Press(Menu, TEXT("Q"));
		EXPECT_EQ(Menu->GetHorizontalTabIndex(), Index);
		// SwitchTabByPress is called first, so it runs for all three tabs. For 5 and 6 it must
		// return false; for 7 its result is not checked.
		EXPECT_FALSE(Cast<USystemSettingBase>(Menu->HorizontalTabBox->GetChildAt(0))->SwitchTabByPress() && Index != 7) << Index;
		// Goes back to the tab under test, in case the button press left it.
		Menu->SetHorizontalTab(Menu->HorizontalTabBox->GetChildAt(Index));
	}
	Events();
	// The shoulder away from tab 3 warns whatever its vertical tab.
	Menu->SetHorizontalTab(Menu->HorizontalTabBox->GetChildAt(3));
	// Vertical tab 1 is chosen on purpose: the shoulder key has to warn even from there.
	Tab(3)->SetFocusToTab(Tab(3)->GetLeftPanel()->GetChildAt(1));
	Events();
	Press(Menu, TEXT("E"));
	EXPECT_EQ(Menu->GetHorizontalTabIndex(), 4);
	EXPECT_EQ(Events(), TEXT("Tab3 ApplyChangesWarning"));
	// A button press away from it only from its vertical tab 0.
	Menu->SetHorizontalTab(Menu->HorizontalTabBox->GetChildAt(3));
	Tab(3)->SetFocusToTab(Tab(3)->GetLeftPanel()->GetChildAt(1));
	Events();
	// The same vertical tab 1, but left by a direct selection: no warning.
	Menu->SetHorizontalTab(Menu->HorizontalTabBox->GetChildAt(1));
	EXPECT_EQ(Events(), TEXT(""));
	Menu->SetHorizontalTab(Menu->HorizontalTabBox->GetChildAt(3));
	// Tab 3 was entered again without choosing a vertical tab, so it is on 0 and this selection
	// warns.
	Menu->SetHorizontalTab(Menu->HorizontalTabBox->GetChildAt(1));
	EXPECT_EQ(Events(), TEXT("Tab3 ApplyChangesWarning"));
	// The benchmark key belongs to tab 4.
	Press(Menu, TEXT("B"));
	// The B pressed just above, on tab 1, must have raised nothing: the check below expects
	// exactly one event, the one from tab 4.
	Menu->SetHorizontalTab(Menu->HorizontalTabBox->GetChildAt(4));
	Press(Menu, TEXT("B"));
	EXPECT_EQ(Events(), FString(Menu->GetName()) + TEXT(" BP_BenchmarkPressed"));
}

// Each case places the focus on a page and releases Escape once or twice. The first release
// normally leads to the left panel, the second closes the screen or returns to the first tab.
TEST_F(FSettingsMenuTest, BackingOutGoesFromThePageToItsLeftPanelAndThenClosesByTab)
{
	struct FCase
	{
		// Horizontal and Vertical say where the case starts. Tabs has to be larger than
		// Horizontal, so cases on tabs 5 to 7 build eight.
		const TCHAR* Name;
		int32 Tabs;
		int32 Horizontal;
		int32 Vertical;
		FString FromPage;     // events of a back-out from the page
		bool bStaysOnPage;
		FString FromLeft;     // events of the back-out that follows, from the left panel
		int32 HorizontalAfter; // -1: the screen closed
	};
	const FCase Cases[] = {
		{TEXT("keyboard bindings"), 3, 0, 0, TEXT("Tab0 ApplyPreset"), false, TEXT(""), -1},
		{TEXT("controller bindings"), 3, 0, 2, TEXT("Tab0 ApplyPreset"), false, TEXT(""), -1},
		{TEXT("an ordinary page"), 3, 1, 1, TEXT(""), false, TEXT(""), -1},
		{TEXT("the apply page's first vertical tab"), 4, 3, 0, TEXT("Tab3 ApplyChangesWarning"), false, TEXT(""), -1},
		{TEXT("the apply page's second vertical tab"), 4, 3, 1, TEXT(""), false, TEXT(""), -1},
		{TEXT("tab 5 returns to the first tab at once"), 8, 5, 1, TEXT(""), false, TEXT("Tab5 ApplyChangesWarning"), 0},
		{TEXT("tab 6 only warns from its page"), 8, 6, 1, TEXT("Tab6 ApplyChangesWarning"), true, TEXT("Tab6 ApplyChangesWarning"), 0},
		{TEXT("tab 7 warns leaving its page"), 8, 7, 1, TEXT("Tab7 ApplyChangesWarning"), false, TEXT(""), -1},
	};
	for (const FCase& Case : Cases)
	{
		// BuildMenu appends to the list; without the reset Tab() would return the pages of the
		// first case's menu.
		TabsBuilt.Reset();
		BuildMenu(Case.Tabs);
		Open();
		Menu->SetHorizontalTab(Menu->HorizontalTabBox->GetChildAt(Case.Horizontal));
		USettingsTestTab* Page = Tab(Case.Horizontal);
		Page->SetFocusToTab(Page->GetLeftPanel()->GetChildAt(Case.Vertical));
		// Item 1 is the first setting. This makes sure that the page and not the left panel has
		// the navigation before the back-out.
		Page->SetFocusToSetting(PageItem(Case.Horizontal, Case.Vertical, 1), true);
		ASSERT_FALSE(Page->IsNavigatingLeftPanel()) << Case.Name;
		// Drops what entering the tab raised, so that the checks see the back-out's events alone.
		Events();
		Menu->EnablePreview();
		Release(TEXT("Escape"));
		// Tab 5 returns at once; its back-out already took it to the first tab.
		const bool bReturnedAtOnce = Case.Horizontal == 5;
		// For tab 5 the first release already does the whole way back, so its events are compared
		// with FromLeft. For the other tabs FromPage applies.
		EXPECT_EQ(Events(), bReturnedAtOnce ? Case.FromLeft : Case.FromPage) << Case.Name;
		EXPECT_EQ(!Page->IsNavigatingLeftPanel(), Case.bStaysOnPage) << Case.Name;
		EXPECT_FALSE(Menu->IsClosing()) << Case.Name;
		if (!bReturnedAtOnce)
		{
			// Tab 6 answers the first release with a warning and keeps the page. The test moves to
			// the left panel itself, so that the second release, which warns again and goes to tab
			// 0, can be checked.
			if (Case.bStaysOnPage)
			{
				Page->SetNavigationToLeftPanel();
			}
			// Tab 6 never left its page by backing out, so its preview is still on; on the other
			// tabs, going to the left panel hid it.
			EXPECT_EQ(Preview(), Case.bStaysOnPage ? ESlateVisibility::SelfHitTestInvisible : ESlateVisibility::Hidden) << Case.Name;
			Release(TEXT("Escape"));
			EXPECT_EQ(Events(), Case.FromLeft) << Case.Name;
		}
		EXPECT_EQ(Menu->IsClosing(), Case.HorizontalAfter < 0) << Case.Name;
		if (Case.HorizontalAfter >= 0)
		{
			EXPECT_EQ(Menu->GetHorizontalTabIndex(), Case.HorizontalAfter) << Case.Name;
			EXPECT_EQ(Menu->HorizontalTabIndex, Case.HorizontalAfter) << Case.Name;
		}
		// The next case pushes a menu of its own and must not find this one on the stack.
		Screens->PopAllScreens(true);
	}
}

// Backing out happens on the release of the key, while rebinding ends on the press. The menu
// therefore remembers on the press that a rebinding was running, and lets the matching release
// pass without effect.
TEST_F(FSettingsMenuTest, TheReleaseThatEndsARebindingBacksOutOfNothingAndBootGraphicsEndTheBenchmark)
{
	BuildMenu(3);
	Open();
	USettingsTestTab* Page = Tab(0);
	Page->SetFocusToTab(Page->GetLeftPanel()->GetChildAt(0));
	Page->isRebinding = true;
	// The press sets bSystemTabRebinding from the page's state, before content clears isRebinding.
	Press(Menu, TEXT("Escape"));
	EXPECT_TRUE(Menu->bSystemTabRebinding);
	Page->isRebinding = false; // content ends the rebinding on the press
	Events();
	// This release uses up the remembered state: the flag is cleared, the page keeps the
	// navigation and no event is raised.
	Release(TEXT("Escape"));
	EXPECT_FALSE(Menu->bSystemTabRebinding);
	EXPECT_FALSE(Page->IsNavigatingLeftPanel());
	EXPECT_EQ(Events(), TEXT(""));
	// With the flag gone, the next release backs out as usual and applies the preset.
	Release(TEXT("Escape"));
	EXPECT_TRUE(Page->IsNavigatingLeftPanel());
	EXPECT_EQ(Events(), TEXT("Tab0 ApplyPreset"));

	// Content leaves a rebinding page: back to the first tab's left panel.
	Menu->SetHorizontalTab(Menu->HorizontalTabBox->GetChildAt(2));
	Tab(2)->SetFocusToTab(Tab(2)->GetLeftPanel()->GetChildAt(1));
	Menu->BP_RebindingBackOut();
	EXPECT_TRUE(Tab(2)->IsNavigatingLeftPanel());
	EXPECT_EQ(Menu->GetHorizontalTabIndex(), 0);

	// The system-menu key raises its event on its own release.
	Press(Menu, TEXT("Tab"));
	Release(TEXT("Tab"));
	// A release without a press before it raises nothing, so the event appears once.
	Release(TEXT("Tab"));
	EXPECT_EQ(Events(), FString(Menu->GetName()) + TEXT(" OnSpecialRight"));

	Menu->bIsOnBootGraphicSettings = true;
	// In the boot graphics settings each release of Escape raises EndBenchmark instead of backing
	// out, so two releases give two events and the menu stays open.
	Release(TEXT("Escape"));
	Release(TEXT("Escape"));
	EXPECT_EQ(Events(), FString::Printf(TEXT("%s EndBenchmark, %s EndBenchmark"), *Menu->GetName(), *Menu->GetName()));
	EXPECT_FALSE(Menu->IsClosing());
	Menu->bIsOnBootGraphicSettings = false;
	Menu->GoBackToGraphicSettings();
	// The graphics settings are horizontal tab 2; the menu was on tab 0 before the call.
	EXPECT_EQ(Menu->GetHorizontalTabIndex(), 2);
}

// While the menu is up, each save request is passed on as 0, which holds it. Once the menu is
// gone, one request goes out with the highest priority seen: Medium (2), Immediate (4) and Low (1)
// give a single 4.
TEST_F(FSettingsMenuTest, SaveRequestsMadeWhileTheMenuIsUpMakeOneWriteAtTheHighestPriority)
{
	BuildMenu(3);
	Open();
	EXPECT_EQ(ACorvainHUD::GetSystemSettingsMenu(World), Menu);
	SaveGame()->MarkAsDirty(ESavePriority::Medium);
	SaveGame()->MarkAsDirty(ESavePriority::Immediate);
	SaveGame()->MarkAsDirty(ESavePriority::Low);
	EXPECT_EQ(Listener->Requests, TArray<int32>({0, 0, 0})) << "held";
	Screens->PopScreen(Menu);
	// The checks wait for a tick, so that the popped screen can finish going away.
	World->Tick(LEVELTICK_All, 1.f);
	EXPECT_EQ(Listener->Requests, TArray<int32>({0, 0, 0, 4}));
	EXPECT_EQ(ACorvainHUD::GetSystemSettingsMenu(World), nullptr);
	SaveGame()->MarkAsDirty(ESavePriority::Medium);
	// With no menu to hold it, Medium arrives directly as 2.
	EXPECT_EQ(Listener->Requests.Last(), 2) << "no longer held";
}

// The held request must also go out when the world is destroyed without the menu being popped.
TEST_F(FSettingsMenuTest, AMenuTornDownByALevelChangeStillPassesItsRequestsOn)
{
	BuildMenu(3);
	Open();
	// Fetched while the world still exists, since the save game is used again after the world is
	// gone.
	UCorvainSaveGame* Save = SaveGame();
	// The listener was created inside the world. Rooting it keeps it alive through the collection
	// below, so it can still record the last request.
	Listener->AddToRoot();
	Save->MarkAsDirty(ESavePriority::High);
	// A level change ends the world and its screens; none is destroyed as a screen.
	Menu = nullptr;
	TabsBuilt.Reset();
	World->DestroyWorld(false);
	// Cleared so that nothing in the fixture goes on using the destroyed world.
	World = nullptr;
	// 0 is the held request, 3 the High priority passed on as the world ended.
	EXPECT_EQ(Listener->Requests, TArray<int32>({0, 3}));
	CollectGarbage(RF_NoFlags);
	// Sent after the collection, to show that the hold does not depend on the menu object still
	// existing.
	Save->MarkAsDirty(ESavePriority::Low);
	EXPECT_EQ(Listener->Requests.Last(), 1) << "no longer held";
	Listener->RemoveFromRoot();
}

// The HUD refers to one settings menu at a time, the newest. Destroying an older one must not
// clear the reference to its successor.
TEST_F(FSettingsMenuTest, ASecondMenuKeepsItsRegistrationWhenTheFirstIsDestroyed)
{
	USettingsTestMenu* First = BuildMenu(3);
	// Each menu gets a container of its own, so the static getters below show by the widget they
	// return which menu answered.
	First->KeyMappingsContainer = First->HorizontalTabBox;
	Open();
	USettingsTestMenu* Second = BuildMenu(3);
	Second->KeyMappingsContainer = Second->HorizontalTabBox;
	Second->ControllerOverridePreview = Second->OptionPreviewSwitcher;
	// The second menu is created but never pushed, so registration happens on creation.
	EXPECT_EQ(HUD->SettingsMenu, Second);
	Screens->PopScreen(First);
	World->Tick(LEVELTICK_All, 1.f);
	EXPECT_EQ(HUD->SettingsMenu, Second);
	EXPECT_EQ(USystemSettingsMenu::GetKeyMappingsContainer(World), Second->HorizontalTabBox);
	EXPECT_EQ(USystemSettingsMenu::GetControllerOverridePreview(World), Second->OptionPreviewSwitcher);
	// The second menu was given no keyboard preview, and a null world context also yields null
	// instead of failing.
	EXPECT_EQ(USystemSettingsMenu::GetKeyboardOverridePreview(World), nullptr);
	EXPECT_EQ(USystemSettingsMenu::GetKeyMappingsContainer(nullptr), nullptr);
}

// UpdatePreview looks for the panel whose PreviewType equals the setting's and makes it active,
// filling in its title and description. Without a match, or without a setting, the active panel
// stays.
TEST_F(FSettingsMenuTest, ThePreviewShowsTheFirstPanelOfTheSettingsType)
{
	BuildMenu(3);
	Open();
	USystemSettingBase* Setting = Cast<USystemSettingBase>(PageItem(1, 0, 1));
	Setting->PreviewType = PreviewPanelType::Preview_Default;
	Setting->BodyTitle = FText::FromString(TEXT("Subheading"));
	Setting->BodyDescription = FText::FromString(TEXT("Description"));
	Menu->UpdatePreview(Setting);
	// Index 1 is the Default panel, by the order in which BuildMenu adds them.
	EXPECT_EQ(Menu->OptionPreviewSwitcher->GetActiveWidgetIndex(), 1);
	const USettingsTestPreview* Panel = Cast<USettingsTestPreview>(Menu->OptionPreviewSwitcher->GetChildAt(1));
	EXPECT_EQ(Panel->SubheadingText.ToString(), TEXT("Subheading"));
	EXPECT_EQ(Panel->DescriptionText.ToString(), TEXT("Description"));
	// A type without a panel leaves the preview as it was.
	Setting->PreviewType = PreviewPanelType::Preview_Language;
	Menu->UpdatePreview(Setting);
	EXPECT_EQ(Menu->OptionPreviewSwitcher->GetActiveWidgetIndex(), 1);
	Setting->PreviewType = PreviewPanelType::Preview_Graphics;
	Menu->UpdatePreview(Setting);
	EXPECT_EQ(Menu->OptionPreviewSwitcher->GetActiveWidgetIndex(), 0);
	// A null setting is accepted and leaves the Graphics panel active.
	Menu->UpdatePreview(nullptr);
	EXPECT_EQ(Menu->OptionPreviewSwitcher->GetActiveWidgetIndex(), 0);

	// The default panel shows the setting's picture; without one it hides the image, which keeps
	// its last picture.
	USettingsTestPreview* DefaultPanel = Cast<USettingsTestPreview>(Menu->OptionPreviewSwitcher->GetChildAt(1));
	DefaultPanel->PreviewImage = DefaultPanel->WidgetTree->ConstructWidget<UImage>();
	// The sides differ, so the size check below would notice a swapped width and height or a brush
	// that kept its default size.
	UTexture2D* Picture = UTexture2D::CreateTransient(64, 32);
	Setting->PreviewType = PreviewPanelType::Preview_Default;
	Setting->DescriptionImage = Picture;
	Menu->UpdatePreview(Setting);
	EXPECT_EQ(DefaultPanel->PreviewImage->Brush.GetResourceObject(), Picture);
	EXPECT_EQ(DefaultPanel->PreviewImage->Brush.GetImageSize(), FVector2D(64.f, 32.f));
	EXPECT_EQ(DefaultPanel->PreviewImage->GetVisibility(), ESlateVisibility::Visible);
	Setting->DescriptionImage = nullptr;
	Menu->UpdatePreview(Setting);
	EXPECT_EQ(DefaultPanel->PreviewImage->GetVisibility(), ESlateVisibility::Hidden);
	EXPECT_EQ(DefaultPanel->PreviewImage->Brush.GetResourceObject(), Picture);

	// The states a setting asks for.
	const TPair<E_RequiredPreviewState, ESlateVisibility> States[] = {{E_RequiredPreviewState::Visible, ESlateVisibility::SelfHitTestInvisible},
		{E_RequiredPreviewState::Hidden, ESlateVisibility::Hidden}, {E_RequiredPreviewState::Collapsed, ESlateVisibility::Collapsed},
		{static_cast<E_RequiredPreviewState>(7), ESlateVisibility::SelfHitTestInvisible}};
	for (const auto& State : States)
	{
		// The last row casts a raw 7, and expects it to show the preview just as Visible does.
		Menu->SetPreviewSwitcherPresence(State.Key);
		EXPECT_EQ(Preview(), State.Value) << int32(State.Key);
	}
}
