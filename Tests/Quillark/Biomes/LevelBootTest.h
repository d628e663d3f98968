#pragma once

// The level-boot fixture: a shelter level on the shipped content, stepped as the host steps
// frames, with helpers for spawning level-generation actors as a level places them.
#include "Async/GameThreadTasks.h"
#include "BiomeWorldTest.h"
#include "Containers/Ticker.h"
#include "Engine/AssetManager.h"
#include "Game/LevelGen/LevelGenBaseActor.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "Game/LevelGen/Radud/RadudRecipeLevelGenActor.h"
#include "HAL/FileManager.h"
#include "HAL/IConsoleManager.h"
#include "LevelBootTestTypes.h"
#include "Misc/Paths.h"
#include "UObject/Package.h"

#include <gtest/gtest.h>

namespace LevelBootTest
{
	// The shipped batch of stored layouts: the recipe's maps of these seeds for AlienForest
	// without any flag set, the start room at the origin.
	const TArray<uint32> ShippedBatchSeeds = {1, 2, 3, 4};
	const TCHAR* const ShippedBatchFile = TEXT("LevelGen/Default__RadudRecipeLevelGenActor/000000000000/1-4.biolayout");
	constexpr int32 ShippedBatchRooms = 12;
	// The Swamp's batch (the second biome of the default run): the recipe's maps of other seeds,
	// in the folder of the Swamp's one layout flag, unset.
	const TArray<uint32> SwampBatchSeeds = {5, 6, 7, 8};
	const TCHAR* const SwampBatchFile = TEXT("LevelGen/Default__RadudRecipeLevelGenActor/0/5-8.biolayout");

	inline FString ShippedContentDir()
	{
		return FString(QUILLARK_SOURCE_DIR) + TEXT("/Content/");
	}

	inline void SetVariable(const TCHAR* Name, const TCHAR* Value)
	{
		IConsoleVariable* Variable = IConsoleManager::Get().FindConsoleVariable(Name);
		ASSERT_NE(Variable, nullptr) << Name;
		Variable->Set(Value);
	}

	// The catalogue the shipped content makes: every description, in name order.
	inline TArray<ULevelGenRoomInfo*> ShippedRooms()
	{
		TArray<FString> Files;
		IFileManager::Get().FindFiles(Files, *(ShippedContentDir() / TEXT("LevelGen/Rooms")), TEXT(".asset"));
		Files.Sort();
		TArray<ULevelGenRoomInfo*> Rooms;
		for (const FString& File : Files)
		{
			const FString Name = FPaths::GetBaseFilename(File);
			Rooms.Add(LoadObject<ULevelGenRoomInfo>(nullptr, *FString::Printf(TEXT("/Game/LevelGen/Rooms/%s.%s"), *Name, *Name)));
		}
		return Rooms;
	}

	// The project's primary asset types, scanned now whatever this process scanned before.
	inline void ScanShippedAssets()
	{
		FPrimaryAssetTypeInfo Rooms;
		Rooms.PrimaryAssetType = TEXT("LevelGenRoomInfo");
		Rooms.AssetBaseClass = TEXT("/Script/Quillark.LevelGenRoomInfo");
		Rooms.Directories = {FDirectoryPath{TEXT("/Game/LevelGen/Rooms")}};
		UAssetManager::Get().ScanPrimaryAssetType(Rooms);
		FPrimaryAssetTypeInfo Maps;
		Maps.PrimaryAssetType = TEXT("Map");
		Maps.AssetBaseClass = TEXT("/Script/Engine.World");
		Maps.Directories = {FDirectoryPath{TEXT("/Game")}};
		UAssetManager::Get().ScanPrimaryAssetType(Maps);
	}

	class FLevelBootTest : public FBiomeWorldTest
	{
	protected:
		virtual const TCHAR* MapName() const override { return TEXT("Shelter_BootTest"); }

		virtual void SetUp() override
		{
			PreviousContentDir = FPaths::ProjectContentDir();
			FPaths::SetProjectContentDir(ShippedContentDir());
			ScanShippedAssets();
			ARadudRecipeLevelGenActor::InstallRecipe();
			FBiomeWorldTest::SetUp();
		}

		virtual void TearDown() override
		{
			SetVariable(TEXT("ZRN.LevelGenCacheEnabled"), TEXT("1"));
			SetVariable(TEXT("ZRN.LevelGenCacheForcedSeed"), TEXT("0"));
			FBiomeWorldTest::TearDown();
			FGameThreadTasks::Pump();
			FPaths::SetProjectContentDir(PreviousContentDir);
		}

		// Spawned as a level places it: its properties set before it begins play.
		template <class T>
		T* Spawn(TFunctionRef<void(T*)> Configure)
		{
			T* Actor = World->SpawnActorDeferred<T>(T::StaticClass(), FTransform::Identity);
			Configure(Actor);
			Actor->FinishSpawning(FTransform::Identity);
			return Actor;
		}

		ARadudRecipeLevelGenActor* SpawnRecipe(EBiome Biome = EBiome::AlienForest)
		{
			return Spawn<ARadudRecipeLevelGenActor>([Biome](ARadudRecipeLevelGenActor* Actor) {
				Actor->BiomeId = Biome;
				Actor->bCentreMapAfterGeneration = false;
			});
		}

		ALevelBootTestGenerator* SpawnTestGenerator(int32 Steps, double StepSeconds, int32 RoomsPerMap = 1)
		{
			return Spawn<ALevelBootTestGenerator>([=, this](ALevelBootTestGenerator* Actor) {
				Actor->Steps = Steps;
				Actor->StepSeconds = StepSeconds;
				Actor->RoomsPerMap = RoomsPerMap;
				Actor->Room = LoadObject<ULevelGenRoomInfo>(nullptr, TEXT("/Game/LevelGen/Rooms/Start_Pod.Start_Pod"));
				Actor->Probe = &Probe;
			});
		}

		// One host frame: game-thread tasks, the core ticker (asynchronous loads), the world.
		void Frame()
		{
			FGameThreadTasks::Pump();
			FTSTicker::GetCoreTicker().Tick(DeltaSeconds);
			World->Tick(LEVELTICK_All, DeltaSeconds);
			++GFrameCounter;
			++GFrameNumber;
		}

		// Frames until Done answers true; the frames it took, or -1.
		int32 FramesUntil(TFunctionRef<bool()> Done, int32 MaxFrames = 600)
		{
			for (int32 Frames = 0; Frames < MaxFrames; ++Frames)
			{
				if (Done())
				{
					return Frames;
				}
				Frame();
			}
			return Done() ? MaxFrames : -1;
		}

		ULevelBootRecorder* Record(ALevelGenBaseActor* Actor)
		{
			ULevelBootRecorder* Recorder = NewObject<ULevelBootRecorder>(GetTransientPackage());
			Recorder->AddToRoot();
			Rooted.Add(Recorder);
			Recorder->Watch(Actor);
			return Recorder;
		}

		FString PreviousContentDir;
		FTurnProbe Probe;
	};
}
