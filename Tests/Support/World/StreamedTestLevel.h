#pragma once

#include "CoreMinimal.h"
#include "Engine/LevelStreamingDynamic.h"
#include "Engine/World.h"
#include "Misc/Paths.h"

// Streams an instance of one of the repository's shipped maps ("/Game/Maps/Rooms/Corner_Small") into
// World and flushes it, for tests that need a real streamed level with its own actors. Null when
// the map cannot be loaded.
inline ULevelStreamingDynamic* StreamShippedTestLevel(UWorld* World, const TCHAR* Map, int32 Instance)
{
	const FString PreviousContentDir = FPaths::ProjectContentDir();
	FPaths::SetProjectContentDir(FString(QUILLARK_SOURCE_DIR) + TEXT("/Content/"));
	ULevelStreamingDynamic* Level = NewObject<ULevelStreamingDynamic>(World);
	Level->SetWorldAssetByPackageName(FName(*FString::Printf(TEXT("%s_LevelInstance_%d"), Map, Instance)));
	Level->PackageNameToLoad = FName(Map);
	Level->SetShouldBeLoaded(true);
	World->AddStreamingLevel(Level);
	World->FlushLevelStreaming();
	FPaths::SetProjectContentDir(PreviousContentDir);
	return Level->HasLoadedLevel() ? Level : nullptr;
}
