// The focus-hovering button: one highlight follows the gamepad's focus and the mouse.
#include "Blueprint/UserWidget.h"
#include "Blueprint/WidgetTree.h"
#include "Components/CanvasPanel.h"
#include "Components/CanvasPanelSlot.h"
#include "Engine/GameEngine.h"
#include "Engine/GameViewportClient.h"
#include "Engine/World.h"
#include "Framework/Application/SlateApplication.h"
#include "Input/Events.h"
#include "UI/FocusHoveringButton.h"
#include "UI/SFocusHoveringButton.h"
#include "UITestTypes.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

namespace
{
	// Builds a menu of two buttons, A above B, in a real viewport, so that focus, keys and mouse
	// go through Slate as in play.
	class FFocusHoveringButtonTest : public ::testing::Test
	{
	protected:
		virtual void SetUp() override
		{
			World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("FocusButtonMap"));
			Engine = NewObject<UGameEngine>(GetTransientPackage());
			// The fixture's raw pointer does not protect the engine from garbage collection, which
			// one test runs midway.
			Engine->AddToRoot();
			GEngine = Engine;
			Viewport = NewObject<UGameViewportClient>(Engine);
			Engine->GameViewport = Viewport;
			// Focus is kept by the Slate application, so what an earlier test left there is
			// cleared.
			FSlateApplication::Get().ResetUserState();
			Menu = CreateWidget<UUITestMenu>(World, UUITestMenu::StaticClass());
			Root = Menu->WidgetTree->ConstructWidget<UCanvasPanel>();
			Menu->WidgetTree->RootWidget = Root;
			// The margin gives left, top, width and height: A covers Y 100 to 150, B covers 200 to
			// 250, and both cover X 100 to 300.
			A = AddButton(FMargin(100.f, 100.f, 200.f, 50.f));
			B = AddButton(FMargin(100.f, 200.f, 200.f, 50.f));
			A->SetNavigationRuleExplicit(EUINavigation::Down, B);
			Menu->AddToViewport();
			// The mouse is matched against laid-out geometry, so the buttons need a layout before
			// any move.
			Viewport->LayoutWidgets();
			Listener = NewObject<UUITestListener>(World);
			// Only B is listened to, so the count is of B's hovers alone.
			B->OnHovered.AddDynamic(Listener, &UUITestListener::HandleHovered);
		}

		virtual void TearDown() override
		{
			Viewport->RemoveAllViewportWidgets();
			FSlateApplication::Get().ResetUserState();
			GEngine = nullptr;
			// The engine leaves the root set before the final collection, or it would survive it.
			Engine->RemoveFromRoot();
			World->DestroyWorld(false);
			CollectGarbage(RF_NoFlags);
		}

		UFocusHoveringButton* AddButton(const FMargin& Offsets)
		{
			UFocusHoveringButton* Button = Menu->WidgetTree->ConstructWidget<UFocusHoveringButton>();
			Root->AddChildToCanvas(Button)->SetOffsets(Offsets);
			return Button;
		}

		UWorld* World = nullptr;
		UGameEngine* Engine = nullptr;
		UGameViewportClient* Viewport = nullptr;
		UUserWidget* Menu = nullptr;
		UCanvasPanel* Root = nullptr;
		UFocusHoveringButton* A = nullptr;
		UFocusHoveringButton* B = nullptr;
		UUITestListener* Listener = nullptr;
	};
}

TEST_F(FFocusHoveringButtonTest, TheGamepadsFocusMovesTheHoverFromButtonToButton)
{
	ASSERT_TRUE(A->GetCachedWidget().IsValid());
	A->SetKeyboardFocus();
	EXPECT_TRUE(A->IsHovered());
	EXPECT_FALSE(B->IsHovered());
	// The explicit rule set in SetUp takes Down from A to B, and the key must be reported as
	// handled.
	EXPECT_TRUE(FSlateApplication::Get().ProcessKeyDownEvent(FKeyEvent(FKey(TEXT("Down")))));
	EXPECT_TRUE(B->HasKeyboardFocus());
	EXPECT_FALSE(A->IsHovered()) << "the focus left it";
	EXPECT_TRUE(B->IsHovered());
	EXPECT_EQ(Listener->Hovers, 0) << "the UMG hovered event is the mouse's only";
}

TEST_F(FFocusHoveringButtonTest, TheMouseTakesTheFocusAndTheButtonItLeftStaysHoveredUntilTheFocusMoves)
{
	A->SetKeyboardFocus();
	// The point (150, 220) lies in B's rectangle.
	Viewport->InputMouseMove(FVector2D(150.f, 220.f));
	EXPECT_TRUE(B->HasKeyboardFocus()) << "the mouse entering B moves the focus there";
	EXPECT_FALSE(A->IsHovered());
	EXPECT_TRUE(B->IsHovered());
	EXPECT_EQ(Listener->Hovers, 1);

	// The point (900, 900) is outside both buttons, so the mouse leaves B without entering
	// another; the hover then depends on the focus alone.
	Viewport->InputMouseMove(FVector2D(900.f, 900.f));
	EXPECT_TRUE(B->IsHovered()) << "left by the mouse, still focused";
	A->SetKeyboardFocus();
	EXPECT_FALSE(B->IsHovered());
	EXPECT_TRUE(A->IsHovered());
}

TEST_F(FFocusHoveringButtonTest, ADestroyedFocusedButtonLeavesNoButtonHovered)
{
	B->SetKeyboardFocus();
	// The focused button is kept in a static shared by all the buttons, so it can outlast the
	// widget it names.
	ASSERT_TRUE(SFocusHoveringButton::FocusedButton.IsValid());
	B->RemoveFromParent();
	Viewport->LayoutWidgets();
	// Collecting here frees the removed button before C is made. C must not take over its hover,
	// even as the next button created.
	CollectGarbage(RF_NoFlags);
	UFocusHoveringButton* C = AddButton(FMargin(100.f, 300.f, 200.f, 50.f));
	Viewport->LayoutWidgets();
	EXPECT_FALSE(C->IsHovered());
	EXPECT_FALSE(A->IsHovered());
}
