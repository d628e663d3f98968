#pragma once

#include "CoreMinimal.h"
#include "Misc/Paths.h"

class ULevelGenMap;
class ULevelGenRoomInfo;

// The shipped room descriptions, read from the repository's content folder.
class FLevelGenShippedContent
{
public:
	FLevelGenShippedContent()
		: PreviousContentDir(FPaths::ProjectContentDir())
	{
		FPaths::SetProjectContentDir((FString(QUILLARK_SOURCE_DIR) + TEXT("/Content/")));
	}

	~FLevelGenShippedContent() { FPaths::SetProjectContentDir(PreviousContentDir); }

	static ULevelGenRoomInfo* Room(const TCHAR* Name);
	// Every room description of the shipped content, in file name order.
	static TArray<ULevelGenRoomInfo*> AllRooms();
	// Start_Pod, then a corridor, a junction and a shop joined door to door, one door closed:
	// rooms, used, open and closed doors and locators of several kinds.
	static ULevelGenMap* MakeSampleMap(UObject* Outer);

private:
	FString PreviousContentDir;
};
