#pragma once

#include "CoreMinimal.h"
#include "AnalyticsProviderRecording.h"
#include "GameInstanceTestTypes.h"
#include "GenericSaveGameSystem.h"

#include <gtest/gtest.h>

class UGameEngine;
class UZRNSaveGame;

// The save slot's part names in writing order; the main part's is none.
inline const FName SusRes(TEXT("susres"));
inline const FName SusResValid(TEXT("susresvalid"));
inline const TArray<FName> AllPartNames = {NAME_None, SusRes, SusResValid};

// A game instance in a headless engine, with the platform stand-ins it talks to: a save system
// under a fresh saved-data directory, a recording analytics provider and no "Steam" unless the
// test registers one. Frames are stepped by hand; background writes finish before the next
// frame starts.
class FGameInstanceTest : public ::testing::Test
{
protected:
	virtual void SetUp() override;
	virtual void TearDown() override;

	// Init and OnStart of a new instance, and its first world.
	UTestCorvainGameInstance* StartInstance();
	// Init only: the instance has no world yet. Configure runs on the new instance before Init.
	UTestCorvainGameInstance* InitInstance(TFunction<void(UTestCorvainGameInstance&)> Configure = nullptr);
	void OpenWorld();
	void ShutdownInstance();

	// One engine frame: game-thread tasks, the world, the tickables; then background work ends.
	void StepFrame(float DeltaSeconds);
	void StepFrames(int32 Count, float DeltaSeconds);

	// Writes the parts (null: no file) of "SaveProfile" as the platform would hold them.
	void WriteSlot(UZRNSaveGame* Main, UZRNSaveGame* SusRes, UZRNSaveGame* SusResValid);
	void WriteSlotBytes(const TArray<FName>& PartNames, const TArray<TArray<uint8>>& Parts);
	// A slot written by a first start that has finished its first write.
	void WriteFreshSlotByFirstStart();

	int32 NumWrites() const;
	// The part names of the write of that index.
	TArray<FName> PartsOfWrite(int32 Index) const;
	FString PartFile(const TCHAR* PartName) const;

	// Registers a "Steam" subsystem for the rest of the test.
	class FOnlineSubsystemImpl* RegisterSteam(const FString& AppId, int32 Environment);

	FString SavedDir;
	FGenericSaveGameSystem SaveSystem;
	TSharedPtr<FAnalyticsProviderRecording> Analytics;
	UGameEngine* Engine = nullptr;
	UTestCorvainGameInstance* Instance = nullptr;
	TSharedPtr<class FOnlineSubsystemImpl, ESPMode::ThreadSafe> Steam;
};
