/*
 * Reads a map's ini file and turns it into world settings and spawned actors. Loading parses the
 * whole file, settles the game mode first and then places one actor for each actor section.
 * Checking is a separate step that touches neither world nor parser and exists to give a reason in
 * words. Both derive the path from the map name in the same way.
 */
#include "Engine/MapFileLoader.h"

#include "Engine/GameMapsSettings.h"
#include "Engine/World.h"
#include "GameFramework/GameModeBase.h"
#include "GameFramework/WorldSettings.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

DEFINE_LOG_CATEGORY_STATIC(LogMapFile, Log, All);

namespace
{
const TCHAR* const ActorSectionPrefix = TEXT("Actor ");

// Spawns the actor of one section. The class must resolve to an actor class; a placement key that
// is absent keeps its default of zero location, zero rotation or unit scale.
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
	FVector Scale = FVector::OneVector;
	if (const FString* Text = Section.Find(TEXT("Location")))
	{
		Location.InitFromString(*Text);
	}
	if (const FString* Text = Section.Find(TEXT("Rotation")))
	{
		Rotation.InitFromString(*Text);
	}
	if (const FString* Text = Section.Find(TEXT("Scale")))
	{
		Scale.InitFromString(*Text);
	}
	// Checked before spawning, so that no actor enters the world with a transform that would
	// spread NaN through later maths.
	if (Location.ContainsNaN() || Rotation.ContainsNaN() || Scale.ContainsNaN())
	{
		UE_LOG(LogMapFile, Error, TEXT("Actor %s: its placement is not a finite number"), *ActorName);
		return false;
	}
	FActorSpawnParameters Params;
	Params.Name = FName(*ActorName);
	Params.ObjectFlags |= RF_WasLoaded;
	const FTransform Transform(Rotation, Location, Scale);
	return World->SpawnActor(Class, &Transform, Params) != nullptr;
}
}

FString FMapFileLoader::GetMapFilename(const FString& MapName)
{
	return FPaths::Combine(FPaths::ProjectContentDir(), TEXT("Maps"), MapName + TEXT(".ini"));
}

// Goes from the cheapest test to the surest: stat tells a missing file from a directory, open
// tests the permission, and reading one byte proves that there is content. OutReason is written
// only on failure.
bool FMapFileLoader::CheckMapFile(const FString& MapName, FString& OutReason)
{
	if (MapName.IsEmpty())
	{
		OutReason = TEXT("no map name");
		return false;
	}
	const FString Filename = GetMapFilename(MapName);
	struct stat Info;
	if (stat(TCHAR_TO_UTF8(*Filename), &Info) != 0)
	{
		OutReason = errno == ENOENT ? FString(TEXT("no such file")) : FString(UTF8_TO_TCHAR(std::strerror(errno)));
		return false;
	}
	if (S_ISDIR(Info.st_mode))
	{
		OutReason = TEXT("it is a directory");
		return false;
	}
	const int File = open(TCHAR_TO_UTF8(*Filename), O_RDONLY | O_CLOEXEC);
	if (File < 0)
	{
		OutReason = FString::Printf(TEXT("cannot be read: %s"), UTF8_TO_TCHAR(std::strerror(errno)));
		return false;
	}
	char Byte = 0;
	const ssize_t Read = read(File, &Byte, 1);
	// close may overwrite errno, so the read's error is kept before the descriptor is released.
	const int ReadErrno = errno;
	close(File);
	if (Read < 0)
	{
		OutReason = FString::Printf(TEXT("cannot be read: %s"), UTF8_TO_TCHAR(std::strerror(ReadErrno)));
		return false;
	}
	if (Read == 0)
	{
		OutReason = TEXT("the file is empty");
		return false;
	}
	return true;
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
		// An unknown game mode ends the load before any actor is placed, so this failure leaves
		// the world without actors of the map.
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
		// The match is case-sensitive and includes the space: "[Actor Door_1]" places Door_1,
		// while "[actor Door_1]" is passed over without an error.
		if (SectionName.StartsWith(ActorSectionPrefix, ESearchCase::CaseSensitive))
		{
			// &= does not short-circuit, so one bad actor makes the result false but the remaining
			// ones are still placed. FindSection is dereferenced unchecked because the name was
			// just listed by the same file.
			bAllPlaced &= PlaceActor(World, SectionName.RightChop(FCString::Strlen(ActorSectionPrefix)).TrimStartAndEnd(), *File.FindSection(SectionName));
		}
	}
	UE_LOG(LogMapFile, Log, TEXT("Loaded map file %s"), *GetMapFilename(MapName));
	return bAllPlaced;
}
