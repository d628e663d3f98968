// The HUD actor: when its widget shows, the counted hiding statics, its menus (the gate, the
// pause menu's hiding of the HUD, closing, the cooldown) and the collections the pause menu's
// closes force.
#include "ControllerWorldTest.h"

#include "CorvainGameState.h"
#include "CorvainGameplayTags.h"
#include "CorvainHelperLibrary.h"
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Biomes/BiomeTypes.h"
#include "CorvainMultiplayerStatics.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/GameStateBase.h"
#include "GameFramework/PlayerState.h"
#include "UI/CorvainHUD.h"
#include "UI/NotificationWidget.h"
#include "Game/Social/CorvainSocialManager.h"
#include "CorvainSaveGame.h"
#include "Input/Events.h"
#include "UI/CorvainScreenManager.h"
#include "UI/FocusLostWidget.h"
#include "UI/GameHUDWidget.h"
#include "UI/NetworkErrorTutorialWidget.h"
#include "UI/PeripheralDisconnectWidget.h"
#include "ZRNScreenManager.h"

#include "Components/CanvasPanel.h"
#include "World/HUDWidgetTestLayout.h"

#include <gtest/gtest.h>

namespace
{
	// Gives the controller a HUD actor with a widget and test menu classes, in a state where play
	// is already running, so that each test only has to change the condition it is about.
	class FCorvainHUDTest : public FControllerWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			StartWorld(true);
			Controller->ClientSetHUD(ACorvainHUD::StaticClass());
			HUD = Controller->GetHUD<ACorvainHUD>();
			ASSERT_NE(HUD, nullptr);
			// Enough for checking whether the widget as a whole shows; the label test puts one
			// with a layout in its place.
			HUD->HUDWidget = NewObject<UGameHUDWidget>(HUD);
			HUD->PauseMenuClass = UTestPausingMenu::StaticClass();
			HUD->SystemMenuClass = UTestSystemMenu::StaticClass();
			// Play counts as running from the start. The notice and biome tests clear this flag
			// themselves where they need it off.
			HUD->bHUDGameplayActive = true;
			ACorvainGameState::Get(World)->SetCurrentGameState(EGameState::Game);
			Screens = UZRNScreenManager::TryGetInstance(World);
		}

		void Tick(float Seconds = 1.f / 60.f) { World->Tick(LEVELTICK_All, Seconds); }
		// Ticks real time forward in frames of a tenth of a second.
		void Wait(float Seconds)
		{
			// The small tolerance keeps a rounding remainder from adding a frame, so 0.3 seconds
			// are three frames. A length between two tenths is rounded up: 0.25 also takes three.
			for (float Left = Seconds; Left > 1e-4f; Left -= 0.1f)
			{
				Tick(0.1f);
			}
		}
		// Visible is the one value that counts as shown; Hidden and Collapsed both read as not
		// shown.
		bool WidgetShown() const { return HUD->HUDWidget->GetVisibility() == ESlateVisibility::Visible; }
		// Null when the topmost screen is not a UPauseMenu.
		UPauseMenu* TopMenu() const { return Cast<UPauseMenu>(Screens->GetTopmostScreen().Get()); }

		ACorvainHUD* HUD = nullptr;
		UZRNScreenManager* Screens = nullptr;
	};
}

// The disable count must be 0, no tag may be hidden, the biome must be ready and the engine's flag
// must be on; one failing condition hides the widget. Disables nest, so two need two enables. Tags
// are kept by name, so showing A again leaves B hiding the HUD.
TEST_F(FCorvainHUDTest, TheWidgetShowsOnlyWhileNoCounterTagOrUnreadyBiomeHidesIt)
{
	struct FCase
	{
		const TCHAR* Name;
		TFunction<void(ACorvainHUD&)> Apply;
		bool bShown;
	};
	const FCase Cases[] = {
		{TEXT("nothing hides it"), [](ACorvainHUD&) {}, true},
		{TEXT("two disables and one enable"), [](ACorvainHUD& H) { H.DisableHUD(); H.DisableHUD(); H.EnableHUD(); }, false},
		{TEXT("two disables and two enables"), [](ACorvainHUD& H) { H.DisableHUD(); H.DisableHUD(); H.EnableHUD(); H.EnableHUD(); }, true},
		{TEXT("an extra enable is ignored"), [](ACorvainHUD& H) { H.EnableHUD(); H.DisableHUD(); }, false},
		{TEXT("a None tag changes nothing"), [](ACorvainHUD& H) { H.ShowHUDByTag(NAME_None, false); }, true},
		{TEXT("two tags hidden, one shown"), [](ACorvainHUD& H) { H.ShowHUDByTag(TEXT("A"), false); H.ShowHUDByTag(TEXT("B"), false); H.ShowHUDByTag(TEXT("A"), true); }, false},
		{TEXT("the biome not ready"), [](ACorvainHUD& H) { H.bBiomeReady = false; }, false},
		{TEXT("the engine HUD flag off"), [](ACorvainHUD& H) { H.bShowHUD = false; }, false},
		{TEXT("the combat HUD's count hides only the combat HUD"), [](ACorvainHUD& H) { H.DisableCombatHUD(); }, true},
	};
	for (const FCase& Case : Cases)
	{
		// Reset takes care of the counts; the hidden tags and the biome flag are put back
		// separately so that no case carries over into the next.
		HUD->Reset();
		HUD->HiddenHUDTags.Reset();
		HUD->bBiomeReady = true;
		Case.Apply(*HUD);
		// Some cases write bBiomeReady or bShowHUD directly, which updates nothing by itself, so
		// the visibility is worked out again here.
		HUD->UpdateHUDVisibility();
		EXPECT_EQ(HUD->IsHUDEnabled(), Case.bShown) << Case.Name;
		EXPECT_EQ(WidgetShown(), Case.bShown) << Case.Name;
		// If an extra enable took the count to -1, the next disable would only bring it back to 0
		// and the HUD would stay visible.
		EXPECT_GE(HUD->HUDDisableCount, 0) << Case.Name;
	}
	HUD->Reset();
	HUD->DisableCombatHUD();
	EXPECT_FALSE(HUD->IsCombatHUDEnabled());
	HUD->DisableHUD();
	HUD->DisableHUD();
	HUD->Reset();
	EXPECT_EQ(HUD->HUDDisableCount, 0) << "a reset zeroes the counts with disables outstanding";
	EXPECT_EQ(HUD->CombatHUDDisableCount, 0);
	EXPECT_TRUE(HUD->IsCombatHUDEnabled());
}

// A player-left notice put by while the HUD was reset shows when the hub's player becomes a
// player character outside a cinematic, once, and only while play runs.
TEST_F(FCorvainHUDTest, APendingPlayerLeftNoticeShowsOnceForAPlayerOutsideACinematicWhilePlayRuns)
{
	UCorvainSocialManager* Social = Cast<UControllerTestGameInstance>(World->GetGameInstance())->CreateSocialManager();
	ASSERT_EQ(UCorvainSocialManager::Get(World), Social);
	// The notice's class is set on the social manager; the plain widget class lets Shown recognise
	// the entry.
	Social->PlayerLeftNotification = UNotificationWidget::StaticClass();
	// Counts entries in the HUD's queue, not widgets on screen. Entries without a notification are
	// passed over, and the class must match exactly.
	auto Shown = [this] {
		return HUD->CommunicationQueue.FilterByPredicate([](const FCommunicationQueueEntry& Entry) { return Entry.Notification != nullptr && Entry.Notification->GetClass() == UNotificationWidget::StaticClass(); }).Num();
	};
	APlayerCharacter* InCinematic = World->SpawnActor<APlayerCharacter>();
	InCinematic->bCinematicMode = true;
	APlayerCharacter* Player = World->SpawnActor<APlayerCharacter>();
	HUD->bPlayerLeftNotificationPending = true;

	// Three calls that must not use the notice up: a character in a cinematic, no character at
	// all, and a suitable character while play is not running. The pending flag has to survive all
	// of them.
	HUD->HandlePlayerCharacterChanged(InCinematic);
	HUD->HandlePlayerCharacterChanged(nullptr);
	HUD->bHUDGameplayActive = false;
	HUD->HandlePlayerCharacterChanged(Player);
	EXPECT_EQ(Shown(), 0);
	EXPECT_TRUE(HUD->bPlayerLeftNotificationPending) << "kept for a player while play runs";
	HUD->bHUDGameplayActive = true;
	HUD->HandlePlayerCharacterChanged(Player);
	EXPECT_EQ(Shown(), 1);
	EXPECT_FALSE(HUD->bPlayerLeftNotificationPending);
	// Queuing the notice cleared the pending flag, so the same character reported again adds
	// nothing.
	HUD->HandlePlayerCharacterChanged(Player);
	EXPECT_EQ(Shown(), 1) << "once";
}

// A report about a real biome makes the HUD ready even while the biome is Booting, but gameplay
// starts only with Running. NoBiome is dropped before either step, even when its state is Running.
TEST_F(FCorvainHUDTest, TheFirstBiomeStateMakesTheHUDReadyAndARunningBiomeStartsGameplay)
{
	HUD->bBiomeReady = false;
	HUD->bHUDGameplayActive = false;
	HUD->BiomeStateChanged(EBiome::NoBiome, EBiomeState::Running);
	EXPECT_FALSE(HUD->bBiomeReady) << "no biome is no report";
	HUD->BiomeStateChanged(EBiome::Swamp, EBiomeState::Booting);
	EXPECT_TRUE(HUD->bBiomeReady);
	// No UpdateHUDVisibility call is needed here: the report itself refreshes the widget.
	EXPECT_TRUE(WidgetShown());
	EXPECT_FALSE(HUD->bHUDGameplayActive);
	HUD->BiomeStateChanged(EBiome::Swamp, EBiomeState::Running);
	EXPECT_TRUE(HUD->bHUDGameplayActive);
}

// Hides are counted, and the panel changes only when the count leaves 0 or returns to it. With two
// hides and two shows the labels collapse at the first hide, stay collapsed after one show and
// come back with the second.
TEST_F(FCorvainHUDTest, LabelAndContentHidingCountAndChangeTheWidgetOnlyAtTheEnds)
{
	// The Labels and Content panels are examined here, so a widget built with a layout replaces
	// the fixture's.
	HUD->HUDWidget = HUDWidgetTestLayout::MakeGameHUDWidget(Controller);
	const UCanvasPanel* Labels = HUD->HUDWidget->Labels;
	ACorvainHUD::HUDSetLabelVisibility(World, true);
	EXPECT_EQ(HUD->LabelHideCount, 0) << "a show at 0 is ignored";
	// Hidden is neither of the values seen from these calls, which use Collapsed and
	// SelfHitTestInvisible, so an ignored show that still wrote to the panel would be noticed.
	HUD->HUDWidget->Labels->SetVisibility(ESlateVisibility::Hidden);
	ACorvainHUD::HUDSetLabelVisibility(World, true);
	EXPECT_EQ(Labels->GetVisibility(), ESlateVisibility::Hidden) << "and it leaves the panel alone";
	ACorvainHUD::HUDSetLabelVisibility(World, false);
	ACorvainHUD::HUDSetLabelVisibility(World, false);
	EXPECT_EQ(Labels->GetVisibility(), ESlateVisibility::Collapsed);
	ACorvainHUD::HUDSetLabelVisibility(World, true);
	EXPECT_EQ(Labels->GetVisibility(), ESlateVisibility::Collapsed);
	ACorvainHUD::HUDSetLabelVisibility(World, true);
	EXPECT_EQ(Labels->GetVisibility(), ESlateVisibility::SelfHitTestInvisible);

	ACorvainHUD::HUDSetContentVisibility(World, false);
	EXPECT_EQ(HUD->HUDWidget->Content->GetVisibility(), ESlateVisibility::Collapsed);
	ACorvainHUD::HUDSetContentVisibility(World, true);
	// One show too many: the count has to stay at 0, since at -1 the next hide would have no
	// effect.
	ACorvainHUD::HUDSetContentVisibility(World, true);
	EXPECT_EQ(HUD->HUDWidget->Content->GetVisibility(), ESlateVisibility::SelfHitTestInvisible);
	EXPECT_EQ(HUD->ContentHideCount, 0);
	// Without a world there is no HUD to find, and the call must simply return.
	ACorvainHUD::HUDSetContentVisibility(nullptr, false);
}

// Opening pauses the world and adds one to the HUD's disable count; closing undoes both exactly
// once and starts a half-second delay in which no menu opens. The second part replaces an open
// menu and resets the HUD under one, the two ways in which the count could drift.
TEST_F(FCorvainHUDTest, ThePauseMenuPausesHidesTheHUDClosesOnceAndShutsMenusForTheDelay)
{
	ASSERT_TRUE(HUD->OpenPauseMenu());
	UPauseMenu* Menu = TopMenu();
	ASSERT_NE(Menu, nullptr);
	EXPECT_TRUE(World->IsPaused()) << "a pausing menu in single play";
	EXPECT_TRUE(UCorvainHelperLibrary::IsInPauseMenu(World));
	EXPECT_EQ(HUD->HUDDisableCount, 1);
	EXPECT_FALSE(WidgetShown());
	EXPECT_TRUE(Menu->IsListeningForInputAction(TEXT("CloseMenu")));
	EXPECT_FALSE(HUD->OpenPauseMenu()) << "one of a class";
	EXPECT_FALSE(HUD->CanOpenMenu()) << "a menu is on top";

	Menu->InputAction_CloseMenu();
	EXPECT_EQ(Screens->GetNumScreens(), 0);
	EXPECT_FALSE(World->IsPaused());
	EXPECT_FALSE(UCorvainHelperLibrary::IsInPauseMenu(World));
	EXPECT_EQ(HUD->HUDDisableCount, 0);
	EXPECT_TRUE(WidgetShown());
	// The menu is already off the stack when it is asked to close again. Lowering the count a
	// second time could cancel a disable that belongs to something else.
	Menu->InputAction_CloseMenu();
	EXPECT_EQ(Menu->GetCloseSoundCount(), 2) << "asked again while closing it only replays its sound";
	EXPECT_EQ(HUD->HUDDisableCount, 0) << "and lowers nothing twice";

	EXPECT_NEAR(HUD->MenuOpenDelayLeft, 0.5f, 1e-6f);
	EXPECT_FALSE(HUD->CanOpenMenu());
	// After 0.3 of the 0.5 seconds about 0.2 are left, so a menu is still refused; the next 0.3
	// use them up.
	Wait(0.3f);
	EXPECT_FALSE(HUD->OpenSystemMenu()) << "any menu within the delay";
	Wait(0.3f);
	EXPECT_TRUE(HUD->CanOpenMenu());
	HUD->bSystemMenuEnabled = false;
	EXPECT_FALSE(HUD->OpenSystemMenu());
	HUD->bSystemMenuEnabled = true;
	ASSERT_TRUE(HUD->OpenSystemMenu());
	EXPECT_EQ(HUD->HUDDisableCount, 1);
	// Cleared so that the delay cannot be what decides; the pause menu must open although the
	// system menu is on top.
	HUD->MenuOpenDelayLeft = 0.f;
	ASSERT_TRUE(HUD->OpenPauseMenu()) << "the pause menu takes an open menu's place";
	EXPECT_EQ(Screens->GetNumScreens(), 1);
	EXPECT_EQ(HUD->HUDDisableCount, 1) << "the replaced menu gave its count back";
	// The count drops to 0 while the open menu still holds one, so its close finds nothing left to
	// lower and must stop there.
	HUD->Reset();
	TopMenu()->InputAction_CloseMenu();
	EXPECT_EQ(HUD->HUDDisableCount, 0) << "never below 0 after a reset";
}

// Each pause menu close forces a collection and adds to a pressure that decays with time; above 10
// the collection is a full one. Two closes a second apart pass that limit, while ten more seconds
// let the pressure fall far enough for an ordinary collection.
TEST_F(FCorvainHUDTest, ASecondPauseMenuCloseWithinTwoSecondsPurgesFullyAndOneAfterTenDoesNot)
{
	const auto OpenAndClose = [this] {
		// A close shuts menus for half a second, so the delay is cleared to let the waits between
		// the closes affect only the pressure. ASSERT_TRUE leaves just this lambda when it fails,
		// not the whole test.
		HUD->MenuOpenDelayLeft = 0.f;
		ASSERT_TRUE(HUD->OpenPauseMenu());
		TopMenu()->InputAction_CloseMenu();
	};
	OpenAndClose();
	EXPECT_EQ(HUD->ForcedCollections, 1);
	EXPECT_FALSE(HUD->bLastForcedCollectionFull);
	Wait(1.f);
	OpenAndClose();
	EXPECT_EQ(HUD->ForcedCollections, 2);
	EXPECT_TRUE(HUD->bLastForcedCollectionFull) << "the pressure is above 10";
	Wait(10.f);
	OpenAndClose();
	EXPECT_FALSE(HUD->bLastForcedCollectionFull);
	Wait(15.f);
	EXPECT_EQ(HUD->GarbageCollectionPressure, 0.f) << "it decays to 0, no lower";
}

TEST_F(FCorvainHUDTest, InterruptionScreensPauseAndReportEveryKeyAndClickWithoutTakingTheMouseAsTheirDevice)
{
	struct FCase
	{
		UClass* Class;
		bool bInterruption;
	};
	const FCase Cases[] = {
		{UFocusLostWidget::StaticClass(), true},
		{UPeripheralDisconnectWidget::StaticClass(), true},
		{UNetworkErrorTutorialWidget::StaticClass(), true},
		{UTestSystemMenu::StaticClass(), false},
	};
	UCorvainSaveGame* Save = UCorvainSaveGame::Get(World);
	ASSERT_NE(Save, nullptr);
	const FPointerEvent Click(FVector2D(10.f, 10.f), FVector2D(10.f, 10.f), FKey(TEXT("LeftMouseButton")), 0.f, 0, false);
	for (const FCase& Case : Cases)
	{
		const FString Name = Case.Class->GetName();
		// Pushed straight onto the stack instead of through the HUD, so its menu delay does not
		// stand in the way of the next class.
		UPauseMenu* Screen = Cast<UPauseMenu>(Screens->PushScreenByClass(Case.Class, Controller));
		ASSERT_NE(Screen, nullptr) << *Name;
		Wait(0.2f);
		EXPECT_EQ(World->IsPaused(), Case.bInterruption) << *Name << ": only the interruption screens pause";
		EXPECT_EQ(Screen->bPCEnableParticleUpdate, Case.bInterruption) << *Name;

		// The flag is set to the opposite of what the next event would report, here and before the
		// click, so that a missing report shows as an unchanged value.
		Save->bLastInputGamepad = false;
		const FReply Pad = Screen->HandleKeyDown(FGeometry(), FKeyEvent(FKey(TEXT("Gamepad_FaceButton_Bottom"))), true);
		EXPECT_FALSE(Pad.IsEventHandled()) << *Name << ": the key goes on to the children";
		EXPECT_EQ(Save->bLastInputGamepad, Case.bInterruption) << *Name << ": previewed keys are reported";
		Save->bLastInputGamepad = true;
		EXPECT_FALSE(Screen->HandlePreviewMouseButtonDown(FGeometry(), Click).IsEventHandled()) << *Name;
		EXPECT_FALSE(Save->bLastInputGamepad) << *Name << ": every screen reports a click";
		// The two records differ: the save game learns of the click from each screen, while the
		// device kept by an interruption screen itself reads keyboard afterwards.
		EXPECT_EQ(Screen->PCInputDevice, Case.bInterruption ? EPCInputDevices::Input_Keyboard : EPCInputDevices::Input_Mouse)
			<< *Name << ": only a plain menu takes the click as its device";

		// Each screen must be gone and the pause lifted before the next class is pushed, or the
		// plain menu, which comes last, would be checked in a world that is still paused.
		Screen->InputAction_CloseMenu();
		Wait(0.6f);
		EXPECT_EQ(Screens->GetNumScreens(), 0) << *Name;
		EXPECT_FALSE(World->IsPaused()) << *Name;
	}
}

namespace
{
	// The game's screen stack, in a world that another player state makes co-op.
	class FCorvainScreenManagerTest : public FCorvainHUDTest
	{
	protected:
		virtual void SetUp() override
		{
			// Must come before the base SetUp, which starts the world and fetches the screen
			// manager; set afterwards, Screens could already be of another class.
			UZRNScreenManager::SetManagerClass(UCorvainScreenManager::StaticClass());
			FCorvainHUDTest::SetUp();
			ASSERT_TRUE(Screens->IsA<UCorvainScreenManager>());
			// The controller needs a character of its own, because in co-op a menu takes the input
			// away from the local pawn.
			Pawn = World->SpawnActor<APlayerCharacter>();
			Controller->Possess(Pawn);
		}

		virtual void TearDown() override
		{
			// The manager class is a static setting that outlives the world, so it is cleared to
			// keep this manager out of later tests.
			UZRNScreenManager::SetManagerClass(nullptr);
			FCorvainHUDTest::TearDown();
		}

		// Makes the world co-op or single again through the game state's list of players. Call it
		// with true first: removing uses the Partner stored then.
		void SetPartner(bool bPresent)
		{
			AGameStateBase* GameState = World->GetGameState();
			if (bPresent)
			{
				Partner = World->SpawnActor<APlayerState>();
				Partner->SetPlayerName(TEXT("Partner"));
				Controller->PlayerState->SetPlayerName(TEXT("Host"));
				GameState->AddPlayerState(Partner);
			}
			else
			{
				// Only the list loses the partner; the player state actor itself is not destroyed
				// here.
				GameState->RemovePlayerState(Partner);
			}
		}

		APlayerCharacter* Pawn = nullptr;
		APlayerState* Partner = nullptr;
	};
}

// Alone, a pausing menu pauses the world; with a partner it disables the local pawn's input
// instead. The first half opens and closes in co-op, the second lets the partner leave while the
// menu is open, so the menu has to move from one way to the other and still undo both on closing.
TEST_F(FCorvainScreenManagerTest, InCoopAPausingMenuTakesTheLocalPawnsInputInsteadAndThePartnerLeavingPausesAsSolo)
{
	SetPartner(true);
	ASSERT_TRUE(UCorvainMultiplayerStatics::IsMultiplayer(World));
	ASSERT_TRUE(HUD->OpenPauseMenu());
	EXPECT_FALSE(World->IsPaused()) << "the shared world runs on";
	EXPECT_FALSE(Pawn->InputEnabled());
	UZRNScreenWidget* Menu = Screens->GetTopmostScreen().Get();
	// Takes the menu off by its screen name instead of its close action, so giving the input back
	// must not depend on InputAction_CloseMenu.
	Menu->PopScreenUntilName(Menu->GetScreenName(), -1);
	EXPECT_TRUE(Pawn->InputEnabled()) << "closing gives it back";

	HUD->MenuOpenDelayLeft = 0.f;
	ASSERT_TRUE(HUD->OpenPauseMenu());
	SetPartner(false);
	// Applies the open menu's parameters again now that the player count has changed, which is
	// when the pause is decided anew.
	Screens->GetTopmostScreen().Get()->ReapplyGameParameters();
	EXPECT_TRUE(World->IsPaused()) << "alone again: the menu pauses";
	EXPECT_FALSE(Pawn->InputEnabled()) << "still asked to pause";
	TopMenu()->InputAction_CloseMenu();
	// Input taken during co-op is not returned when the menu switches to pausing the world; it
	// comes back only now, together with the end of the pause.
	EXPECT_TRUE(Pawn->InputEnabled()) << "back at the first application without a pause";
	EXPECT_FALSE(World->IsPaused());
}
