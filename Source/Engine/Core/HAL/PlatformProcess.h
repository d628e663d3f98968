#pragma once

#include "CoreTypes.h"
#include "Containers/Array.h"
#include "Containers/UnrealString.h"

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
	/**
	 * Whether an address could be opened in the system browser: http and https addresses of
	 * printable characters only. Headless nothing is launched; LaunchURL records each address it
	 * was asked to open (GetLaunchedURLs) and sets Error when it refuses one.
	 */
	static bool CanLaunchURL(const TCHAR* URL);
	static void LaunchURL(const TCHAR* URL, const TCHAR* Parms, FString* Error);
	static const TArray<FString>& GetLaunchedURLs();
	static void ResetLaunchedURLs();
	static FEvent* GetSynchEventFromPool(bool bIsManualReset = false);
	static void ReturnSynchEventToPool(FEvent* Event);
};
