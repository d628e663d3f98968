// The panels' layouts, navigation between widgets, the pointer over buttons, rich text with a
// decorator, list entries and copies of widgets.
#include "Blueprint/IUserObjectListEntry.h"
#include "Blueprint/UserWidget.h"
#include "Blueprint/WidgetTree.h"
#include "Components/Button.h"
#include "Components/CanvasPanel.h"
#include "Components/CanvasPanelSlot.h"
#include "Components/GridPanel.h"
#include "Components/GridSlot.h"
#include "Components/HorizontalBox.h"
#include "Components/HorizontalBoxSlot.h"
#include "Components/ListView.h"
#include "Components/Overlay.h"
#include "Components/OverlaySlot.h"
#include "Components/RichTextBlock.h"
#include "Components/ScrollBox.h"
#include "Components/SizeBox.h"
#include "Components/TextBlock.h"
#include "Components/VerticalBox.h"
#include "Components/VerticalBoxSlot.h"
#include "Components/WidgetSwitcher.h"
#include "Engine/GameEngine.h"
#include "Engine/GameViewportClient.h"
#include "Engine/World.h"
#include "Framework/Application/SlateApplication.h"
#include "UMGTestWidgets.h"
#include "UObject/ObjectDuplication.h"
#include "UObject/Package.h"
#include "Widgets/Input/SRichTextHyperlink.h"

#include <gtest/gtest.h>

namespace
{
	// Fixture that runs widgets without a whole game: a bare world as their outer, an engine that
	// is never started, and a viewport client that the tests lay out and feed with pointer input
	// by hand. Nothing ticks by itself, so a test must ask for a layout before it reads positions
	// or sends the pointer.
	class FUMGPanelTest : public ::testing::Test
	{
	protected:
		virtual void SetUp() override
		{
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("UMGPanelMap"));
			Engine = NewObject<UGameEngine>(GetTransientPackage());
			// The root set keeps the engine alive through a garbage collection, and the viewport
			// stays reachable through GameViewport.
			Engine->AddToRoot();
			GEngine = Engine;
			Viewport = NewObject<UGameViewportClient>(Engine);
			Engine->GameViewport = Viewport;
			// The Slate application is one shared object that outlives each test, so focus, hover
			// and capture are cleared here as well as in TearDown.
			FSlateApplication::Get().ResetUserState();
		}

		virtual void TearDown() override
		{
			// The widgets leave the screen while the viewport, the engine and the world still
			// exist. GEngine is cleared before the engine loses its root, so it never points at a
			// collected object, and the collection comes last, when the root and the world are
			// gone.
			Viewport->RemoveAllViewportWidgets();
			FSlateApplication::Get().ResetUserState();
			GEngine = nullptr;
			Engine->RemoveFromRoot();
			World->DestroyWorld(false);
			CollectGarbage(RF_NoFlags);
		}

		// A user widget on the viewport whose root canvas holds Content at Offsets.
		UUMGTestUserWidget* Show(UWidget* Content, const FMargin& Offsets)
		{
			UUMGTestUserWidget* Widget = CreateWidget<UUMGTestUserWidget>(World, UUMGTestUserWidget::StaticClass());
			UCanvasPanel* Root = NewObject<UCanvasPanel>(Widget->WidgetTree);
			Widget->WidgetTree->RootWidget = Root;
			// The slot keeps its default anchors, so the margin reads as left, top, width and
			// height: (0, 0, 320, 40) is a box of 320 by 40 in the corner.
			Root->AddChildToCanvas(Content)->SetOffsets(Offsets);
			Widget->AddToViewport();
			// Cached geometry is filled in by the layout pass. Without this call, Position and
			// Size would not yet describe the new content.
			Viewport->LayoutWidgets();
			return Widget;
		}

		template <class T>
		T* Make(UObject* Outer = nullptr)
		{
			// The cast gives both branches of the conditional the same pointer type. With no outer
			// given, the object belongs to the test's world.
			return NewObject<T>(Outer != nullptr ? Outer : static_cast<UObject*>(World));
		}

		UTextBlock* Text(const TCHAR* Content, int32 Size = 10)
		{
			UTextBlock* Block = Make<UTextBlock>();
			Block->SetText(FText::FromString(Content));
			Block->Font.Size = Size;
			return Block;
		}

		// Position is absolute, but Show puts a full-screen canvas at the origin, so for content
		// at offset (0, 0) it equals the position inside that content. Both helpers read the last
		// layout and do not start one.
		static FVector2D Position(const UWidget* Widget) { return Widget->GetCachedGeometry().GetAbsolutePosition(); }
		static FVector2D Size(const UWidget* Widget) { return Widget->GetCachedGeometry().GetLocalSize(); }

		UWorld* World = nullptr;
		UGameEngine* Engine = nullptr;
		UGameViewportClient* Viewport = nullptr;
	};
}

// Covers the two size rules along a box and the alignment across it, first in a row and then in a
// column.
TEST_F(FUMGPanelTest, BoxesShareTheirLengthAmongAutomaticAndFillChildren)
{
	// "ab" at size 10 wants 12 x 12.
	UHorizontalBox* Row = Make<UHorizontalBox>();
	UTextBlock* Fixed = Text(TEXT("ab"));
	UTextBlock* One = Text(TEXT("ab"));
	UTextBlock* Two = Text(TEXT("ab"));
	UHorizontalBoxSlot* FixedSlot = Row->AddChildToHorizontalBox(Fixed);
	// FMargin(4, 0) is 4 left and right and 0 above and below, so this child uses 4 + 12 + 4 = 20
	// of the row's length.
	FixedSlot->SetPadding(FMargin(4.f, 0.f));
	FixedSlot->SetVerticalAlignment(VAlign_Center);
	Row->AddChildToHorizontalBox(One)->SetSize(FSlateChildSize(ESlateSizeRule::Fill));
	FSlateChildSize Double(ESlateSizeRule::Fill);
	Double.Value = 2.f;
	Row->AddChildToHorizontalBox(Two)->SetSize(Double);
	Show(Row, FMargin(0.f, 0.f, 320.f, 40.f));
	// The desired size ignores the fill weights: 20 + 12 + 12 = 44. They matter when the row is
	// given its real 320.
	EXPECT_EQ(Row->GetDesiredSize(), FVector2D(44.f, 12.f));
	// The x is the left padding, and the y comes from centring: (40 - 12) / 2 = 14.
	EXPECT_EQ(Position(Fixed), FVector2D(4.f, 14.f));
	EXPECT_EQ(Size(Fixed), FVector2D(12.f, 12.f));
	// 320 - 20 for the automatic child: a third and two thirds.
	EXPECT_EQ(Position(One), FVector2D(20.f, 0.f));
	EXPECT_EQ(Size(One), FVector2D(100.f, 40.f));
	EXPECT_EQ(Position(Two), FVector2D(120.f, 0.f));
	EXPECT_EQ(Size(Two), FVector2D(200.f, 40.f));

	// A collapsed child takes no room.
	UVerticalBox* Column = Make<UVerticalBox>();
	UTextBlock* Top = Text(TEXT("ab"));
	UTextBlock* Gone = Text(TEXT("ab"));
	UTextBlock* Bottom = Text(TEXT("ab"));
	Column->AddChildToVerticalBox(Top);
	Column->AddChildToVerticalBox(Gone);
	Column->AddChildToVerticalBox(Bottom)->SetHorizontalAlignment(HAlign_Right);
	Gone->SetVisibility(ESlateVisibility::Collapsed);
	Show(Column, FMargin(0.f, 0.f, 100.f, 100.f));
	EXPECT_EQ(Column->GetDesiredSize(), FVector2D(12.f, 24.f));
	// Right aligned in a width of 100: 100 - 12 = 88. The y is 12 rather than 24 because the
	// collapsed child adds no height.
	EXPECT_EQ(Position(Bottom), FVector2D(88.f, 12.f));
}

TEST_F(FUMGPanelTest, OverlayGridSizeBoxSwitcherAndScrollBoxPlaceTheirChildren)
{
	UOverlay* Overlay = Make<UOverlay>();
	UTextBlock* Centred = Text(TEXT("ab"));
	UOverlaySlot* CentredSlot = Overlay->AddChildToOverlay(Centred);
	CentredSlot->SetHorizontalAlignment(HAlign_Center);
	CentredSlot->SetVerticalAlignment(VAlign_Bottom);
	Show(Overlay, FMargin(0.f, 0.f, 100.f, 50.f));
	// Centred across: (100 - 12) / 2 = 44. At the bottom: 50 - 12 = 38.
	EXPECT_EQ(Position(Centred), FVector2D(44.f, 38.f));

	UGridPanel* Grid = Make<UGridPanel>();
	UTextBlock* Wide = Text(TEXT("abcdefghij"));
	UTextBlock* Cell = Text(TEXT("ab"));
	Grid->AddChildToGrid(Wide, 0, 0);
	Grid->AddChildToGrid(Cell, 1, 1);
	Show(Grid, FMargin(0.f, 0.f, 200.f, 100.f));
	// Column 0 is as wide as its ten characters, 60, and column 1 adds 12, which makes 72. Two
	// rows of 12 make 24. The second cell therefore starts at (60, 12).
	EXPECT_EQ(Grid->GetDesiredSize(), FVector2D(72.f, 24.f));
	EXPECT_EQ(Position(Cell), FVector2D(60.f, 12.f));

	USizeBox* Box = Make<USizeBox>();
	Box->SetWidthOverride(80.f);
	Box->SetMaxDesiredHeight(5.f);
	Box->SetContent(Text(TEXT("ab")));
	Show(Box, FMargin(0.f, 0.f, 10.f, 10.f));
	// The override replaces the text's width of 12 and the maximum cuts its height from 12 to 5.
	// The slot of 10 x 10 has no part in the desired size.
	EXPECT_EQ(Box->GetDesiredSize(), FVector2D(80.f, 5.f));

	UWidgetSwitcher* Switcher = Make<UWidgetSwitcher>();
	UTextBlock* First = Text(TEXT("a"));
	UTextBlock* Second = Text(TEXT("abcd"));
	Switcher->AddChild(First);
	Switcher->AddChild(Second);
	// Index 5 is past the end of two children, so the last one, at index 1, becomes active.
	Switcher->SetActiveWidgetIndex(5);
	EXPECT_EQ(Switcher->GetActiveWidget(), Second) << "clamped";
	Show(Switcher, FMargin(0.f, 0.f, 100.f, 100.f));
	EXPECT_EQ(Switcher->GetDesiredSize(), FVector2D(24.f, 12.f));
	// The active child gets the switcher's whole area, not its desired 24 x 12.
	EXPECT_EQ(Size(Second), FVector2D(100.f, 100.f));

	UScrollBox* Scroll = Make<UScrollBox>();
	TArray<UTextBlock*> Lines;
	for (int32 Index = 0; Index < 10; ++Index)
	{
		Lines.Add(Text(TEXT("line")));
		Scroll->AddChild(Lines.Last());
	}
	Show(Scroll, FMargin(0.f, 0.f, 100.f, 36.f));
	// Ten lines of 12 make 120, and 36 of that is visible: 120 - 36 = 84 is the furthest offset.
	EXPECT_FLOAT_EQ(Scroll->GetScrollOffsetOfEnd(), 84.f);
	Scroll->ScrollWidgetIntoView(Lines[5], false, 2.f);
	EXPECT_FLOAT_EQ(Scroll->GetScrollOffset(), 72.f + 2.f - 36.f);
	Viewport->LayoutWidgets();
	Scroll->ScrollWidgetIntoView(Lines[1], false, 0.f);
	EXPECT_FLOAT_EQ(Scroll->GetScrollOffset(), 12.f);
	Scroll->SetScrollOffset(1000.f);
	// An offset past the end is held at 84.
	EXPECT_FLOAT_EQ(Scroll->GetScrollOffset(), 84.f);
}

// Follows the focus through three buttons by their rules alone. No layout is run, so the buttons'
// places on screen play no part.
TEST_F(FUMGPanelTest, ExplicitAndCustomRulesMoveFocusAndAFocusedWidgetTakenAwayLosesIt)
{
	UUMGTestUserWidget* Menu = CreateWidget<UUMGTestUserWidget>(World, UUMGTestUserWidget::StaticClass());
	UVerticalBox* Column = Menu->WidgetTree->ConstructWidget<UVerticalBox>();
	Menu->WidgetTree->RootWidget = Column;
	UButton* Top = Menu->WidgetTree->ConstructWidget<UButton>();
	UButton* Middle = Menu->WidgetTree->ConstructWidget<UButton>();
	UButton* Bottom = Menu->WidgetTree->ConstructWidget<UButton>();
	for (UButton* Button : {Top, Middle, Bottom})
	{
		Column->AddChildToVerticalBox(Button);
	}
	Top->SetNavigationRuleExplicit(EUINavigation::Down, Middle);
	Middle->SetNavigationRuleBase(EUINavigation::Down, EUINavigationRuleSetting::Stop);
	// The menu goes on the viewport before the focus is set, since focus belongs to the Slate
	// widgets built for it.
	Menu->AddToViewport();
	Top->SetKeyboardFocus();
	FSlateApplication& Slate = FSlateApplication::Get();
	EXPECT_TRUE(Slate.ProcessKeyDownEvent(FKeyEvent(FKey(TEXT("Down")))));
	EXPECT_TRUE(Middle->HasKeyboardFocus());
	// A Stop rule still answers the key, so the result is true although the focus stays where it
	// was. With no rule for the direction, as for Up, the result is false.
	EXPECT_TRUE(Slate.ProcessKeyDownEvent(FKeyEvent(FKey(TEXT("Down"))))) << "stopped: the key is used";
	EXPECT_TRUE(Middle->HasKeyboardFocus());
	EXPECT_FALSE(Slate.ProcessKeyDownEvent(FKeyEvent(FKey(TEXT("Up"))))) << "no rule: the game gets it";

	// The focus is dropped with the widget and does not pass to one of the other buttons.
	Middle->RemoveFromParent();
	EXPECT_FALSE(Slate.GetKeyboardFocusedWidget().IsValid());
	EXPECT_FALSE(Middle->HasKeyboardFocus());
}

TEST_F(FUMGPanelTest, ThePointerHitsTheTopmostButtonWhichClicksAndHovers)
{
	UUMGTestUserWidget* Menu = CreateWidget<UUMGTestUserWidget>(World, UUMGTestUserWidget::StaticClass());
	UCanvasPanel* Root = Menu->WidgetTree->ConstructWidget<UCanvasPanel>();
	Menu->WidgetTree->RootWidget = Root;
	UButton* Under = Menu->WidgetTree->ConstructWidget<UButton>();
	UButton* Over = Menu->WidgetTree->ConstructWidget<UButton>();
	UCanvasPanelSlot* OverSlot = Root->AddChildToCanvas(Over);
	OverSlot->SetOffsets(FMargin(100.f, 100.f, 50.f, 50.f));
	// Over is added first and would lie beneath Under by order of adding. The higher Z order puts
	// it on top.
	OverSlot->SetZOrder(1);
	Root->AddChildToCanvas(Under)->SetOffsets(FMargin(100.f, 100.f, 200.f, 200.f));
	Menu->AddToViewport();
	Viewport->LayoutWidgets();
	Over->OnClicked.AddDynamic(Menu, &UUMGTestUserWidget::HandleClicked);
	Over->OnHovered.AddDynamic(Menu, &UUMGTestUserWidget::HandleHovered);

	// (120, 120) lies in both buttons, as Over covers 100 to 150 and Under 100 to 300. (250, 250)
	// further down lies in Under alone.
	Viewport->InputMouseMove(FVector2D(120.f, 120.f));
	EXPECT_TRUE(Over->IsHovered());
	EXPECT_TRUE(Viewport->InputMouseButton(FVector2D(120.f, 120.f), FKey(TEXT("LeftMouseButton")), IE_Pressed));
	EXPECT_TRUE(Over->IsPressed());
	// The release lands one unit away but still inside Over, so it completes the click.
	EXPECT_TRUE(Viewport->InputMouseButton(FVector2D(121.f, 121.f), FKey(TEXT("LeftMouseButton")), IE_Released));
	EXPECT_EQ(Menu->Clicks, 1);
	EXPECT_EQ(Menu->Hovers, 1);
	Viewport->InputMouseMove(FVector2D(250.f, 250.f));
	EXPECT_FALSE(Over->IsHovered());
	EXPECT_TRUE(Under->IsHovered());

	// A click whose handler takes the whole menu off the screen.
	Menu->bRemoveOnEvent = true;
	Viewport->InputMouseButton(FVector2D(120.f, 120.f), FKey(TEXT("LeftMouseButton")), IE_Pressed);
	Viewport->InputMouseButton(FVector2D(120.f, 120.f), FKey(TEXT("LeftMouseButton")), IE_Released);
	EXPECT_EQ(Menu->Clicks, 2);
	EXPECT_EQ(Viewport->GetNumViewportWidgets(), 0);
	EXPECT_FALSE(Over->GetCachedWidget().IsValid());
	// A frame after the removal must cope with the widgets being gone.
	Viewport->Tick(0.1f);
	EXPECT_FALSE(Viewport->InputMouseButton(FVector2D(120.f, 120.f), FKey(TEXT("LeftMouseButton")), IE_Pressed)) << "nothing left to hit";
}

TEST_F(FUMGPanelTest, APressIsPreviewedFromTheOuterWidgetDownAndAHandledPreviewKeepsItFromTheButton)
{
	// The names matter: the widgets write GetName() into Keys, and the expected strings begin with
	// them.
	UUMGTestUserWidget* Outer = CreateWidget<UUMGTestUserWidget>(World, UUMGTestUserWidget::StaticClass(), TEXT("Outer"));
	UCanvasPanel* Root = Outer->WidgetTree->ConstructWidget<UCanvasPanel>();
	Outer->WidgetTree->RootWidget = Root;
	UUMGTestUserWidget* Inner = CreateWidget<UUMGTestUserWidget>(Outer, UUMGTestUserWidget::StaticClass(), TEXT("Inner"));
	Inner->WidgetTree->RootWidget = Inner->WidgetTree->ConstructWidget<UCanvasPanel>();
	Root->AddChildToCanvas(Inner)->SetOffsets(FMargin(0.f, 0.f, 400.f, 400.f));
	UButton* Button = Inner->WidgetTree->ConstructWidget<UButton>();
	Cast<UCanvasPanel>(Inner->WidgetTree->RootWidget)->AddChildToCanvas(Button)->SetOffsets(FMargin(100.f, 100.f, 50.f, 50.f));
	Outer->AddToViewport();
	Viewport->LayoutWidgets();

	EXPECT_TRUE(Viewport->InputMouseButton(FVector2D(120.f, 120.f), FKey(TEXT("LeftMouseButton")), IE_Pressed));
	// Each widget logs the press once on its way from Outer to Inner, and both answer unhandled
	// because bHandlePreview is still false.
	EXPECT_EQ(Outer->Keys, TArray<FString>({TEXT("Outer preview LeftMouseButton")}));
	EXPECT_EQ(Inner->Keys, TArray<FString>({TEXT("Inner preview LeftMouseButton")}));
	EXPECT_TRUE(Button->IsPressed()) << "unhandled previews leave the press to the button";
	Viewport->InputMouseButton(FVector2D(120.f, 120.f), FKey(TEXT("LeftMouseButton")), IE_Released);

	// The logs are emptied so that what follows counts the second press alone.
	Outer->Keys.Reset();
	Inner->Keys.Reset();
	Outer->bHandlePreview = true;
	Outer->HandledKey = TEXT("LeftMouseButton");
	EXPECT_TRUE(Viewport->InputMouseButton(FVector2D(120.f, 120.f), FKey(TEXT("LeftMouseButton")), IE_Pressed));
	EXPECT_TRUE(Inner->Keys.IsEmpty()) << "the outer widget's preview stopped it";
	EXPECT_FALSE(Button->IsPressed());
	Viewport->InputMouseButton(FVector2D(120.f, 120.f), FKey(TEXT("LeftMouseButton")), IE_Released);
	// The one entry is the press. The release before this line added nothing.
	EXPECT_EQ(Outer->Keys.Num(), 1) << "a release is not previewed";
}

TEST_F(FUMGPanelTest, RichTextRunsTakeTheirStyleOrBecomeTheDecoratorsWidgets)
{
	URichTextBlock* Rich = Make<URichTextBlock>();
	// Size 10 gives the 6 units a character that the positions below are worked out from.
	Rich->DefaultTextStyle.Font.Size = 10;
	// The decorator class must be there before the text is set, for it decides that the "url" run
	// becomes a widget instead of plain text.
	Rich->DecoratorClasses.Add(UUMGTestLinkDecorator::StaticClass());
	Rich->SetText(FText::FromString(TEXT("Go to <url link=\"https://example.org\">the site</> now")));
	Show(Rich, FMargin(0.f, 0.f, 600.f, 40.f));
	ASSERT_EQ(Rich->GetDecoratorWidgets().Num(), 1);
	const TSharedRef<SRichTextHyperlink> Link = StaticCastSharedRef<SRichTextHyperlink>(Rich->GetDecoratorWidgets()[0]);
	EXPECT_EQ(Link->GetText().ToString(), FString(TEXT("the site")));
	// "Go to " is six characters at 6 units each: the link starts after them.
	EXPECT_EQ(Link->GetCachedGeometry().GetAbsolutePosition(), FVector2D(36.f, 0.f));
	// The run's markup takes no room: 18 visible characters at 6 units make 108.
	EXPECT_EQ(Rich->GetDesiredSize(), FVector2D((6 + 8 + 4) * 6.f, 12.f));
	// The link covers x from 36 to 36 + 8 * 6 = 84, so 40 is inside it.
	Viewport->InputMouseMove(FVector2D(40.f, 5.f));
	EXPECT_TRUE(Link->IsHovered());
	EXPECT_TRUE(Link->GetViewModel()->IsHovered());
	Viewport->InputMouseButton(FVector2D(40.f, 5.f), FKey(TEXT("LeftMouseButton")), IE_Pressed);
	Viewport->InputMouseButton(FVector2D(40.f, 5.f), FKey(TEXT("LeftMouseButton")), IE_Released);
	// The address travels from the run's "link" attribute through the decorator's click handler
	// into this static string.
	EXPECT_EQ(UUMGTestLinkDecorator::LastClicked, FString(TEXT("https://example.org")));
}

TEST_F(FUMGPanelTest, AListViewReusesItsEntriesAndTellsThemTheirItems)
{
	UListView* List = Make<UListView>();
	List->EntryWidgetClass = UUMGTestListEntry::StaticClass();
	// The items are merely objects to tell apart. The entry class serves here as a handy UObject,
	// and these two are not the entries shown.
	UObject* A = Make<UUMGTestListEntry>();
	UObject* B = Make<UUMGTestListEntry>();
	List->SetListItems({A, B});
	Show(List, FMargin(0.f, 0.f, 100.f, 100.f));
	TArray<UUserWidget*> Entries = List->GetDisplayedEntryWidgets();
	ASSERT_EQ(Entries.Num(), 2);
	EXPECT_EQ(Cast<IUserObjectListEntry>(Entries[1])->GetListItem(), B);
	List->SetListItems({B});
	ASSERT_EQ(List->GetDisplayedEntryWidgets().Num(), 1);
	EXPECT_EQ(List->GetDisplayedEntryWidgets()[0], Entries[0]) << "reused";
	// The first entry was given A, then B when the list shrank to one item, which makes two calls
	// on the same widget.
	EXPECT_EQ(Cast<UUMGTestListEntry>(Entries[0])->ItemsSet, 2);
}

TEST_F(FUMGPanelTest, ACopyOfAUserWidgetHasItsOwnTree)
{
	UUMGTestUserWidget* Widget = CreateWidget<UUMGTestUserWidget>(World, UUMGTestUserWidget::StaticClass());
	// Named widgets let the copy's label be found by name in its own tree.
	UCanvasPanel* Root = Widget->WidgetTree->ConstructWidget<UCanvasPanel>(UCanvasPanel::StaticClass(), TEXT("Root"));
	Widget->WidgetTree->RootWidget = Root;
	UTextBlock* Label = Widget->WidgetTree->ConstructWidget<UTextBlock>(UTextBlock::StaticClass(), TEXT("Label"));
	Root->AddChildToCanvas(Label)->SetZOrder(3);
	UUMGTestUserWidget* Copy = Cast<UUMGTestUserWidget>(StaticDuplicateObject(Widget, World));
	ASSERT_NE(Copy, nullptr);
	UTextBlock* CopiedLabel = Copy->WidgetTree->FindWidget<UTextBlock>(TEXT("Label"));
	ASSERT_NE(CopiedLabel, nullptr);
	EXPECT_NE(CopiedLabel, Label);
	// The copied tree must point into itself: the label's parent is the copy's root, and the slot
	// came along with its Z order of 3.
	EXPECT_EQ(CopiedLabel->GetParent(), Copy->WidgetTree->RootWidget);
	EXPECT_EQ(Cast<UCanvasPanelSlot>(CopiedLabel->Slot)->ZOrder, 3);
	EXPECT_TRUE(Copy->IsInitialized());
	// Initialized is not a UPROPERTY, so duplication does not carry over the source's count. The 1
	// comes from the copy's own initialisation, run once.
	EXPECT_EQ(Copy->Initialized, 1);
}
