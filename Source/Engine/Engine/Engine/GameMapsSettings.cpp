/*
 * Reads the project's map and class settings from the engine ini and turns class names into
 * classes. Every getter goes through ReadSetting, so a missing key or a missing config gives an
 * empty string. GetGameInstanceClass passes its setting on to FindClassByName and falls back to
 * UGameInstance, so its callers need no null check.
 */
#include "Engine/GameMapsSettings.h"

#include "Engine/GameInstance.h"
#include "Misc/ConfigCacheIni.h"
#include "UObject/Class.h"
#include "UObject/UObjectGlobals.h"

DEFINE_LOG_CATEGORY_STATIC(LogGameMapsSettings, Log, All);

namespace
{
	const TCHAR* const GameMapsSection = TEXT("/Script/EngineSettings.GameMapsSettings");

	FString ReadSetting(const TCHAR* Key)
	{
		FString Value;
		if (GConfig != nullptr)
		{
			GConfig->GetString(GameMapsSection, Key, Value, GEngineIni);
		}
		return Value.TrimStartAndEnd();
	}
}

FString UGameMapsSettings::GetGameDefaultMap()
{
	return ReadSetting(TEXT("GameDefaultMap"));
}

FString UGameMapsSettings::GetGlobalDefaultGameMode()
{
	return ReadSetting(TEXT("GlobalDefaultGameMode"));
}

UClass* UGameMapsSettings::GetGameInstanceClass()
{
	const FString Name = ReadSetting(TEXT("GameInstanceClass"));
	if (!Name.IsEmpty())
	{
		if (UClass* Class = FindClassByName(Name, UGameInstance::StaticClass()))
		{
			return Class;
		}
		UE_LOG(LogGameMapsSettings, Warning, TEXT("GameInstanceClass %s is not a game instance class; using GameInstance"), *Name);
	}
	// Reached without a warning when the setting is empty, with one when it named no usable class.
	return UGameInstance::StaticClass();
}

UClass* UGameMapsSettings::FindClassByName(const FString& Name, const UClass* BaseClass)
{
	if (Name.IsEmpty())
	{
		return nullptr;
	}
	UClass* Found = nullptr;
	if (Name.StartsWith(TEXT("/")))
	{
		Found = StaticLoadClass(BaseClass, nullptr, *Name);
	}
	else
	{
		// Short names match the class name with or without its prefix letter.
		TArray<UObject*> Classes;
		GetObjectsOfClass(UClass::StaticClass(), Classes);
		for (UObject* Object : Classes)
		{
			const FString ClassName = Object->GetName();
			// "AMyMode" finds a class named "MyMode"; the length test keeps a one-letter name from
			// being cut to nothing.
			if (ClassName == Name || (Name.Len() > 1 && ClassName == Name.RightChop(1)))
			{
				Found = static_cast<UClass*>(Object);
				break;
			}
		}
	}
	// IsChildOf accepts BaseClass itself too.
	return Found != nullptr && Found->IsChildOf(BaseClass) ? Found : nullptr;
}
