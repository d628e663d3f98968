// The game instance's displays: their names and ids, the primary one and the resolutions each supports.
#include "CorvainGameInstance.h"

#include "CorvainNames.h"
#include "CorvainSaveGame.h"
#include "Kismet/KismetSystemLibrary.h"
#include "SupportedResolutionsTableRow.h"

// Display, monitor and resolution management: what the display settings may offer and request.

namespace
{
	// Taking absolute values keeps both sides positive for a monitor left of the origin or a rect
	// with swapped edges: Left -1920 and Right 0 give a width of 1920.
	FIntPoint RectSize(const FPlatformRect& Rect)
	{
		return FIntPoint(FMath::Abs(Rect.Right - Rect.Left), FMath::Abs(Rect.Bottom - Rect.Top));
	}

	// A zero height gives 0 instead of dividing by it; 1920x1080 gives about 1.7778.
	float AspectOf(FIntPoint Size)
	{
		return Size.Y != 0 ? static_cast<float>(Size.X) / static_cast<float>(Size.Y) : 0.0f;
	}
}

// The primary display's size, refreshed whenever the game starts with a monitor.
FIntPoint UCorvainGameInstance::DefaultDisplaySize(1920, 1080);

// Returns copies, so callers can filter rows without touching the table asset. With no table set
// the list is empty, and every resolution then counts as unsupported.
TArray<FSupportedResolutionsTableRow> UCorvainGameInstance::GetSupportedResolutionRows() const
{
	TArray<FSupportedResolutionsTableRow> Rows;
	if (!SupportedResolutions)
	{
		return Rows;
	}
	TArray<FSupportedResolutionsTableRow*> TableRows;
	SupportedResolutions->GetAllRows(TEXT("SupportedResolutions"), TableRows);
	for (const FSupportedResolutionsTableRow* Row : TableRows)
	{
		if (Row)
		{
			Rows.Add(*Row);
		}
	}
	return Rows;
}

FMonitorInfo UCorvainGameInstance::FindMonitor(const FString& MonitorID, ESearchCase::Type SearchCase) const
{
	for (const FMonitorInfo& Monitor : DisplayMetrics.MonitorInfo)
	{
		if (Monitor.ID.Equals(MonitorID, SearchCase))
		{
			return Monitor;
		}
	}
	// Only the ID is filled in for a miss, so callers must test it before they use the size or
	// device name.
	FMonitorInfo Missing;
	Missing.ID = CorvainDisplaySettingsTexts::NoMonitorId;
	return Missing;
}

// Keeps the cached monitor order, so an index here also fits GetAllDisplayNames and is what
// ParseMonitorToIndex returns.
TArray<FString> UCorvainGameInstance::GetAllDisplayIDs() const
{
	TArray<FString> IDs;
	for (const FMonitorInfo& Monitor : DisplayMetrics.MonitorInfo)
	{
		IDs.Add(Monitor.ID);
	}
	return IDs;
}

TArray<FString> UCorvainGameInstance::GetAllDisplayNames() const
{
	TArray<FString> Names;
	for (int32 Index = 0; Index < DisplayMetrics.MonitorInfo.Num(); ++Index)
	{
		const FString& Name = DisplayMetrics.MonitorInfo[Index].Name;
		int32 Earlier = 0;
		// Counts earlier monitors with the same unsuffixed name, ignoring case, so that equal
		// models can be told apart: three called "Generic" become "Generic", "Generic (1)" and
		// "Generic (2)".
		for (int32 Before = 0; Before < Index; ++Before)
		{
			Earlier += DisplayMetrics.MonitorInfo[Before].Name.Equals(Name, ESearchCase::IgnoreCase) ? 1 : 0;
		}
		Names.Add(Earlier > 0 ? FString::Printf(TEXT("%s (%d)"), *Name, Earlier) : Name);
	}
	return Names;
}

FString UCorvainGameInstance::GetPrimaryDisplayID() const
{
	for (const FMonitorInfo& Monitor : DisplayMetrics.MonitorInfo)
	{
		if (Monitor.bIsPrimary)
		{
			return Monitor.ID;
		}
	}
	return CorvainDisplaySettingsTexts::NoMonitorId;
}

// Besides its two results this updates bIsResolutionSupported, so a mere query changes what
// Blueprints read from that field.
FIntPoint UCorvainGameInstance::GetDisplayMaximumSupportedResolution(const FString& MonitorID, ECorvainWindowedMode DisplayMode, float& OutMaxSupportedAspectRatio)
{
	OutMaxSupportedAspectRatio = 0.0f;
	if (MonitorID.Equals(CorvainDisplaySettingsTexts::NoMonitorId, ESearchCase::CaseSensitive))
	{
		OutMaxSupportedAspectRatio = 1.7f;
		bIsResolutionSupported = false;
		return GetDefaultDisplaySize();
	}
	const FMonitorInfo Monitor = FindMonitor(MonitorID, ESearchCase::CaseSensitive);
	// An ID that is not in the cache gets the default size with an aspect ratio of 0, and
	// bIsResolutionSupported keeps its previous value.
	if (Monitor.ID.Equals(CorvainDisplaySettingsTexts::NoMonitorId, ESearchCase::CaseSensitive))
	{
		return GetDefaultDisplaySize();
	}
	FIntPoint Result;
	// Outside exclusive fullscreen the monitor's current desktop rect is the limit, not the modes
	// its device reports.
	if (DisplayMode != ECorvainWindowedMode::Fullscreen)
	{
		Result = RectSize(Monitor.DisplayRect);
		OutMaxSupportedAspectRatio = AspectOf(Result);
	}
	else
	{
		TArray<FIntPoint> Fullscreen;
		UKismetSystemLibrary::GetSupportedFullscreenResolutionsForDisplayDevice(Monitor.DeviceName, Fullscreen);
		if (Fullscreen.IsEmpty())
		{
			Result = FIntPoint(Monitor.NativeWidth, Monitor.NativeHeight);
			OutMaxSupportedAspectRatio = AspectOf(Result);
		}
		else
		{
			// The last reported mode is taken as the maximum, which relies on the list's order.
			// The aspect ratio is the widest of all modes and may belong to another one: 2560x1080
			// followed by 2560x1440 gives 2560x1440 with about 2.37.
			Result = Fullscreen.Last();
			for (const FIntPoint& Resolution : Fullscreen)
			{
				OutMaxSupportedAspectRatio = FMath::Max(OutMaxSupportedAspectRatio, AspectOf(Resolution));
			}
		}
	}
	bIsResolutionSupported = IsResolutionSupported(Result);
	return Result;
}

// Needs an exact match of width and height in some row; a size between two listed ones is not
// supported.
bool UCorvainGameInstance::IsResolutionSupported(FIntPoint ResolutionToCheck) const
{
	for (const FSupportedResolutionsTableRow& Row : GetSupportedResolutionRows())
	{
		if (Row.Resolutions.Contains(ResolutionToCheck))
		{
			return true;
		}
	}
	return false;
}

TArray<FSupportedResolutionsTableRow> UCorvainGameInstance::GetAvailableResolutionsForMonitor(const FString& MonitorID, ECorvainWindowedMode DisplayMode)
{
	TArray<FSupportedResolutionsTableRow> Available;
	const FMonitorInfo Monitor = FindMonitor(MonitorID, ESearchCase::CaseSensitive);
	// Without this exit the "no monitor" ID would go on with the default display size and be
	// offered resolutions for it.
	if (Monitor.ID.Equals(CorvainDisplaySettingsTexts::NoMonitorId, ESearchCase::CaseSensitive))
	{
		return Available;
	}
	float MaxAspect = 0.0f;
	const FIntPoint Max = GetDisplayMaximumSupportedResolution(MonitorID, DisplayMode, MaxAspect);
	if (Max.Y < 1)
	{
		return Available;
	}
	const bool bFullscreen = DisplayMode == ECorvainWindowedMode::Fullscreen;
	TArray<FIntPoint> Fullscreen;
	if (bFullscreen)
	{
		UKismetSystemLibrary::GetSupportedFullscreenResolutionsForDisplayDevice(Monitor.DeviceName, Fullscreen);
	}
	for (const FSupportedResolutionsTableRow& Row : GetSupportedResolutionRows())
	{
		// The comparison has no tolerance, so table values should be rounded down: a 1920x1080
		// monitor (1.7778) keeps a row of 1.77 but skips one of 1.78.
		if (MaxAspect < Row.AspectRatioValue)
		{
			continue;
		}
		FSupportedResolutionsTableRow Kept = Row;
		// Both sides must fit, so a 1920x1080 maximum drops 1920x1200. Fullscreen also requires
		// that the device reports exactly this mode.
		Kept.Resolutions = Row.Resolutions.FilterByPredicate([&](const FIntPoint& Resolution) {
			return Resolution.X <= Max.X && Resolution.Y <= Max.Y && (!bFullscreen || Fullscreen.Contains(Resolution));
		});
		// Rows left empty are dropped, so aspect ratio indices count positions in this filtered
		// list, not rows of the table.
		if (Kept.Resolutions.Num() > 0)
		{
			Available.Add(MoveTemp(Kept));
		}
	}
	return Available;
}

// An index outside the filtered list, such as the -1 of ParseAspectRatioToIndex, gives an empty
// list.
TArray<FIntPoint> UCorvainGameInstance::GetAvailableResolutionsForAspectRatio(const FString& MonitorID, ECorvainWindowedMode DisplayMode, int32 AspectRatioIndex)
{
	const TArray<FSupportedResolutionsTableRow> Rows = GetAvailableResolutionsForMonitor(MonitorID, DisplayMode);
	return Rows.IsValidIndex(AspectRatioIndex) ? Rows[AspectRatioIndex].Resolutions : TArray<FIntPoint>();
}

TArray<FIntPoint> UCorvainGameInstance::GetAvailableResolutionsFromSaveGame()
{
	return SaveGame ? GetAvailableResolutionsForAspectRatio(SaveGame->CurrentMonitorID, SaveGame->CurrentWindowMode, SaveGame->CurrentAspectRatioIndex)
					: TArray<FIntPoint>();
}

// Also stores the fallback resolution and its aspect ratio index in the NonSupportedMonitor
// fields, overwriting them on each call.
TArray<FSupportedResolutionsTableRow> UCorvainGameInstance::GetNonSupportedResolutionValues(FIntPoint MaxResolution)
{
	TArray<FSupportedResolutionsTableRow> Offered;
	for (const FSupportedResolutionsTableRow& Row : GetSupportedResolutionRows())
	{
		// The largest resolution of a row is never offered, and only the width limits the others.
		FSupportedResolutionsTableRow Kept = Row;
		Kept.Resolutions.Reset();
		// Stopping one short leaves out the row's last entry, so a row with a single resolution
		// offers nothing. With 1280x720, 1600x900 and 1920x1080 and a width of 1920, the first two
		// stay.
		for (int32 Index = 0; Index + 1 < Row.Resolutions.Num(); ++Index)
		{
			if (Row.Resolutions[Index].X <= MaxResolution.X)
			{
				Kept.Resolutions.Add(Row.Resolutions[Index]);
			}
		}
		if (Kept.Resolutions.Num() > 0)
		{
			Offered.Add(MoveTemp(Kept));
		}
	}
	if (Offered.Num() > 0)
	{
		// Picks the last resolution of the last kept row; the index refers to Offered, whose rows
		// are never empty.
		NonSupportedMonitorResolution = Offered.Last().Resolutions.Last();
		NonSupportedMonitorAspectRatioIndex = Offered.Num() - 1;
	}
	else
	{
		// A height just under 9/16 of the width: 1920 gives 1079.
		NonSupportedMonitorResolution = FIntPoint(MaxResolution.X, static_cast<int32>(MaxResolution.X * 0.5624999296875087));
		// Offered is empty here, so looking up index 0 in it yields no resolutions.
		NonSupportedMonitorAspectRatioIndex = 0;
	}
	return Offered;
}

TArray<FIntPoint> UCorvainGameInstance::GetNonSupportedResolutionValuesForAspectRatio(FIntPoint MaxResolution, int32 AspectRatioIndex)
{
	const TArray<FSupportedResolutionsTableRow> Rows = GetNonSupportedResolutionValues(MaxResolution);
	return Rows.IsValidIndex(AspectRatioIndex) ? Rows[AspectRatioIndex].Resolutions : TArray<FIntPoint>();
}

// Called for its side effects: the returned rows are dropped, while the NonSupportedMonitor fields
// are refreshed from the monitor's maximum.
void UCorvainGameInstance::UpdateNonSupportedResolutionValues(const FString& MonitorID, ECorvainWindowedMode DisplayMode)
{
	float MaxAspect = 0.0f;
	GetNonSupportedResolutionValues(GetDisplayMaximumSupportedResolution(MonitorID, DisplayMode, MaxAspect));
}

// An unknown ID gives 0, which callers cannot tell from the first monitor.
int32 UCorvainGameInstance::ParseMonitorToIndex(const FString& MonitorID) const
{
	const TArray<FString> IDs = GetAllDisplayIDs();
	int32 Found = 0;
	for (int32 Index = 0; Index < IDs.Num(); ++Index)
	{
		Found = IDs[Index].Equals(MonitorID, ESearchCase::CaseSensitive) ? Index : Found;
	}
	return Found;
}

// The enum's value is the index, so a menu's entries must follow the enum's order.
int32 UCorvainGameInstance::ParseDisplayModeToIndex(ECorvainWindowedMode DisplayMode) const
{
	return static_cast<int32>(DisplayMode);
}

// Gives the last row not wider than AspectRatio, or -1 when even the first is wider. Rows of 1.33,
// 1.77 and 2.33 with 1.78 count two, hence index 1.
int32 UCorvainGameInstance::ParseAspectRatioToIndex(const FString& MonitorID, ECorvainWindowedMode DisplayMode, float AspectRatio)
{
	return CountRowsUpToAspect(GetAvailableResolutionsForMonitor(MonitorID, DisplayMode), AspectRatio) - 1;
}

int32 UCorvainGameInstance::CountRowsUpToAspect(const TArray<FSupportedResolutionsTableRow>& Rows, float AspectRatio)
{
	int32 Count = 0;
	// Stops at the first wider row, so the rows must be sorted by ascending aspect ratio.
	while (Count < Rows.Num() && Rows[Count].AspectRatioValue <= AspectRatio)
	{
		++Count;
	}
	return Count;
}

int32 UCorvainGameInstance::ParseResolutionToIndex(const FString& MonitorID, ECorvainWindowedMode DisplayMode, int32 AspectRatioIndex, FIntPoint Resolution)
{
	const TArray<FIntPoint> List = GetAvailableResolutionsForAspectRatio(MonitorID, DisplayMode, AspectRatioIndex);
	if (Resolution.Y < 1 || List.IsEmpty())
	{
		return -1;
	}
	// The smallest listed resolution that is not smaller than the given one.
	int32 Found = 0;
	// Walks down from the end while entries still cover the request, which needs an ascending
	// list. For 1500x800 in 1280x720, 1600x900, 1920x1080 it passes 2 and 1, stops at 0 and
	// returns 1. If even the last entry is too small, the result stays 0.
	for (int32 Index = List.Num() - 1; Index >= 0 && List[Index].X >= Resolution.X && List[Index].Y >= Resolution.Y; --Index)
	{
		Found = Index;
	}
	return Found;
}
