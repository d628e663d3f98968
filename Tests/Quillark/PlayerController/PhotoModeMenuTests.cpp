// The photo mode screen (hold-to-exit, keys held at opening, content's events, the slider step,
// tabs, the logo, the one screenshot at a time, the game instance's flag), the HUD's opening of
// it, and the manager's block after cinematics and biome changes.
#include "ControllerWorldTest.h"
#include "PhotoModeTestTypes.h"

#include "Components/CanvasPanel.h"
#include "Components/CanvasPanelSlot.h"
#include "Components/TextBlock.h"
#include "CorvainGameInstance.h"
#include "CorvainGameState.h"
#include "Engine/UnrealClient.h"
#include "Framework/Application/SlateApplication.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Biomes/BiomeTypes.h"
#include "Game/Cinematics/CinematicManagerComponent.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/InputSettings.h"
#include "Input/Events.h"
#include "UI/CorvainHUD.h"
#include "UI/GameHUDWidget.h"
#include "UI/PhotoModeManagerComponent.h"
#include "ZRNScreenManager.h"

namespace
{
	// Has to stay the key that SetUp maps to MenuBackOut, or the hold tests press a key the screen
	// doesn't listen for.
	const FKey BackOut(TEXT("BackSpace"));

	class FPhotoModeMenuTest : public FControllerWorldTest
	{
	protected:
		virtual void SetUp() override
		{
			StartWorld(true);
			// The overrides sit on the class but the counts sit on each instance, so a newly
			// opened screen starts from zero.
			UTestPhotoModeMenu::CountEvents();
			UInputSettings* Settings = UInputSettings::GetInputSettings();
			// The input settings are one object shared by the whole process; without this copy the
			// mappings added below would leak into later tests.
			SavedMappings = Settings->ActionMappings;
			const TPair<const TCHAR*, const TCHAR*> Keys[] = {{TEXT("MenuBackOut"), TEXT("BackSpace")}, {TEXT("PhotoModeNavigateLeft"), TEXT("Left")},
				{TEXT("PhotoModeNavigateRight"), TEXT("Right")}, {TEXT("PhotoModeNavigateUp"), TEXT("Up")}, {TEXT("PhotoModeNavigateDown"), TEXT("Down")},
				{TEXT("MenuNavigateTabLeft"), TEXT("Q")}, {TEXT("MenuNavigateTabRight"), TEXT("E")}, {TEXT("PhotoModeToggleUI"), TEXT("H")},
				{TEXT("PhotoModeToggleAdjustments"), TEXT("Tab")}, {TEXT("PhotoModeToggleGrid"), TEXT("G")}, {TEXT("PhotoModeReset"), TEXT("R")},
				{TEXT("PhotoModeTakePhoto"), TEXT("P")}};
			for (const auto& Key : Keys)
			{
				Settings->AddActionMapping(FInputActionKeyMapping(FName(Key.Key), FKey(Key.Value)));
			}
			// Has to come before GetHUD, which returns the HUD this call creates.
			Controller->ClientSetHUD(ACorvainHUD::StaticClass());
			HUD = Controller->GetHUD<ACorvainHUD>();
			HUD->HUDWidget = NewObject<UGameHUDWidget>(HUD);
			HUD->PhotoModeMenuClass = UTestPhotoModeMenu::StaticClass();
			HUD->bHUDGameplayActive = true;
			ACorvainGameState::Get(World)->SetCurrentGameState(EGameState::Game);
			if (UBiomeManager* Biomes = UBiomeManager::Get(World))
			{
				Biomes->SetCurrentBiomeState(EBiomeState::Running);
			}
			Player = World->SpawnActor<APlayerCharacter>();
			Controller->Possess(Player);
		}

		virtual void TearDown() override
		{
			UInputSettings::GetInputSettings()->ActionMappings = SavedMappings;
			// The request is static state, and the screenshot test ends with one still out; it
			// must not reach the next test.
			FScreenshotRequest::Reset();
			FControllerWorldTest::TearDown();
		}

		// Opens the screen by the HUD's own route, so the HUD's refusals apply. Returns null when
		// the HUD refuses or when the topmost screen is not the test class. The focus matters
		// because Slate hands the key events of Press and Release to the focused widget.
		UTestPhotoModeMenu* Open()
		{
			if (!HUD->OpenPhotoModeMenu())
			{
				return nullptr;
			}
			UTestPhotoModeMenu* Menu = Cast<UTestPhotoModeMenu>(UZRNScreenManager::TryGetInstance(World)->GetTopmostScreen().Get());
			if (Menu != nullptr)
			{
				Menu->SetUserFocus(Controller);
			}
			return Menu;
		}

		// A key as the viewport gives it: to the focused screen, then to the player's input.
		void Press(const FKey& Key) { Controller->InputKey(Key, IE_Pressed, 1.f, false); FSlateApplication::Get().ProcessKeyDownEvent(FKeyEvent(Key, 0, false)); }
		// Mirrors Press: the controller hears of the key first, Slate second, so both agree that
		// it is up.
		void Release(const FKey& Key) { Controller->InputKey(Key, IE_Released, 0.f, false); FSlateApplication::Get().ProcessKeyUpEvent(FKeyEvent(Key, 0, false)); }
		// Ticks the screen directly, without advancing the world. The last slice is cut to what is
		// left: 1.9 s runs as 0.5, 0.5, 0.5 and 0.4. The small tolerance keeps a rounding
		// remainder from adding one more tick.
		void Hold(UTestPhotoModeMenu& Menu, float Seconds, float Slice = 0.5f)
		{
			for (float Left = Seconds; Left > 1e-4f; Left -= Slice)
			{
				Menu.NativeTickScreen(FMath::Min(Slice, Left), true);
			}
		}

		TArray<FInputActionKeyMapping> SavedMappings;
		ACorvainHUD* HUD = nullptr;
		APlayerCharacter* Player = nullptr;
	};
}

// Progress is the held time over two seconds, so 1.9 s gives 0.95. A full hold does not close the
// screen by itself: it is still holding after 2 s, and the release closes it.
TEST_F(FPhotoModeMenuTest, LeavingTakesAHoldOfTwoSecondsAndARelease)
{
	UTestPhotoModeMenu* Menu = Open();
	ASSERT_NE(Menu, nullptr);
	EXPECT_TRUE(Cast<UCorvainGameInstance>(World->GetGameInstance())->IsPhotoModeEnabled());
	EXPECT_EQ(Menu->EnteredStates, TArray<bool>({false})) << "the HUD tells the screen it was not entered from the system menu";

	Press(BackOut);
	Hold(*Menu, 1.9f);
	EXPECT_NEAR(Menu->GetExitProgress(), 0.95f, 1e-4f);
	Release(BackOut);
	EXPECT_FALSE(Menu->IsClosing()) << "1.9 s is not enough";
	EXPECT_EQ(Menu->GetExitProgress(), 0.f) << "the indicator goes back to 0";

	Press(BackOut);
	Hold(*Menu, 2.f);
	EXPECT_TRUE(Menu->IsHoldingExitInput());
	Release(BackOut);
	EXPECT_TRUE(Menu->IsClosing());
	// The screen reports closing at once, but the game instance's flag is checked only after the
	// world has run two frames.
	Step(2);
	EXPECT_FALSE(Cast<UCorvainGameInstance>(World->GetGameInstance())->IsPhotoModeEnabled());
}

TEST_F(FPhotoModeMenuTest, TheReleaseOfAKeyHeldWhenTheScreenOpenedDoesNotAct)
{
	// Only the controller is told of these presses, since there is no screen yet to take them from
	// Slate.
	Controller->InputKey(BackOut, IE_Pressed, 1.f, false);
	Controller->InputKey(FKey(TEXT("Tab")), IE_Pressed, 1.f, false);
	UTestPhotoModeMenu* Menu = Open();
	ASSERT_NE(Menu, nullptr);
	// Longer than the two seconds an exit needs, so progress would be full if the old press
	// counted.
	Hold(*Menu, 3.f);
	EXPECT_EQ(Menu->GetExitProgress(), 0.f) << "a hold begun before the screen does not count";
	Release(BackOut);
	Release(FKey(TEXT("Tab")));
	EXPECT_FALSE(Menu->IsClosing());
	EXPECT_EQ(Menu->Count(TEXT("ActionToggleAdjustments")), 0);

	Press(FKey(TEXT("Tab")));
	Release(FKey(TEXT("Tab")));
	EXPECT_EQ(Menu->Count(TEXT("ActionToggleAdjustments")), 1) << "the next release acts";
	// Ignoring the first release must not disable the key: a fresh press, a full hold and a
	// release still close the screen.
	Press(BackOut);
	Hold(*Menu, 2.f);
	Release(BackOut);
	EXPECT_TRUE(Menu->IsClosing());
}

TEST_F(FPhotoModeMenuTest, NavigationKeysActOnlyWithTheAdjustmentsShownWhileTogglesAlwaysAct)
{
	UTestPhotoModeMenu* Menu = Open();
	ASSERT_NE(Menu, nullptr);
	struct FCase
	{
		const TCHAR* Key;
		const TCHAR* Event;
		bool bOnPress;
	};
	const FCase Cases[] = {
		{TEXT("Left"), TEXT("InputLeft"), true},
		{TEXT("Right"), TEXT("InputRight"), true},
		{TEXT("Up"), TEXT("InputUp"), true},
		{TEXT("Down"), TEXT("InputDown"), true},
		{TEXT("Q"), TEXT("InputTabLeft"), true},
		{TEXT("E"), TEXT("InputTabRight"), true},
		{TEXT("H"), TEXT("ActionToggleUI"), false},
		{TEXT("Tab"), TEXT("ActionToggleAdjustments"), false},
		{TEXT("G"), TEXT("ActionToggleGrid"), false},
		{TEXT("R"), TEXT("ActionResetCurrentTabSettings"), false},
		{TEXT("P"), TEXT("StartScreenshot"), false},
	};
	for (const bool bHidden : {true, false})
	{
		Menu->SetAdjustmentsHidden(bHidden);
		for (const FCase& Case : Cases)
		{
			// Counts pile up over both passes, so each case compares against the count just before
			// its own key.
			const int32 Before = Menu->Count(Case.Event);
			Press(FKey(Case.Key));
			Release(FKey(Case.Key));
			// Only a navigation key with the adjustments hidden expects nothing: Left gives 0
			// hidden and 1 shown, while H gives 1 both times.
			const int32 Expected = Case.bOnPress && bHidden ? 0 : 1;
			EXPECT_EQ(Menu->Count(Case.Event) - Before, Expected) << Case.Key << (bHidden ? " with the adjustments hidden" : " with them shown");
		}
	}
	EXPECT_FALSE(Menu->IsClosing());
}

TEST_F(FPhotoModeMenuTest, TheSliderStepGrowsByTiersOfRepeatsAndAReleaseResetsIt)
{
	UTestPhotoModeMenu* Menu = Open();
	ASSERT_NE(Menu, nullptr);
	// Pairs of repeats and step, taken on both sides of each tier's edge (10 and 11, 20 and 21, 30
	// and 31); 200 shows that the step stops growing at 12.
	const TPair<int32, int32> Cases[] = {{0, 0}, {10, 0}, {11, 3}, {20, 3}, {21, 6}, {30, 6}, {31, 12}, {200, 12}};
	for (const TPair<int32, int32>& Case : Cases)
	{
		Menu->SetAccelerationRepeats(Case.Key);
		EXPECT_EQ(Menu->SliderSpeed(), Case.Value) << Case.Key << " repeats";
	}
	// Right is ignored while the adjustments are hidden. The loop above left 200 repeats and a
	// step of 12, so the 0 below can only come from this key.
	Menu->SetAdjustmentsHidden(false);
	Press(FKey(TEXT("Right")));
	Release(FKey(TEXT("Right")));
	EXPECT_EQ(Menu->SliderSpeed(), 0) << "releasing right starts the count over";

	// With one tab, -1 and 1 are the nearest indices outside the range; both must give null.
	EXPECT_EQ(Menu->GetTabCount(), 1);
	EXPECT_EQ(Menu->GetTabByIndex(-1), nullptr);
	EXPECT_EQ(Menu->GetTabByIndex(Menu->GetTabCount()), nullptr);
}

TEST_F(FPhotoModeMenuTest, TheLogoIsSizedBySliderAndPlacedByItsScaledBounds)
{
	UTestPhotoModeMenu* Menu = Open();
	ASSERT_NE(Menu, nullptr);
	UCanvasPanel* Canvas = NewObject<UCanvasPanel>(Menu);
	UTextBlock* Logo = NewObject<UTextBlock>(Menu);
	// The size and position are read back from this slot, so the logo needs a canvas parent before
	// it is scaled.
	UCanvasPanelSlot* LogoSlot = Canvas->AddChildToCanvas(Logo);
	struct FCase
	{
		float Scale;
		float Side;
		FVector2D Position; // half the scaled bounds on a screen of no size
	};
	// Both rows fit a side of 150 + 2000 * scale and bounds grown by 1 + scale: at 1 the side is
	// 2150, and 100 x 50 doubles to 200 x 100, half of which is the position.
	const FCase Cases[] = {{0.f, 150.f, FVector2D(50.f, 25.f)}, {1.f, 2150.f, FVector2D(100.f, 50.f)}};
	for (const FCase& Case : Cases)
	{
		Menu->Scale(Logo, Case.Scale, FVector2D(100.f, 50.f));
		EXPECT_EQ(LogoSlot->GetSize(), FVector2D(Case.Side, Case.Side)) << Case.Scale;
		EXPECT_TRUE(LogoSlot->GetPosition().Equals(Case.Position, 1e-3f)) << Case.Scale << ": " << *LogoSlot->GetPosition().ToString();
	}
	// A null logo must be tolerated; the check is simply that the call returns.
	Menu->Scale(nullptr, 0.f, FVector2D(100.f, 50.f));
}

TEST_F(FPhotoModeMenuTest, OneScreenshotAtATimeAndItsFinishedEventOncePerPicture)
{
	UTestPhotoModeMenu* Menu = Open();
	ASSERT_NE(Menu, nullptr);
	const FText First = Menu->TakeScreenShot();
	EXPECT_TRUE(First.ToString().EndsWith(TEXT("QuillarkScreenshot00000.svg"))) << *First.ToString();
	EXPECT_TRUE(FScreenshotRequest::IsScreenshotRequested());
	EXPECT_TRUE(Menu->TakeScreenShot().IsEmpty()) << "a second request while one is out is refused";
	// Broadcast by hand in place of the engine finishing a picture, so no rendering is needed.
	FScreenshotRequest::OnScreenshotRequestProcessed().Broadcast();
	EXPECT_EQ(Menu->Count(TEXT("ScreenshotFinishedBP")), 1);
	FScreenshotRequest::OnScreenshotRequestProcessed().Broadcast();
	EXPECT_EQ(Menu->Count(TEXT("ScreenshotFinishedBP")), 1) << "the binding went with the picture";
	EXPECT_FALSE(Menu->TakeScreenShot().IsEmpty()) << "the next photo may be asked for";
}

TEST_F(FPhotoModeMenuTest, PhotoModeIsBlockedForATimeFromTheLastCinematicEndOrBiomeChange)
{
	UPhotoModeManagerComponent* Manager = Controller->FindComponentByClass<UPhotoModeManagerComponent>();
	UCinematicManagerComponent* Cinematics = Controller->FindComponentByClass<UCinematicManagerComponent>();
	UBiomeManager* Biomes = UBiomeManager::Get(World);
	ASSERT_NE(Manager, nullptr);
	ASSERT_NE(Cinematics, nullptr);
	ASSERT_NE(Biomes, nullptr);
	EXPECT_NE(SaveGame()->FindTutorialState(TEXT("PhotoModeTutorial")), nullptr) << "the manager records the tutorial flag";
	// Ticks the manager by hand and, as the engine would, only while its tick is enabled; a block
	// that failed to enable the tick would never run out here.
	const auto Run = [Manager](float Seconds) {
		// Quarter seconds add up exactly.
		for (float Left = Seconds; Left > 1e-4f; Left -= 0.25f)
		{
			if (Manager->IsComponentTickEnabled())
			{
				Manager->TickComponent(0.25f, LEVELTICK_All, nullptr);
			}
		}
	};
	EXPECT_FALSE(Manager->IsPhotoModeBlocked());
	// The skip comes at 0 s and the completion at 1 s. At 2.25 s the skip's own 1.5 s would be
	// over, so still being blocked shows that the later event restarted the time.
	Cinematics->OnCinematicSkip.Broadcast(Cinematics);
	Run(1.f);
	Cinematics->OnCinematicComplete.Broadcast(Cinematics);
	Run(1.25f);
	EXPECT_TRUE(Manager->IsPhotoModeBlocked()) << "1.5 s from the later event";
	EXPECT_EQ(HUD->OpenPhotoModeMenu(), false) << "the HUD does not open a blocked photo mode";
	// Brings the time since completion to exactly 1.5 s, where the block ends and the manager
	// stops ticking.
	Run(0.25f);
	EXPECT_FALSE(Manager->IsPhotoModeBlocked());
	EXPECT_FALSE(Manager->IsComponentTickEnabled());

	// A biome change blocks for longer, 3 s: still blocked at 2.75 s, free one quarter later.
	Biomes->OnBiomeChanged.Broadcast(EBiome::Swamp);
	Run(2.75f);
	EXPECT_TRUE(Manager->IsPhotoModeBlocked());
	Run(0.25f);
	EXPECT_FALSE(Manager->IsPhotoModeBlocked());
	// The HUD opens the screen again once the block is over, the counterpart of the refusal above.
	EXPECT_NE(Open(), nullptr);
}
