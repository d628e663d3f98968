#pragma once

// The game as the host loads it for the test biome's run: the checkout's content and config,
// the command line of seed 7's run, the saved data under the build's own folder, and the
// modules the host loads by name. Shared by the run's solo and co-op scenes.
#include "CoreMinimal.h"
#include "Misc/App.h"
#include "Misc/CommandLine.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"

inline void LoadRunBenchmarkProject(const TCHAR* SavedFolder)
{
	FApp::SetProjectName(TEXT("Quillark"));
	FCommandLine::Set(TEXT("Shelter_TestBiome -seed=7"));
	FPaths::SetProjectDir(FString::Printf(TEXT("%s/"), QUILLARK_SOURCE_DIR));
	FPaths::SetProjectContentDir(FString::Printf(TEXT("%s/Content/"), QUILLARK_SOURCE_DIR));
	FPaths::SetProjectSavedDir(FString::Printf(TEXT("%s/%s/"), QUILLARK_BIN_DIR, SavedFolder));
	FConfigCacheIni::InitializeConfigSystem();
	FModuleManager::Get().SetModulesDirectory(QUILLARK_BIN_DIR);
	for (const TCHAR* Module : {TEXT("Nimbrel"), TEXT("NavigationSystem"), TEXT("Quillark")})
	{
		FModuleManager::Get().LoadModule(FName(Module));
	}
}
