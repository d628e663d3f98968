#include "ZRNLevelBlueprintLibrary.h"

#include "Engine/World.h"

FString UZRNLevelBlueprintLibrary::MakeLevelName(const FSoftObjectPath& LevelPath)
{
	return LevelPath.IsNull() ? FString() : LevelPath.GetLongPackageName();
}

bool UZRNLevelBlueprintLibrary::ServerOpenLevel(const UObject* WorldContextObject, FName LevelName, bool bAbsolute, const FString& Options)
{
	UWorld* World = WorldContextObject != nullptr ? WorldContextObject->GetWorld() : nullptr;
	if (World == nullptr || LevelName.IsNone())
	{
		return false;
	}
	FString URL = LevelName.ToString();
	if (!Options.IsEmpty())
	{
		URL += Options.StartsWith(TEXT("?")) ? Options : TEXT("?") + Options;
	}
	return World->ServerTravel(URL, bAbsolute);
}

ULevelStreaming* UZRNLevelBlueprintLibrary::ZRNGetStreamingLevelInstance(const UObject* WorldContextObject, FName InPackageName)
{
	const UWorld* World = WorldContextObject != nullptr ? WorldContextObject->GetWorld() : nullptr;
	if (World == nullptr || InPackageName.IsNone())
	{
		return nullptr;
	}
	for (ULevelStreaming* Level : World->GetStreamingLevels())
	{
		if (IsValid(Level) && Level->GetWorldAssetPackageFName() == InPackageName)
		{
			return Level;
		}
	}
	return nullptr;
}
