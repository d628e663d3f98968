#pragma once

#include "CoreMinimal.h"

// The host's command line: "quillark [MapURL] [-frames=N] [-ExecCmds="a; b"] [-saveddir=Dir]
// [-contentdir=Dir] [-modulesdir=Dir] [-deltatime=Seconds] [-realtime] [-FrameStats] [-InputScript=File] [-run=Tool]
// [-ShotFrames=F,F] [-ResX=W] [-ResY=H]". The map URL and other
// options stay in the command line for the game instance and the modules to read.
struct FHostOptions
{
	// The frames a run without -frames lasts unless the game ends it sooner.
	static constexpr int32 DefaultFrames = 36000;

	// Frames to run before quitting; negative: until quit is requested.
	int32 Frames = DefaultFrames;
	// No -frames was given: Frames is DefaultFrames.
	bool bDefaultFrames = true;
	// -help, --help or -?: the host prints its usage and exits.
	bool bHelp = false;
	// Console commands separated by ';'.
	FString ExecCmds;
	// -Automation: start the automation; its four ports when given (else the defaults).
	bool bAutomation = false;
	TArray<int32> AutomationPorts;
	FString SavedDir;
	FString ContentDir;
	FString ModulesDir;
	// Input events played to the first local player (GameFramework/InputScript.h).
	FString InputScript;
	// -RunMap=FILE: where a run's picture is to be drawn (the game's run referee draws it).
	FString RunMap;
	// A commandlet run instead of the frames ("BiolayoutReport": UBiolayoutReportCommandlet).
	FString Run;
	// Frames (counted from 0) at whose end a picture of the screen is written (HighResShot).
	TArray<int32> ShotFrames;
	float DeltaTime = 1.f / 60.f;
	bool bRealtime = false;
	// -FrameStats: the frames' game-thread times summed up at the end (FHostFrameStats).
	bool bFrameStats = false;
	// The arguments re-joined, quoted where needed, for FCommandLine.
	FString CommandLine;

	// False with Error set when an option's value is unusable.
	static bool Parse(int32 ArgC, const char* const* ArgV, FHostOptions& Out, FString& Error);
	// The commands of ExecCmds, trimmed, empty ones dropped.
	TArray<FString> GetExecCommands() const;
	// Every option the host, the engine or the game reads, one a line with what it does.
	static FString DescribeOptions();
	// The options' names on one line, for the line that refuses an unknown one.
	static FString ListOptionNames();
};
