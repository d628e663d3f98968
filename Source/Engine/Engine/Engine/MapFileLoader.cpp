#include "Engine/MapFileLoader.h"

#include "Engine/GameMapsSettings.h"
#include "Engine/World.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/WorldSettings.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"

DEFINE_LOG_CATEGORY_STATIC(LogMapFile, Log, All);

namespace
{
const TCHAR* const ActorSectionPrefix = TEXT("Actor ");

bool PlaceActor(UWorld* World, const FString& ActorName, const FConfigSection& Section)
{
	const FString* ClassPath = Section.Find(TEXT("Class"));
	UClass* Class = ClassPath != nullptr ? UGameMapsSettings::FindClassByName(*ClassPath, AActor::StaticClass()) : nullptr;
	if (Class == nullptr)
	{
		UE_LOG(LogMapFile, Error, TEXT("Actor %s: no actor class %s"), *ActorName, ClassPath != nullptr ? **ClassPath : TEXT("given"));
		return false;
	}
	FVector Location = FVector::ZeroVector;
	FRotator Rotation = FRotator::ZeroRotator;
	if (const FString* Text = Section.Find(TEXT("Location")))
	{
		Location.InitFromString(*Text);
	}
	if (const FString* Text = Section.Find(TEXT("Rotation")))
	{
		Rotation.InitFromString(*Text);
	}
	FActorSpawnParameters Params;
	Params.Name = FName(*ActorName);
	Params.ObjectFlags |= RF_WasLoaded;
	return World->SpawnActor(Class, &Location, &Rotation, Params) != nullptr;
}
}

FString FMapFileLoader::GetMapFilename(const FString& MapName)
{
	return FPaths::Combine(FPaths::ProjectContentDir(), TEXT("Maps"), MapName + TEXT(".ini"));
}

bool FMapFileLoader::LoadIntoWorld(UWorld* World, const FString& MapName)
{
	FString Contents;
	if (World == nullptr || MapName.IsEmpty() || !FFileHelper::LoadFileToString(Contents, *GetMapFilename(MapName)))
	{
		return false;
	}
	FConfigFile File;
	File.CombineFromBuffer(Contents);

	FString GameModePath;
	if (File.GetString(TEXT("WorldSettings"), TEXT("DefaultGameMode"), GameModePath))
	{
		UClass* GameModeClass = UGameMapsSettings::FindClassByName(GameModePath, AGameModeBase::StaticClass());
		AWorldSettings* Settings = World->GetWorldSettings(false, false);
		if (GameModeClass == nullptr || Settings == nullptr)
		{
			UE_LOG(LogMapFile, Error, TEXT("Map %s: no game mode class %s"), *MapName, *GameModePath);
			return false;
		}
		Settings->DefaultGameMode = GameModeClass;
	}

	TArray<FString> SectionNames;
	File.GetSectionNames(SectionNames);
	bool bAllPlaced = true;
	for (const FString& SectionName : SectionNames)
	{
		if (SectionName.StartsWith(ActorSectionPrefix, ESearchCase::CaseSensitive))
		{
			bAllPlaced &= PlaceActor(World, SectionName.RightChop(FCString::Strlen(ActorSectionPrefix)).TrimStartAndEnd(), *File.FindSection(SectionName));
		}
	}
	UE_LOG(LogMapFile, Log, TEXT("Loaded map file %s"), *GetMapFilename(MapName));
	return bAllPlaced;
}
