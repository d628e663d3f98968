#pragma once

#include "CoreMinimal.h"
#include "Game/Loot/ItemDefinitions.h"
#include "HAL/FileManager.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"

#include <cstdlib>
#include <unistd.h>

// Loads the item definitions of a test: Artefacts and WeaponVariations are written as the two
// definition files of a project folder named Folder of the process's own (a suite's shards run
// side by side and would write each other's files), removed once read. False when a file could not
// be written.
inline bool LoadTestItemDefinitions(const TCHAR* Folder, const TCHAR* Artefacts, const TCHAR* WeaponVariations = TEXT("{}"))
{
	const FString Dir = FPaths::Combine(FString(std::getenv("TEST_TMPDIR") ? std::getenv("TEST_TMPDIR") : "/tmp"),
		FString::Printf(TEXT("%s-%d/"), Folder, static_cast<int32>(getpid())));
	if (!FFileHelper::SaveStringToFile(Artefacts, *FPaths::Combine(Dir, TEXT("Content/RawData/Artefacts.json")))
		|| !FFileHelper::SaveStringToFile(WeaponVariations, *FPaths::Combine(Dir, TEXT("Content/RawData/WeaponVariations.json"))))
	{
		return false;
	}
	FPaths::SetProjectDir(Dir);
	// A content folder an earlier test set explicitly would outlive the project folder's change.
	FPaths::SetProjectContentDir(FPaths::Combine(Dir, TEXT("Content/")));
	LoadItemDefinitions();
	// The definitions are read whole: the folder goes at once, not left behind in the temp dir by every run.
	IFileManager::Get().DeleteDirectory(*Dir, false, true);
	return true;
}

// Back to the shipped definitions.
inline void ResetTestItemDefinitions()
{
	FPaths::ResetDirectories();
	LoadItemDefinitions();
}
