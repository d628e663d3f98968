#pragma once

#include "CoreTypes.h"
#include "Misc/OutputDeviceRedirector.h"

// The log; valid from static initialisation until exit.
extern CORE_API FOutputDeviceRedirector* GLog;

// The engine frame number; the host increments it once per frame.
extern CORE_API uint64 GFrameCounter;
// The 32-bit frame number that gameplay code compares (guaranteed-tick windows and the like); the host
// increments it with GFrameCounter, tests may set it.
extern CORE_API uint32 GFrameNumber;
// There is no editor: always false.
extern CORE_API bool GIsEditor;
// FPlatformTime::Seconds() when Core was loaded: the engine's start.
extern CORE_API double GStartTime;

// True on the thread that loaded Core (the game thread).
CORE_API bool IsInGameThread();
// Asks the host to leave its frame loop at the end of the frame.
CORE_API void RequestEngineExit(const TCHAR* ReasonString);
// The same, with the status the process ends with (a tool run that failed asks for non-zero).
CORE_API void RequestEngineExitWithStatus(const TCHAR* ReasonString, int32 ExitStatus);
CORE_API bool IsEngineExitRequested();
// The status asked for with the exit; 0 when none was.
CORE_API int32 GetEngineExitStatus();
