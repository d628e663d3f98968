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
