// The save game's screen settings: resolution and monitor requests and their confirmation.
#include "CorvainSaveGame.h"

#include "CorvainAnalytics.h"
#include "CorvainConsoleVariables.h"
#include "CorvainGameInstance.h"
#include "Engine/Engine.h"
#include "Framework/Application/SlateApplication.h"
#include "GameFramework/GameUserSettings.h"
#include "Widgets/SWindow.h"

// The screen-settings request (monitor, resolution, window mode) and its confirmation.

namespace
{
	// Larger requests are stored but never handed to the engine.
	constexpr int32 MaxRequestedResolution = 16384;

	// Null when the engine object is missing or pending destruction, so each caller tests the
	// pointer before using it.
	UGameUserSettings* GetScreenUserSettings()
	{
		return IsValid(GEngine) ? GEngine->GetGameUserSettings() : nullptr;
	}

	// The cast goes by number, so the enumerators of ECorvainWindowedMode must keep the same
	// values as those of EWindowMode. Reordering either would silently select another mode.
	EWindowMode::Type ToWindowMode(ECorvainWindowedMode Mode)
	{
		return static_cast<EWindowMode::Type>(Mode);
	}

	bool CheckCommandLineOverrides()
	{
		return CorvainConsoleVariables::CVarCheckForCommandLineOverridesOnApplySettings.GetValueOnAnyThread();
	}
}

// Works out what differs from the stored state, overwrites that state, then lets
// TellEngineScreenSettings act on it. A request that changes nothing and is not forced ends early
// without reaching the engine.
void UCorvainSaveGame::RequestScreenSettingsChange(UObject* WorldContextObject, const FString& NewMonitorID, FIntPoint NewResolution,
	ECorvainWindowedMode NewWindowMode, bool bForceApply)
{
	UCorvainGameInstance* GameInstance = UCorvainGameInstance::Get(WorldContextObject);
	if (!GameInstance)
	{
		return;
	}
	// Input tracking stays off while the window changes; both later exits turn it back on. The
	// return above comes before this line and so leaves the flag alone.
	bTrackInputType = false;
	// Taken before CurrentMonitorID is overwritten, because ConfirmScreenSettings goes back to
	// this monitor when the user declines.
	PreviousMonitorID = CurrentMonitorID;
	const bool bModeChanged = NewWindowMode != CurrentWindowMode;
	const bool bResolutionChanged = NewResolution != CurrentResolution;
	const bool bMoveMonitor = !NewMonitorID.Equals(PreviousMonitorID, ESearchCase::CaseSensitive) || bForceApply;
	if (bResolutionChanged)
	{
		// The casts keep the fraction: 2560x1080 reports about 2.37, where integer division would
		// give 2. A height of zero reports 0 instead of dividing.
		SendAnalyticsEvent(TEXT("aspect_ratio"), TEXT("float:aspect_ratio"),
			NewResolution.Y != 0 ? static_cast<float>(NewResolution.X) / static_cast<float>(NewResolution.Y) : 0.0f);
	}
	else if (!bModeChanged && !bMoveMonitor)
	{
		bTrackInputType = true;
		return;
	}
	const ECorvainWindowedMode PreviousMode = CurrentWindowMode;
	CurrentMonitorID = NewMonitorID;
	// True on entering windowed mode, on changing monitor while windowed, or when forced. Resizing
	// a window on the same monitor gives false.
	bOffsetWindowForTitleBar = NewWindowMode == ECorvainWindowedMode::Windowed
		&& (PreviousMode != ECorvainWindowedMode::Windowed || !NewMonitorID.Equals(PreviousMonitorID, ESearchCase::IgnoreCase) || bForceApply);
	const FMonitorInfo Monitor = GameInstance->FindMonitor(NewMonitorID, ESearchCase::CaseSensitive);
	// FindMonitor reports an unknown monitor through the ID "NONE"; the origin then becomes the
	// NoneValue marker instead of a corner read from an unmatched entry.
	FullscreenMonitorOrigin = Monitor.ID.Equals(TEXT("NONE"), ESearchCase::CaseSensitive) ? FIntPoint::NoneValue : FIntPoint(Monitor.WorkArea.Left, Monitor.WorkArea.Top);
	CurrentAspectRatioIndex = GameInstance->ParseAspectRatioToIndex(NewMonitorID, NewWindowMode,
		NewResolution.Y != 0 ? static_cast<float>(NewResolution.X) / static_cast<float>(NewResolution.Y) : 0.0f);
	CurrentWindowMode = NewWindowMode;
	CurrentResolution = NewResolution;
	CurrentMonitorID = NewMonitorID;
	// The Current fields must already hold the new values, since the callee reads them. What
	// changed can no longer be derived from them, so it travels in the two flags.
	TellEngineScreenSettings(WorldContextObject, bMoveMonitor, bResolutionChanged);
	bTrackInputType = true;
}

void UCorvainSaveGame::TellEngineScreenSettings(UObject* WorldContextObject, bool bMoveMonitor, bool bResolutionChanged)
{
	UGameUserSettings* Settings = GetScreenUserSettings();
	const bool bCheckOverrides = CheckCommandLineOverrides();
	if (CurrentWindowMode != ECorvainWindowedMode::Fullscreen)
	{
		if (CurrentWindowMode == ECorvainWindowedMode::Windowed && Settings)
		{
			// Comes before the move because MoveWindowToMonitor centres a window by the resolution
			// it reads back from the settings.
			Settings->SetScreenResolution(CurrentResolution);
		}
		MoveToMonitor(WorldContextObject, CurrentMonitorID, bMoveMonitor);
		// Follows the move because MoveToMonitor refreshes NativeAspectRatio, by which
		// RequestResolution picks its engine call.
		RequestResolution(CurrentResolution, CurrentWindowMode);
	}
	else if (!bMoveMonitor)
	{
		RequestResolution(CurrentResolution, CurrentWindowMode);
		if (Settings)
		{
			Settings->SetScreenResolution(CurrentResolution);
			Settings->SetFullscreenMode(EWindowMode::Fullscreen);
			Settings->ApplyResolutionSettings(bCheckOverrides);
		}
	}
	else if (!bResolutionChanged)
	{
		MoveToMonitor(WorldContextObject, CurrentMonitorID, true);
	}
	else
	{
		// Through a window, so that it can move to the other monitor before it fills it.
		if (Settings)
		{
			Settings->SetScreenResolution(CurrentResolution);
			Settings->SetFullscreenMode(EWindowMode::Windowed);
			Settings->ApplyResolutionSettings(bCheckOverrides);
		}
		MoveToMonitor(WorldContextObject, CurrentMonitorID, true);
		if (Settings)
		{
			// Fullscreen is restored only after the move, so the window fills the monitor it has
			// just reached.
			Settings->SetFullscreenMode(EWindowMode::Fullscreen);
			Settings->ApplyResolutionSettings(bCheckOverrides);
		}
		RequestResolution(CurrentResolution, CurrentWindowMode);
	}
}

void UCorvainSaveGame::RequestResolution(FIntPoint Resolution, ECorvainWindowedMode Mode)
{
	UGameUserSettings* Settings = GetScreenUserSettings();
	// 16384 on both axes still passes, while 16385 on either returns here. The pending values then
	// keep what the last accepted request left in them.
	if (Resolution.X > MaxRequestedResolution || Resolution.Y > MaxRequestedResolution || !Settings)
	{
		return;
	}
	// Ultra-wide monitors take the request that keeps their aspect ratio.
	if (Settings->NativeAspectRatio <= 2.0f)
	{
		// The test uses the monitor's native shape, not the requested one: 2560x1440 gives about
		// 1.78 and comes here, as does exactly 2.0. A 3440x1440 monitor gives about 2.39 and takes
		// the other branch.
		Settings->RequestResolutionChange(Resolution.X, Resolution.Y, ToWindowMode(Mode), CheckCommandLineOverrides());
	}
	else
	{
		Settings->RequestResolutionChangeWithAspectRatio(Resolution.X, Resolution.Y, ToWindowMode(Mode), CheckCommandLineOverrides());
	}
	// Kept for ConfirmScreenSettings, which writes the pending resolution and mode to the settings
	// once the user accepts.
	PendingResolution = Resolution;
	PendingWindowMode = static_cast<int32>(Mode);
	Settings->ApplyPreferredFullscreenMode(ToWindowMode(Mode));
	UGameUserSettings::RequestUIUpdate();
}

void UCorvainSaveGame::MoveToMonitor(UObject* WorldContextObject, const FString& MonitorID, bool bForce)
{
	UCorvainGameInstance* GameInstance = UCorvainGameInstance::Get(WorldContextObject);
	UGameUserSettings* Settings = GetScreenUserSettings();
	if (!GameInstance || !Settings)
	{
		return;
	}
	const FMonitorInfo Monitor = GameInstance->FindMonitor(MonitorID, ESearchCase::CaseSensitive);
	// An unknown monitor leaves the window, the native aspect ratio and the mouse handler flag as
	// they were.
	if (Monitor.ID.Equals(TEXT("NONE"), ESearchCase::CaseSensitive))
	{
		return;
	}
	// TellEngineScreenSettings passes CurrentMonitorID itself, so for its calls the comparison
	// finds no difference and bForce alone decides.
	if (!MonitorID.Equals(CurrentMonitorID, ESearchCase::IgnoreCase) || bForce)
	{
		MoveWindowToMonitor(*Settings, Monitor);
	}
	if (Monitor.NativeHeight > 0 && Monitor.NativeWidth > 0)
	{
		// Refreshed even when the window stays put. The check above keeps both divisions from a
		// zero divisor; 3440x1440 gives about 2.39 and 0.42.
		Settings->NativeAspectRatio = static_cast<float>(Monitor.NativeWidth) / static_cast<float>(Monitor.NativeHeight);
		Settings->NativeAspectRatioInverse = static_cast<float>(Monitor.NativeHeight) / static_cast<float>(Monitor.NativeWidth);
	}
	// The window's move is no mouse input of the user's.
	bIsMouseMovementHandlerEnabled = false;
}

void UCorvainSaveGame::MoveWindowToMonitor(UGameUserSettings& Settings, const FMonitorInfo& Monitor)
{
	const TSharedPtr<SWindow> Window = FSlateApplication::Get().GetActiveTopLevelWindow();
	// Slate may have no active top-level window, for instance while another application has the
	// focus. Nothing is moved or recorded then.
	if (!Window.IsValid())
	{
		return;
	}
	const FIntPoint Origin(Monitor.WorkArea.Left, Monitor.WorkArea.Top);
	FVector2D Target(static_cast<float>(Origin.X), static_cast<float>(Origin.Y));
	if (Settings.GetFullscreenMode() == EWindowMode::Fullscreen && Origin != FullscreenMonitorOrigin)
	{
		FullscreenMonitorOrigin = Origin;
	}
	if (Settings.GetFullscreenMode() == EWindowMode::Windowed)
	{
		// A window is centred in the work area.
		const FIntPoint WorkSize(Monitor.WorkArea.Right - Monitor.WorkArea.Left, Monitor.WorkArea.Bottom - Monitor.WorkArea.Top);
		const FIntPoint Screen = Settings.GetScreenResolution();
		// Each axis gets half the spare room: a 1920x1080 window in a 2560x1400 work area shifts
		// by 320 and 160. An axis with no room to spare stays at the work area's edge.
		Target.X += Screen.X < WorkSize.X ? (WorkSize.X - Screen.X) * 0.5f : 0.0f;
		Target.Y += Screen.Y < WorkSize.Y ? (WorkSize.Y - Screen.Y) * 0.5f : 0.0f;
	}
	Settings.SetWindowPosition(static_cast<int32>(Target.X), static_cast<int32>(Target.Y));
	Settings.SetMonitorID(Monitor.ID);
	Window->MoveWindowTo(Target);
	PendingWindowPosition = Origin;
}

// Accepting writes the pending values to the settings and saves them. Declining reverts the video
// mode, then sends the last confirmed values through RequestScreenSettingsChange so that the save
// game's own fields follow.
void UCorvainSaveGame::ConfirmScreenSettings(bool UserConfirmed, UObject* WorldContextObject)
{
	UGameUserSettings* Settings = GetScreenUserSettings();
	if (!Settings)
	{
		return;
	}
	if (UserConfirmed)
	{
		Settings->ConfirmVideoMode();
		Settings->SetScreenResolution(PendingResolution);
		Settings->SetFullscreenMode(static_cast<EWindowMode::Type>(PendingWindowMode));
		Settings->SetWindowPosition(PendingWindowPosition.X, PendingWindowPosition.Y);
		Settings->SetMonitorID(CurrentMonitorID);
		Settings->SaveSettings();
		return;
	}
	const FIntPoint Resolution = Settings->GetLastConfirmedScreenResolution();
	const EWindowMode::Type Mode = Settings->GetLastConfirmedFullscreenMode();
	Settings->RevertVideoMode();
	// A copy is needed: the request takes the ID by reference and overwrites PreviousMonitorID at
	// its start, so passing the field itself would change the argument during the call.
	const FString ReturnMonitorID = PreviousMonitorID;
	RequestScreenSettingsChange(WorldContextObject, ReturnMonitorID, Resolution, static_cast<ECorvainWindowedMode>(Mode), CheckCommandLineOverrides());
	// Makes the restored mode the confirmed one, the state a later revert returns to.
	Settings->ConfirmVideoMode();
}
