#pragma once

#include "CoreTypes.h"
#include "Containers/UnrealString.h"

/**
 * Named facts about the running game that a crash report carries ("Biome" = "Swamp"). Setting
 * an empty value removes the entry. Any thread.
 */
struct CORE_API FGenericCrashContext
{
	static void SetGameData(const FString& Key, const FString& Value);
	// The value of an entry; empty when there is none.
	static FString GetGameData(const FString& Key);
	static void ResetGameData();
};
