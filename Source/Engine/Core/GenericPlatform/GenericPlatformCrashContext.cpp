/*
 * Keeps the crash report's key/value facts in one map for the whole process, with each access made
 * under one lock.
 */
#include "GenericPlatform/GenericPlatformCrashContext.h"

#include "Containers/Map.h"
#include "HAL/CriticalSection.h"
#include "Misc/ScopeLock.h"

namespace
{
	FCriticalSection& GameDataLock()
	{
		static FCriticalSection Lock;
		return Lock;
	}

	// Created on first use, so calls during static initialization work; callers hold GameDataLock.
	TMap<FString, FString>& GameData()
	{
		static TMap<FString, FString> Data;
		return Data;
	}
}

void FGenericCrashContext::SetGameData(const FString& Key, const FString& Value)
{
	FScopeLock Lock(&GameDataLock());
	if (Value.IsEmpty())
	{
		GameData().Remove(Key);
	}
	else
	{
		GameData().Add(Key, Value);
	}
}

FString FGenericCrashContext::GetGameData(const FString& Key)
{
	FScopeLock Lock(&GameDataLock());
	const FString* Value = GameData().Find(Key);
	// Copied under the lock, because another thread may change the entry right after.
	return Value ? *Value : FString();
}

void FGenericCrashContext::ResetGameData()
{
	FScopeLock Lock(&GameDataLock());
	GameData().Reset();
}
