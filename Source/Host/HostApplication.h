#pragma once

#include "CoreMinimal.h"

struct FDateTime;
struct FHostOptions;
class FInputScript;
class UGameEngine;

// The headless executable's life: start-up (command line, paths, config, the game modules, the
// engine and its game instance), the frame loop, then shutdown. Exit codes: 0 after a normal
// quit, 1 when start-up fails, 2 for a bad command line (an unknown option or map).
class FHostApplication
{
public:
	int32 Run(int32 ArgC, const char* const* ArgV);

private:
	bool Startup(const FHostOptions& Options);
	// The content folder the options name (or the current folder's), and its project around it.
	void SetUpPaths(const FHostOptions& Options);
	// Usage: the options, the maps of the content folder and commands to start from.
	void PrintHelp() const;
	bool LoadGameModules();
	// The content folder exists and the map the game starts on can be loaded; else says why.
	bool CheckStartContent(const FHostOptions& Options);
	// -InputScript's file read and checked; else says which line is wrong.
	bool LoadInputScript(const FHostOptions& Options, FInputScript& OutScript);
	// -realtime: engine settings for frames paced by the wall clock.
	void PaceEngineByWallClock();
	void RunExecCommands(const FHostOptions& Options);
	bool StartAutomation(const FHostOptions& Options);
	// The -run tool's answer, or 1 when there is no such tool.
	int32 RunCommandlet(const FHostOptions& Options);
	void RunFrames(const FHostOptions& Options);
	void LetPeersCatchUp(const FHostOptions& Options);
	void Shutdown();
	// When -RunMap's file was last written (the minimum when it is not there).
	static FDateTime RunMapTimeStamp(const FHostOptions& Options);
	// Says so when the run left -RunMap's file as it found it: the map played no run to draw.
	static void ReportUndrawnRunMap(const FHostOptions& Options, const FDateTime& Before);

	UGameEngine* Engine = nullptr;
	// What a failed start-up exits with: 1, or 2 when the command line named no such map.
	int32 StartupFailureStatus = 1;
};
