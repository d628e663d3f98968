/*
 * Resolves a world from a context object to raise level script events, start server travel or find
 * a streaming level; a null context or one without a world gives false or null.
 */
#include "ZRNLevelBlueprintLibrary.h"

#include "Engine/Level.h"
#include "Engine/LevelScriptActor.h"
#include "Engine/World.h"

FString UZRNLevelBlueprintLibrary::MakeLevelName(const FSoftObjectPath& LevelPath)
{
	return LevelPath.IsNull() ? FString() : LevelPath.GetLongPackageName();
}

bool UZRNLevelBlueprintLibrary::LevelEvent(const UObject* WorldContextObject, FName EventName)
{
	const UWorld* World = WorldContextObject != nullptr ? WorldContextObject->GetWorld() : nullptr;
	if (World == nullptr)
	{
		return false;
	}
	bool bTaken = false;
	// A copy: a script's event may stream levels in or out.
	const TArray<ULevel*> Levels = World->GetLevels();
	for (const ULevel* Level : Levels)
	{
		ALevelScriptActor* Script = Level != nullptr ? Level->GetLevelScriptActor() : nullptr;
		if (IsValid(Script))
		{
			// The compound assignment still makes the call once bTaken is true, so later levels
			// get the event too.
			bTaken |= Script->RemoteEvent(EventName);
		}
	}
	return bTaken;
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
		// Adds the separator only when it is absent: "Arena" with "listen" or with "?listen" gives
		// "Arena?listen".
		URL += Options.StartsWith(TEXT("?")) ? Options : TEXT("?") + Options;
	}
	// True means the travel request was accepted, not that the new level has loaded.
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
		// Whole package names are compared, so "Foo" does not find "/Game/Maps/Foo".
		if (IsValid(Level) && Level->GetWorldAssetPackageFName() == InPackageName)
		{
			return Level;
		}
	}
	return nullptr;
}
