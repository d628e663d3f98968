#pragma once

#include "CoreMinimal.h"
#include "Game/LevelGen/LevelGenRoomInfo.h"
#include "HAL/FileManager.h"
#include "Misc/Paths.h"
#include "UObject/UObjectGlobals.h"

// The shipped room descriptions ("<content>/LevelGen/Rooms/*.asset") in file-name order, as the
// generator benchmarks hand them to a generator.
inline TArray<ULevelGenRoomInfo*> LoadShippedRoomInfos()
{
	TArray<FString> Files;
	IFileManager::Get().FindFiles(Files, *(FPaths::ProjectContentDir() / TEXT("LevelGen/Rooms")), TEXT(".asset"));
	Files.Sort();
	TArray<ULevelGenRoomInfo*> Rooms;
	for (const FString& File : Files)
	{
		const FString Name = FPaths::GetBaseFilename(File);
		Rooms.Add(LoadObject<ULevelGenRoomInfo>(nullptr, *FString::Printf(TEXT("/Game/LevelGen/Rooms/%s.%s"), *Name, *Name)));
	}
	return Rooms;
}
