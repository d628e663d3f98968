#include "HostApplication.h"

#include "HostFrameStats.h"

#include "Async/GameThreadTasks.h"
#include "Commandlets/Commandlet.h"
#include "Engine/Engine.h"
#include "Engine/GameEngine.h"
#include "Engine/UnrealClient.h"
#include "Engine/GameInstance.h"
#include "Engine/GameMapsSettings.h"
#include "Engine/NetDriver.h"
#include "Engine/URL.h"
#include "Engine/World.h"
#include "GameFramework/InputScript.h"
#include "GameFramework/InputSettings.h"
#include "GameFramework/ScriptedInputDevice.h"
#include "HAL/PlatformProcess.h"
#include "HAL/FileManager.h"
#include "HAL/IConsoleManager.h"
#include "HAL/PlatformTime.h"
#include "HostOptions.h"
#include "Misc/App.h"
#include "Misc/CommandLine.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/DateTime.h"
#include "Misc/Parse.h"
#include "Misc/Paths.h"
#include "Misc/QueuedThreadPool.h"
#include "Modules/ModuleManager.h"
#include "RenderCore.h"
#include "UObject/Package.h"

#include <csignal>
#include <cstdio>

namespace
{
	// The project the host runs, and the modules the game is made of, in load order. Navigation
	// is an engine module nothing links by symbol yet; it is loaded so that maps can place its
	// bounds volumes.
	const TCHAR* const ProjectName = TEXT("Quillark");
	// The platform stand-ins before the game: they register their online subsystems before it asks.
	const TCHAR* const GameModules[] = {TEXT("Nimbrel"), TEXT("NavigationSystem"), TEXT("OnlineSubsystemSteam"), TEXT("OnlineSubsystemEOS"), TEXT("NetworkListManager"), TEXT("Quillark")};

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

	// Run from outside the checkout with -contentdir, the project (its Config/) is the content
	// folder's parent.
	void FollowContentToItsProject()
	{
		const FString Parent = FPaths::GetPath(FPaths::ProjectContentDir().LeftChop(1));
		if (!FPaths::DirectoryExists(FPaths::ProjectConfigDir()) && !Parent.IsEmpty()
			&& FPaths::DirectoryExists(FPaths::Combine(Parent, TEXT("Config"))))
		{
			FPaths::SetProjectDir(AsDirectory(Parent));
		}
	}

	// The maps a start URL may name: the .ini files of the content's Maps folder, by name.
	TArray<FString> ListMaps()
	{
		TArray<FString> Files;
		IFileManager::Get().FindFiles(Files, *FPaths::Combine(FPaths::ProjectContentDir(), TEXT("Maps/*.ini")), true, false);
		TArray<FString> Names;
		for (const FString& File : Files)
		{
			Names.Add(FPaths::GetBaseFilename(File));
		}
		Names.Sort();
		return Names;
	}

	void PrintOut(const FString& Text)
	{
		std::fputs(TCHAR_TO_UTF8(*Text), stdout);
		std::fflush(stdout);
	}

	// The URL the game instance starts on: the first argument that is no option, else the
	// default map.
	FString GetStartURL(const FString& CommandLine)
	{
		const TCHAR* Stream = *CommandLine;
		FString Token;
		while (FParse::Token(Stream, Token, false))
		{
			if (!Token.IsEmpty() && !Token.StartsWith(TEXT("-")))
			{
				return Token;
			}
		}
		return UGameMapsSettings::GetGameDefaultMap();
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
	if (Options.bHelp)
	{
		SetUpPaths(Options);
		PrintHelp();
		return 0;
	}
	InstallSignalHandlers();
	if (!Startup(Options))
	{
		return StartupFailureStatus;
	}
	if (Options.bDefaultFrames && Options.Run.IsEmpty())
	{
		GLog->Log(FString::Printf(TEXT("quillark: no -frames: the run stops after %d frames (%.0f s of game time) unless the game ends it sooner; Ctrl-C stops it cleanly at any time"),
			FHostOptions::DefaultFrames, FHostOptions::DefaultFrames * Options.DeltaTime));
	}
	if (!Options.Run.IsEmpty())
	{
		const int32 Status = RunCommandlet(Options);
		Shutdown();
		return Status;
	}
	RunExecCommands(Options);
	if (Options.bAutomation && !StartAutomation(Options))
	{
		Shutdown();
		return 1;
	}
	const FDateTime RunMapBefore = RunMapTimeStamp(Options);
	RunFrames(Options);
	Shutdown();
	// A run the game refused (a bad run option) drew nothing by design: its refusal says why.
	if (GetEngineExitStatus() == 0)
	{
		ReportUndrawnRunMap(Options, RunMapBefore);
	}
	return GetEngineExitStatus();
}

FDateTime FHostApplication::RunMapTimeStamp(const FHostOptions& Options)
{
	return Options.RunMap.IsEmpty() ? FDateTime::MinValue() : IFileManager::Get().GetTimeStamp(*FPaths::ConvertRelativePathToFull(Options.RunMap));
}

void FHostApplication::ReportUndrawnRunMap(const FHostOptions& Options, const FDateTime& Before)
{
	// The picture is the run referee's, which only biome maps place: a map without one (an
	// arena, a test room) plays on and would leave the option silently unanswered.
	if (!Options.RunMap.IsEmpty() && RunMapTimeStamp(Options) == Before)
	{
		PrintOut(FString::Printf(TEXT("quillark: -RunMap=%s: no picture drawn; -RunMap draws only runs (a biome map's run, as ./run.sh plays), once the run's map is known\n"),
			*Options.RunMap));
	}
}

void FHostApplication::SetUpPaths(const FHostOptions& Options)
{
	FApp::SetProjectName(ProjectName);
	FCommandLine::Set(*Options.CommandLine);
	if (!Options.SavedDir.IsEmpty())
	{
		FPaths::SetProjectSavedDir(AsDirectory(Options.SavedDir));
	}
	if (!Options.ContentDir.IsEmpty())
	{
		FPaths::SetProjectContentDir(AsDirectory(Options.ContentDir));
		FollowContentToItsProject();
	}
}

void FHostApplication::PrintHelp() const
{
	FString Text = TEXT("Usage: quillark [MAP | MAP?listen | HOST:PORT] [options]\n")
				   TEXT("Plays MAP headless (the default map without one), or joins a co-op host at HOST:PORT.\n")
				   TEXT("Ctrl-C ends any run cleanly. Exit codes: 0 done, 1 start-up failed, 2 bad command line.\n\nOptions:\n");
	Text += FHostOptions::DescribeOptions();
	const TArray<FString> Maps = ListMaps();
	Text += FString::Printf(TEXT("\nMaps (%s):\n  %s\n"), *FPaths::Combine(FPaths::ProjectContentDir(), TEXT("Maps")),
		Maps.IsEmpty() ? TEXT("(none: pass -contentdir=<checkout>/Content)") : *FString::Join(Maps, TEXT(", ")));
	Text += TEXT("\nTo start from (./run.sh builds first, then passes its arguments here):\n")
			TEXT("  ./run.sh                      the default run: the test biome on auto-pilot, its picture in Saved/Run/Run.svg\n")
			TEXT("  ./run.sh Run -seed=5          the same run on seed 5\n")
			TEXT("  ./run.sh Arena -InputScript=Content/InputScripts/ArenaSolo.txt -frames=3600 -seed=1\n")
			TEXT("  ./run.sh ArenaFight -frames=3600 -seed=1\n")
			TEXT("  ./run.sh Shelter_TestBiome -seed=7 -ExecCmds=\"EnableCheats; StartPlayerAI 1\" -frames=7200\n")
			TEXT("  ./run.sh -help                this text\n");
	PrintOut(Text);
}

bool FHostApplication::Startup(const FHostOptions& Options)
{
	SetUpPaths(Options);
	FConfigCacheIni::InitializeConfigSystem();

	if (!Options.ModulesDir.IsEmpty())
	{
		FModuleManager::Get().SetModulesDirectory(FPaths::ConvertRelativePathToFull(Options.ModulesDir));
	}
	FInputScript InputScript;
	if (!LoadGameModules() || (Options.Run.IsEmpty() && !CheckStartContent(Options)) || !LoadInputScript(Options, InputScript))
	{
		return false;
	}

	Engine = NewObject<UGameEngine>(GetTransientPackage(), UGameEngine::StaticClass(), TEXT("GameEngine"));
	Engine->AddToRoot();
	GEngine = Engine;
	Engine->Init();
	if (!Options.InputScript.IsEmpty())
	{
		Engine->AddInputDevice(FScriptedInputDevice::ForGameInstance(MoveTemp(InputScript), Engine->GetGameInstance()));
		GLog->Log(FString::Printf(TEXT("Playing input script %s"), *Options.InputScript));
	}
	if (Options.bRealtime)
	{
		PaceEngineByWallClock();
	}
	// A tool runs without the game's start map.
	if (Options.Run.IsEmpty())
	{
		Engine->Start();
	}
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

bool FHostApplication::CheckStartContent(const FHostOptions& Options)
{
	const FString ContentDir = FPaths::ProjectContentDir();
	if (!FPaths::DirectoryExists(ContentDir))
	{
		PrintError(Options.ContentDir.IsEmpty()
				? FString::Printf(TEXT("no content folder at %s: run the host from the checkout or pass -contentdir=<checkout>/Content"), *ContentDir)
				: FString::Printf(TEXT("-contentdir=%s: no such folder"), *Options.ContentDir));
		return false;
	}
	const FString StartURL = GetStartURL(Options.CommandLine);
	const FURL URL(nullptr, *StartURL, TRAVEL_Absolute);
	// A server address is joined, not loaded; no map at all starts an empty world.
	if (StartURL.IsEmpty() || !URL.Host.IsEmpty())
	{
		return true;
	}
	const FString MapName = URL.GetMapShortName();
	FString Filename;
	FString Reason;
	if (!UEngine::CheckMapFile(MapName, Filename, Reason) && !FPaths::FileExists(Filename) && !FPaths::DirectoryExists(Filename))
	{
		PrintError(FString::Printf(TEXT("no map %s; maps: %s"), *MapName, *FString::Join(ListMaps(), TEXT(", "))));
		StartupFailureStatus = 2;
		return false;
	}
	if (!UEngine::CheckMapFile(MapName, Filename, Reason))
	{
		PrintError(FString::Printf(TEXT("cannot open map %s (%s): %s"), *MapName, *Filename, *Reason));
		return false;
	}
	return true;
}

bool FHostApplication::LoadInputScript(const FHostOptions& Options, FInputScript& OutScript)
{
	if (Options.InputScript.IsEmpty())
	{
		return true;
	}
	// A key no mapping uses does nothing in play, but a key-binding screen takes any keyboard key
	// or mouse button: a script may press those; any other key (a typing error) is refused at start.
	TArray<FKey> KnownKeys;
	FKey::GetKnownKeys(KnownKeys);
	KnownKeys.RemoveAll([](const FKey& Key) { return Key.IsGamepadKey(); });
	const UInputSettings* Settings = UInputSettings::GetInputSettings();
	for (const FInputActionKeyMapping& Mapping : Settings->GetActionMappings())
	{
		KnownKeys.AddUnique(Mapping.Key);
	}
	for (const FInputAxisKeyMapping& Mapping : Settings->GetAxisMappings())
	{
		KnownKeys.AddUnique(Mapping.Key);
	}
	FString Error;
	if (!FInputScript::LoadFile(Options.InputScript, KnownKeys, OutScript, Error))
	{
		PrintError(Error);
		return false;
	}
	return true;
}

int32 FHostApplication::RunCommandlet(const FHostOptions& Options)
{
	UClass* Class = UCommandlet::FindCommandletClass(Options.Run);
	if (Class == nullptr)
	{
		PrintError(FString::Printf(TEXT("-run=%s: no such tool"), *Options.Run));
		return 1;
	}
	UCommandlet* Commandlet = NewObject<UCommandlet>(GetTransientPackage(), Class);
	Commandlet->AddToRoot();
	const int32 Status = Commandlet->Main(Options.CommandLine);
	Commandlet->RemoveFromRoot();
	GLog->Log(FString::Printf(TEXT("%s ended with %d"), *Class->GetName(), Status));
	return Status;
}

void FHostApplication::PaceEngineByWallClock()
{
	// Frames at the wall clock's pace repeat no run exactly, so nothing need wait to keep them
	// alike: rebuilt navigation tiles go in once built, as on a player's machine.
	if (IConsoleVariable* HandOver = IConsoleManager::Get().FindConsoleVariable(TEXT("n.NavTileHandOverOnDueFrame")))
	{
		HandOver->Set(TEXT("0"));
	}
}

void FHostApplication::RunExecCommands(const FHostOptions& Options)
{
	UWorld* World = Engine->GameInstance != nullptr ? Engine->GameInstance->GetWorld() : nullptr;
	for (const FString& Command : Options.GetExecCommands())
	{
		Engine->Exec(World, *Command, *GLog);
	}
}

bool FHostApplication::StartAutomation(const FHostOptions& Options)
{
	// The game's exported start-up entry: the host is the starter outside the game.
	using FStartAutomation = int32 (*)(UWorld*, int32, int32, int32, int32);
	const FStartAutomation Start = reinterpret_cast<FStartAutomation>(FModuleManager::Get().FindModuleExport(FName(ProjectName), TEXT("QuillarkStartAutomation")));
	UWorld* World = Engine->GameInstance != nullptr ? Engine->GameInstance->GetWorld() : nullptr;
	if (Start == nullptr || World == nullptr)
	{
		PrintError(TEXT("-Automation: the game has no automation to start"));
		return false;
	}
	const TArray<int32>& Ports = Options.AutomationPorts;
	const bool bGiven = Ports.Num() == 4;
	if (Start(World, bGiven ? Ports[0] : 30689, bGiven ? Ports[1] : 30690, bGiven ? Ports[2] : 30691, bGiven ? Ports[3] : 30692) == 0)
	{
		PrintError(TEXT("-Automation: the automation did not start (see the log)"));
		return false;
	}
	return true;
}

void FHostApplication::RunFrames(const FHostOptions& Options)
{
	double Now = 0.0;
	FHostFrameStats FrameStats;
	if (Options.bFrameStats)
	{
		FrameStats.Reserve(Options.Frames);
	}
	for (int64 Frame = 0; Options.Frames < 0 || Frame < Options.Frames; ++Frame)
	{
		if (GStopSignal != 0 && !IsEngineExitRequested())
		{
			GLog->Log(FString::Printf(TEXT("quillark: stopped by a signal (Ctrl-C) at frame %lld"), static_cast<long long>(Frame)));
			RequestEngineExit(TEXT("signal"));
		}
		if (IsEngineExitRequested())
		{
			break;
		}
		const double FrameStart = FPlatformTime::Seconds();
		FApp::SetDeltaTime(Options.DeltaTime);
		Now += Options.DeltaTime;
		FApp::UpdateLastTime();
		FApp::SetCurrentTime(Now);

		FGameThreadTasks::Pump();
		if (Options.ShotFrames.Contains(static_cast<int32>(Frame)))
		{
			// Served at the end of this frame's tick.
			FScreenshotRequest::RequestScreenshot(FString(), true, true);
		}
		const uint64 TickStart = FPlatformTime::Cycles64();
		Engine->Tick(Options.DeltaTime);
		// The next frame's statistics report this frame's game-thread work.
		const uint64 TickCycles = FPlatformTime::Cycles64() - TickStart;
		GGameThreadTime = static_cast<uint32>(TickCycles < 0xffffffffull ? TickCycles : 0xffffffffull);
		++GFrameCounter;
		++GFrameNumber;

		const double FrameWork = FPlatformTime::Seconds() - FrameStart;
		if (Options.bFrameStats)
		{
			FrameStats.Add(FrameWork);
		}
		if (Options.bRealtime)
		{
			const double Remaining = Options.DeltaTime - FrameWork;
			if (Remaining > 0.0)
			{
				FPlatformProcess::Sleep(static_cast<float>(Remaining));
			}
		}
	}
	if (Options.bFrameStats)
	{
		GLog->Log(FrameStats.Describe(Options.bRealtime, Options.DeltaTime));
	}
	LetPeersCatchUp(Options);
}

void FHostApplication::LetPeersCatchUp(const FHostOptions& Options)
{
	// A host that quits right after its last change (a run that ended) would take the change
	// with it wherever the packet carrying it was lost. Its world stands still now, while its
	// net driver goes on replicating, resending and hearing acknowledgements on the wall clock
	// until its peers have everything or the time is up.
	constexpr double MaxSeconds = 3.0;
	UWorld* World = Engine->GameInstance != nullptr ? Engine->GameInstance->GetWorld() : nullptr;
	UNetDriver* Driver = World != nullptr ? World->GetNetDriver() : nullptr;
	if (Driver == nullptr)
	{
		return;
	}
	Driver->ForceNetUpdateOfAll();
	const double Start = FPlatformTime::Seconds();
	do
	{
		Driver->TickNet(Options.DeltaTime);
		FPlatformProcess::Sleep(Options.DeltaTime);
	}
	while (Driver->HasUndeliveredData() && FPlatformTime::Seconds() - Start < MaxSeconds);
}

void FHostApplication::Shutdown()
{
	Engine->PreExit();
	// Work still queued on the shared pool is game code: it is abandoned (and the running work
	// joined) while the game module is loaded.
	GThreadPool->Destroy();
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
	// The libraries stay loaded to the end; their reflected types need not unregister one by one.
	MarkProcessExiting();
}
