/*
 * Runs one grid layout from a stream and settings, and offers the same run as a console command.
 * GenerateLevel checks the size, lets a short-lived FGridGenLayout do the work and asks for its
 * transforms only on success. The command reads a seed and settings text, calls GenerateLevel and
 * prints the counts and HashLists of the three lists, so two runs can be compared by one line.
 */
#include "Game/LevelGen/GridGen/GridGenLevelGenActor.h"

#include "Game/LevelGen/GridGen/GridGenLayout.h"
#include "HAL/IConsoleManager.h"
#include "Misc/Crc.h"
#include "Misc/OutputDevice.h"
#include "Misc/Parse.h"

DEFINE_LOG_CATEGORY_STATIC(LogGridGen, Log, All);

void AGridGenLevelGenActor::GenerateLevel(
	FRandomStream Rnd, const FGridGenGeneratorSettings& Settings, TArray<FTransform>& OutFloors, TArray<FTransform>& OutWallX, TArray<FTransform>& OutWallY)
{
	// Emptied before the checks, so an early return leaves no transforms from an earlier call.
	OutFloors.Reset();
	OutWallX.Reset();
	OutWallY.Reset();
	// The count is tested first, so MaxCellsFor runs only on a count within the limit.
	if (Settings.big_room_count > MaxCells || FGridGenLayout::MaxCellsFor(Settings) > MaxCells)
	{
		UE_LOG(LogGridGen, Error, TEXT("GridGen: the settings could cover more than %lld cells; no level is made"), (long long)MaxCells);
		return;
	}
	FGridGenLayout Layout(Settings, Rnd);
	FString Error;
	const bool bMade = Layout.Generate(Error);
	// Read before bMade is checked, so the warning appears whether or not Generate succeeds.
	if (Layout.bEndRoomsTooClose)
	{
		UE_LOG(LogGridGen, Warning, TEXT("GridGen: no two rooms lie %d cells apart; the routes join the farthest pair drawn"), Settings.big_room_placement_size);
	}
	if (!bMade)
	{
		UE_LOG(LogGridGen, Warning, TEXT("GridGen: %s; no level is made"), *Error);
		return;
	}
	Layout.Output(OutFloors, OutWallX, OutWallY);
}

uint32 AGridGenLevelGenActor::HashLists(const TArray<FTransform>& Floors, const TArray<FTransform>& WallX, const TArray<FTransform>& WallY)
{
	uint32 Crc = 0;
	for (const TArray<FTransform>* List : {&Floors, &WallX, &WallY})
	{
		// The count goes in ahead of the locations, so lists of 2 and 1 items feed the CRC
		// different bytes than lists of 1 and 2 holding the same locations.
		const int32 Count = List->Num();
		Crc = FCrc::MemCrc32(&Count, sizeof(Count), Crc);
		for (const FTransform& Transform : *List)
		{
			const FVector Location = Transform.GetLocation();
			const float Values[3] = {(float)Location.X, (float)Location.Y, (float)Location.Z};
			Crc = FCrc::MemCrc32(Values, sizeof(Values), Crc);
		}
	}
	return Crc;
}

namespace GridGenCommand
{
	// "Settings=(...)": the text between the parentheses that open after the key and the one
	// that closes them, so values may hold blanks.
	bool FindSettingsText(const FString& Line, FString& OutText)
	{
		const int32 Key = Line.Find(TEXT("Settings="));
		if (Key == INDEX_NONE)
		{
			return false;
		}
		const int32 Open = Key + 9;
		if (Open >= Line.Len() || Line[Open] != TEXT('('))
		{
			return false;
		}
		// The opening parenthesis raises the depth to 1, so 0 is first reached at its partner: for
		// "Settings=(a=(1),b=2)" the depth goes 1, 2, 1, 0 and "(a=(1),b=2)" is kept, both ends
		// included. Text that never closes gives false.
		int32 Depth = 0;
		for (int32 Index = Open; Index < Line.Len(); ++Index)
		{
			Depth += Line[Index] == TEXT('(') ? 1 : Line[Index] == TEXT(')') ? -1 : 0;
			if (Depth == 0)
			{
				OutText = Line.Mid(Open, Index - Open + 1);
				return true;
			}
		}
		return false;
	}

	void Run(const TArray<FString>& Args, UWorld*, FOutputDevice& Ar)
	{
		const FString Line = FString::Join(Args, TEXT(" "));
		int32 Seed = 0;
		FString SettingsText;
		FGridGenGeneratorSettings Settings;
		if (!FParse::Value(*Line, TEXT("Seed="), Seed) || !FindSettingsText(Line, SettingsText))
		{
			Ar.Logf(TEXT("LevelGen.GridGen: usage: LevelGen.GridGen Seed=<n> Settings=(room_weight_min=...,big_room_count=...)"));
			return;
		}
		const TCHAR* End = FGridGenGeneratorSettings::StaticStruct()->ImportText(
			*SettingsText, &Settings, nullptr, PPF_None, &Ar, TEXT("FGridGenGeneratorSettings"));
		if (End == nullptr)
		{
			Ar.Logf(TEXT("LevelGen.GridGen: the settings do not read: %s"), *SettingsText);
			return;
		}
		TArray<FTransform> Floors;
		TArray<FTransform> WallX;
		TArray<FTransform> WallY;
		// The class default object serves as the instance, so no actor is spawned; GenerateLevel
		// stores nothing on it.
		GetMutableDefault<AGridGenLevelGenActor>()->GenerateLevel(FRandomStream(Seed), Settings, Floors, WallX, WallY);
		Ar.Logf(TEXT("GridGen: %d floors, %d walls along X, %d walls along Y, hash %08x"), Floors.Num(), WallX.Num(), WallY.Num(),
			AGridGenLevelGenActor::HashLists(Floors, WallX, WallY));
	}

	FAutoConsoleCommand Command(TEXT("LevelGen.GridGen"),
		TEXT("Lays out a grid level: LevelGen.GridGen Seed=<n> Settings=(<settings text>). Prints the three counts and a hash of the lists."),
		FConsoleCommandWithWorldArgsAndOutputDeviceDelegate::CreateStatic(&Run), ECVF_Cheat);
}
