#include "HostApplication.h"

#include "Async/GameThreadTasks.h"
#include "Engine/GameEngine.h"
#include "Engine/GameInstance.h"
#include "HAL/PlatformProcess.h"
#include "HAL/PlatformTime.h"
#include "HostOptions.h"
#include "Misc/App.h"
#include "Misc/CommandLine.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "UObject/Package.h"

#include <csignal>
#include <cstdio>

namespace
{
	// The modules the game is made of, in load order.
	const TCHAR* const GameModules[] = {TEXT("Nimbrel"), TEXT("Quillark")};

	volatile std::sig_atomic_t GStopSignal = 0;

	extern "C" void HandleStopSignal(int)
	{
		GStopSignal = 1;
	}

	void InstallSignalHandlers()
	{
		std::signal(SIGINT, HandleStopSignal);
		std::signal(SIGTERM, HandleStopSignal);
	}

	FString AsDirectory(const FString& Path)
	{
		FString Full = FPaths::ConvertRelativePathToFull(Path);
		if (!Full.EndsWith(TEXT("/")))
		{
			Full += TEXT("/");
		}
		return Full;
	}

	void PrintError(const FString& Message)
	{
		std::fprintf(stderr, "quillark: %s\n", *Message);
		std::fflush(stderr);
	}
}

int32 FHostApplication::Run(int32 ArgC, const char* const* ArgV)
{
	FHostOptions Options;
	FString Error;
	if (!FHostOptions::Parse(ArgC, ArgV, Options, Error))
	{
		PrintError(Error);
		return 2;
	}
	InstallSignalHandlers();
	if (!Startup(Options))
	{
		return 1;
	}
	RunExecCommands(Options);
	RunFrames(Options);
	Shutdown();
	return 0;
}

bool FHostApplication::Startup(const FHostOptions& Options)
{
	FCommandLine::Set(*Options.CommandLine);
	if (!Options.SavedDir.IsEmpty())
	{
		FPaths::SetProjectSavedDir(AsDirectory(Options.SavedDir));
	}
	if (!Options.ContentDir.IsEmpty())
	{
		FPaths::SetProjectContentDir(AsDirectory(Options.ContentDir));
	}
	FConfigCacheIni::InitializeConfigSystem();

	if (!Options.ModulesDir.IsEmpty())
	{
		FModuleManager::Get().SetModulesDirectory(FPaths::ConvertRelativePathToFull(Options.ModulesDir));
	}
	if (!LoadGameModules())
	{
		return false;
	}

	Engine = NewObject<UGameEngine>(GetTransientPackage(), UGameEngine::StaticClass(), TEXT("GameEngine"));
	Engine->AddToRoot();
	GEngine = Engine;
	Engine->Init();
	Engine->Start();
	return true;
}

bool FHostApplication::LoadGameModules()
{
	for (const TCHAR* ModuleName : GameModules)
	{
		EModuleLoadResult Result = EModuleLoadResult::Success;
		if (FModuleManager::Get().LoadModuleWithFailureReason(FName(ModuleName), Result) == nullptr)
		{
			PrintError(FString::Printf(TEXT("cannot load module %s (%s): %s"), ModuleName, LexToString(Result), *FModuleManager::Get().GetLastLoadError()));
			return false;
		}
		GLog->Log(FString::Printf(TEXT("Loaded module %s"), ModuleName));
	}
	return true;
}

void FHostApplication::RunExecCommands(const FHostOptions& Options)
{
	UWorld* World = Engine->GameInstance != nullptr ? Engine->GameInstance->GetWorld() : nullptr;
	for (const FString& Command : Options.GetExecCommands())
	{
		Engine->Exec(World, *Command, *GLog);
	}
}

void FHostApplication::RunFrames(const FHostOptions& Options)
{
	double Now = 0.0;
	for (int64 Frame = 0; Options.Frames < 0 || Frame < Options.Frames; ++Frame)
	{
		if (GStopSignal != 0)
		{
			RequestEngineExit(TEXT("signal"));
		}
		if (IsEngineExitRequested())
		{
			break;
		}
		const double FrameStart = FPlatformTime::Seconds();
		FApp::SetDeltaTime(Options.DeltaTime);
		Now += Options.DeltaTime;
		FApp::SetCurrentTime(Now);

		FGameThreadTasks::Pump();
		Engine->Tick(Options.DeltaTime);
		++GFrameCounter;

		if (Options.bRealtime)
		{
			const double Remaining = Options.DeltaTime - (FPlatformTime::Seconds() - FrameStart);
			if (Remaining > 0.0)
			{
				FPlatformProcess::Sleep(static_cast<float>(Remaining));
			}
		}
	}
}

void FHostApplication::Shutdown()
{
	Engine->PreExit();
	// Completions queued by background work during shutdown hold code of the game module, so they
	// must run (or go) before the module is unloaded.
	for (int32 Round = 0; Round < 16 && FGameThreadTasks::NumPending() > 0; ++Round)
	{
		FGameThreadTasks::Pump();
	}
	GEngine = nullptr;
	Engine->RemoveFromRoot();
	Engine->MarkAsGarbage();
	Engine = nullptr;
	// Objects of the game's classes go before the libraries that define them.
	CollectGarbage(RF_NoFlags);
	FModuleManager::Get().UnloadModulesAtShutdown();
	GLog->Flush();
}
