// The run-mode, display and photo-mode queries of the gameplay statics.
#include "CorvainSaveGame.h"
#include "StaticsTestTypes.h"
#include "StaticsWorldTest.h"

#include "CorvainGameplayStatics.h"
#include "CorvainGameState.h"
#include "Game/Biomes/BiomeConfig.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Debug/BenchmarkManager.h"
#include "Game/Social/SocialLobbyDevice.h"
#include "HAL/IConsoleManager.h"
#include "UI/PhotoModeManagerComponent.h"
#include "ZRNGameBlueprintLibrary.h"

#include <gtest/gtest.h>

namespace
{
// Gives the tests typed access to the biome manager and the game instance, so that they can put
// the world into a mode by setting state directly and then ask the statics about it.
class FModeStaticsTest : public FStaticsWorldTest
{
protected:
	UBiomeManager* Biomes() const { return UBiomeManager::Get(World); }
	// The cast is unchecked: it holds as long as the world fixture creates its game instance as a
	// UStaticsTestGameInstance.
	UStaticsTestGameInstance* Instance() const { return static_cast<UStaticsTestGameInstance*>(GameInstance); }
};

// Finds a console variable by its full name. An unregistered name gives null, so callers assert
// the result before they dereference it.
IConsoleVariable* Variable(const TCHAR* Name)
{
	return IConsoleManager::Get().FindConsoleVariable(Name);
}
}

TEST(DisplayStatics, TheOutputDeviceLabelFollowsTheDeviceAndTheSDRTransfer)
{
	struct FCase
	{
		int32 Device;
		int32 Transfer;
		const TCHAR* Label;
	};
	// Device 10 is the one listed with several transfers: 0 gives TV, 1 and 3 both give PC, 2
	// gives sRGB, and 4 and -1 fall through to the question mark. Devices 12 and -1 lie outside
	// the labelled ones and give Unknown.
	const FCase Cases[] = {
		{0, 3, TEXT("SDR (UE4 sRGB)")}, {1, 0, TEXT("SDR (UE4 Rec709)")}, {2, 0, TEXT("SDR (UE4 gamma)")},
		{3, 0, TEXT("HDR (UE4 1000 nits)")}, {5, 0, TEXT("HDR (UE4 1000 nits)")}, {4, 0, TEXT("HDR (UE4 2000 nits)")},
		{6, 0, TEXT("HDR (UE4 2000 nits)")}, {7, 0, TEXT("Linear Debug")}, {9, 0, TEXT("Linear Debug")},
		{10, 0, TEXT("SDR (TV)")}, {10, 1, TEXT("SDR (PC)")}, {10, 3, TEXT("SDR (PC)")}, {10, 2, TEXT("SDR (sRGB)")},
		{10, 4, TEXT("SDR (?)")}, {10, -1, TEXT("SDR (?)")}, {11, 2, TEXT("HDR (New)")}, {12, 0, TEXT("Unknown")},
		{-1, 0, TEXT("Unknown")},
	};
	IConsoleVariable* Device = Variable(TEXT("r.HDR.Display.OutputDevice"));
	IConsoleVariable* Transfer = Variable(TEXT("r.SDR.OutputTransfer"));
	ASSERT_NE(Device, nullptr);
	ASSERT_NE(Transfer, nullptr);
	for (const FCase& Case : Cases)
	{
		// Both variables are written for each row before the query, so no row depends on what the
		// previous one left behind.
		Device->Set(*FString::FromInt(Case.Device));
		Transfer->Set(*FString::FromInt(Case.Transfer));
		EXPECT_EQ(UCorvainGameplayStatics::GetDisplayOutputDeviceName(), Case.Label) << Case.Device << " " << Case.Transfer;
	}
	// Console variables belong to the process, not to the test. Without this reset the device
	// would stay at the last row's -1 for whatever runs next.
	Device->Set(TEXT("0"));
	Transfer->Set(TEXT("0"));
}

TEST(DisplayStatics, TheSDRBlackLevelIsSetAsItsShortestText)
{
	IConsoleVariable* Calibration = Variable(TEXT("r.SDR.SDRCalibrationMin"));
	ASSERT_NE(Calibration, nullptr);
	// Fixed-point formatting would give "0.050000" here, so comparing the string checks that
	// trailing zeros are dropped. The read-back then shows that the short text still parses to the
	// same float.
	UCorvainGameplayStatics::SetSDRMinLum(0.05f);
	EXPECT_EQ(Calibration->GetString(), TEXT("0.05"));
	EXPECT_FLOAT_EQ(UCorvainGameplayStatics::GetSDRMinLum(), 0.05f);
	// Zero must come out as "0", without a decimal point. It also leaves the calibration at 0 for
	// later tests.
	UCorvainGameplayStatics::SetSDRMinLum(0.f);
	EXPECT_EQ(Calibration->GetString(), TEXT("0"));
	// Without a world context both pool sizes answer -1 and ray tracing answers false. The memory
	// figure concerns the whole process, so it is positive even then.
	EXPECT_EQ(UCorvainGameplayStatics::GetHackedTextureStreamingPoolSize(nullptr), -1);
	EXPECT_EQ(UCorvainGameplayStatics::GetHackedTextureStreamingPoolSizeLowPeak(nullptr), -1);
	EXPECT_FALSE(UCorvainGameplayStatics::IsRayTracingSupported(nullptr));
	EXPECT_GT(UCorvainGameplayStatics::GetPeakDirectMemoryUsedMB(nullptr), 0) << "this process holds memory";
}

TEST_F(FModeStaticsTest, TheTowerIsTheCurrentOrTheRestartBiomesAndItsPhaseAGameInstanceCounter)
{
	EXPECT_FALSE(UCorvainGameplayStatics::IsTimelessTowerMode(World));
	// A phase of -1 means that the run is not in the tower at all, which keeps it apart from phase
	// 0, a tower run whose counter has not been set.
	EXPECT_EQ(UCorvainGameplayStatics::GetTimelessTowerPhase(World), -1) << "a normal run";
	UBiomeConfig* Tower = NewObject<UBiomeConfig>(GameInstance);
	Tower->Biome = EBiome::TimelessTower_Open;
	// The current biome is left alone, so the restart config by itself must switch the mode on. It
	// uses the open variant, which has to count as the tower too.
	Biomes()->SetRestartBiomeConfig(Tower);
	EXPECT_TRUE(UCorvainGameplayStatics::IsTimelessTowerMode(World)) << "restarting into the tower";
	EXPECT_EQ(UCorvainGameplayStatics::GetTimelessTowerPhase(World), 0) << "before the counter is set";
	UZRNGameBlueprintLibrary::SetGameInstanceCounter(World, TEXT("TTPhaseCount"), 3);
	EXPECT_EQ(UCorvainGameplayStatics::GetTimelessTowerPhase(World), 3);
	// The restart config is cleared first. Otherwise the next check would pass because of it and
	// say nothing about the current biome.
	Biomes()->SetRestartBiomeConfig(nullptr);
	Biomes()->SetCurrentBiome(EBiome::TimelessTower);
	EXPECT_TRUE(UCorvainGameplayStatics::IsTimelessTowerMode(World)) << "in a tower biome";
	EXPECT_TRUE(UCorvainGameplayStatics::IsTimelessTowerBiome(EBiome::TimelessTower));
	EXPECT_FALSE(UCorvainGameplayStatics::IsTimelessTowerBiome(EBiome::AlienForest));
}

TEST_F(FModeStaticsTest, TheBenchmarkIsItsSceneAndTheRankTheSaveGames)
{
	UBenchmarkManager* Benchmark = Instance()->GetBenchmarkManager();
	ASSERT_NE(Benchmark, nullptr);
	EXPECT_FALSE(UCorvainGameplayStatics::IsInBenchmark(World));
	// The flag is set directly, so no benchmark scene has to be loaded.
	Benchmark->bIsInBenchmarkScene = true;
	EXPECT_TRUE(UCorvainGameplayStatics::IsInBenchmark(World));
	EXPECT_TRUE(UCorvainGameplayStatics::IsInThirdPerson(World));
	EXPECT_FALSE(UCorvainGameplayStatics::IsArcadeMode(World)) << "no challenge, no arcade manager";
	// The rank is written into the save game and read back through the statics, which shows that
	// the query has no separate copy of it.
	UCorvainGameplayStatics::GetSaveGame(World)->MultiplayerData.Rank = 4;
	EXPECT_EQ(UCorvainGameplayStatics::GetMultiplayerRank(World), 4);
}

TEST_F(FModeStaticsTest, PhotoModeIsRestrictedByEachTestInTurn)
{
	UStaticsTestSocialManager* Social = Instance()->UseSocialManager();
	ASocialLobbyDevice* Device = World->SpawnActor<ASocialLobbyDevice>();
	UPhotoModeManagerComponent* PhotoMode = HostController()->FindComponentByClass<UPhotoModeManagerComponent>();
	ASSERT_NE(PhotoMode, nullptr);
	// The booting restriction checked next is the one for fast boot, so the boot mode it relies on
	// is confirmed first.
	EXPECT_EQ(Biomes()->GetBootMode(), EBootMode::FastBoot);
	Biomes()->SetCurrentBiomeState(EBiomeState::Booting);
	EXPECT_TRUE(UCorvainGameplayStatics::IsPhotoModeRestricted(World)) << "a fast-boot biome still booting";
	// From here on nothing restricts photo mode, so each row below can be blamed for the
	// restriction it raises.
	Biomes()->SetCurrentBiomeState(EBiomeState::Running);
	EXPECT_FALSE(UCorvainGameplayStatics::IsPhotoModeRestricted(World));

	// Set(true) raises one restriction and Set(false) lifts it again. A row that failed to lift
	// its own would make the following rows pass for the wrong reason.
	struct FCase
	{
		const char* Name;
		TFunction<void(bool)> Set;
	};
	// The lobby device stays registered after its row, but in the Active state, which does not
	// restrict. The block timer is started at 1.5 s and ticked by 0, so it is still running when
	// queried; to lift it, it is restarted at 0 and ticked by 0.1 s so that it runs out.
	const FCase Cases[] = {
		{"lobby device in use", [&](bool bOn) { Social->SetActiveLobbyDevice(Device); Device->CurrentState = bOn ? ESocialLobbyDeviceState::Interacting : ESocialLobbyDeviceState::Active; }},
		{"photo mode blocked", [&](bool bOn) { PhotoMode->StartBlockTimer(bOn ? 1.5f : 0.f); PhotoMode->TickComponent(bOn ? 0.f : 0.1f, LEVELTICK_All, nullptr); }},
		{"biome shut down", [&](bool bOn) { Biomes()->SetCurrentBiomeState(bOn ? EBiomeState::Shutdown : EBiomeState::Running); }},
	};
	for (const FCase& Case : Cases)
	{
		Case.Set(true);
		EXPECT_TRUE(UCorvainGameplayStatics::IsPhotoModeRestricted(World)) << Case.Name;
		Case.Set(false);
		EXPECT_FALSE(UCorvainGameplayStatics::IsPhotoModeRestricted(World)) << Case.Name;
	}
	EXPECT_FALSE(UCorvainGameplayStatics::IsPhotoModeRestricted(nullptr));
	// Restricted and enabled are separate answers: nothing restricts photo mode here, yet it stays
	// disabled until the game instance enables it.
	EXPECT_FALSE(UCorvainGameplayStatics::IsPhotoModeEnabled(World));
	Instance()->SetIsPhotoModeEnabled(true);
	EXPECT_TRUE(UCorvainGameplayStatics::IsPhotoModeEnabled(World));
}
