// The controller's pause while the application is inactive and the screen it shows when the
// window loses the user's focus.
#include "ControllerWorldTest.h"

#include "CorvainGameState.h"
#include "Engine/World.h"
#include "Game/Components/HealthComponent.h"
#include "Game/Debug/HUDEventLogger.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/PlayerState.h"
#include "UI/CorvainHUD.h"
#include "UI/GameHUDWidget.h"
#include "UI/HUDMenuType.h"
#include "Misc/CoreDelegates.h"
#include "Engine/LocalPlayer.h"
#include "UI/PeripheralDisconnectWidget.h"
#include "UObject/Package.h"
#include "ZRNScreenBlueprintLibrary.h"
#include "ZRNScreenManager.h"

#include <gtest/gtest.h>

namespace
{
	// Drives a real controller through focus, pause and menu requests and reads the result from
	// the screen stack. SetUp gives the HUD stub screen classes, so a test can tell what opened by
	// the class name TopScreen returns. Menu requests go through the controller to the HUD's gate.
	// Screens that must wait stay pending in the controller until a later world tick opens them,
	// so most tests set a state, tick, then look at the top of the stack.
	class FControllerPauseTest : public FControllerWorldTest
	{
	protected:
		// Leaves every condition of the menu gate satisfied, so a test shuts it by changing one
		// thing. A failed HUD check here makes gtest skip the test body, which would otherwise
		// dereference null.
		virtual void SetUp() override
		{
			StartWorld(true);
			Controller->ClientSetHUD(ACorvainHUD::StaticClass());
			HUD = Controller->GetHUD<ACorvainHUD>();
			ASSERT_NE(HUD, nullptr);
			HUD->HUDWidget = NewObject<UGameHUDWidget>(HUD);
			// Gameplay is marked active directly; without it the gate would refuse each menu, as
			// the first row of the gate test shows.
			HUD->bHUDGameplayActive = true;
			HUD->PauseMenuClass = UTestPauseMenu::StaticClass();
			HUD->SystemMenuClass = UTestSystemMenu::StaticClass();
			HUD->PeripheralDisconnectClass = UTestPeripheralScreen::StaticClass();
			HUD->DebugHUDWidgetClass = UTestDebugHUDScreen::StaticClass();
			// The gate also wants the Game state; in the Lobby state the same requests are
			// refused.
			ACorvainGameState::Get(World)->SetCurrentGameState(EGameState::Game);
			Controller->FocusLost = UTestFocusLostWidget::StaticClass();
			Screens = UZRNScreenManager::TryGetInstance(World);
		}

		// The fade is set through a static call that takes no world, so it is cleared here before
		// the base class tears the world down, keeping a fading screen from shutting the gate in a
		// later test.
		virtual void TearDown() override
		{
			UZRNScreenBlueprintLibrary::SetScreenFading(false);
			FControllerWorldTest::TearDown();
		}

		// The class of the screen on top, "none" without one.
		FString TopScreen() const { return Screens->GetTopmostScreen().Get() != nullptr ? Screens->GetTopmostScreen().Get()->GetClass()->GetName() : FString(TEXT("none")); }

		// Runs one frame of a sixtieth of a second, enough for the controller to open a pending
		// screen.
		void Tick() { World->Tick(LEVELTICK_All, 1.f / 60.f); }
		// A running total for the world, so the tests compare it with the sum so far and not with
		// a change since the last look.
		int32 Pauses() const { return CountPostedEvents(World, TEXT("Game_Pause__PAUSE_ALL")); }
		int32 Resumes() const { return CountPostedEvents(World, TEXT("Game_Pause__RESUME_ALL")); }

		ACorvainHUD* HUD = nullptr;
		UZRNScreenManager* Screens = nullptr;
	};
}

// Two separate conditions hold the pause: inactive and in the background. Deactivation arrives
// twice here but a single reactivation undoes it, so each condition is a state and not a count.
// The pause ends when both are clear.
TEST_F(FControllerPauseTest, TheGameStaysPausedUntilTheApplicationIsBothActiveAndInTheForeground)
{
	Controller->HandleApplicationWillDeactivate();
	EXPECT_TRUE(Controller->IsPaused());
	Controller->HandleApplicationWillEnterBackground();
	Controller->HandleApplicationWillDeactivate();
	EXPECT_EQ(Pauses(), 1) << "one pause however often it is asked";
	// The refusal shows in the return value as well as in the unchanged pause, so a caller can
	// tell that its request had no effect.
	EXPECT_FALSE(Controller->SetPause(false)) << "only the pause logic lifts its own pause";
	EXPECT_TRUE(Controller->IsPaused());

	Controller->HandleApplicationHasReactivated();
	// A full frame runs with one of the two conditions cleared, to show that the per-frame update
	// does not lift the pause early either.
	Tick();
	EXPECT_TRUE(Controller->ShouldBePausedByApplicationState());
	EXPECT_TRUE(Controller->IsPaused()) << "still in the background";
	EXPECT_EQ(Resumes(), 0);
	// No tick follows, so the handler itself has to lift the pause and post the resume event.
	Controller->HandleApplicationHasEnteredForeground();
	EXPECT_FALSE(Controller->ShouldBePausedByApplicationState());
	EXPECT_FALSE(Controller->IsPaused());
	EXPECT_EQ(Resumes(), 1);
	EXPECT_FALSE(Controller->IsApplicationPaused());

	// A pause of someone else's is not the application's to lift.
	ASSERT_TRUE(Controller->SetPause(true));
	// The application is active and in the foreground by now, so an update that merely compared
	// the pause with the application's state would wrongly lift this one.
	Tick();
	EXPECT_TRUE(Controller->IsPaused());
	// The same call was refused while the application's state held the pause; with that state
	// clear it succeeds.
	EXPECT_TRUE(Controller->SetPause(false));
}

// Walks through the ways a lost focus can be handled: at once, deferred by a cinematic, repeated
// while its screen is up, and switched off in the save game.
TEST_F(FControllerPauseTest, LosingTheFocusShowsItsScreenOnceOrWaitsForTheCinematicToEnd)
{
	Controller->OnPlayerLostFocus();
	EXPECT_FALSE(Controller->bUserIsFocused);
	ASSERT_NE(Screens->GetTopmostScreen().Get(), nullptr);
	EXPECT_TRUE(Screens->GetTopmostScreen().Get()->IsA<UTestFocusLostWidget>());
	Controller->OnPlayerGainFocus();
	EXPECT_TRUE(Controller->bUserIsFocused);
	// Empties the stack so that the null check in the cinematic part below speaks for the new
	// focus loss and not for the screen left from this one.
	Screens->PopAllScreens(true);

	Controller->bCinematicMode = true;
	Controller->OnPlayerLostFocus();
	EXPECT_EQ(Screens->GetTopmostScreen().Get(), nullptr);
	// The request is remembered in the controller instead of being dropped; this flag is what the
	// later tick acts on.
	EXPECT_TRUE(Controller->IsFocusLostPending());
	Tick();
	EXPECT_EQ(Screens->GetTopmostScreen().Get(), nullptr) << "still in the cinematic";
	Controller->bCinematicMode = false;
	// Clearing the cinematic flag opens nothing by itself. The next frame sees both the pending
	// request and the end of the cinematic.
	Tick();
	ASSERT_NE(Screens->GetTopmostScreen().Get(), nullptr) << "the frame after the cinematic shows it";
	EXPECT_FALSE(Controller->IsFocusLostPending());
	// A second loss arrives while the screen is already up. One pop must then leave the stack
	// empty; a duplicate would still be lying underneath.
	Controller->OnPlayerLostFocus();
	Screens->PopScreen(Screens->GetTopmostScreen().Get());
	EXPECT_EQ(Screens->GetTopmostScreen().Get(), nullptr) << "never twice on the stack";

	// With the setting off, a loss during a cinematic must not even be recorded, or the screen
	// would appear once the cinematic ended.
	SaveGame()->PauseOnFocusLost = false;
	Controller->bCinematicMode = true;
	Controller->OnPlayerLostFocus();
	EXPECT_FALSE(Controller->IsFocusLostPending()) << "the player does not want the screen";
	Controller->bCinematicMode = false;
}

// The forbidding contexts form a set of names. Adding "Respawn" twice keeps one entry, so enabling
// it once empties the set again; a counter would leave the menu forbidden.
TEST_F(FControllerPauseTest, AMenuContextOfNoNameIsIgnored)
{
	Controller->SetPauseMenuEnabled(NAME_None, false);
	EXPECT_TRUE(Controller->PauseMenuDisabled.IsEmpty());
	Controller->SetPauseMenuEnabled(TEXT("Respawn"), false);
	Controller->SetPauseMenuEnabled(TEXT("Respawn"), false);
	EXPECT_EQ(Controller->PauseMenuDisabled.Num(), 1);
	Controller->SetPauseMenuEnabled(TEXT("Respawn"), true);
	EXPECT_TRUE(Controller->PauseMenuDisabled.IsEmpty());
	// The system menu has a switch of its own, which the controller passes on to the HUD and does
	// not keep among the contexts.
	Controller->SetIsSystemMenuEnabled(false);
	EXPECT_FALSE(HUD->bSystemMenuEnabled);
}

// Each row shuts the open gate with a single condition and then opens it again. Checking after
// both steps shows that this condition alone was the cause and that nothing is carried into the
// next row.
TEST_F(FControllerPauseTest, TheMenuGateOpensOnlyDuringGameplayWithNothingButTheDebugHUDOrATutorialOnTop)
{
	EXPECT_TRUE(HUD->CanOpenMenu());
	struct FCase
	{
		const TCHAR* Name;
		// Applies the one condition that should shut the gate.
		TFunction<void()> Set;
		// Must undo all that Set caused, side effects included, because the following rows start
		// from an open gate.
		TFunction<void()> Reset;
	};
	const FCase Cases[] = {
		{TEXT("before gameplay started or after it ended"), [&] { HUD->GameplayEnded(); }, [&] { HUD->GameplayStarted(); }},
		{TEXT("a menu-open delay left"), [&] { HUD->MenuOpenDelayLeft = 0.2f; }, [&] { HUD->MenuOpenDelayLeft = 0.f; }},
		{TEXT("the screen fading"), [&] { UZRNScreenBlueprintLibrary::SetScreenFading(true); }, [&] { UZRNScreenBlueprintLibrary::SetScreenFading(false); }},
		{TEXT("outside the Game state"), [&] { ACorvainGameState::Get(World)->SetCurrentGameState(EGameState::Lobby); },
			[&] {
				// The game over also ended the gameplay.
				ACorvainGameState::Get(World)->SetCurrentGameState(EGameState::Game);
				HUD->GameplayStarted();
			}},
		{TEXT("another screen on top"), [&] { Screens->PushScreenByClass(UTestFocusLostWidget::StaticClass()); }, [&] { Screens->PopAllScreens(true); }},
	};
	for (const FCase& Case : Cases)
	{
		Case.Set();
		EXPECT_FALSE(HUD->CanOpenMenu()) << Case.Name;
		Case.Reset();
		EXPECT_TRUE(HUD->CanOpenMenu()) << Case.Name;
	}
	// Nothing is popped between these two pushes, so the tutorial lies over the debug HUD at the
	// last check. Both must be let through while on top, unlike the focus-lost screen in the
	// table.
	Screens->PushScreenByClass(UTestDebugHUDScreen::StaticClass());
	EXPECT_TRUE(HUD->CanOpenMenu()) << "the debug HUD";
	Screens->PushScreenByClass(UTestTutorialPanel::StaticClass());
	EXPECT_TRUE(HUD->CanOpenMenu()) << "a tutorial";
}

// A menu that closes keeps the next one from opening for "Corvain.MenuOpenDelay" seconds (0.5 by
// default), counted down by the HUD's tick.
TEST_F(FControllerPauseTest, AClosedMenuHoldsTheNextOneBackForTheMenuOpenDelay)
{
	struct FCase
	{
		const TCHAR* Name;
		// Returns whether the menu opened, so the loop can stop before it measures the delay of a
		// menu that was not there.
		TFunction<bool()> Open;
	};
	const FCase Cases[] = {{TEXT("pause menu"), [this] { return HUD->OpenPauseMenu(); }}, {TEXT("system menu"), [this] { return HUD->OpenSystemMenu(); }}};
	for (const FCase& Case : Cases)
	{
		ASSERT_TRUE(Case.Open()) << Case.Name;
		// Frames pass with the menu still up to show that the delay belongs to closing and not to
		// opening.
		Step(2);
		EXPECT_LE(HUD->MenuOpenDelayLeft, 0.f) << Case.Name << ": no delay while the menu is up";
		Screens->PopAllScreens(true);
		Step(1);
		// One frame may already have been counted off: 0.5 - 1/60 is about 0.483. The lower bound
		// of 0.45 accepts that, and the upper one of 0.5 rules out a delay longer than the
		// default.
		EXPECT_GT(HUD->MenuOpenDelayLeft, 0.45f) << Case.Name;
		EXPECT_LE(HUD->MenuOpenDelayLeft, 0.5f) << Case.Name;
		EXPECT_FALSE(HUD->CanOpenMenu()) << Case.Name;
		// At 60 frames per second 31 frames last about 0.517 seconds, just past the 0.5 second
		// delay. The gate is then open for the next row.
		Step(31);
		EXPECT_LE(HUD->MenuOpenDelayLeft, 0.f) << Case.Name << ": half a second later";
		EXPECT_TRUE(HUD->CanOpenMenu()) << Case.Name;
	}
}

// Removes the obstacles to a menu one by one, so that each refusal has a single reason: no
// character, a forbidding context, a level still loading, another menu on top, the cooldown, the
// wrong game state. The hub's log tells the pause menu's opening apart from the others.
TEST_F(FControllerPauseTest, MenusOpenOnlyWhileNoContextForbidsThemAndThePauseMenuWantsACharacterAndALoadedLevel)
{
	// The HUD event hub hears of the pause menu once it is open.
	UHUDEventLogger* HubLog = NewObject<UHUDEventLogger>(GetTransientPackage());
	// The local pointer does not keep the object from garbage collection, so the root set holds it
	// until the end of the test.
	HubLog->AddToRoot();
	HubLog->bWriteLog = false;
	// Listening has to start before the first request, or the count of openings below would miss
	// some.
	ASSERT_TRUE(HubLog->Listen(Controller->GetHUDInfo()));
	// Counts whole-line matches in a copy of the log, so it can be called repeatedly as the log
	// grows.
	const auto PauseMenusHeard = [HubLog] { return HubLog->Lines.ToArray().FilterByPredicate([](const FString& Line) { return Line == TEXT("OnPauseMenuOpened"); }).Num(); };
	// With the level loaded and the gate open, the missing character is what stops the first
	// request.
	Controller->bIsLevelLoaded = true;
	Controller->OpenMenuOfType(EHUDMenuType::PauseMenu);
	EXPECT_EQ(TopScreen(), TEXT("none")) << "no character";
	// Takes away the first obstacle; the context set next is now the reason for the refusal.
	Controller->Possess(World->SpawnActor<APlayerCharacter>());
	Controller->SetPauseMenuEnabled(TEXT("Respawn"), false);
	Controller->OpenMenuOfType(EHUDMenuType::PauseMenu);
	Controller->OpenMenuOfType(EHUDMenuType::PeripheralDisconnect);
	EXPECT_EQ(TopScreen(), TEXT("none")) << "a context forbids every menu, the peripheral screen too";
	Controller->SetPauseMenuEnabled(TEXT("Respawn"), true);

	Controller->bIsLevelLoaded = false;
	Controller->OpenMenuOfType(EHUDMenuType::PauseMenu);
	EXPECT_EQ(TopScreen(), TEXT("none")) << "the level is still loading";
	Controller->bIsLevelLoaded = true;
	// Raised so that its clearing can be seen when the pause menu opens.
	Controller->bWasVideoPlaying = true;
	Controller->OpenMenuOfType(EHUDMenuType::PauseMenu);
	EXPECT_EQ(TopScreen(), TEXT("TestPauseMenu"));
	EXPECT_EQ(PauseMenusHeard(), 1);
	EXPECT_FALSE(Controller->bWasVideoPlaying);
	Controller->OpenMenuOfType(EHUDMenuType::SystemMenu);
	EXPECT_EQ(TopScreen(), TEXT("TestPauseMenu")) << "not over another menu";

	Screens->PopAllScreens(true);
	Controller->OpenMenuOfType(EHUDMenuType::SystemMenu);
	// No frame has run since the pop, so the cooldown must already hold at the moment of closing.
	EXPECT_EQ(TopScreen(), TEXT("none")) << "the closed menu's cooldown";
	// Ends the cooldown by hand; otherwise it, and not the Lobby state, could explain the next
	// refusal.
	HUD->MenuOpenDelayLeft = 0.f;
	ACorvainGameState::Get(World)->SetCurrentGameState(EGameState::Lobby);
	Controller->OpenMenuOfType(EHUDMenuType::SystemMenu);
	EXPECT_EQ(TopScreen(), TEXT("none"));
	// The same Lobby state that has just refused the system menu does not stop this screen. A
	// forbidding context does, as checked earlier, so the two barriers are separate.
	Controller->OpenMenuOfType(EHUDMenuType::PeripheralDisconnect);
	EXPECT_EQ(TopScreen(), TEXT("TestPeripheralScreen")) << "the peripheral screen passes the gate";
	EXPECT_EQ(PauseMenusHeard(), 1) << "other menus are not the pause menu";
	// Stops the events first, then gives up the root reference that kept the listener alive.
	HubLog->StopListening();
	HubLog->RemoveFromRoot();
}

// A lost device's screen waits for the cinematic to end, then opens once, told the device's kind,
// in place of a pending focus-lost screen.
TEST_F(FControllerPauseTest, ALostDevicesScreenOpensAfterTheCinematicWithItsKind)
{
	Controller->bCinematicMode = true;
	// Both requests are now pending at the same time, which is the case that needs an order of
	// precedence.
	Controller->OnPlayerLostFocus();
	Controller->SetPeripheralDisconnectPending(EPeripheralType::Keyboard);
	Tick();
	EXPECT_EQ(TopScreen(), TEXT("none")) << "still in the cinematic";
	EXPECT_TRUE(Controller->IsPeripheralDisconnectPending());

	Controller->bCinematicMode = false;
	Tick();
	// Fatal on failure because the next line dereferences the result of the cast.
	ASSERT_EQ(TopScreen(), TEXT("TestPeripheralScreen"));
	EXPECT_EQ(Cast<UPeripheralDisconnectWidget>(Screens->GetTopmostScreen().Get())->PeripheralType, EPeripheralType::Keyboard);
	EXPECT_FALSE(Controller->IsPeripheralDisconnectPending());
	EXPECT_FALSE(Controller->IsFocusLostPending()) << "the device's screen stands in for the focus-lost one";
	// Another frame gives a leftover request the chance to open something. After a single pop an
	// empty stack shows that neither a second copy nor the focus-lost screen was there.
	Tick();
	Screens->PopScreen(Screens->GetTopmostScreen().Get());
	EXPECT_EQ(TopScreen(), TEXT("none")) << "opened once";
}

// A tutorial waits for the menu gate and a living player, unless the player is one of several:
// a dead co-op player still sees them while the others play on.
TEST_F(FControllerPauseTest, ATutorialShowsThroughTheMenuGateToALivingSoloPlayerOrAnyCoopPlayer)
{
	APlayerCharacter* Character = World->SpawnActor<APlayerCharacter>();
	Controller->Possess(Character);
	EXPECT_TRUE(Controller->CanShowTutorial()) << "alive, alone";
	// The context and the menu delay are tried separately and undone, so the living player's
	// refusals come from the menu rules alone.
	Controller->SetPauseMenuEnabled(TEXT("Respawn"), false);
	EXPECT_FALSE(Controller->CanShowTutorial()) << "a context forbids menus";
	Controller->SetPauseMenuEnabled(TEXT("Respawn"), true);
	HUD->MenuOpenDelayLeft = 0.2f;
	EXPECT_FALSE(Controller->CanShowTutorial()) << "the menu gate is shut";
	HUD->MenuOpenDelayLeft = 0.f;

	// Sets the flag directly instead of dealing damage, which keeps the effects of a real death
	// out of this check.
	Character->GetHealthComponent()->bIsAlive = false;
	EXPECT_FALSE(Controller->CanShowTutorial()) << "dead, alone";
	// A player state adds itself to the game state's list when it is spawned, so these two make
	// the game count several players without more controllers.
	for (const TCHAR* Name : {TEXT("First"), TEXT("Second")})
	{
		World->SpawnActor<APlayerState>()->SetPlayerName(Name);
	}
	EXPECT_TRUE(Controller->CanShowTutorial()) << "dead, in co-op";
}

// The camera counts as moving after a frame whose look input turned the view; whole turns and
// nothing do not move it.
TEST_F(FControllerPauseTest, TheCameraMovesOnlyByALookInputThatTurnsTheView)
{
	struct FCase
	{
		// Pitch, yaw and roll in degrees. A yaw of 360 leaves the view where it was and 0.00005 is
		// too small to count, while in the last row two whole turns of yaw vanish and the single
		// degree of roll still counts.
		FRotator Input;
		bool bMoving;
	};
	const FCase Cases[] = {
		{FRotator(0.f, 360.f, 0.f), false},
		{FRotator::ZeroRotator, false},
		{FRotator(0.f, 0.00005f, 0.f), false},
		{FRotator(0.f, 0.5f, 0.f), true},
		{FRotator(-0.25f, 0.f, 0.f), true},
		{FRotator(0.f, 720.f, 1.f), true},
	};
	for (const FCase& Case : Cases)
	{
		Controller->RotationInput = Case.Input;
		// Called directly, so the result depends on the input just set and not on the rest of a
		// world tick.
		Controller->TickPlayerInput(1.f / 60.f, false);
		EXPECT_EQ(Controller->bIsMovingCamera, Case.bMoving) << *Case.Input.ToString();
	}
}

// A device lost opens its screen at once, or after a cinematic or video; coming back first
// cancels it. A pad counts only when it is this player's.
TEST_F(FControllerPauseTest, ALostDeviceOpensItsScreenNowOrAfterTheCinematicUnlessItReturns)
{
	// Pads are told apart by controller id. The other player's pad is this id plus one, so it
	// differs whatever the local player's id is.
	const int32 OwnPad = Controller->GetLocalPlayer()->GetControllerId();
	struct FCase
	{
		const char* Name;
		// Takes the new connection state: false for a loss, true for a return.
		TFunction<void(bool)> Raise;
		bool bCinematic;
		bool bVideo;
		bool bReconnect;
		const TCHAR* ScreenAtOnce;
		const TCHAR* ScreenAfter;
		// Compared when a peripheral screen is on top; rows that expect no screen do not use it.
		EPeripheralType Type;
	};
	// Broadcasting the engine's own delegates also tests that the controller is bound to them,
	// which calling its handlers would not.
	auto Keyboard = [](bool bConnected) { FCoreDelegates::OnKeyboardConnectionChange.Broadcast(bConnected); };
	auto Mouse = [](bool bConnected) { FCoreDelegates::OnMouseConnectionChange.Broadcast(bConnected); };
	// The user argument is 0 for both pads, leaving the last argument, the controller id, as the
	// only difference.
	auto OwnController = [OwnPad](bool bConnected) { FCoreDelegates::OnControllerConnectionChange.Broadcast(bConnected, 0, OwnPad); };
	auto OtherController = [OwnPad](bool bConnected) { FCoreDelegates::OnControllerConnectionChange.Broadcast(bConnected, 0, OwnPad + 1); };
	const FCase Cases[] = {
		{"keyboard", Keyboard, false, false, false, TEXT("TestPeripheralScreen"), TEXT("TestPeripheralScreen"), EPeripheralType::Keyboard},
		{"keyboard in a cinematic", Keyboard, true, false, false, TEXT("none"), TEXT("TestPeripheralScreen"), EPeripheralType::Keyboard},
		{"keyboard back before the end", Keyboard, true, false, true, TEXT("none"), TEXT("none"), EPeripheralType::Keyboard},
		{"mouse during a video", Mouse, false, true, false, TEXT("none"), TEXT("TestPeripheralScreen"), EPeripheralType::Mouse},
		{"own pad", OwnController, false, false, false, TEXT("TestPeripheralScreen"), TEXT("TestPeripheralScreen"), EPeripheralType::Controller},
		{"another player's pad", OtherController, true, false, false, TEXT("none"), TEXT("none"), EPeripheralType::Controller},
	};
	for (const FCase& Case : Cases)
	{
		Controller->bCinematicMode = Case.bCinematic;
		Controller->bWasVideoPlaying = Case.bVideo;
		Case.Raise(false);
		EXPECT_EQ(TopScreen(), Case.ScreenAtOnce) << Case.Name;
		if (Case.bReconnect)
		{
			Case.Raise(true);
		}
		// Only the cinematic flag is cleared by hand. In the video row bWasVideoPlaying is still
		// set, so the frame itself has to notice that no video is playing before the mouse's
		// screen can open.
		Controller->bCinematicMode = false;
		Tick();
		EXPECT_EQ(TopScreen(), Case.ScreenAfter) << Case.Name;
		// The cast gives null on an empty stack, which skips the check for the rows that end
		// without a screen.
		if (const UPeripheralDisconnectWidget* Screen = Cast<UPeripheralDisconnectWidget>(Screens->GetTopmostScreen().Get()))
		{
			EXPECT_EQ(Screen->PeripheralType, Case.Type) << Case.Name;
		}
		// Holds for each row: the request was used up by its screen, cancelled by the return, or
		// not taken at all for the other pad.
		EXPECT_FALSE(Controller->IsPeripheralDisconnectPending()) << Case.Name;
		// Resets the stack, the delay and the video flag so that no row sees what the one before
		// it left.
		Screens->PopAllScreens(true);
		HUD->MenuOpenDelayLeft = 0.f;
		Controller->bWasVideoPlaying = false;
	}
}
