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
		LoadConfiguration();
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

	// The checkout's configuration and the game's collision profiles; every benchmark program's
	// entry point loads them before the first world, so no body keeps an engine default because
	// its profile was not known yet. False when the profiles are missing: nothing would collide
	// as in the game, and the figures would measure another game.
	static bool LoadConfiguration()
	{
		ProcessNewlyLoadedUObjects();
		FPaths::SetProjectDir(FString::Printf(TEXT("%s/"), QUILLARK_SOURCE_DIR));
		FPaths::SetProjectContentDir(FString::Printf(TEXT("%s/Content/"), QUILLARK_SOURCE_DIR));
		FConfigCacheIni::LoadGlobalIniFile(GEngineIni, TEXT("Engine"), nullptr, true);
		UCollisionProfile::Get()->LoadProfileConfig();
		FCollisionResponseTemplate Pawn;
		return UCollisionProfile::Get()->GetProfileTemplate(TEXT("Pawn"), Pawn);
	}

	FBenchmarkProject(const FBenchmarkProject&) = delete;
	FBenchmarkProject& operator=(const FBenchmarkProject&) = delete;

private:
	UGameEngine* OwnEngine = nullptr;
};
