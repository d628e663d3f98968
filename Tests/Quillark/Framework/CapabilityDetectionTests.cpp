/*
 * Checks how the game reads and reports the machine it runs on: graphics interface, quality
 * preset, memory limits, launch options and live usage figures. Figures are planted through
 * ForTesting setters on process-wide objects such as GDynamicRHI and FSystemCapabilities, and the
 * public getters are then compared with them. Since that state outlives a test, the tests that
 * plant it put it back at their end. The interface tests also go through an ini file on disk and
 * its copy in GConfig, so both are cleared together.
 */
#include "CapabilityDetectBPLib.h"
#include "CorvainHelperLibrary.h"
#include "CorvainRHISettings.h"
#include "ZRNGameBlueprintLibrary.h"
#include "Game/Debug/CorvainHardwareStats.h"

#include "Engine/BenchmarkStatsGPU.h"
#include "Engine/GameEngine.h"
#include "Engine/SystemCapabilities.h"
#include "GameFramework/GameUserSettings.h"
#include "HAL/PlatformTime.h"
#include "Misc/CommandLine.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "RHI/DynamicRHI.h"
#include "UObject/Function.h"
#include "UObject/Package.h"
#include "UObject/UnrealType.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace
{
// The graphics-interface functions are for the menus only; tests reach them the way content
// does, through reflection.
template <typename T>
T CallRHIGetter(const TCHAR* Name)
{
	// Runs a parameterless getter by its reflected name and reads the answer out of the parameter
	// block. ProcessEvent leaves the return value in that block, at the offset the return property
	// knows, so T must be the getter's exact return type.
	UCorvainRHISettings* Settings = UCorvainRHISettings::GetSettings();
	UFunction* Function = Settings->FindFunction(FName(Name));
	EXPECT_NE(Function, nullptr) << TCHAR_TO_UTF8(Name);
	TArray<uint8> Parms;
	// At least one byte is allocated so that GetData never hands over an empty array's pointer.
	Parms.SetNumZeroed(FMath::Max<int32>(Function->ParmsSize, 1));
	Settings->ProcessEvent(Function, Parms.GetData());
	return *Function->GetReturnProperty()->template ContainerPtrToValuePtr<T>(Parms.GetData());
}

void SetDefaultRHI(ERHIValues RHI)
{
	UCorvainRHISettings* Settings = UCorvainRHISettings::GetSettings();
	UFunction* Function = Settings->FindFunction(FName(TEXT("SetDefaultGraphicsRHI")));
	ASSERT_NE(Function, nullptr);
	// The parameter block is built by hand: the enum argument is one byte at offset zero, and the
	// rest stays zero.
	uint8 Parms[8] = {static_cast<uint8>(RHI)};
	Settings->ProcessEvent(Function, Parms);
}
}

// The generated configuration lives under a saved directory of the test's own.
class FRHISettingsTest : public ::testing::Test
{
protected:
	virtual void SetUp() override
	{
		// The process id in the name keeps test processes that run at the same time out of each
		// other's files.
		SavedDir = std::filesystem::temp_directory_path() / ("quillark_rhi_" + std::to_string(getpid()));
		std::filesystem::remove_all(SavedDir);
		FPaths::SetProjectSavedDir(FString(SavedDir.string().c_str()) + TEXT("/"));
		// The path is derived from the saved directory, so it may only be asked for after
		// SetProjectSavedDir.
		IniFile = FPaths::GeneratedConfigDir() + TEXT("WindowsNoEditor/Engine.ini");
		// Drops the cached copy of the file, so the first read has to come from disk.
		GConfig->Remove(IniFile);
	}

	virtual void TearDown() override
	{
		GConfig->Remove(IniFile);
		GDynamicRHI->ResetForTesting();
		FPaths::ResetDirectories();
		std::filesystem::remove_all(SavedDir);
	}

	// Writes a file with just the one section and key. It changes the disk only, so a copy already
	// held by GConfig has to be removed before the new value can be seen.
	void WriteConfiguredRHI(const TCHAR* Value)
	{
		const FString Text = FString(TEXT("[/Script/WindowsTargetPlatform.WindowsTargetSettings]\nDefaultGraphicsRHI=")) + Value + TEXT("\n");
		ASSERT_TRUE(FFileHelper::SaveStringToFile(Text, *IniFile));
	}

	// Reads the file itself and not GConfig, which would also show a value that had never been
	// saved.
	FString ReadIniFromDisk() const
	{
		FString Text;
		FFileHelper::LoadFileToString(Text, *IniFile);
		return Text;
	}

	std::filesystem::path SavedDir;
	FString IniFile;
};

TEST_F(FRHISettingsTest, TheRunningAndTheConfiguredInterfaceAreReadByNameInAnyCase)
{
	struct FCase
	{
		const TCHAR* Running;
		// Null means that no ini file is written for the row.
		const TCHAR* Configured;
		ERHIValues ExpectedActive;
		ERHIValues ExpectedDefault;
	};
	const FCase Cases[] = {
		{TEXT("D3D12"), TEXT("DefaultGraphicsRHI_DX12"), ERHIValues::D3D12, ERHIValues::D3D12},
		{TEXT("d3d11"), TEXT("defaultgraphicsrhi_dx11"), ERHIValues::D3D11, ERHIValues::D3D11},
		{TEXT("Vulkan"), TEXT("DefaultGraphicsRHI_Vulkan"), ERHIValues::UNSUPPORTED, ERHIValues::UNSUPPORTED},
		{TEXT("Null"), nullptr, ERHIValues::UNSUPPORTED, ERHIValues::UNSUPPORTED},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(TCHAR_TO_UTF8(Case.Running));
		// Cache and file both go before each row. Otherwise the last row, which writes no file,
		// could still be answered by the Vulkan row's value.
		GConfig->Remove(IniFile);
		std::filesystem::remove_all(SavedDir);
		if (Case.Configured)
		{
			WriteConfiguredRHI(Case.Configured);
		}
		GDynamicRHI->SetNameForTesting(Case.Running);
		EXPECT_EQ(CallRHIGetter<ERHIValues>(TEXT("GetActiveGraphicsRHI")), Case.ExpectedActive);
		EXPECT_EQ(CallRHIGetter<ERHIValues>(TEXT("GetDefaultGraphicsRHI")), Case.ExpectedDefault);
	}
}

TEST_F(FRHISettingsTest, ChoosingAnInterfaceWritesItForTheNextStartAndTheDirtyFlagMeansEqual)
{
	GDynamicRHI->SetNameForTesting(TEXT("D3D12"));
	WriteConfiguredRHI(TEXT("DefaultGraphicsRHI_DX12"));
	// Running D3D12 and configured DX12 agree, and the answer is true. After D3D11 is chosen below
	// they differ, and it is false.
	EXPECT_TRUE(CallRHIGetter<bool>(TEXT("IsDefaultRHIDirty")));

	SetDefaultRHI(ERHIValues::D3D11);
	EXPECT_FALSE(CallRHIGetter<bool>(TEXT("IsDefaultRHIDirty")));
	EXPECT_NE(ReadIniFromDisk().Find(TEXT("DefaultGraphicsRHI=DefaultGraphicsRHI_DX11")), INDEX_NONE) << "written to disk at once";

	// UNSUPPORTED has no ini value of its own: choosing it stores DX12, and the getter then
	// reports D3D12 and not the value passed in.
	SetDefaultRHI(ERHIValues::UNSUPPORTED);
	EXPECT_NE(ReadIniFromDisk().Find(TEXT("DefaultGraphicsRHI=DefaultGraphicsRHI_DX12")), INDEX_NONE);
	EXPECT_EQ(CallRHIGetter<ERHIValues>(TEXT("GetDefaultGraphicsRHI")), ERHIValues::D3D12);
}

TEST(CapabilityDetection, ThePresetIsDetectedAfreshOrTakenFromTheEnginesCache)
{
	// The figures are total and used bytes. The int64 cast is needed because 12 << 30 does not fit
	// in 32 bits.
	GDynamicRHI->SetTextureMemoryStatsForTesting({int64(12) << 30, 0});
	const EQualityPreset OnALargeCard = UCapabilityDetectBPLib::GetOptimalQualityPreset();
	GDynamicRHI->SetTextureMemoryStatsForTesting({int64(1) << 30, 0});
	const EQualityPreset OnASmallCard = UCapabilityDetectBPLib::GetOptimalQualityPreset();
	EXPECT_GT(static_cast<uint8>(OnALargeCard), static_cast<uint8>(OnASmallCard)) << "the capabilities are gathered at each call";
	// This has to run before GEngine is replaced below, as it covers the path without an engine.
	EXPECT_EQ(UCapabilityDetectBPLib::GetOptimalQualityPresetCached(), OnASmallCard) << "no engine: a fresh detection";

	UGameEngine* Engine = NewObject<UGameEngine>(GetTransientPackage());
	// Rooted so that garbage collection leaves the engine alone while the test uses it.
	Engine->AddToRoot();
	UEngine* PreviousEngine = GEngine;
	GEngine = Engine;
	// Cinematic is planted directly, so getting it back shows that the cached value was read and
	// no detection was run.
	Engine->GetGameUserSettings()->OptimalQualityPresetCached = EQualityPreset::Cinematic;
	EXPECT_EQ(UCapabilityDetectBPLib::GetOptimalQualityPresetCached(), EQualityPreset::Cinematic);
	// The global is put back before the engine loses its root, so GEngine never points at an
	// object that may be collected.
	GEngine = PreviousEngine;
	Engine->RemoveFromRoot();
	GDynamicRHI->ResetForTesting();
}

TEST(CapabilityDetection, RayTracingNeedsAtLeastTheRequiredMemoryOfEachKind)
{
	// The limits are asked for and not written out, so the test follows a change of either.
	// Exactly the limit is enough and one megabyte less is not; each half of the test lowers one
	// kind only, to show that the two are judged apart.
	const int32 System = FSystemCapabilities::GetRequiredSystemMemoryForRayTracingInMB();
	const int32 Video = FSystemCapabilities::GetRequiredVideoMemoryForRayTracingInMB();
	FSystemCapabilities::SetForTesting(System, Video - 1);
	EXPECT_TRUE(UCapabilityDetectBPLib::HasEnoughSystemMemoryForRayTracing());
	EXPECT_FALSE(UCapabilityDetectBPLib::HasEnoughVideoMemoryForRayTracing());
	FSystemCapabilities::SetForTesting(System - 1, Video);
	EXPECT_FALSE(UCapabilityDetectBPLib::HasEnoughSystemMemoryForRayTracing());
	EXPECT_TRUE(UCapabilityDetectBPLib::HasEnoughVideoMemoryForRayTracing());
	// Measures the real machine again, which replaces the planted figures for later tests.
	FSystemCapabilities::InitializeSystemCapabilities();
}

TEST(CapabilityDetection, TheMinimumHardwareAndTheDeviceKindFollowTheMemoryFigures)
{
	struct FCase
	{
		int32 SystemMB;
		int32 VideoMB;
		bool bMeetsMinimum;
		bool bIntegrated;
		bool bUnsupported;
	};
	// The rows sit on the edges. 7680 MB of system and 1792 MB of video memory still meet the
	// minimum, while 7679 or 1791 fail it whatever the other figure is. Below 512 MB of video
	// memory the device counts as integrated, so 511 does and 512 does not; 0 is integrated and
	// unsupported at once.
	const FCase Cases[] = {
		{8192, 2048, true, false, false},
		{7680, 1792, true, false, false},
		{7679, 4096, false, false, false},
		{16384, 1791, false, false, false},
		{16384, 511, false, true, false},
		{16384, 512, false, false, false},
		{16384, 0, false, true, true},
	};
	for (const FCase& Case : Cases)
	{
		FSystemCapabilities::SetForTesting(Case.SystemMB, Case.VideoMB);
		EXPECT_EQ(FSystemCapabilities::CapabilitiesMatchMinimumSpecificationRequirement(), Case.bMeetsMinimum) << Case.SystemMB << " / " << Case.VideoMB;
		EXPECT_EQ(UCorvainHelperLibrary::IsIntegratedGPU(), Case.bIntegrated) << Case.VideoMB;
		EXPECT_EQ(UCorvainHelperLibrary::IsUnsupportedGPU(), Case.bUnsupported) << Case.VideoMB;
	}
	FSystemCapabilities::InitializeSystemCapabilities();
	// The real machine's result is unknown here, so the two answers are compared with each other
	// and not with a fixed value.
	EXPECT_EQ(UCorvainHelperLibrary::IsBelowMinimumSpecificationHardware(), !FSystemCapabilities::CapabilitiesMatchMinimumSpecificationRequirement()) << "measured afresh";
	EXPECT_EQ(UCorvainHelperLibrary::GetCorvainRHISettings(), UCorvainRHISettings::GetSettings());
}

TEST(LaunchOptions, AnOptionIsReadByItsKeyFromTheCommandLine)
{
	const FString Previous = FCommandLine::Get();
	// Only a key followed by an equals sign is found. Quotes are stripped and keep the space in
	// the region, and -Empty= is found with an empty value; -NoSound and Arena have no equals sign
	// and are not found.
	FCommandLine::Set(TEXT("Arena -seed=5 -Region=\"north west\" -NoSound -Empty="));
	struct FCase
	{
		const TCHAR* Key;
		bool bFound;
		const TCHAR* Value;
	};
	const FCase Cases[] = {
		{TEXT("seed"), true, TEXT("5")},
		{TEXT("Region"), true, TEXT("north west")},
		{TEXT("Empty"), true, TEXT("")},
		{TEXT("NoSound"), false, TEXT("unchanged")},
		{TEXT("Arena"), false, TEXT("unchanged")},
		{TEXT(""), false, TEXT("unchanged")},
	};
	for (const FCase& Case : Cases)
	{
		// The starting text shows that a failed lookup leaves the caller's string as it was.
		FString Value = TEXT("unchanged");
		EXPECT_EQ(UCorvainHelperLibrary::TryParseLaunchString(Case.Key, Value), Case.bFound) << Case.Key;
		EXPECT_EQ(Value, Case.Value) << Case.Key;
	}
	// The checks above are EXPECTs, which do not leave the test early, so the old command line is
	// restored even when a row fails.
	FCommandLine::Set(*Previous);
	UZRNGameBlueprintLibrary::SetPIEModeForTesting(true);
	EXPECT_TRUE(UCorvainHelperLibrary::IsRunningEditor(nullptr));
	UZRNGameBlueprintLibrary::SetPIEModeForTesting(false);
	EXPECT_FALSE(UCorvainHelperLibrary::IsRunningEditor(nullptr));
}

TEST(CorvainHardwareStats, CpuUsageIsKeptWithinZeroAndOneHundred)
{
	UCorvainHardwareStats* Stats = NewObject<UCorvainHardwareStats>(GetTransientPackage());
	for (const auto& [Measured, Reported] : {std::pair{130.0f, 100.0f}, std::pair{-5.0f, 0.0f}, std::pair{42.5f, 42.5f}})
	{
		// Both fields get the same figure, so the result does not depend on which one GetCpuUsage
		// reads.
		const FCPUTime Fixed{Measured, Measured};
		FPlatformTime::SetCPUTimeForTesting(&Fixed);
		EXPECT_FLOAT_EQ(Stats->GetCpuUsage(), Reported) << Measured;
	}
	// Null ends the planted reading, so the next call measures the machine. Its load is unknown,
	// hence only the range is checked.
	FPlatformTime::SetCPUTimeForTesting(nullptr);
	const float Live = Stats->GetCpuUsage();
	EXPECT_GE(Live, 0.0f);
	EXPECT_LE(Live, 100.0f);
}

TEST(CorvainHardwareStats, GpuFiguresAreSampledOnlyWhileTrackingAndMemoryTotalsOnce)
{
	UCorvainHardwareStats* Stats = NewObject<UCorvainHardwareStats>(GetTransientPackage());
	// The readings are usage, clock speed and temperature, in that order.
	BenchmarkStatsGPU::FUsageTracker::SetReadingsForTesting({55.0f, 1800, 70});
	EXPECT_EQ(Stats->GetGpuUsage(), 0.0f) << "not tracking yet";
	Stats->StartGpuUsageTracking();
	EXPECT_EQ(Stats->GetGpuUsage(), 55.0f);
	EXPECT_EQ(Stats->GetGpuClockSpeed(), 1800.0f);
	EXPECT_EQ(Stats->GetGpuTemperature(), 70.0f);
	Stats->StopGpuUsageTracking();
	// New readings are planted after the stop: a getter that still sampled would answer 90 and not
	// 55.
	BenchmarkStatsGPU::FUsageTracker::SetReadingsForTesting({90.0f, 2000, 80});
	EXPECT_EQ(Stats->GetGpuUsage(), 55.0f) << "the last sample stays after tracking stopped";
	BenchmarkStatsGPU::FUsageTracker::SetReadingsForTesting({});

	EXPECT_GT(Stats->GetSystemMemoryTotal(), 0);
	EXPECT_GT(Stats->GetSystemMemoryUsage(), 0);
	EXPECT_LT(Stats->GetSystemMemoryUsage(), Stats->GetSystemMemoryTotal());
	GDynamicRHI->SetTextureMemoryStatsForTesting({int64(8) << 30, int64(3) << 20});
	// The total is not compared with 8 GB, because an earlier call in the same process may already
	// have fixed it. The test only shows that it does not move when the card seems to grow to 16
	// GB.
	const int32 VideoTotal = Stats->GetVideoMemoryTotal();
	// Usage is planted in bytes and reported in megabytes: 3 << 20 bytes come back as 3.
	EXPECT_EQ(Stats->GetVideoMemoryUsage(), 3);
	GDynamicRHI->SetTextureMemoryStatsForTesting({int64(16) << 30, int64(5) << 20});
	EXPECT_EQ(Stats->GetVideoMemoryTotal(), VideoTotal) << "the total is measured once per process";
	EXPECT_EQ(Stats->GetVideoMemoryUsage(), 5) << "the usage is measured at each call";
	GDynamicRHI->ResetForTesting();
}
