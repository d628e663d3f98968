#pragma once

#include "CoreMinimal.h"
#include "Engine/TimerHandle.h"
#include "Misc/DateTime.h"
#include "Templates/SubclassOf.h"
#include "UObject/Object.h"
#include "BenchmarkManager.generated.h"

class UCorvainHardwareStats;
class UDataTable;
class ULevelSequence;
class ULevelSequencePlayer;
class UZRNScreenWidget;
struct FWindowsOSVersionRecord;

DECLARE_DYNAMIC_MULTICAST_DELEGATE(FBenchmarkManagerEndSignature);

/**
 * Runs the benchmark: opens its level, samples frame rate, processor and graphics load and memory
 * every 0.4 s while the level's sequence plays, divides the samples into the sequence's zones,
 * shows the results screen, scores the run and exports the samples as CSV. Content drives it:
 * StartBenchmark, then (the level loaded) OnBenchmarkLoaded, then ShowResults, then EndBenchmark
 * or ReturnToBoot. A default subobject of the game instance.
 */
UCLASS()
class QUILLARK_API UBenchmarkManager : public UObject
{
	GENERATED_BODY()

public:
	UBenchmarkManager();

	UCorvainHardwareStats* GetHardwareStats() const { return HardwareStats; }

	UFUNCTION(BlueprintCallable, Category = "Benchmark")
	void StartBenchmark(TSubclassOf<UZRNScreenWidget> ScreenClass);

	UFUNCTION(BlueprintCallable, Category = "Benchmark")
	void OnBenchmarkLoaded(ULevelSequencePlayer* SequencePlayer, ULevelSequence* Sequence);

	UFUNCTION(BlueprintCallable, Category = "Benchmark")
	void PopulateData();

	UFUNCTION(BlueprintCallable, Category = "Benchmark")
	void StopPopulatingData();

	UFUNCTION(BlueprintCallable, Category = "Benchmark")
	void ShowResults();

	UFUNCTION(BlueprintCallable, Category = "Benchmark")
	void EndBenchmark();

	UFUNCTION(BlueprintCallable, Category = "Benchmark")
	void AnnounceBenchmarkEnd();

	UFUNCTION(BlueprintCallable, Category = "Benchmark")
	void ReturnToBoot(TSubclassOf<UZRNScreenWidget> ScreenClass);

	UFUNCTION(BlueprintCallable, Category = "Benchmark")
	void EmptyAllData();

	UFUNCTION(BlueprintCallable, Category = "Benchmark")
	bool ExportBenchmark(const FString& FilePath);

	UFUNCTION(BlueprintPure, Category = "Benchmark")
	FString GetBenchmarkResultPath() const;

	UFUNCTION(BlueprintCallable, Category = "Benchmark")
	static void BrowseBenchmarkResultsDirectory(const FString& Path);

	// The mean of the entries; 0 for none.
	UFUNCTION(BlueprintPure, Category = "Benchmark")
	float GetAverage(const TArray<int32>& Data) const;

	// 0 without a frame-rate sample.
	UFUNCTION(BlueprintPure, Category = "Benchmark")
	float GetBenchmarkScore(float PresetScore) const;

	// The shares of the samples bound by one side (0..1); 0 when neither side led.
	UFUNCTION(BlueprintPure, Category = "Benchmark")
	float GetCPUBoundPercentage() const;

	UFUNCTION(BlueprintPure, Category = "Benchmark")
	float GetGPUBoundPercentage() const;

	UFUNCTION(BlueprintPure, Category = "Benchmark")
	static FString GetCPUName();

	UFUNCTION(BlueprintPure, Category = "Benchmark")
	static FString GetGPUName();

	// The running system's text, as GetWindowsOSVersionLabel makes it; the version is read on
	// Windows only.
	UFUNCTION(BlueprintPure, Category = "Benchmark")
	static FString GetWindowsOSVersion();

	// "<label>[ <edition>] (<major>.<minor>, build <build>)", or "Windows (unknown version)" for a
	// record that could not be read.
	static FString GetWindowsOSVersionLabel(const FWindowsOSVersionRecord& Record);

	UFUNCTION(BlueprintPure, Category = "Benchmark")
	int32 GetNumberOfImpactsFromZone(int32 Zone) const;

	UFUNCTION(BlueprintPure, Category = "Benchmark")
	void GetImpactFromZoneAtIndex(int32 Zone, int32 Index, FText& OutName, int32& OutCPU, int32& OutGPU) const;

	// Scheduled by EndBenchmark: back from the benchmark to the in-game system menu.
	void OpenSettingsMenu();

	FTimerHandle DataCaptureTimer;
	int32 CPUBoundSamples = 0;
	int32 GPUBoundSamples = 0;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Benchmark")
	FName LevelName = TEXT("AF_Benchmark_Boot");

	FName PreviousLevelName;

	UPROPERTY(EditAnywhere, BlueprintReadOnly, Category = "Benchmark")
	FText ResultsFileName;

	UPROPERTY(EditAnywhere, Category = "Benchmark")
	UDataTable* ImpactZonesTable = nullptr;

	UPROPERTY(Transient)
	ULevelSequencePlayer* BenchmarkSequencePlayer = nullptr;

	int32 CurrentTheme = 0;
	FDateTime ResultsTimeStamp;

	UPROPERTY(BlueprintReadOnly, Category = "Benchmark")
	bool bIsInBenchmark = false;

	UPROPERTY(BlueprintReadOnly, Category = "Benchmark")
	bool bIsInBenchmarkScene = false;

	UPROPERTY(BlueprintReadWrite, Category = "Benchmark")
	bool bBenchmarkLaunchedFromSettings = false;

	UPROPERTY(BlueprintReadWrite, Category = "Benchmark")
	bool bReadyToPlay = false;

	UPROPERTY(BlueprintReadWrite, Category = "Benchmark")
	bool bWantsToReturnToBootGraphicSettings = false;

	UPROPERTY(BlueprintReadWrite, Category = "Benchmark")
	TArray<int32> SequenceMarkedFrames;

	UPROPERTY(BlueprintReadWrite, Category = "Benchmark")
	UCorvainHardwareStats* HardwareStats = nullptr;

	UPROPERTY(EditAnywhere, Category = "Benchmark")
	TSubclassOf<UZRNScreenWidget> BenchmarkLoadingScreen;

	UPROPERTY(BlueprintReadOnly, Category = "Benchmark")
	TSubclassOf<UZRNScreenWidget> PreviousScreenClass;

	UPROPERTY(EditAnywhere, Category = "Benchmark")
	TSubclassOf<UZRNScreenWidget> ResultsScreenClass;

	UPROPERTY(BlueprintReadWrite, Category = "Benchmark")
	TArray<int32> CPUData;

	UPROPERTY(BlueprintReadWrite, Category = "Benchmark")
	TArray<int32> GPUData;

	UPROPERTY(BlueprintReadWrite, Category = "Benchmark")
	TArray<int32> FPSData;

	UPROPERTY(BlueprintReadWrite, Category = "Benchmark")
	TArray<int32> VRAMData;

	UPROPERTY(BlueprintReadWrite, Category = "Benchmark")
	TArray<int32> RAMData;

	UPROPERTY(BlueprintReadOnly, Category = "Benchmark")
	float DynResMin = 0.0f;

	UPROPERTY(BlueprintReadOnly, Category = "Benchmark")
	float DynResMax = 0.0f;

	UPROPERTY(BlueprintReadOnly, Category = "Benchmark")
	float CurrentDynRes = 0.0f;

	UPROPERTY(BlueprintReadOnly, Category = "Benchmark")
	TArray<int32> DataCaptureZoneIndexStamps;

	UPROPERTY(BlueprintAssignable, Category = "Benchmark")
	FBenchmarkManagerEndSignature OnBenchmarkEnd;

private:
	// The zone-impact rows in table order; none without a table of that row type.
	TArray<const struct FBenchmarkZoneImpactTableRow*> GetZoneRows() const;
	void SampleDynamicResolution();
	void StampZoneBoundary();
	// Clears the save game's bGraphicSettingsDone and marks the save game changed.
	void ClearGraphicSettingsDone() const;
};
