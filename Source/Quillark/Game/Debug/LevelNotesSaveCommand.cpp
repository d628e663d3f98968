// "Quillark.LevelNotes.Save": writes the current map's level notes into the shared notes file.
#include "Engine/World.h"
#include "Game/Debug/LevelNote.h"
#include "HAL/IConsoleManager.h"

namespace
{
	void SaveLevelNotes(const TArray<FString>& Args, UWorld* World)
	{
		ALevelNote::SaveLevelNoteActorsForWorld(World);
	}

	FAutoConsoleCommandWithWorldAndArgs LevelNotesSaveCommand(TEXT("Quillark.LevelNotes.Save"), TEXT("Writes this map's level notes into Data/LevelNotes.txt above the project"),
		FConsoleCommandWithWorldAndArgsDelegate::CreateStatic(&SaveLevelNotes), ECVF_Default);
}
