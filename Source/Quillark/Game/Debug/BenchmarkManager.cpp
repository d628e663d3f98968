/*
 * Runs a benchmark from the opening of its level to the return to the menu, and turns its samples
 * into averages, a score and a CSV file. StartBenchmark remembers where the player came from and
 * travels; OnBenchmarkLoaded, called once the level plays, clears old data and starts a repeating
 * timer that fills parallel series. ShowResults stops the sampling, and EndBenchmark leads back to
 * the settings menu or the boot screen. The series share one index per sample, and the zone stamps
 * are indexes into them, so they must be filled and emptied together. The rest reads impact tables
 * and words hardware and Windows labels.
 */
#include "Game/Debug/BenchmarkManager.h"

#include "Camera/PlayerCameraManager.h"
#include "CorvainAnalytics.h"
#include "CorvainSaveGame.h"
#include "Engine/DataTable.h"
#include "Engine/Engine.h"
#include "Engine/GameInstance.h"
#include "Engine/World.h"
#include "Game/Debug/BenchmarkZoneImpactTableRow.h"
#include "Game/Debug/CorvainHardwareStats.h"
#include "Game/Player/PlayerCharacter.h"
#include "GameFramework/PlayerController.h"
#include "HAL/PlatformMisc.h"
#include "HAL/PlatformProcess.h"
#include "Kismet/GameplayStatics.h"
#include "LevelSequence.h"
#include "LevelSequencePlayer.h"
#include "Misc/App.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "MovieScene.h"
#include "RenderCore.h"
#include "TimerManager.h"
#include "UI/CorvainHUD.h"
#include "ZRNGameInstance.h"
#include "ZRNScreenBlueprintLibrary.h"
#include "ZRNScreenManager.h"
#include "ZRNScreenWidget.h"
#include "Game/Debug/WindowsOSVersionRecord.h"

#include <cmath>

namespace
{
// Compared with the class's GetName, and the class generated from a Blueprint carries the "_C"
// ending.
const TCHAR* const BootVideoSettingsScreen = TEXT("WBP_VideoBootSettings_C");

// Rounds to the nearest whole number, halves upward: 89.5 becomes 90.
int32 RoundLoad(float Value)
{
	return static_cast<int32>(std::floor(Value + 0.5f));
}

// Gives null when there is no world, no game instance or no local player, so callers test only the
// result.
APlayerController* FirstLocalController(const UObject* Manager)
{
	UWorld* World = Manager->GetWorld();
	UGameInstance* Instance = World != nullptr ? World->GetGameInstance() : nullptr;
	return Instance != nullptr ? Instance->GetFirstLocalPlayerController(World) : nullptr;
}

bool IsScreenClass(const TSubclassOf<UZRNScreenWidget>& ScreenClass)
{
	return ScreenClass.Get() != nullptr && ScreenClass.Get()->IsChildOf(UZRNScreenWidget::StaticClass());
}
}

UBenchmarkManager::UBenchmarkManager()
{
	// A localized text, so the report's file name can differ with the game's language.
	ResultsFileName = NSLOCTEXT("Menu", "PCExportConfirmationDialogue.FileName", "BenchmarkResult");
	HardwareStats = CreateDefaultSubobject<UCorvainHardwareStats>(TEXT("CorvainHardwareStats"));
}

void UBenchmarkManager::StartBenchmark(TSubclassOf<UZRNScreenWidget> ScreenClass)
{
	if (UZRNScreenManager* ScreenManager = UZRNScreenManager::TryGetInstance(this))
	{
		ScreenManager->PopAllScreens(false);
	}
	// An unusable class leaves the screen remembered from an earlier start in place, and the test
	// further down then works on that one.
	if (IsScreenClass(ScreenClass))
	{
		PreviousScreenClass = ScreenClass;
	}
	if (GetWorld() != nullptr)
	{
		UZRNScreenBlueprintLibrary::PopAllScreens(this, true);
		// Read before OpenLevel, while the current level is still the one to remember.
		PreviousLevelName = FName(*UGameplayStatics::GetCurrentLevelName(this, true));
		UGameplayStatics::OpenLevel(this, LevelName, true);
		if (IsScreenClass(PreviousScreenClass) && !PreviousScreenClass.Get()->GetName().Equals(BootVideoSettingsScreen, ESearchCase::CaseSensitive))
		{
			bBenchmarkLaunchedFromSettings = true;
		}
	}
	HardwareStats->StartGpuUsageTracking();
}

// Without a sequence or a world nothing starts and the flags keep their values. A null player is
// accepted: samples are still taken, but no zone boundary is stamped.
void UBenchmarkManager::OnBenchmarkLoaded(ULevelSequencePlayer* SequencePlayer, ULevelSequence* Sequence)
{
	UWorld* World = GetWorld();
	if (Sequence == nullptr || World == nullptr)
	{
		return;
	}
	SendAnalyticsEvent(TEXT("benchmark_start"));
	bIsInBenchmark = true;
	bIsInBenchmarkScene = true;
	// Must come before the first stamp and mark are added, as it empties those lists too.
	EmptyAllData();
	DataCaptureZoneIndexStamps.Add(0);
	// Repeats every 0.4 seconds, the first time after 0.4 seconds, which makes about five samples
	// in two seconds.
	World->GetTimerManager().SetTimer(DataCaptureTimer, this, &UBenchmarkManager::PopulateData, 0.4f, true, 0.4f);
	if (SequencePlayer != nullptr)
	{
		SequencePlayer->Play();
	}
	BenchmarkSequencePlayer = SequencePlayer;
	// Index of the next mark to reach. Mark 0 is the start, whose stamp was added above.
	CurrentTheme = 1;
	// Marks are in the movie scene's ticks; 400 ticks make a display frame of the benchmark's
	// sequences (24,000 ticks a second at 60 frames a second).
	SequenceMarkedFrames.Add(0);
	if (const UMovieScene* MovieScene = Sequence->GetMovieScene())
	{
		for (const FMovieSceneMarkedFrame& Mark : MovieScene->GetMarkedFrames())
		{
			// Marks at ticks 24000 and 48000 become frames 60 and 120; with a sequence 180 frames
			// long the list is 0, 60, 120, 180, which bounds three zones.
			SequenceMarkedFrames.Add(Mark.FrameNumber.Value / 400);
		}
	}
	SequenceMarkedFrames.Add(SequencePlayer != nullptr ? SequencePlayer->GetFrameDuration() : 0);
	// The game instance outlives the level change, so a pause or switch-off of effects set earlier
	// would otherwise last through the run.
	if (UZRNGameInstance* Instance = Cast<UZRNGameInstance>(World->GetGameInstance()))
	{
		if (Instance->IsEffectsUpdatePaused())
		{
			Instance->SetEffectsUpdatePaused(false);
		}
		if (Instance->IsEffectsUpdateDisabled())
		{
			Instance->SetEffectsUpdateDisabled(false);
		}
	}
}

// A frame of no time has no rate: that moment gives no sample at all, so that the five series
// keep one entry per moment.
void UBenchmarkManager::PopulateData()
{
	if (!bIsInBenchmark)
	{
		return;
	}
	const double Delta = FApp::GetDeltaTime();
	// Written as a negation so that a delta that is not a number is turned away as well.
	if (!(Delta > 0.0))
	{
		return;
	}
	// Rounded to a whole rate: a delta of 0.016 s is 62.5 frames a second and is stored as 63.
	FPSData.Add(static_cast<int32>(std::floor(1.0 / Delta + 0.5)));
	const int32 CPU = RoundLoad(HardwareStats->GetCpuUsage());
	const int32 GPU = RoundLoad(HardwareStats->GetGpuUsage());
	CPUData.Add(CPU);
	GPUData.Add(GPU);
	VRAMData.Add(HardwareStats->GetVideoMemoryUsage());
	RAMData.Add(HardwareStats->GetSystemMemoryUsage());
	// The rounded loads are compared, so 89.6 and 90.3 are both 90 and count for neither side.
	CPUBoundSamples += CPU > GPU ? 1 : 0;
	GPUBoundSamples += CPU < GPU ? 1 : 0;
	SampleDynamicResolution();
	// Runs after the series have grown, since it stamps the index of the sample just added.
	StampZoneBoundary();
}

void UBenchmarkManager::SampleDynamicResolution()
{
	if (GEngine == nullptr)
	{
		return;
	}
	FDynamicResolutionStateInfos Infos;
	GEngine->GetDynamicResolutionCurrentStateInfos(Infos);
	if (Infos.Status == EDynamicResolutionStatus::Enabled || Infos.Status == EDynamicResolutionStatus::DebugForceEnabled)
	{
		CurrentDynRes = Infos.ResolutionFractionApproximation * 100.0f;
		// EmptyAllData starts the range at minimum 100 and maximum 0, so the first reading sets
		// both: a fraction of 0.75 makes them 75. If dynamic resolution is never on, those
		// starting values remain.
		DynResMax = FMath::Max(DynResMax, CurrentDynRes);
		DynResMin = FMath::Min(DynResMin, CurrentDynRes);
	}
}

// One boundary a sample at most: the next zone starts at the sample that reached its mark.
void UBenchmarkManager::StampZoneBoundary()
{
	if (BenchmarkSequencePlayer == nullptr || CurrentTheme >= SequenceMarkedFrames.Num())
	{
		return;
	}
	// If playback passes two marks between samples, the second is stamped at the following sample.
	if (BenchmarkSequencePlayer->GetCurrentTime().Time.FrameNumber.Value >= SequenceMarkedFrames[CurrentTheme])
	{
		++CurrentTheme;
		DataCaptureZoneIndexStamps.Add(FPSData.Num() - 1);
	}
}

void UBenchmarkManager::StopPopulatingData()
{
	if (UWorld* World = GetWorld())
	{
		World->GetTimerManager().ClearTimer(DataCaptureTimer);
		DataCaptureTimer.Invalidate();
	}
}

void UBenchmarkManager::ShowResults()
{
	SendAnalyticsEvent(TEXT("bechmark_complete"));
	// Cleared first, so that a late timer call adds nothing after the closing stamp.
	bIsInBenchmark = false;
	// Closes the last zone at the final sample: 45 samples give index 44.
	DataCaptureZoneIndexStamps.Add(FPSData.Num() - 1);
	StopPopulatingData();
	APlayerController* Controller = FirstLocalController(this);
	UZRNScreenManager* ScreenManager = UZRNScreenManager::TryGetInstance(this);
	if (Controller != nullptr && IsScreenClass(ResultsScreenClass) && ScreenManager != nullptr)
	{
		ScreenManager->PushScreenByClass(ResultsScreenClass, Controller);
		// Names the report file, so the path must be asked for after this point.
		ResultsTimeStamp = FDateTime::Now();
	}
}

// Ends in one of three ways: with no controller or no remembered screen it only stops the
// tracking, after a start from the boot video screen it reopens the graphics setup through the
// save flag, and otherwise it blacks out the view and opens the settings menu a second later.
void UBenchmarkManager::EndBenchmark()
{
	HardwareStats->StopGpuUsageTracking();
	bIsInBenchmarkScene = false;
	APlayerController* Controller = FirstLocalController(this);
	if (Controller == nullptr || !IsScreenClass(PreviousScreenClass))
	{
		return;
	}
	if (PreviousScreenClass.Get()->GetName() == BootVideoSettingsScreen)
	{
		bIsInBenchmark = false;
		ClearGraphicSettingsDone();
		return;
	}
	ACorvainHUD* HUD = Cast<ACorvainHUD>(Controller->GetHUD());
	if (HUD == nullptr)
	{
		return;
	}
	HUD->DisableHUD();
	if (Controller->PlayerCameraManager != nullptr)
	{
		// The last argument holds the black after the fade ends; OpenSettingsMenu fades it back
		// in.
		Controller->PlayerCameraManager->StartCameraFade(0.0f, 1.0f, 0.01f, FLinearColor::Black, false, true);
	}
	// The handle is local because the timer runs on without it; nothing here cancels it.
	FTimerHandle Handle;
	GetWorld()->GetTimerManager().SetTimer(Handle, this, &UBenchmarkManager::OpenSettingsMenu, 1.0f, false);
}

void UBenchmarkManager::OpenSettingsMenu()
{
	APlayerController* Controller = FirstLocalController(this);
	ACorvainHUD* HUD = Controller != nullptr ? Cast<ACorvainHUD>(Controller->GetHUD()) : nullptr;
	// The menu needs both the game's HUD and a player character as the pawn.
	if (HUD == nullptr || Cast<APlayerCharacter>(Controller->GetPawn()) == nullptr)
	{
		return;
	}
	if (Controller->PlayerCameraManager != nullptr)
	{
		Controller->PlayerCameraManager->StartCameraFade(1.0f, 0.0f, 0.01f, FLinearColor::Black, false, false);
	}
	HUD->EnableHUD();
	HUD->OpenSystemMenu();
	bIsInBenchmark = false;
}

void UBenchmarkManager::AnnounceBenchmarkEnd()
{
	if (OnBenchmarkEnd.IsBound())
	{
		OnBenchmarkEnd.Broadcast();
	}
}

void UBenchmarkManager::ReturnToBoot(TSubclassOf<UZRNScreenWidget> ScreenClass)
{
	// The same save flag that EndBenchmark clears after a start from the boot screen.
	ClearGraphicSettingsDone();
	bWantsToReturnToBootGraphicSettings = false;
	if (GetWorld() != nullptr)
	{
		UGameplayStatics::OpenLevel(this, TEXT("Boot"), true);
	}
	APlayerController* Controller = FirstLocalController(this);
	UZRNScreenManager* ScreenManager = UZRNScreenManager::TryGetInstance(this);
	if (Controller != nullptr && IsScreenClass(ScreenClass) && ScreenManager != nullptr)
	{
		ScreenManager->PushScreenByClass(ScreenClass, Controller);
	}
}

// A changed setting that is not marked would be lost with the next save.
void UBenchmarkManager::ClearGraphicSettingsDone() const
{
	if (UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this))
	{
		SaveGame->bGraphicSettingsDone = false;
		SaveGame->MarkAsDirty(ESavePriority::High);
	}
}

void UBenchmarkManager::EmptyAllData()
{
	DynResMin = 100.0f;
	DynResMax = 0.0f;
	// All lists go together: a stamp left over would point into samples that no longer exist.
	for (TArray<int32>* Series : {&CPUData, &GPUData, &FPSData, &VRAMData, &RAMData, &SequenceMarkedFrames, &DataCaptureZoneIndexStamps})
	{
		Series->Empty();
	}
	CPUBoundSamples = 0;
	GPUBoundSamples = 0;
}

// Writes one row per sample in the order FPS, GPU, CPU, for example "60,95,40". With no samples
// the file holds only the heading. False means an empty path or a failed write.
bool UBenchmarkManager::ExportBenchmark(const FString& FilePath)
{
	if (FilePath.IsEmpty())
	{
		return false;
	}
	FString Text = TEXT("FPS,GPU,CPU\n");
	// The shortest series sets the row count, so no index runs past an end.
	const int32 Count = FMath::Min(FPSData.Num(), FMath::Min(GPUData.Num(), CPUData.Num()));
	for (int32 Index = 0; Index < Count; ++Index)
	{
		Text += FString::Printf(TEXT("%d,%d,%d\n"), FPSData[Index], GPUData[Index], CPUData[Index]);
	}
	return FFileHelper::SaveStringToFile(Text, *FilePath);
}

FString UBenchmarkManager::GetBenchmarkResultPath() const
{
	// The time's default text has dots and a dash but no colons, so it can stand in a file name.
	return FPaths::BenchmarkResultsDir() + ResultsFileName.ToString() + TEXT(" ") + ResultsTimeStamp.ToString() + TEXT(".csv");
}

void UBenchmarkManager::BrowseBenchmarkResultsDirectory(const FString& Path)
{
	FPlatformProcess::ExploreFolder(*Path);
}

float UBenchmarkManager::GetAverage(const TArray<int32>& Data) const
{
	// An empty series averages 0 instead of dividing by zero.
	if (Data.Num() == 0)
	{
		return 0.0f;
	}
	float Sum = 0.0f;
	for (int32 Value : Data)
	{
		Sum += static_cast<float>(Value);
	}
	return Sum / static_cast<float>(Data.Num());
}

// Average frame rate times a weight made of the preset, the enabled effects and the loads. With
// preset 0, bloom and ray-traced shadows on, CPU 40, GPU 95 and 60 FPS, the weight is 2 + 1.55 + 1
// = 4.55 and the score 2730. Without samples it is 0.
float UBenchmarkManager::GetBenchmarkScore(float PresetScore) const
{
	if (FPSData.Num() == 0)
	{
		return 0.0f;
	}
	float Preset = PresetScore;
	if (const UCorvainSaveGame* SaveGame = UCorvainSaveGame::Get(this))
	{
		Preset += SaveGame->bBloomDisabled ? 0.0f : 1.0f;
		Preset += SaveGame->bRaytracedShadowsEnabled ? 1.0f : 0.0f;
		Preset += SaveGame->bRaytracedReflectionsEnabled ? 1.0f : 0.0f;
	}
	// GPU load raises this term and CPU load lowers it: 1 - 0.40 + 0.95 = 1.55.
	const float Loads = 1.0f - GetAverage(CPUData) * 0.01f + GetAverage(GPUData) * 0.01f;
	return (Preset + Loads + 1.0f) * GetAverage(FPSData) * 10.0f;
}

// A share from 0 to 1, not a figure out of 100: 30 CPU-bound and 10 GPU-bound samples give 0.75.
// Ties are in neither count, and with no counted sample both shares are 0.
float UBenchmarkManager::GetCPUBoundPercentage() const
{
	const int32 Bound = CPUBoundSamples + GPUBoundSamples;
	return Bound > 0 ? static_cast<float>(CPUBoundSamples) / static_cast<float>(Bound) : 0.0f;
}

float UBenchmarkManager::GetGPUBoundPercentage() const
{
	const int32 Bound = CPUBoundSamples + GPUBoundSamples;
	return Bound > 0 ? static_cast<float>(GPUBoundSamples) / static_cast<float>(Bound) : 0.0f;
}

FString UBenchmarkManager::GetCPUName()
{
	return FPlatformMisc::GetCPUBrand();
}

FString UBenchmarkManager::GetGPUName()
{
	return GRHIAdapterName + TEXT(" (Driver:") + GRHIAdapterUserDriverVersion + TEXT(")");
}

// The pointers lead into the table's own memory, so they must not be kept beyond it.
TArray<const FBenchmarkZoneImpactTableRow*> UBenchmarkManager::GetZoneRows() const
{
	TArray<const FBenchmarkZoneImpactTableRow*> Rows;
	const UScriptStruct* RowStruct = ImpactZonesTable != nullptr ? ImpactZonesTable->GetRowStruct() : nullptr;
	// This check is what makes the cast below valid: rows of another struct would be read as the
	// wrong type.
	if (RowStruct == nullptr || !RowStruct->IsChildOf(FBenchmarkZoneImpactTableRow::StaticStruct()))
	{
		return Rows;
	}
	for (const TPair<FName, uint8*>& Row : ImpactZonesTable->GetRowMap())
	{
		Rows.Add(reinterpret_cast<const FBenchmarkZoneImpactTableRow*>(Row.Value));
	}
	return Rows;
}

int32 UBenchmarkManager::GetNumberOfImpactsFromZone(int32 Zone) const
{
	const TArray<const FBenchmarkZoneImpactTableRow*> Rows = GetZoneRows();
	// Zones count from 1 and rows from 0, in the table's order. Zone 0 becomes index -1, which is
	// not valid, and gives 0.
	return Rows.IsValidIndex(Zone - 1) ? Rows[Zone - 1]->Impacts.Num() : 0;
}

void UBenchmarkManager::GetImpactFromZoneAtIndex(int32 Zone, int32 Index, FText& OutName, int32& OutCPU, int32& OutGPU) const
{
	// Set before the checks, so a wrong zone or index leaves an empty name and zeros. Unlike the
	// zone, the index counts from 0.
	OutName = FText::GetEmpty();
	OutCPU = 0;
	OutGPU = 0;
	const TArray<const FBenchmarkZoneImpactTableRow*> Rows = GetZoneRows();
	if (!Rows.IsValidIndex(Zone - 1) || !Rows[Zone - 1]->Impacts.IsValidIndex(Index))
	{
		return;
	}
	const FImpactTableRow& Impact = Rows[Zone - 1]->Impacts[Index];
	OutName = Impact.ImpactName;
	OutCPU = Impact.CPU;
	OutGPU = Impact.GPU;
}

namespace
{
struct FWindowsLabels
{
	FString Label;
	FString SubLabel;
};

FWindowsLabels Windows5Labels(const FWindowsOSVersionRecord& Record)
{
	const uint32 Suite = Record.SuiteMask;
	if (Record.Minor == 0)
	{
		if (Record.bWorkstation)
		{
			return {TEXT("Windows 2000"), TEXT("Professional")};
		}
		// Tested before the enterprise bit, so the datacenter name wins when both are set.
		if (Suite & FWindowsOSVersionRecord::SuiteDatacenter)
		{
			return {TEXT("Windows 2000"), TEXT("Datacenter Server")};
		}
		return {TEXT("Windows 2000"), (Suite & FWindowsOSVersionRecord::SuiteEnterprise) ? TEXT("Advanced Server") : TEXT("Server")};
	}
	if (Record.Minor == 1)
	{
		return {TEXT("Windows XP"), (Suite & FWindowsOSVersionRecord::SuitePersonal) ? TEXT("Home Edition") : TEXT("Professional")};
	}
	if (Record.Minor == 2)
	{
		// Version 5.2 covers several products, so the special ones are tested first and plain
		// Server 2003 is what remains.
		if (Record.bServerR2)
		{
			return {TEXT("Windows Server 2003 R2"), FString()};
		}
		if (Suite & FWindowsOSVersionRecord::SuiteStorageServer)
		{
			return {TEXT("Windows Storage Server 2003"), FString()};
		}
		if (Suite & FWindowsOSVersionRecord::SuiteHomeServer)
		{
			return {TEXT("Windows Home Server"), FString()};
		}
		// The 64-bit edition of Windows XP shares version 5.2 with Server 2003; only a workstation
		// on an x64 processor is named so.
		if (Record.bWorkstation && Record.bX64Processor)
		{
			return {TEXT("Windows XP"), TEXT("Professional x64 Edition")};
		}
		return {TEXT("Windows Server 2003"), FString()};
	}
	return {TEXT("Windows (unknown version)"), FString()};
}

// Needs an exact match of major and minor: 6.1 on a workstation is "Windows 7", while 6.4 is in no
// row and is unknown.
FString WindowsNTLabel(const FWindowsOSVersionRecord& Record)
{
	struct FRow
	{
		int32 Major;
		int32 Minor;
		const TCHAR* Workstation;
		const TCHAR* Server;
	};
	static const FRow Rows[] = {
		{6, 0, TEXT("Windows Vista"), TEXT("Windows Server 2008")},
		{6, 1, TEXT("Windows 7"), TEXT("Windows Server 2008 R2")},
		{6, 2, TEXT("Windows 8"), TEXT("Windows Server 2012")},
		{6, 3, TEXT("Windows 8.1"), TEXT("Windows Server 2012 R2")},
		{10, 0, TEXT("Windows 10"), TEXT("Windows Server 2019")},
	};
	for (const FRow& Row : Rows)
	{
		if (Row.Major == Record.Major && Row.Minor == Record.Minor)
		{
			return Record.bWorkstation ? Row.Workstation : Row.Server;
		}
	}
	return TEXT("Windows (unknown version)");
}

FString ProductTypeLabel(const FWindowsOSVersionRecord& Record)
{
	if (!Record.bHasProductInfo)
	{
		return TEXT("(type unknown)");
	}
	switch (Record.ProductType)
	{
	case 1: return TEXT("Ultimate Edition");
	case 2: return TEXT("Home Basic Edition");
	case 3: return TEXT("Home Premium Edition");
	case 4:
	case 10: return TEXT("Enterprise Edition");
	case 6: return TEXT("Business Edition");
	case 7: return TEXT("Standard Edition");
	case 8: return TEXT("Datacenter Edition");
	case 9: return TEXT("Small Business Server");
	case 11: return TEXT("Starter Edition");
	case 12: return TEXT("Datacenter Edition (core installation)");
	case 13: return TEXT("Standard Edition (core installation)");
	case 14: return TEXT("Enterprise Edition (core installation)");
	case 15: return TEXT("Enterprise Edition for Itanium-based Systems");
	case 17: return TEXT("Web Server Edition");
	case 18: return TEXT("Cluster Server Edition");
	case 25: return TEXT("Small Business Server Premium Edition");
	case 48: return TEXT("Professional Edition");
	// An unlisted type gives no text, and the label then leaves the edition out.
	default: return FString();
	}
}

// Only Windows keeps this record; on the platforms this build runs on it stays unread.
FWindowsOSVersionRecord ReadWindowsVersion()
{
	return FWindowsOSVersionRecord();
}
}

// The suffix names the version and the build; the suite mask is no version figure.
FString UBenchmarkManager::GetWindowsOSVersionLabel(const FWindowsOSVersionRecord& Record)
{
	if (!Record.bRead)
	{
		return TEXT("Windows (unknown version)");
	}
	FWindowsLabels Labels;
	if (Record.Major == 5)
	{
		Labels = Windows5Labels(Record);
	}
	else if (Record.Major > 5)
	{
		Labels = {WindowsNTLabel(Record), ProductTypeLabel(Record)};
	}
	else
	{
		Labels = {TEXT("Windows (unknown version)"), FString()};
	}
	// Windows 10 and 11 both report version 10.0, so the build decides. Only the name is replaced:
	// a workstation with build 22631 and product type 48 reads "Windows 11 Professional Edition
	// (10.0, build 22631)".
	if (Record.Build > 21999)
	{
		Labels.Label = Record.bWorkstation ? TEXT("Windows 11") : TEXT("Windows Server 2022");
	}
	FString Text = Labels.Label;
	if (!Labels.SubLabel.IsEmpty())
	{
		Text += TEXT(" ") + Labels.SubLabel;
	}
	return Text + FString::Printf(TEXT(" (%d.%d, build %d)"), Record.Major, Record.Minor, Record.Build);
}

FString UBenchmarkManager::GetWindowsOSVersion()
{
	// With the record unread, the label is "Windows (unknown version)", without version or build
	// figures.
	return GetWindowsOSVersionLabel(ReadWindowsVersion());
}
