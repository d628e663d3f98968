#include "GameInstanceTestFixture.h"

#include "AkAudioDevice.h"
#include "Analytics.h"
#include "Async/GameThreadTasks.h"
#include "Async/TaskPool.h"
#include "Engine/GameEngine.h"
#include "Engine/World.h"
#include "GenericPlatform/GenericApplication.h"
#include "Game/Social/SocialConfig.h"
#include "Internationalization/Internationalization.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "OnlineSubsystemImpl.h"
#include "OnlineSubsystemModule.h"
#include "PlatformFeatures.h"
#include "ZRNInputBlueprintLibrary.h"
#include "ZRNSaveGame.h"

#include <atomic>
#include <filesystem>
#include <unistd.h>

namespace
{
// Combined with the process id, this keeps directories apart between tests and parallel runs: the
// third SetUp in process 4120 gets quillark_gi_4120_2.
std::atomic<int32> GTestDirCounter{0};

// Runs from both SetUp and TearDown, so a test neither inherits these globals nor leaves its own
// changes behind.
void ResetProcessState()
{
	USocialConfig::OnlineSubSystemName = FName(TEXT("Steam"));
	USocialConfig::OnlineSubSystemForSessionName = FName(TEXT("STEAM_MIX"));
	FOnlineSubsystemModule::Get().UnregisterPlatformService(TEXT("Steam"));
	// A fresh "Null": instances of earlier tests may have bound to the old one.
	FOnlineSubsystemModule::Get().RegisterPlatformService(TEXT("Null"),
		[](FName Name) -> IOnlineSubsystemPtr { return MakeShared<FOnlineSubsystemImpl, ESPMode::ThreadSafe>(Name); });
	FOnlineSubsystemModule::Get().ReloadConfiguredNames();
	FInternationalization::Get().SetCurrentCulture(TEXT("en"));
	FAkAudioDevice::Get()->ResetRecording();
	UZRNInputBlueprintLibrary::ResetBindings();
	FDisplayMetrics::ResetPlatformDisplayMetrics();
}
}

void FGameInstanceTest::SetUp()
{
	const std::filesystem::path Dir = std::filesystem::temp_directory_path()
		/ ("quillark_gi_" + std::to_string(getpid()) + "_" + std::to_string(GTestDirCounter++));
	// Process ids are reused, so a directory of the same name may remain from an earlier run.
	std::filesystem::remove_all(Dir);
	std::filesystem::create_directories(Dir);
	SavedDir = FString(Dir.string().c_str()) + TEXT("/");
	FPaths::SetProjectDir(FString(QUILLARK_SOURCE_DIR));
	FPaths::SetProjectSavedDir(SavedDir);
	FPaths::SetProjectContentDir((FString(QUILLARK_SOURCE_DIR) + TEXT("/Content/")));
	// The project's own configuration, as the host loads it: the game instance class, the default
	// map and the online platform keys.
	FConfigCacheIni::InitializeConfigSystem();

	// The override takes the address of a fixture member, so TearDown must reset it before the
	// fixture is destroyed.
	IPlatformFeaturesModule::Get().SetSaveGameSystemOverride(&SaveSystem);
	Analytics = MakeShared<FAnalyticsProviderRecording>();
	FAnalytics::Get().SetDefaultConfiguredProvider(Analytics);
	ResetProcessState();
}

void FGameInstanceTest::TearDown()
{
	// Shutdown comes first, while the overrides and directory still exist, so late writes stay
	// inside the test.
	ShutdownInstance();
	FTaskPool::Get().WaitForIdle();
	FGameThreadTasks::Pump();
	IPlatformFeaturesModule::Get().ResetSaveGameSystemOverride();
	FAnalytics::Get().ResetDefaultConfiguredProvider();
	ResetProcessState();
	FPaths::ResetDirectories();
	std::filesystem::remove_all(std::filesystem::path(TCHAR_TO_UTF8(*SavedDir)));
}

UTestCorvainGameInstance* FGameInstanceTest::InitInstance(TFunction<void(UTestCorvainGameInstance&)> Configure)
{
	ShutdownInstance();
	Engine = NewObject<UGameEngine>();
	// The fixture's raw pointers are invisible to the garbage collector; the root reference keeps
	// the engine alive until ShutdownInstance.
	Engine->AddToRoot();
	GEngine = Engine;
	Instance = NewObject<UTestCorvainGameInstance>(Engine);
	Engine->GameInstance = Instance;
	if (Configure)
	{
		Configure(*Instance);
	}
	Instance->InitializeStandalone();
	return Instance;
}

UTestCorvainGameInstance* FGameInstanceTest::StartInstance()
{
	InitInstance();
	OpenWorld();
	return Instance;
}

void FGameInstanceTest::OpenWorld()
{
	Instance->StartGameInstance();
	StepFrame(0.0f);
}

void FGameInstanceTest::ShutdownInstance()
{
	if (!Engine)
	{
		return;
	}
	Engine->PreExit();
	// Background work ends before the pump, so game-thread tasks it queued run while the instance
	// still exists.
	FTaskPool::Get().WaitForIdle();
	FGameThreadTasks::Pump();
	Engine->GameInstance = nullptr;
	Engine->RemoveFromRoot();
	if (GEngine == Engine)
	{
		GEngine = nullptr;
	}
	Engine = nullptr;
	Instance = nullptr;
	// With no flags to keep objects, unreferenced ones are collected now instead of during a later
	// test.
	CollectGarbage(RF_NoFlags);
}

void FGameInstanceTest::StepFrame(float DeltaSeconds)
{
	// A task queued by background work during the final wait runs at the next frame's pump, so its
	// effect shows one step later.
	FGameThreadTasks::Pump();
	Engine->Tick(DeltaSeconds);
	FTaskPool::Get().WaitForIdle();
}

void FGameInstanceTest::StepFrames(int32 Count, float DeltaSeconds)
{
	for (int32 Index = 0; Index < Count; ++Index)
	{
		StepFrame(DeltaSeconds);
	}
}

void FGameInstanceTest::WriteSlot(UZRNSaveGame* Main, UZRNSaveGame* SusRes, UZRNSaveGame* SusResValid)
{
	// Names and Parts match by index, and a null save is left out of both: with SusRes null, the
	// two entries are none and susresvalid.
	TArray<FName> Names;
	TArray<TArray<uint8>> Parts;
	const TPair<FName, UZRNSaveGame*> Entries[] = {
		{NAME_None, Main}, {FName(TEXT("susres")), SusRes}, {FName(TEXT("susresvalid")), SusResValid}};
	for (const TPair<FName, UZRNSaveGame*>& Entry : Entries)
	{
		if (Entry.Value)
		{
			TArray<uint8>& Bytes = Parts.AddDefaulted_GetRef();
			// A failed assertion returns from this helper before anything is written, but does not
			// stop the calling test.
			ASSERT_TRUE(Entry.Value->WriteToMemory(Bytes));
			Names.Add(Entry.Key);
		}
	}
	WriteSlotBytes(Names, Parts);
}

void FGameInstanceTest::WriteSlotBytes(const TArray<FName>& PartNames, const TArray<TArray<uint8>>& Parts)
{
	ASSERT_TRUE(SaveSystem.SaveGameMultiPart(false, TEXT("SaveProfile"), 0, PartNames, Parts));
	// Forgets the seeding write, so NumWrites counts from zero for the code under test.
	SaveSystem.ResetRecording();
}

void FGameInstanceTest::WriteFreshSlotByFirstStart()
{
	StartInstance();
	StepFrames(2, 0.1f);
	ShutdownInstance();
	SaveSystem.ResetRecording();
}

int32 FGameInstanceTest::NumWrites() const
{
	return SaveSystem.GetRecordedSaves().Num();
}

TArray<FName> FGameInstanceTest::PartsOfWrite(int32 Index) const
{
	// Index counts from the last recording reset; one out of range gives an empty array.
	const TArray<FGenericSaveGameSystem::FRecordedCall> Saves = SaveSystem.GetRecordedSaves();
	return Saves.IsValidIndex(Index) ? Saves[Index].PartNames : TArray<FName>();
}

FString FGameInstanceTest::PartFile(const TCHAR* PartName) const
{
	return FGenericSaveGameSystem::GetPartFilename(TEXT("SaveProfile"), PartName && *PartName ? FName(PartName) : NAME_None);
}

FOnlineSubsystemImpl* FGameInstanceTest::RegisterSteam(const FString& AppId, int32 Environment)
{
	Steam = MakeShared<FOnlineSubsystemImpl, ESPMode::ThreadSafe>(FName(TEXT("Steam")), AppId);
	Steam->SetOnlineEnvironment(static_cast<EOnlineEnvironment::Type>(Environment));
	// The factory captures its own reference and returns this same object on every call, so
	// changes made through the returned pointer reach its users.
	TSharedPtr<FOnlineSubsystemImpl, ESPMode::ThreadSafe> Registered = Steam;
	FOnlineSubsystemModule::Get().RegisterPlatformService(TEXT("Steam"), [Registered](FName) -> IOnlineSubsystemPtr { return Registered; });
	return Steam.Get();
}
