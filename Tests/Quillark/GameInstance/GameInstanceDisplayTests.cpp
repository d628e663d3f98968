/*
 * Checks how the game instance and its save react to monitors, resolutions, window moves, HDR and
 * input devices. The display fixture replaces the platform's monitor list, supplies a resolution
 * table and an active window, and reads the calls recorded by the game user settings. A typical
 * test sets the monitors, initializes the instance, opens a world and then compares the save, the
 * window and those calls. Two tests on the plain fixture cover the save statics and the switch
 * between keyboard and gamepad.
 */
#include "GameInstanceTestFixture.h"

#include "CorvainGameplayStatics.h"
#include "CorvainSaveGame.h"
#include "Engine/DataTable.h"
#include "Engine/World.h"
#include "Game/Player/CorvainPlayerController.h"
#include "Kismet/GameplayStatics.h"
#include "Engine/GameEngine.h"
#include "Engine/UnrealClient.h"
#include "Misc/CoreDelegates.h"
#include "Framework/Application/SlateApplication.h"
#include "Game/SuspendAndResume/SusResSaveGame.h"
#include "Game/SuspendAndResume/SusResValidSaveGame.h"
#include "GameFramework/GameUserSettings.h"
#include "GenericPlatform/GenericApplication.h"
#include "SupportedResolutionsTableRow.h"
#include "Widgets/SWindow.h"

namespace
{
	// Monitors stand side by side with their top edge at 0. Left is the desktop position of the
	// left edge, so a second monitor must start where the first one ends.
	FMonitorInfo MakeMonitor(const TCHAR* Name, const TCHAR* ID, const TCHAR* Device, int32 Left, int32 Width, int32 Height, bool bPrimary)
	{
		FMonitorInfo Monitor;
		Monitor.Name = Name;
		Monitor.ID = ID;
		Monitor.DeviceName = Device;
		Monitor.NativeWidth = Width;
		Monitor.NativeHeight = Height;
		Monitor.DisplayRect = FPlatformRect(Left, 0, Left + Width, Height);
		// The work area is 40 units shorter than the monitor, as with a task bar at the bottom.
		// The expected position of a centred window depends on it.
		Monitor.WorkArea = FPlatformRect(Left, 0, Left + Width, Height - 40);
		Monitor.bIsPrimary = bPrimary;
		return Monitor;
	}

	// 16:9 and 21:9, each ascending.
	UDataTable* MakeResolutionTable(UObject* Outer)
	{
		UDataTable* Table = NewObject<UDataTable>(Outer);
		// The row type has to be set before the first AddRow, which uses it to copy the row into
		// the table.
		Table->RowStruct = FSupportedResolutionsTableRow::StaticStruct();
		FSupportedResolutionsTableRow Standard;
		Standard.AspectRatioValue = 1.7777778f;
		Standard.Resolutions = {FIntPoint(1280, 720), FIntPoint(1600, 900), FIntPoint(1920, 1080), FIntPoint(2560, 1440)};
		Table->AddRow(FName(TEXT("16:9")), Standard);
		FSupportedResolutionsTableRow Wide;
		// This is 3440 divided by 1440. The other entry, 2560x1080, has a ratio of about 2.37 and
		// still belongs to the row.
		Wide.AspectRatioValue = 2.3888888f;
		Wide.Resolutions = {FIntPoint(2560, 1080), FIntPoint(3440, 1440)};
		Table->AddRow(FName(TEXT("21:9")), Wide);
		return Table;
	}
}

// The game instance on monitors the test sets, with the project's resolution table and a game
// window, its game user settings recording what they are asked.
class FGameInstanceDisplayTest : public FGameInstanceTest
{
protected:
	// The instance is shut down first, while its window and monitors are still in place. Both are
	// global state and would otherwise reach the next test.
	virtual void TearDown() override
	{
		FGameInstanceTest::TearDown();
		FSlateApplication::Get().SetActiveTopLevelWindow(nullptr);
		FDisplayMetrics::ResetPlatformDisplayMetrics();
	}

	// A call made after the instance has started also acts as a change of monitors, which the
	// first test below uses.
	void SetMonitors(const TArray<FMonitorInfo>& Monitors)
	{
		FDisplayMetrics::SetPlatformDisplayMetrics(FDisplayMetrics::MakeFromMonitors(Monitors));
	}

	// The table is handed over in the callback of InitInstance, with the instance as its outer.
	// The window follows and is made the active one, so that later screen changes have a window to
	// move.
	void InitWithTableAndWindow()
	{
		InitInstance([](UTestCorvainGameInstance& GameInstance) { GameInstance.SupportedResolutions = MakeResolutionTable(&GameInstance); });
		Window = MakeShared<SWindow>();
		FSlateApplication::Get().SetActiveTopLevelWindow(Window);
	}

	UGameUserSettings* Settings() const { return Engine->GetGameUserSettings(); }
	// Looks for the whole text of a call, arguments included, among the calls since the last
	// ResetRecording.
	bool WasAsked(const TCHAR* Call) const { return Settings()->GetRecordedCalls().Contains(FString(Call)); }

	TSharedPtr<SWindow> Window;
};

TEST_F(FGameInstanceDisplayTest, AMonitorWhoseLargestResolutionIsNotInTheTableIsRestoredInAWindowOfTheFallbackSize)
{
	const FMonitorInfo Odd = MakeMonitor(TEXT("Odd"), TEXT("MON-ODD"), TEXT("\\\\.\\DISPLAY1"), 0, 2000, 1100, true);
	// The largest mode, 2000x1100, is in neither row of the table, which is what forces the
	// fallback.
	FDisplayMetrics::SetPlatformFullscreenResolutions(Odd.DeviceName, {FIntPoint(1280, 720), FIntPoint(1920, 1080), FIntPoint(2000, 1100)});
	SetMonitors({Odd});
	InitWithTableAndWindow();
	// The monitor appears while the game runs: the saved "NONE" is gone, the game moves there.
	SetMonitors({Odd});
	EXPECT_EQ(Instance->SaveGame->CurrentMonitorID, FString(TEXT("MON-ODD")));
	EXPECT_FALSE(Instance->bIsResolutionSupported) << "2000x1100 is no resolution of the table";

	// Clears the calls made by the switch to the monitor, so the ones found below come from
	// opening the world.
	Settings()->ResetRecording();
	OpenWorld();

	UCorvainSaveGame* Save = Instance->SaveGame;
	EXPECT_EQ(Save->CurrentMonitorID, FString(TEXT("MON-ODD")));
	EXPECT_EQ(Save->CurrentWindowMode, ECorvainWindowedMode::Windowed);
	// All but the last resolution of each row whose width fits: 1920x1080 of the 16:9 row.
	EXPECT_EQ(Save->CurrentResolution, FIntPoint(1920, 1080));
	EXPECT_EQ(Instance->NonSupportedMonitorResolution, FIntPoint(1920, 1080));
	// In the 21:9 row only 2560x1080 is left once the last entry is set aside, and that is wider
	// than 2000. The match therefore comes from the first row, index 0.
	EXPECT_EQ(Save->CurrentAspectRatioIndex, 0);
	EXPECT_TRUE(WasAsked(TEXT("SetScreenResolution(1920x1080)")));
	EXPECT_TRUE(WasAsked(TEXT("RequestResolutionChange(1920x1080,2,0)")));
	EXPECT_TRUE(WasAsked(TEXT("ConfirmVideoMode()")));
	// The confirmed mode matters as well as the requested one, because it is the mode that a later
	// revert goes back to.
	EXPECT_EQ(Settings()->GetLastConfirmedFullscreenMode(), EWindowMode::Windowed);
}

TEST_F(FGameInstanceDisplayTest, ARejectedScreenChangeReturnsToThePreviousMonitorAndMode)
{
	const FMonitorInfo Left = MakeMonitor(TEXT("Panel"), TEXT("MON-A"), TEXT("\\\\.\\DISPLAY1"), 0, 1920, 1080, true);
	// The name is the same as the first monitor's, so only the ID tells them apart. The left edge
	// at 1920 puts it directly to the right.
	const FMonitorInfo Right = MakeMonitor(TEXT("Panel"), TEXT("MON-B"), TEXT("\\\\.\\DISPLAY2"), 1920, 2560, 1440, false);
	SetMonitors({Left, Right});
	UCorvainSaveGame* Saved = NewObject<UCorvainSaveGame>();
	Saved->CurrentMonitorID = TEXT("MON-A");
	Saved->CurrentWindowMode = ECorvainWindowedMode::Windowed;
	Saved->CurrentResolution = FIntPoint(1600, 900);
	// The slot has to be written before the instance starts, because the save is loaded during the
	// start.
	WriteSlot(Saved, NewObject<USusResSaveGame>(), NewObject<USusResValidSaveGame>());
	InitWithTableAndWindow();
	OpenWorld();
	UCorvainSaveGame* Save = Instance->SaveGame;
	ASSERT_EQ(Save->CurrentMonitorID, FString(TEXT("MON-A")));
	// Repeated names get a number, so that the player can tell the entries apart.
	EXPECT_EQ(Instance->GetAllDisplayNames(), (TArray<FString>{TEXT("Panel"), TEXT("Panel (1)")}));

	Save->RequestScreenSettingsChange(Instance, TEXT("MON-B"), FIntPoint(1920, 1080), ECorvainWindowedMode::Fullscreen, false);
	EXPECT_EQ(Save->CurrentMonitorID, FString(TEXT("MON-B")));
	EXPECT_GE(Window->GetPositionInScreen().X, 1920.0f) << "the window went to the other monitor";
	EXPECT_EQ(Settings()->GetMonitorID(), FString(TEXT("MON-B")));

	// From here on the recording holds only the calls of the rejection, so the first and the last
	// of them can be checked.
	Settings()->ResetRecording();
	// False rejects the change. The restored window is 1600x900 in a work area of 1920x1040, so it
	// is centred at (1920 - 1600) / 2 = 160 and (1040 - 900) / 2 = 70.
	Save->ConfirmScreenSettings(false, Instance);

	EXPECT_EQ(Save->CurrentMonitorID, FString(TEXT("MON-A")));
	EXPECT_EQ(Save->CurrentWindowMode, ECorvainWindowedMode::Windowed);
	EXPECT_EQ(Save->CurrentResolution, FIntPoint(1600, 900));
	EXPECT_EQ(Settings()->GetMonitorID(), FString(TEXT("MON-A")));
	// Back on the first monitor, a window centred in its work area.
	EXPECT_EQ(Window->GetPositionInScreen(), FVector2D(160.0f, 70.0f));
	const TArray<FString>& Calls = Settings()->GetRecordedCalls();
	ASSERT_FALSE(Calls.IsEmpty());
	// The settings are reverted first and confirmed last. The restored mode is thus confirmed too,
	// and a later revert would not return to the rejected one.
	EXPECT_EQ(Calls[0], FString(TEXT("RevertVideoMode()")));
	EXPECT_EQ(Calls.Last(), FString(TEXT("ConfirmVideoMode()")));
	// Input tracking has to be on again once the screen change is over, or later key presses would
	// not switch the device.
	EXPECT_TRUE(Save->bTrackInputType);
}

TEST_F(FGameInstanceDisplayTest, TheOfferedResolutionsFollowTheMonitorAndTheTable)
{
	const FMonitorInfo Wide = MakeMonitor(TEXT("Wide"), TEXT("MON-W"), TEXT("\\\\.\\DISPLAY1"), 0, 3440, 1440, true);
	FDisplayMetrics::SetPlatformFullscreenResolutions(Wide.DeviceName, {FIntPoint(1920, 1080), FIntPoint(2560, 1080), FIntPoint(3440, 1440)});
	SetMonitors({Wide});
	InitWithTableAndWindow();
	OpenWorld();
	// A first start takes the monitor's own size when the table lists it.
	EXPECT_EQ(Instance->SaveGame->CurrentMonitorID, FString(TEXT("MON-W")));
	EXPECT_EQ(Instance->SaveGame->CurrentResolution, FIntPoint(3440, 1440));
	// The size was found in the 21:9 row, which was added second and so has index 1.
	EXPECT_EQ(Instance->SaveGame->CurrentAspectRatioIndex, 1);
	EXPECT_EQ(Instance->SaveGame->CurrentWindowMode, ECorvainWindowedMode::Fullscreen);

	const TArray<FSupportedResolutionsTableRow> Rows = Instance->GetAvailableResolutionsForMonitor(TEXT("MON-W"), ECorvainWindowedMode::Windowed);
	ASSERT_EQ(Rows.Num(), 2);
	EXPECT_EQ(Rows[1].Resolutions, (TArray<FIntPoint>{FIntPoint(2560, 1080), FIntPoint(3440, 1440)}));
	EXPECT_TRUE(Instance->GetAvailableResolutionsForMonitor(TEXT("mon-w"), ECorvainWindowedMode::Windowed).IsEmpty()) << "lookups count letter case";
	// The index counts within the row: 1280x720 is 0, 1600x900 is 1 and 1920x1080 is 2. A size
	// that the row does not hold gives 0, so 0 alone does not prove a match.
	EXPECT_EQ(Instance->ParseResolutionToIndex(TEXT("MON-W"), ECorvainWindowedMode::Windowed, 0, FIntPoint(1920, 1080)), 2);
	EXPECT_EQ(Instance->ParseResolutionToIndex(TEXT("MON-W"), ECorvainWindowedMode::Windowed, 0, FIntPoint(4000, 3000)), 0);
	// 3440 / 1440 is about 2.3889, the ratio stored in the second row.
	EXPECT_EQ(Instance->ParseAspectRatioToIndex(TEXT("MON-W"), ECorvainWindowedMode::Windowed, 3440.0f / 1440.0f), 1);
	// Without any fitting resolution the fallback is the width by a little under 9/16 of it.
	EXPECT_TRUE(Instance->GetNonSupportedResolutionValues(FIntPoint(1000, 500)).IsEmpty());
	EXPECT_EQ(Instance->NonSupportedMonitorResolution, FIntPoint(1000, 562));
	// The second width is needed to show the factor. For 1000, exactly 9/16 would be 562.5 and
	// cutting it also gives 562, but for 1200 it would be 675 and not 674.
	Instance->GetNonSupportedResolutionValues(FIntPoint(1200, 600));
	EXPECT_EQ(Instance->NonSupportedMonitorResolution, FIntPoint(1200, 674));
	// An ultra-wide monitor takes the aspect-ratio-keeping request.
	Instance->SaveGame->RequestScreenSettingsChange(Instance, TEXT("MON-W"), FIntPoint(2560, 1080), ECorvainWindowedMode::Fullscreen, false);
	// The first 0 is the engine's fullscreen mode. The next check makes sure that the plain
	// request was not sent for the same size.
	EXPECT_TRUE(WasAsked(TEXT("RequestResolutionChangeWithAspectRatio(2560x1080,0,0)")));
	EXPECT_FALSE(WasAsked(TEXT("RequestResolutionChange(2560x1080,0,0)")));
}

TEST_F(FGameInstanceTest, TheSaveStaticsReadStoreAndResetTheInstancesParts)
{
	StartInstance();
	StepFrames(2, 0.1f);
	UCorvainSaveGame* Main = Instance->SaveGame;
	EXPECT_EQ(UCorvainGameplayStatics::GetSaveGame(Instance->GetWorld()), Main);
	// A null world context is answered with null, so callers have to check the result.
	EXPECT_EQ(UCorvainGameplayStatics::GetSaveGame(nullptr), nullptr);

	UCorvainGameplayStatics::StoreSaveGame(Instance->GetWorld());
	// Storing only marks the main part as dirty and raises the pending priority. The writing is
	// left to the instance.
	EXPECT_EQ(Instance->GetPendingSavePriority(), 3);
	// Tests the single bit, because other parts may be dirty at the same time.
	EXPECT_NE(Instance->GetDirtySaveParts() & UCorvainGameInstance::MainSavePart, 0);

	Main->GameState.GameplayFlags.Add(FName(TEXT("Seen")));
	UCorvainGameplayStatics::ResetSaveGame(Instance->GetWorld(), false);
	EXPECT_EQ(Instance->SaveGame, Main) << "game data only: the same objects, their progress gone";
	EXPECT_TRUE(Main->GameState.GameplayFlags.IsEmpty());
	// The old object is remembered only to compare addresses. A full reset puts new objects in
	// place, so pointers kept from before it no longer lead to the current save.
	USusResSaveGame* SusRes = Instance->SusResSaveGame;
	UCorvainGameplayStatics::ResetSaveGame(Instance->GetWorld(), true);
	EXPECT_NE(Instance->SaveGame, Main);
	EXPECT_NE(Instance->SusResSaveGame, SusRes);
	EXPECT_EQ(Instance->GetDirtySaveParts(), UCorvainGameInstance::AllSaveParts);
}

TEST_F(FGameInstanceTest, TheLastKeyPressedSwitchesTheInputDeviceOnTheNextFrame)
{
	// The local player the game engine makes at its start: the map's game mode gives it the
	// game's own controller.
	InitInstance();
	FString Error;
	// The player has to exist before the world opens, so that opening it can give the player a
	// controller.
	ASSERT_NE(Instance->CreateInitialPlayer(Error), nullptr) << *Error;
	OpenWorld();
	StepFrames(2, 0.1f);
	UCorvainSaveGame* Save = Instance->SaveGame;
	// Nothing was pressed yet: the first frames settle on keyboard and mouse.
	ASSERT_FALSE(Save->bIsControllerUsed);
	ACorvainPlayerController* Controller = Cast<ACorvainPlayerController>(UGameplayStatics::GetPlayerController(Instance->GetWorld(), 0));
	ASSERT_NE(Controller, nullptr);
	UTestNotificationCounter* DeviceChanges = NewObject<UTestNotificationCounter>(Instance);
	UTestNotificationCounter* ControllerChanges = NewObject<UTestNotificationCounter>(Instance);
	// One counter follows the controller's own signal. The other follows the save and also
	// collects the priorities with which it becomes dirty.
	Controller->OnInputTypeChanged.AddDynamic(DeviceChanges, &UTestNotificationCounter::OnNotify);
	Save->ControllerChanged.AddDynamic(ControllerChanges, &UTestNotificationCounter::OnNotify);
	Save->OnSaveGameDirty.AddDynamic(ControllerChanges, &UTestNotificationCounter::OnDirty);
	TArray<EMouseCursorStyle> Styles;
	// The override stands in for the script event that picks the cursor, and Parms points to its
	// parameters, which start with the style. It belongs to the class and refers to the local
	// Styles array, so it has to be cleared before the test returns.
	ACorvainPlayerController::StaticClass()->SetScriptOverride(FName(TEXT("SelectMouseCursorStyle")),
		[&Styles](UObject*, void* Parms) { Styles.Add(*static_cast<EMouseCursorStyle*>(Parms)); });

	const FKey Gamepad(TEXT("Gamepad_FaceButton_Bottom"));
	Save->bTrackInputType = false;
	// With tracking off, the key is neither applied nor remembered, as the frame that follows
	// shows.
	Save->SetInputType(Instance, Gamepad);
	StepFrame(0.1f);
	EXPECT_FALSE(Save->bIsControllerUsed) << "keys pressed during a screen change do not count";
	EXPECT_EQ(DeviceChanges->Count, 0);

	Save->bTrackInputType = true;
	Save->SetInputType(Instance, Gamepad);
	EXPECT_FALSE(Save->bIsControllerUsed) << "the switch waits for the next frame";
	StepFrame(0.1f);
	EXPECT_TRUE(Save->bIsControllerUsed);
	EXPECT_EQ(DeviceChanges->Count, 1);
	EXPECT_EQ(ControllerChanges->Count, 1);
	// A change of device is a settings change, so it marks the save as dirty once, with priority
	// 3.
	EXPECT_EQ(ControllerChanges->DirtyPriorities, (TArray<uint8>{3}));
	StepFrame(0.1f);
	EXPECT_EQ(DeviceChanges->Count, 1) << "one switch, one broadcast";
	ASSERT_GE(Styles.Num(), 3);
	// The recording begins while keyboard and mouse are in use, so the first style is the one set
	// for them. With the gamepad active the last one is Disabled.
	EXPECT_EQ(Styles[0], Save->CursorStyleKBM);
	EXPECT_EQ(Styles.Last(), EMouseCursorStyle::Disabled);
	ACorvainPlayerController::StaticClass()->ClearScriptOverride(FName(TEXT("SelectMouseCursorStyle")));
}

TEST_F(FGameInstanceDisplayTest, WindowMovesKeepTheRequestedPositionAndAResizeClearsTheTitleBar)
{
	SetMonitors({MakeMonitor(TEXT("Panel"), TEXT("MON-A"), TEXT("\\\\.\\DISPLAY1"), 0, 1920, 1080, true)});
	InitWithTableAndWindow();
	OpenWorld();
	UCorvainSaveGame* Save = Instance->SaveGame;

	// A move the platform reports during a monitor switch keeps the requested position, and the
	// settings remember where the window ended.
	Window->SetHasNativeWindow(true);
	// As long as this position is pending it wins over the position that the platform reports,
	// here 5, 5.
	Save->PendingWindowPosition = FIntPoint(100, 200);
	Window->MoveWindowTo(FVector2D(5.0f, 5.0f));
	EXPECT_EQ(Window->GetPositionInScreen(), FVector2D(100.0f, 200.0f));
	EXPECT_EQ(Settings()->GetWindowPosition(), FIntPoint(100, 200));

	// A windowed switch moves the window below its title bar once the viewport has its new size.
	Window->SetHasNativeWindow(false);
	Window->SetTitleBarSize(20.0f);
	// The offset is applied at the next change of the viewport size, not at once. The title bar is
	// 20 units high, less than the minimum of 35, so the window goes from 200 to 235.
	Save->bOffsetWindowForTitleBar = true;
	FViewport Viewport;
	Viewport.SetSizeXY(FIntPoint(1600, 900));
	EXPECT_EQ(Window->GetPositionInScreen(), FVector2D(100.0f, 235.0f)) << "never less than 35 units down";
	EXPECT_EQ(Save->PendingWindowPosition, FIntPoint(100, 235));
	EXPECT_EQ(Settings()->GetWindowPosition(), FIntPoint(100, 235));
	EXPECT_FALSE(Save->bOffsetWindowForTitleBar);
	// The flag was cleared by the first resize. Without that, each further resize would push the
	// window down again.
	Viewport.SetSizeXY(FIntPoint(1280, 720));
	EXPECT_EQ(Window->GetPositionInScreen(), FVector2D(100.0f, 235.0f)) << "once per switch";
}

TEST_F(FGameInstanceDisplayTest, ANewSystemResolutionDetectsThePresetAgainAndARebuiltBackBufferNeverEnablesHDR)
{
	InitWithTableAndWindow();
	OpenWorld();
	UCorvainSaveGame* Save = Instance->SaveGame;
	Save->RecommendQualityPreset = false;
	// The same preset is planted in the cache and in the save, so a new detection shows as a
	// change in both.
	Settings()->OptimalQualityPresetCached = EQualityPreset::Cinematic;
	Save->DefaultQualityPreset = EQualityPreset::Cinematic;
	FCoreDelegates::OnSystemResolutionChanged.Broadcast(2560, 1440);
	EXPECT_NE(Save->DefaultQualityPreset, EQualityPreset::Cinematic);
	EXPECT_EQ(Settings()->OptimalQualityPresetCached, Save->DefaultQualityPreset);

	// The output supports HDR but the save has it off, so rebuilding the back buffer must leave it
	// off.
	Settings()->bSupportsHDRDisplayOutput = true;
	Save->bHDREnabled = false;
	FSlateApplication::Get().GetRenderer()->OnPostResizeWindowBackBuffer().Broadcast(nullptr);
	EXPECT_FALSE(Settings()->IsHDREnabled());
	// Now the opposite case: HDR is on in the settings and in the save, and then the output loses
	// it. Both have to be switched off, or the save would go on asking for a mode that the display
	// lacks.
	Settings()->EnableHDRDisplayOutput(true, 1000);
	Save->bHDREnabled = true;
	Settings()->bSupportsHDRDisplayOutput = false;
	FSlateApplication::Get().GetRenderer()->OnPostResizeWindowBackBuffer().Broadcast(nullptr);
	EXPECT_FALSE(Settings()->IsHDREnabled()) << "switched off where the output lost HDR";
	EXPECT_FALSE(Save->bHDREnabled);
}
