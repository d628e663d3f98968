#pragma once

#include "CoreTypes.h"
#include "CoreGlobals.h"
#include "Containers/UnrealString.h"

enum class EBuildConfiguration : uint8
{
	Unknown,
	Debug,
	DebugGame,
	Development,
	Shipping,
	Test,
};

CORE_API const TCHAR* LexToString(EBuildConfiguration Configuration);

/** Application-wide state. The host sets the project name and, each frame, the times. */
class CORE_API FApp
{
public:
	static const TCHAR* GetProjectName();
	static void SetProjectName(const TCHAR* InProjectName);
	static EBuildConfiguration GetBuildConfiguration();
	static FString GetBuildVersion();
	static bool IsGame() { return true; }
	/** True with "-unattended" on the command line. */
	static bool IsUnattended();
	static bool CanEverRender() { return false; }
	static bool IsBenchmarking();
	static void SetBenchmarking(bool bVal);

	/** Seconds of the current frame. */
	static double GetDeltaTime();
	static void SetDeltaTime(double Seconds);
	/** Seconds since start, advanced by the host each frame. */
	static double GetCurrentTime();
	static void SetCurrentTime(double Seconds);
	static double GetLastTime();
	/** Remembers the current time as the last frame's. */
	static void UpdateLastTime();
	static bool UseFixedTimeStep();
	static void SetUseFixedTimeStep(bool bVal);
	static double GetFixedDeltaTime();
	static void SetFixedDeltaTime(double Seconds);
};

// Said by the host once it has shut the engine down and is about to return from main: what only
// frees memory the process hands back anyway (types unregistering while the libraries' statics
// are destroyed) is then skipped. A library unloaded while the process goes on still tidies up.
CORE_API void MarkProcessExiting();
CORE_API bool IsProcessExiting();
