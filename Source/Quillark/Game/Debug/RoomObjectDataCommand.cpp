// The console command that dumps the rooms' object records.
#include "Engine/World.h"
#include "Game/Biomes/BiomeManager.h"
#include "Game/Debug/BiomeBootWait.h"
#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenMapIngame.h"
#include "Game/LevelGen/LevelGenMapRoomObjectDataHandle.h"
#include "Game/LevelGen/LevelGenRoomObjectData.h"
#include "HAL/IConsoleManager.h"

// Static to this source file, so other files cannot log to this category.
DEFINE_LOG_CATEGORY_STATIC(RoomObjects, Log, All);

namespace
{
	// "Name=Value" pairs in name order, so two runs print alike.
	FString DescribeParameters(const TMap<FName, FString>& Parameters)
	{
		TArray<FName> Names;
		Parameters.GetKeys(Names);
		// A TMap promises no useful key order, so the names are sorted by their text.
		Names.Sort([](FName A, FName B) { return A.ToString() < B.ToString(); });
		TArray<FString> Pairs;
		for (const FName Name : Names)
		{
			Pairs.Add(FString::Printf(TEXT("%s=%s"), *Name.ToString(), *Parameters.FindRef(Name)));
		}
		return FString::Join(Pairs, TEXT(" "));
	}

	void PrintRoomObjectData(UWorld& World, int32 Room)
	{
		// The map is looked up when the dump runs, not when the command is typed, as the level may
		// boot in between.
		const ULevelGenMapIngame* Map = UBiomeManager::GetCurrentBiomeMap(&World);
		const ULevelGenMap* MapData = Map ? Map->MapData : nullptr;
		if (MapData == nullptr)
		{
			UE_LOG(RoomObjects, Warning, TEXT("Quillark.Rooms.ObjectData: no current map"));
			return;
		}
		// The lines are gathered first because the heading above them gives their count.
		TArray<FString> Lines;
		for (int32 Index = 0; Index < MapData->ObjectDatas.Num(); ++Index)
		{
			const FLevelGenMapRoomObjectDataInstance& Instance = MapData->ObjectDatas[Index];
			if (Instance.RoomIndex != Room)
			{
				continue;
			}
			// Index is the position in the whole map's array, not within the room: a room whose
			// instances sit at 4 and 9 prints "Object 4" and "Object 9".
			FLevelGenMapRoomObjectDataHandle Handle(Index, Instance);
			Lines.Add(FString::Printf(TEXT("Object %d %s %s %s"), Index, *Handle.ToString(&World), Instance.Comp.IsValid() ? TEXT("loaded") : TEXT("unloaded"), *DescribeParameters(Instance.Parameters)));
		}
		UE_LOG(RoomObjects, Log, TEXT("Room %d object data: %d instances"), Room, Lines.Num());
		for (const FString& Line : Lines)
		{
			UE_LOG(RoomObjects, Log, TEXT("%s"), *Line);
		}
	}

	// "Quillark.Rooms.ObjectData <room>": the object-data instances of a room of the current map,
	// each with its handle text and parameters; waits for a booting level as the room dump does.
	void DumpRoomObjectData(const TArray<FString>& Args, UWorld* World)
	{
		// The count is tested before Args[0] is read. IsNumeric accepts a decimal point, which is
		// refused separately because Atoi would cut "2.5" down to room 2. A room without instances
		// is not an error and prints a count of 0.
		if (World == nullptr || Args.Num() != 1 || !Args[0].IsNumeric() || Args[0].Contains(TEXT(".")))
		{
			UE_LOG(RoomObjects, Warning, TEXT("Quillark.Rooms.ObjectData: give one room index"));
			return;
		}
		const int32 Room = FCString::Atoi(*Args[0]);
		// Room is captured by value, since the lambda may run after this function has returned.
		BiomeBootWait::RunOnceBooted(*World, [Room](UWorld& Booted) { PrintRoomObjectData(Booted, Room); });
	}

	// Constructing this static object registers the command, and destroying it unregisters it.
	FAutoConsoleCommandWithWorldAndArgs RoomObjectDataCommand(TEXT("Quillark.Rooms.ObjectData"), TEXT("Prints the object data of a room of the current map: Quillark.Rooms.ObjectData <room>"),
		FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&DumpRoomObjectData), ECVF_Default);
}
