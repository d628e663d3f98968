/*
 * Loads shipped rooms by name and joins four of them into a small map for tests. Loading goes
 * through the current content directory, so an FLevelGenShippedContent object has to be alive
 * during the calls.
 */
#include "LevelGenTestRooms.h"

#include "Game/LevelGen/LevelGenMap.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "HAL/FileManager.h"
#include "Math/Matrix.h"

ULevelGenRoomInfo* FLevelGenShippedContent::Room(const TCHAR* Name)
{
	return LoadObject<ULevelGenRoomInfo>(nullptr, *FString::Printf(TEXT("/Game/LevelGen/Rooms/%s.%s"), Name, Name));
}

TArray<ULevelGenRoomInfo*> FLevelGenShippedContent::AllRooms()
{
	TArray<FString> Files;
	IFileManager::Get().FindFiles(Files, *(FPaths::ProjectContentDir() / TEXT("LevelGen/Rooms/*.asset")), true, false);
	Files.Sort();
	TArray<ULevelGenRoomInfo*> Rooms;
	for (const FString& File : Files)
	{
		Rooms.Add(Room(*FPaths::GetBaseFilename(File)));
	}
	return Rooms;
}

ULevelGenMap* FLevelGenShippedContent::MakeSampleMap(UObject* Outer)
{
	ULevelGenMap* Map = NewObject<ULevelGenMap>(Outer);
	Map->AddRoom(Room(TEXT("Start_Pod")), FMatrix::Identity);
	// Each new room's joining door is its first (west) door; its other doors open at the end.
	Map->AddRoom(Room(TEXT("Corridor_Small")), Map->OpenDoors.Num() - 1, 0);
	// The doors of the newest room stand at the end of OpenDoors, so taking the last one again
	// makes a chain.
	Map->AddRoom(Room(TEXT("Junction_Small")), Map->OpenDoors.Num() - 1, 0);
	Map->AddRoom(Room(TEXT("Shop_Small")), Map->OpenDoors.Num() - 1, 0);
	Map->CloseDoor(0);
	Map->Rooms[1].GenerationTags = {TEXT("Main"), TEXT("Corridor")};
	// Four different channel values make a swapped channel show.
	Map->Rooms[2].DebugColor = FColor(10, 20, 30, 40);
	return Map;
}
