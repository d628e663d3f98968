#pragma once

#include "CoreTypes.h"

class FEvent;

struct CORE_API FPlatformProcess
{
	static void Sleep(float Seconds);
	static void SleepNoStats(float Seconds) { Sleep(Seconds); }
	static uint32 GetCurrentProcessId();
	static uint32 GetCurrentCoreNumber();
	/** The running executable's full path. */
	static const TCHAR* ExecutablePath();
	static const TCHAR* ExecutableName(bool bRemoveExtension = true);
	/** The executable's directory, ending with '/'. */
	static const TCHAR* BaseDir();
	static const TCHAR* ComputerName();
	static const TCHAR* UserName(bool bOnlyAlphaNumeric = true);
	/** Headless: there is no file browser, so nothing happens. */
	static void ExploreFolder(const TCHAR* FilePath) {}
	static FEvent* GetSynchEventFromPool(bool bIsManualReset = false);
	static void ReturnSynchEventToPool(FEvent* Event);
};
