// The game instance's monitors: restoring the saved monitor and resolution, and following monitors as they change.
#include "CorvainGameInstance.h"

#include "CorvainNames.h"
#include "CorvainSaveGame.h"
#include "Engine/Engine.h"
#include "Engine/UnrealClient.h"
#include "Framework/Application/SlateApplication.h"
#include "Misc/CoreDelegates.h"
#include "GameFramework/GameUserSettings.h"
#include "SupportedResolutionsTableRow.h"

// The game follows its monitors: the saved monitor and resolution at start, monitors that come
// and go, and HDR output.

namespace
{
	// Null while there is no engine, so callers test the result before they touch the settings.
	UGameUserSettings* GetMonitorUserSettings()
	{
		return GEngine ? GEngine->GetGameUserSettings() : nullptr;
	}

	// Stores the ratio and its inverse, both worked out from the native size: 2560 by 1440 gives
	// about 1.778 and 0.5625.
	void SetNativeAspectRatioOf(const FMonitorInfo& Monitor)
	{
		UGameUserSettings* Settings = GetMonitorUserSettings();
		// A monitor without a known native size leaves the earlier ratios standing; the test also
		// keeps a zero out of both divisions.
		if (Settings && Monitor.NativeHeight > 0 && Monitor.NativeWidth > 0)
		{
			Settings->NativeAspectRatio = static_cast<float>(Monitor.NativeWidth) / static_cast<float>(Monitor.NativeHeight);
			Settings->NativeAspectRatioInverse = static_cast<float>(Monitor.NativeHeight) / static_cast<float>(Monitor.NativeWidth);
		}
	}
}

// UnbindDisplayHandlers removes the bindings by the handles kept here. A second call without an
// unbind in between would overwrite them and leave the first bindings in place. Slate and its
// renderer must exist by now.
void UCorvainGameInstance::BindDisplayHandlers()
{
	FSlateApplication& Application = FSlateApplication::Get();
	DisplayMetricsChangedHandle = Application.OnDisplayMetricsChanged().AddUObject(this, &UCorvainGameInstance::HandleDisplayMetricsChanged);
	MonitorsRearrangedHandle = Application.OnMonitorsRearranged().AddUObject(this, &UCorvainGameInstance::HandleMonitorsRearranged);
	BackBufferResizedHandle = Application.GetRenderer()->OnPostResizeWindowBackBuffer().AddUObject(this, &UCorvainGameInstance::HandleBackBufferResized);
	ViewportResizedHandle = FViewport::ViewportResizedEvent.AddUObject(this, &UCorvainGameInstance::HandleViewportResized);
	SystemResolutionChangedHandle = FCoreDelegates::OnSystemResolutionChanged.AddUObject(this, &UCorvainGameInstance::HandleSystemResolutionChanged);
}

// Needs the Slate application and its renderer to be still alive, so it has to run before Slate
// shuts down.
void UCorvainGameInstance::UnbindDisplayHandlers()
{
	FSlateApplication& Application = FSlateApplication::Get();
	Application.OnDisplayMetricsChanged().Remove(DisplayMetricsChangedHandle);
	Application.OnMonitorsRearranged().Remove(MonitorsRearrangedHandle);
	Application.GetRenderer()->OnPostResizeWindowBackBuffer().Remove(BackBufferResizedHandle);
	FViewport::ViewportResizedEvent.Remove(ViewportResizedHandle);
	FCoreDelegates::OnSystemResolutionChanged.Remove(SystemResolutionChangedHandle);
}

void UCorvainGameInstance::RestoreMonitorAndResolution()
{
	if (!SaveGame)
	{
		return;
	}
	// The metrics are rebuilt before any monitor is looked up, so that the saved ID is judged
	// against the monitors present now.
	FDisplayMetrics::RebuildDisplayMetrics(DisplayMetrics);
	if (DisplayMetrics.MonitorInfo.Num() > 0)
	{
		SetDefaultDisplaySize(FIntPoint(DisplayMetrics.PrimaryDisplayWidth, DisplayMetrics.PrimaryDisplayHeight));
	}
	// The saved ID is matched without regard to case, but the ID kept is the one of the monitor
	// found. The case-sensitive lookups further down depend on that exact spelling.
	FString MonitorID = FindMonitor(SaveGame->CurrentMonitorID, ESearchCase::IgnoreCase).ID;
	if (MonitorID.Equals(CorvainDisplaySettingsTexts::NoMonitorId, ESearchCase::CaseSensitive))
	{
		MonitorID = GetPrimaryDisplayID();
		SaveGame->CurrentMonitorID = MonitorID;
	}
	if (!SaveGame->LastAppliedMonitorID.Equals(MonitorID, ESearchCase::IgnoreCase))
	{
		SaveGame->LastAppliedMonitorID = MonitorID;
	}
	// Writes mode, aspect index and resolution into the save game, where the request below reads
	// them; the two cannot change places.
	ChooseRestoredScreenSettings(MonitorID);
	SetNativeAspectRatioOf(FindMonitor(MonitorID, ESearchCase::CaseSensitive));
	SaveGame->RequestScreenSettingsChange(this, MonitorID, SaveGame->CurrentResolution, SaveGame->CurrentWindowMode, true);
	SaveGame->ConfirmScreenSettings(true, this);
}

// Has three outcomes: an unsupported monitor gets a fitting window, a saved resolution of 0 by 0
// is replaced by one picked for the monitor, and any other saved choice is written back unchanged.
// Relies on SaveGame being set, which the caller has tested.
void UCorvainGameInstance::ChooseRestoredScreenSettings(const FString& MonitorID)
{
	ECorvainWindowedMode Mode = SaveGame->CurrentWindowMode;
	int32 AspectRatioIndex = SaveGame->CurrentAspectRatioIndex;
	FIntPoint Resolution = SaveGame->CurrentResolution;
	if (!bIsResolutionSupported)
	{
		// The monitor's largest resolution is none of the table's: a window of a size that fits.
		float MaxAspect = 0.0f;
		// The returned rows are ignored here; the result is taken from the NonSupportedMonitor
		// members read next, so the call has to stay ahead of them.
		GetNonSupportedResolutionValues(GetDisplayMaximumSupportedResolution(MonitorID, Mode, MaxAspect));
		Resolution = NonSupportedMonitorResolution;
		AspectRatioIndex = NonSupportedMonitorAspectRatioIndex;
		Mode = ECorvainWindowedMode::Windowed;
	}
	else if (Resolution == FIntPoint(0, 0))
	{
		const TArray<FSupportedResolutionsTableRow> Rows = GetAvailableResolutionsForMonitor(MonitorID, Mode);
		if (Rows.IsEmpty() || DisplayMetrics.MonitorInfo.IsEmpty())
		{
			const UGameUserSettings* Settings = GetMonitorUserSettings();
			const FIntPoint Desktop = Settings ? Settings->GetDesktopResolution() : FIntPoint(0, 0);
			Mode = ECorvainWindowedMode::Windowed;
			// No table row applies, hence -1, the same value that the row count below yields when
			// no row matches.
			AspectRatioIndex = -1;
			Resolution = Desktop == FIntPoint(0, 0) ? GetDefaultDisplaySize() : Desktop;
			bIsResolutionSupported = false;
		}
		else
		{
			const FMonitorInfo Monitor = FindMonitor(MonitorID, ESearchCase::CaseSensitive);
			// Taken from the edges, not from the position: a monitor left of the primary with Left
			// -1920 and Right 0 is 1920 wide.
			const FIntPoint DisplaySize(FMath::Abs(Monitor.DisplayRect.Right - Monitor.DisplayRect.Left), FMath::Abs(Monitor.DisplayRect.Bottom - Monitor.DisplayRect.Top));
			const bool bListed = Rows.ContainsByPredicate([&](const FSupportedResolutionsTableRow& Row) { return Row.Resolutions.Contains(DisplaySize); });
			// A display size that is in none of the rows falls back to the last resolution of the
			// last row, so that row must hold at least one entry.
			Resolution = bListed ? DisplaySize : Rows.Last().Resolutions.Last();
			const float Aspect = Resolution.Y != 0 ? static_cast<float>(Resolution.X) / static_cast<float>(Resolution.Y) : 0.0f;
			// Turns a count into a zero-based index: three rows up to this aspect give index 2,
			// none gives -1.
			AspectRatioIndex = CountRowsUpToAspect(Rows, Aspect) - 1;
		}
	}
	SaveGame->CurrentWindowMode = Mode;
	SaveGame->CurrentAspectRatioIndex = AspectRatioIndex;
	SaveGame->CurrentResolution = Resolution;
}

void UCorvainGameInstance::HandleDisplayMetricsChanged(const FDisplayMetrics& NewMetrics)
{
	// Stored first, so that the lookups below work on the new set of monitors.
	DisplayMetrics = NewMetrics;
	const FString PrimaryID = GetPrimaryDisplayID();
	const bool bSavedMonitorGone = SaveGame
		&& FindMonitor(SaveGame->CurrentMonitorID, ESearchCase::CaseSensitive).ID.Equals(CorvainDisplaySettingsTexts::NoMonitorId, ESearchCase::CaseSensitive);
	// The game moves only if the saved monitor is gone and there is a primary one to go to. With
	// no monitor at all the saved choice stays as it is.
	if (bSavedMonitorGone && !PrimaryID.Equals(CorvainDisplaySettingsTexts::NoMonitorId, ESearchCase::CaseSensitive))
	{
		MoveToPrimaryMonitor(PrimaryID);
	}
	UGameUserSettings* Settings = GetMonitorUserSettings();
	if (Settings && Settings->IsVSyncEnabled())
	{
		Settings->ApplyMaxFramerateSetting();
	}
	OnMonitorOrderRearranged.Broadcast();
}

// Reads SaveGame without a test; the caller gets here only when a save game exists.
void UCorvainGameInstance::MoveToPrimaryMonitor(const FString& PrimaryID)
{
	ECorvainWindowedMode Mode = SaveGame->CurrentWindowMode;
	float MaxAspect = 0.0f;
	const FIntPoint Max = GetDisplayMaximumSupportedResolution(PrimaryID, Mode, MaxAspect);
	TArray<FSupportedResolutionsTableRow> Rows = GetAvailableResolutionsForMonitor(PrimaryID, Mode);
	FIntPoint Resolution = Max;
	// With no table rows for this monitor and mode, the rows made for its maximum size are used
	// instead, and the game goes to a window.
	if (Rows.IsEmpty())
	{
		Rows = GetNonSupportedResolutionValues(Max);
		Resolution = Rows.Num() > 0 ? Rows.Last().Resolutions.Last() : NonSupportedMonitorResolution;
		Mode = ECorvainWindowedMode::Windowed;
	}
	// Leaves before anything is requested, so the saved monitor and resolution are untouched when
	// even the fallback has no rows.
	if (Rows.IsEmpty())
	{
		return;
	}
	SetNativeAspectRatioOf(FindMonitor(PrimaryID, ESearchCase::CaseSensitive));
	SaveGame->RequestScreenSettingsChange(this, PrimaryID, Resolution, Mode, true);
	OnMonitorConfigChanged();
	SaveGame->ConfirmScreenSettings(true, this);
}

// A new order alone moves nothing: the metrics are refreshed first, so that listeners to the
// broadcast find them up to date.
void UCorvainGameInstance::HandleMonitorsRearranged()
{
	FDisplayMetrics::RebuildDisplayMetrics(DisplayMetrics);
	OnMonitorOrderRearranged.Broadcast();
}

void UCorvainGameInstance::UpdateHDROutput(bool bEnable)
{
	UGameUserSettings* Settings = GetMonitorUserSettings();
	if (!Settings || !SaveGame)
	{
		return;
	}
	// Remembered so that the save is marked for writing only when the flag really changes, not on
	// every call.
	const bool bWasEnabled = SaveGame->bHDREnabled;
	if (Settings->SupportsHDRDisplayOutput())
	{
		if (!bEnable)
		{
			return;
		}
		if (!Settings->IsHDREnabled())
		{
			Settings->EnableHDRDisplayOutput(true, 1000);
		}
		SaveGame->bHDREnabled = true;
	}
	else
	{
		// Without display support the output is switched off and the saved flag cleared, whatever
		// bEnable asks for.
		if (Settings->IsHDREnabled())
		{
			Settings->EnableHDRDisplayOutput(false, 1000);
		}
		SaveGame->bHDREnabled = false;
	}
	if (SaveGame->bHDREnabled != bWasEnabled)
	{
		SaveGame->MarkAsDirty(ESavePriority::High);
	}
}

FIntPoint UCorvainGameInstance::GetDefaultDisplaySize()
{
	return DefaultDisplaySize;
}

void UCorvainGameInstance::SetDefaultDisplaySize(FIntPoint Size)
{
	DefaultDisplaySize = Size;
}
