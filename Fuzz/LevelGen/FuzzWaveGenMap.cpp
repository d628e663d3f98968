// The level design tools' outside input: a designer's map of wave-function-collapse samples and
// levels (placed, read into patterns and solved), or the grid generator's settings text. The
// first byte picks which ('G' the settings, anything else a map); run from the checkout's root so the test map's block classes load.
#include "CoreMinimal.h"
#include "Engine/World.h"
#include "EngineUtils.h"
#include "Game/LevelGen/GridGen/GridGenLevelGenActor.h"
#include "Game/LevelGen/WaveGen/WaveGenLevel.h"
#include "Misc/FileHelper.h"
#include "Misc/OutputDeviceRedirector.h"
#include "Misc/Paths.h"
#include "Private/MapFileLoader.h"
#include "UObject/UObjectGlobals.h"

#include <cstddef>
#include <cstdint>

namespace
{
	// Small enough that one input runs in milliseconds: the tool's own limits are far larger.
	constexpr int64 MaxFuzzCells = 4096;

	void RunMap(const FString& Text)
	{
		UWorld* World = UWorld::CreateWorld(EWorldType::Game, false, TEXT("FuzzWaveGen"));
		if (FMapFileLoader::LoadTextIntoWorld(World, Text, TEXT("fuzz.ini")))
		{
			for (TActorIterator<AWaveGenLevel> It(World); It; ++It)
			{
				const FIntVector D = It->GridDimensions;
				if ((int64)D.X * D.Y * D.Z <= MaxFuzzCells && It->PatternSize <= 3)
				{
					It->B_GenerateAll();
					It->A_GeneratePatternData();
					It->B_Step();
				}
			}
		}
		World->DestroyWorld(false);
		CollectGarbage(RF_NoFlags);
	}

	void RunGridSettings(const FString& Text)
	{
		FGridGenGeneratorSettings Settings;
		if (FGridGenGeneratorSettings::StaticStruct()->ImportText(*Text, &Settings, nullptr, PPF_None, GLog, TEXT("FGridGenGeneratorSettings")) == nullptr)
		{
			return;
		}
		if (Settings.big_room_count > 64 || Settings.total_start_end_times > 8 || Settings.big_room_placement_size > 48 || Settings.map_room_border_size > 8)
		{
			return;
		}
		TArray<FTransform> Floors;
		TArray<FTransform> WallX;
		TArray<FTransform> WallY;
		GetMutableDefault<AGridGenLevelGenActor>()->GenerateLevel(FRandomStream(7), Settings, Floors, WallX, WallY);
	}
}

extern "C" int LLVMFuzzerInitialize(int* ArgC, char*** ArgV)
{
	GLog->SetStdOutEnabled(false);
	FPaths::SetProjectContentDir(FPaths::LaunchDir() / TEXT("Content/"));
	return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)
{
	if (Size < 1 || Size > 65536)
	{
		return 0;
	}
	FString Text;
	FFileHelper::BufferToString(Text, Data + 1, static_cast<int32>(Size - 1));
	if (Data[0] == 'G')
	{
		RunGridSettings(Text);
	}
	else
	{
		RunMap(Text);
	}
	return 0;
}
