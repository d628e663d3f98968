// Widgets of a running game: keys through the viewport (Slate before the player's input), a
// widget's input listener while the game is paused, and the frame's layout and tick order.
#include "Blueprint/UserWidget.h"
#include "Blueprint/WidgetBlueprintLibrary.h"
#include "Blueprint/WidgetTree.h"
#include "Components/CanvasPanel.h"
#include "Engine/GameEngine.h"
#include "Engine/GameInstance.h"
#include "Engine/GameViewportClient.h"
#include "Engine/World.h"
#include "Framework/Application/SlateApplication.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/PlayerInput.h"
#include "Kismet/GameplayStatics.h"
#include "Misc/ConfigCacheIni.h"
#include "UMGTestWidgets.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

namespace
{
	// Fixture with a started engine, which brings its own game instance, viewport and local
	// player. Input is sent through the viewport and takes the route of real keys, and frames pass
	// when a test calls Tick.
	class FUMGPlayerTest : public ::testing::Test
	{
	protected:
		virtual void SetUp() override
		{
			Engine = NewObject<UGameEngine>(GetTransientPackage());
			Engine->AddToRoot();
			GEngine = Engine;
			Engine->Init();
			Engine->Start();
			FSlateApplication::Get().ResetUserState();
			Controller = Engine->GameInstance->GetFirstLocalPlayerController();
			// A failed ASSERT here skips the test's body, but TearDown still runs. It therefore
			// uses the engine alone and never the controller.
			ASSERT_NE(Controller, nullptr);
			ASSERT_NE(Engine->GameViewport, nullptr);
			// One frame passes before PlayerInput is checked and given its mapping.
			Engine->Tick(1.f / 60.f);
			ASSERT_NE(Controller->PlayerInput, nullptr);
			Controller->PlayerInput->ActionMappings.Add(FInputActionKeyMapping(TEXT("CloseMenu"), FKey(TEXT("Escape"))));
		}

		virtual void TearDown() override
		{
			FSlateApplication::Get().ResetUserState();
			// The engine shuts down while GEngine still points at it. After that it is unrooted
			// and marked, so the collection can free it.
			Engine->PreExit();
			GEngine = nullptr;
			Engine->RemoveFromRoot();
			Engine->MarkAsGarbage();
			CollectGarbage(RF_NoFlags);
		}

		// The menu is owned by the player controller and is not yet on screen. Each test chooses
		// when to add it.
		UUMGTestUserWidget* MakeMenu()
		{
			UUMGTestUserWidget* Menu = CreateWidget<UUMGTestUserWidget>(Controller, UUMGTestUserWidget::StaticClass(), TEXT("Menu"));
			Menu->WidgetTree->RootWidget = Menu->WidgetTree->ConstructWidget<UCanvasPanel>();
			return Menu;
		}

		void Key(const TCHAR* Name, EInputEvent Event) { Engine->GameViewport->InputKey(FInputKeyEventArgs(nullptr, 0, FKey(Name), Event)); }

		UGameEngine* Engine = nullptr;
		APlayerController* Controller = nullptr;
	};
}

TEST_F(FUMGPlayerTest, AKeyAFocusedWidgetHandlesNeverReachesThePlayerAndAnUnhandledOneDoes)
{
	UUMGTestUserWidget* Menu = MakeMenu();
	EXPECT_EQ(Menu->GetOwningPlayer(), Controller);
	EXPECT_EQ(Menu->GetOwningPlayerPawn(), Controller->GetPawn());
	// The menu must accept focus before the input mode below hands it over.
	Menu->SetFocusable(true);
	Menu->HandledKey = TEXT("SpaceBar");
	Menu->AddToViewport();
	UWidgetBlueprintLibrary::SetInputMode_UIOnlyEx(Controller, Menu);
	EXPECT_TRUE(Menu->HasUserFocus(Controller));

	Key(TEXT("SpaceBar"), IE_Pressed);
	// bHandlePreview is false, so NativeOnKeyDown handles the space bar and the player's input
	// never sees it. W does not match HandledKey and passes through.
	EXPECT_FALSE(Controller->PlayerInput->IsPressed(FKey(TEXT("SpaceBar"))));
	Key(TEXT("W"), IE_Pressed);
	EXPECT_TRUE(Controller->PlayerInput->IsPressed(FKey(TEXT("W"))));

	// This takes the focus from the menu, so the same space bar now reaches the player.
	UWidgetBlueprintLibrary::SetInputMode_GameOnly(Controller);
	EXPECT_FALSE(Menu->HasUserFocus(Controller));
	Key(TEXT("SpaceBar"), IE_Pressed);
	EXPECT_TRUE(Controller->PlayerInput->IsPressed(FKey(TEXT("SpaceBar"))));
}

TEST_F(FUMGPlayerTest, AWidgetListensForItsActionWhilePausedOnlyWhileOnScreenAndListening)
{
	UUMGTestUserWidget* Menu = MakeMenu();
	FOnInputAction Close;
	// Binding by name works because HandleMenuClose is a UFUNCTION.
	Close.BindUFunction(Menu, TEXT("HandleMenuClose"));
	Menu->ListenForInputAction(TEXT("CloseMenu"), IE_Pressed, true, Close);
	ASSERT_TRUE(UGameplayStatics::SetGamePaused(Controller, true));

	Key(TEXT("Escape"), IE_Pressed);
	// The press is worked through during the tick, so each change of the key is followed by a
	// frame.
	Engine->Tick(1.f / 60.f);
	EXPECT_EQ(Menu->MenuCloses, 0) << "not on screen: its input component is on no stack";

	Menu->AddToViewport();
	// Escape is still down from the first try. It has to come up for a frame before the next press
	// counts as new.
	Key(TEXT("Escape"), IE_Released);
	Engine->Tick(1.f / 60.f);
	Key(TEXT("Escape"), IE_Pressed);
	Engine->Tick(1.f / 60.f);
	EXPECT_EQ(Menu->MenuCloses, 1) << "on screen, while paused";
	EXPECT_GT(Menu->Ticks, 0) << "widgets tick while the game is paused";

	Menu->StopListeningForAllInputActions();
	Key(TEXT("Escape"), IE_Released);
	Engine->Tick(1.f / 60.f);
	Key(TEXT("Escape"), IE_Pressed);
	Engine->Tick(1.f / 60.f);
	// Still 1 after another full press: the listener is gone although the menu stays on screen.
	EXPECT_EQ(Menu->MenuCloses, 1);
	EXPECT_FALSE(Menu->IsListeningForInputAction(TEXT("CloseMenu")));
}

TEST_F(FUMGPlayerTest, TheEngineCreatesTheViewportAndTicksWidgetsEachFrame)
{
	UUMGTestUserWidget* Hud = MakeMenu();
	Hud->AddToViewport();
	Engine->Tick(1.f / 60.f);
	Engine->Tick(1.f / 60.f);
	// The frame ticked in SetUp came before this widget existed, so two frames give exactly two
	// ticks.
	EXPECT_EQ(Hud->Ticks, 2);
	// A widget added to the viewport fills it, and at this size the scale is 1.
	EXPECT_EQ(Hud->GetCachedGeometry().GetLocalSize(), FVector2D(1920.f, 1080.f));
	EXPECT_FLOAT_EQ(Engine->GameViewport->GetDPIScale(), 1.f);
}
