#pragma once

#include "CoreMinimal.h"

class UClass;

// The project's map and class settings, section "[/Script/EngineSettings.GameMapsSettings]" of
// the engine ini.
class ENGINE_API UGameMapsSettings
{
public:
	// "GameDefaultMap", or empty.
	static FString GetGameDefaultMap();
	// "GlobalDefaultGameMode", or empty.
	static FString GetGlobalDefaultGameMode();
	// "GameInstanceClass" when it names a game instance class, else UGameInstance.
	static UClass* GetGameInstanceClass();

	// A class path or a short class name; null when no loaded class has that name.
	static UClass* FindClassByName(const FString& Name, const UClass* BaseClass);
};
