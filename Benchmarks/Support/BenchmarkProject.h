#pragma once

// The game's project as a benchmark's worlds need it: the checkout's content and configuration,
// the collision profiles, a fixed random seed and an engine while the process has none (given
// back when the benchmark's scene goes). Built first, before the scene's worlds.
#include "CoreMinimal.h"
#include "Engine/CollisionProfile.h"
#include "Engine/GameEngine.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "UObject/Package.h"
#include "UObject/UObjectGlobals.h"

class FBenchmarkProject
{
public:
	FBenchmarkProject()
	{
		ProcessNewlyLoadedUObjects();
		FPaths::SetProjectDir(FString::Printf(TEXT("%s/"), QUILLARK_SOURCE_DIR));
		FPaths::SetProjectContentDir(FString::Printf(TEXT("%s/Content/"), QUILLARK_SOURCE_DIR));
		FConfigCacheIni::LoadGlobalIniFile(GEngineIni, TEXT("Engine"), nullptr, true);
		UCollisionProfile::Get()->LoadProfileConfig();
		FMath::RandInit(7);
		if (GEngine == nullptr)
		{
			OwnEngine = NewObject<UGameEngine>(GetTransientPackage());
			OwnEngine->AddToRoot();
			GEngine = OwnEngine;
		}
	}

	~FBenchmarkProject()
	{
		if (OwnEngine != nullptr)
		{
			GEngine = nullptr;
			OwnEngine->RemoveFromRoot();
		}
	}

	FBenchmarkProject(const FBenchmarkProject&) = delete;
	FBenchmarkProject& operator=(const FBenchmarkProject&) = delete;

private:
	UGameEngine* OwnEngine = nullptr;
};
